#pragma once

#include "certify/Certifica/Layout.h"

#include <QByteArray>
#include <QString>

namespace Certifica {

// Results every validating certification reports; each layout adds its own (see Layout).
namespace result {
inline constexpr int Success = 0;
// The key is refused (where the layout tests it) or a digest call failed.
inline constexpr int DigestFailed = 1;
// The header file or the container could not be written, a block did not compress into its area, or the
// declaration is itself named like its header file or container.
inline constexpr int NotWritten = 4;
} // namespace result

// Validates a declaration file record by record in the nesting its counts give, writes its records 01
// and declaration headers to the header file (extension HDR), stamps both files with the keyed digests of
// their chosen fields and writes the container (extension KWT) of both. A record of the wrong length, a
// count that is not met or the end of the file ends the validation without a refusal: certification goes
// on with the records read so far. A run that does not succeed leaves neither a header file nor a
// container.
class CertificationEngine {
public:
    explicit CertificationEngine(const Layout& layout)
        : layout_(layout)
    {}

    int certify(const QString& path, const QByteArray& key) const;

private:
    static constexpr qsizetype BlockLength = 1999;
    static constexpr qsizetype BlockCapacity = 2000;

    bool writeContainer(const QString& path, const QString& header, const QString& declaration) const;

    const Layout& layout_;
};

} // namespace Certifica
