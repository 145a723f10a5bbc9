#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// The installation's own configuration (database passwords, certification keys, the portal's address, the
// issuer's names that the reports print), read from installation.ini in the installed data folder. The
// passwords and keys are secrets: nothing shows or logs them, and no message names more than the missing
// key.
class Installation {
public:
    static QString value(QStringView key);

    static constexpr QStringView QorDatabasePassword = u"Database/QorPassword";
    static constexpr QStringView QvDatabasePassword = u"Database/QvPassword";
    static constexpr QStringView PortalAddress = u"Portal/Address";
    // The heading lines of the reports and of the payment slip: the issuing government, its tax
    // department, and the slip's full title.
    static constexpr QStringView ReportGovernment = u"Reports/Government";
    static constexpr QStringView ReportTaxDepartment = u"Reports/TaxDepartment";
    static constexpr QStringView SlipTitle = u"Reports/SlipTitle";
    // The keys of a declaration's authentication code: 32 hexadecimal digits each, one for references
    // after December 2002, the other for references up to that month.
    static constexpr QStringView AuthenticationKey = u"Certification/AuthenticationKey";
    static constexpr QStringView AuthenticationKeyUpTo2002 = u"Certification/AuthenticationKeyUpTo2002";
    // The key of a QV declaration's internal key (32 hexadecimal digits).
    static constexpr QStringView QvInternalKey = u"Certification/QvInternalKey";

    // The symbol (one base-36 digit, no two alike) that an electronic authorisation of accumulated credit
    // carries for each sub-item it may be declared under.
    static constexpr QStringView AuthorizationSymbol00220 = u"Authorization/Symbol002.20";
    static constexpr QStringView AuthorizationSymbol00221 = u"Authorization/Symbol002.21";
    static constexpr QStringView AuthorizationSymbol00223 = u"Authorization/Symbol002.23";
    static constexpr QStringView AuthorizationSymbol00740 = u"Authorization/Symbol007.40";
    static constexpr QStringView AuthorizationSymbol00741 = u"Authorization/Symbol007.41";
    static constexpr QStringView AuthorizationSymbol00744 = u"Authorization/Symbol007.44";
    static constexpr QStringView AuthorizationSymbol00745 = u"Authorization/Symbol007.45";

    static constexpr QStringView FileName = u"installation.ini";
};

} // namespace platform
