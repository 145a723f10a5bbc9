#pragma once

#include "data/database/DeclarationSchema.h"
#include "data/database/SchemaReader.h"

#include <QString>

namespace Fenlow {

class SqlConnection;

// Brings a declaration file of an older format to the current one. Every step looks for what it adds and
// adds only what is missing, so a file that has it is not changed; all the steps that the file's version
// needs run together in one transaction, so an upgrade either completes and stamps the file "0800" or
// leaves the file as it was.
class FormatUpgrade {
public:
    explicit FormatUpgrade(SqlConnection& db);

    // The version in the first row of tblVersão; raises when the table, the row or the value is missing.
    static QString readVersion(SqlConnection& db);
    // The version read as a whole number; raises a type mismatch when it is not one.
    static int versionNumber(const QString& version);

    // Runs every step that a file of `version` needs, then writes the version row, in one transaction.
    void run(const QString& version);

    void AddDataGeraçãoColigida();
    void AddAutenticação();
    void AddRegExportação();
    void AddImposto();
    void AddCampoSubstituto();
    void AddCampoSubstituido();
    void AmpliaCampoNF();
    void AddCamposVUNEPagamento();
    void RefazChavesSubstitutos();
    void ZeraValoresNulos();
    void VerificaTblPagamento();
    void GravaVersãoAtual();

    // True when `tb` has a field whose name equals `name` exactly.
    static bool ExisteCampo(const TableDef& tb, const QString& name);

private:
    // Adds the column of the current layout to the table when the table has none of that name.
    void addMissingColumn(const QString& table, const QString& column);
    // Gives the table a new definition, copying every row: the new columns take the listed source
    // expressions in order.
    void rebuild(const TableDef& target, const QList<RelationDef>& relations, const QStringList& sources);
    // The key and the relation of a substitute table as a new file has them.
    void rekeySubstitutes(const QString& table);

    SqlConnection& db_;
    SchemaReader schema_;
};

} // namespace Fenlow
