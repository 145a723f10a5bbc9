#pragma once

#include "platform/db/Schema.h"

#include <QString>

namespace platform::db {
class Database;
}

namespace Fenlow {

// The steps that bring a declaration file of an older format to the current one. Each step looks for what
// it adds and adds only what is missing, so a file that has it is not changed. In Check mode nothing is
// changed: the steps only say whether they would change the file.
class FormatUpgrade {
public:
    enum class Mode { Check, Apply };

    FormatUpgrade(platform::db::Database& db, Mode mode);

    // The version in the first row of tblVersão; raises when the table, the row or the value is missing.
    static QString readVersion(platform::db::Database& db);
    // The version read as a whole number; raises a type mismatch when it is not one.
    static int versionNumber(const QString& version);

    // Every step that a file of `version` needs, in order, the version row apart; true when one changed
    // the file (or, in Check mode, would change it). The steps that look for a table or a column and add
    // it run whatever the version says; only the rebuilt keys and the zeroed amounts depend on it.
    bool run(const QString& version);
    // Writes "0800" and the fixed remark into the version row; true when it held something else.
    bool GravaVersãoAtual();

    bool AddDataGeraçãoColigida();
    bool AddAutenticação();
    bool AddRegExportação();
    bool AddImposto();
    bool AddCampoSubstituto();
    bool AddCampoSubstituido();
    bool AmpliaCampoNF();
    bool AddCamposVUNEPagamento();
    bool RefazChavesSubstitutos();
    bool ZeraValoresNulos();
    bool VerificaTblPagamento();
    // A file made before relations were indexed reads every child row to find one parent's; any version.
    bool IndexaRelações();

    // True when `tb` has a field whose name equals `name` exactly.
    static bool ExisteCampo(const platform::db::TableDef& tb, const QString& name);

private:
    bool apply() const { return mode_ == Mode::Apply; }
    // The engine knows a table under its name in any letter case.
    bool hasTable(const QString& name) const;
    bool addMissingField(const QString& table, const QString& field);
    bool createMissingTable(const QString& table);
    bool widenInvoiceNumber(const QString& table);
    bool rekeySubstitutes(const QString& table);

    platform::db::Database& db_;
    platform::db::Schema schema_;
    Mode mode_;
};

} // namespace Fenlow
