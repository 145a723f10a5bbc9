/*
 * Brings an older declaration file to the current layout in place, or in Check mode only tells
 * whether anything would change. run() goes through the steps in a fixed order; each compares the
 * open file with DeclarationSchema, writes only when apply() holds, and returns true for a change
 * made or needed. Later steps count on the tables and columns of earlier ones. Steps look at the
 * file itself, so a second run skips what is already in place. GravaVersãoAtual is not among the
 * steps: the caller stamps the version separately.
 */
#include "data/database/FormatUpgrade.h"

#include "data/database/DeclarationSchema.h"
#include "platform/Error.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace Fenlow {

using platform::Value;
using platform::db::FieldDef;
using platform::db::FieldType;
using platform::db::Statement;
using platform::db::TableDef;

namespace {

const QString UpgradeSource = QStringLiteral("Fenlow.MantemDB");

using platform::s;

const FieldDef* fieldOf(const TableDef& table, const QString& name)
{
    // The result points into the `table` given, so the caller must keep that TableDef alive while
    // using it; widenInvoiceNumber holds a copy for this reason.
    for (const FieldDef& field : table.fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

} // namespace

FormatUpgrade::FormatUpgrade(platform::db::Database& db, Mode mode)
    : db_(db)
    , schema_(db)
    , mode_(mode)
{}

QString FormatUpgrade::readVersion(platform::db::Database& db)
{
    // Only the oldest row counts, the same one that GravaVersãoAtual rewrites. A table without
    // rows and a row with a null version raise different errors.
    Statement version(db, QStringLiteral("SELECT \"Versão\" FROM \"tblVersão\" ORDER BY rowid LIMIT 1"));
    if (!version.step()) {
        throw platform::Error(platform::errc::NoCurrentRecord, UpgradeSource,
                              QStringLiteral("Nenhum registro atual: o arquivo não tem a linha da versão."));
    }
    const Value value = version.value(0);
    if (value.isNull()) {
        throw platform::Error(platform::errc::InvalidUseOfNull, UpgradeSource,
                              QStringLiteral("Uso inválido de Null"));
    }
    return value.toText();
}

int FormatUpgrade::versionNumber(const QString& version)
{
    bool ok = false;
    // Leading zeros and outer blanks do no harm: " 0710 " gives 710. Empty text or letters raise
    // the type mismatch.
    const int number = version.trimmed().toInt(&ok);
    if (!ok) {
        throw platform::Error(platform::errc::TypeMismatch, UpgradeSource,
                              QStringLiteral("Tipo incompatível"));
    }
    return number;
}

bool FormatUpgrade::run(const QString& version)
{
    using Step = bool (FormatUpgrade::*)();
    // The order carries dependencies: AddRegExportação creates the substitute tables before
    // AmpliaCampoNF widens them, and the amount columns are added before ZeraValoresNulos names
    // them in SQL.
    QList<Step> steps{&FormatUpgrade::AddDataGeraçãoColigida, &FormatUpgrade::AddAutenticação,
                      &FormatUpgrade::AddRegExportação,       &FormatUpgrade::AddImposto,
                      &FormatUpgrade::AddCampoSubstituto,     &FormatUpgrade::AddCampoSubstituido,
                      &FormatUpgrade::AmpliaCampoNF,          &FormatUpgrade::AddCamposVUNEPagamento};
    // This compares text, which agrees with numeric order while versions have four digits with
    // leading zeros: "0700" comes before "0710", "0800" does not.
    if (version < u"0710") {
        steps << &FormatUpgrade::RefazChavesSubstitutos << &FormatUpgrade::ZeraValoresNulos;
    }
    // The payments table is looked for whatever the version says: a file stamped with a later version may
    // still lack it.
    steps << &FormatUpgrade::VerificaTblPagamento << &FormatUpgrade::IndexaRelações;
    bool changed = false;
    for (const Step step : steps) {
        if ((this->*step)()) {
            // In Check mode the first step that would change the file answers: the later ones would look
            // at a file that the earlier ones had not changed yet.
            if (!apply()) {
                return true;
            }
            changed = true;
        }
    }
    return changed;
}

bool FormatUpgrade::ExisteCampo(const TableDef& tb, const QString& name)
{
    return fieldOf(tb, name) != nullptr;
}

bool FormatUpgrade::hasTable(const QString& name) const
{
    // Qt's comparison also folds accented letters, so "TBLVERSÃO" matches "tblVersão"; SQLite's
    // own folds ASCII letters only.
    return schema_.tables().contains(name, Qt::CaseInsensitive);
}

bool FormatUpgrade::addMissingField(const QString& table, const QString& field)
{
    // A missing table gives false, not an error: creating it is another step's work, and it then
    // comes with all its fields.
    if (!schema_.tableExists(table) || ExisteCampo(schema_.table(table), field)) {
        return false;
    }
    if (apply()) {
        schema_.addField(table, DeclarationSchema::field(table, field));
    }
    return true;
}

bool FormatUpgrade::createMissingTable(const QString& table)
{
    if (hasTable(table)) {
        return false;
    }
    if (apply()) {
        schema_.createTable(DeclarationSchema::table(table));
    }
    return true;
}

bool FormatUpgrade::AddDataGeraçãoColigida()
{
    return addMissingField(s(u"tblQOR"), s(u"DataGeraçãoColigida"));
}

bool FormatUpgrade::AddAutenticação()
{
    return addMissingField(s(u"tblQOR"), s(u"Autenticação"));
}

bool FormatUpgrade::AddRegExportação()
{
    // This must be asked before the loop below creates tblRegistroExportação. In Check mode the
    // rebuild is skipped, and the loop still reports the missing table.
    if (!hasTable(s(u"tblRegistroExportação")) && apply()) {
        // The summary work tables of that generation are rebuilt with it; the reports refill them.
        for (const QString& summary : {s(u"tblResumoCFOPsEntradas"), s(u"tblResumoCFOPsSaídas")}) {
            if (hasTable(summary)) {
                schema_.dropTable(summary);
            }
            schema_.createTable(DeclarationSchema::table(summary));
        }
    }
    // Each table of that generation is looked for on its own: a file may lack one whatever its version
    // row says, and the later steps (the invoice number, the keys) need the substitute tables.
    bool changed = false;
    for (const QString& table : {s(u"tblIESubstituto"), s(u"tblIESubstituido"), s(u"tblRegistroExportação"),
                                 s(u"tblRecibosCredito")}) {
        // The call stands left of ||, so that it runs even after an earlier table was created; the
        // other way round, only the first missing table would be built.
        changed = createMissingTable(table) || changed;
        if (changed && !apply()) {
            return true;
        }
    }
    return changed;
}

bool FormatUpgrade::AddImposto()
{
    return addMissingField(s(u"tblDetalhesInterUFs"), s(u"Imposto"));
}

bool FormatUpgrade::AddCampoSubstituto()
{
    return addMissingField(s(u"tblDetalhesCFOPs"), s(u"ImpRetSubstitutoST"));
}

bool FormatUpgrade::AddCampoSubstituido()
{
    return addMissingField(s(u"tblDetalhesCFOPs"), s(u"ImpRetSubstituido"));
}

bool FormatUpgrade::AddCamposVUNEPagamento()
{
    bool changed = false;
    // If tblPagamento itself is missing, all five calls give false and VerificaTblPagamento later
    // creates it complete.
    for (const QString& field : {s(u"JurosMora"), s(u"MultaMora_Infração"), s(u"AcréscimoFinanceiro"),
                                 s(u"HonoráriosAdvocatícios"), s(u"Observações")}) {
        changed = addMissingField(s(u"tblPagamento"), field) || changed;
    }
    return changed;
}

// Handles four states of the table: missing, with NF, with only NF2, and with neither. An NF of 9
// or more is left alone; a narrower one, say 6, leads to a rebuild with the layout's field of 9.
bool FormatUpgrade::widenInvoiceNumber(const QString& name)
{
    const QString nf = s(u"NF");
    const QString nf2 = s(u"NF2");
    if (createMissingTable(name)) {
        return true; // built with the invoice number of today
    }
    const TableDef table = schema_.table(name);
    if (const FieldDef* current = fieldOf(table, nf)) {
        if (current->size >= 9) {
            return false;
        }
        if (apply()) {
            // The widened NF stands last in its table, as the old widening through NF2 left it; the
            // substitute tables get their key and relation of a new file with it.
            TableDef target = table;
            // A leftover NF2 goes together with the narrow NF, so the rebuilt table has a single
            // invoice number.
            target.fields.removeIf(
                [&](const FieldDef& field) { return field.name == nf || field.name == nf2; });
            target.fields.append(DeclarationSchema::field(name, nf));
            if (name != u"tblZFM_ALC") {
                target.indexes = DeclarationSchema::table(name).indexes;
                target.relations = DeclarationSchema::table(name).relations;
            }
            schema_.rebuild(target);
        }
        return true;
    }
    if (const FieldDef* pending = fieldOf(table, nf2)) {
        // A widening that stopped after dropping NF: its copy becomes NF.
        if (pending->size != 9) {
            return false;
        }
        if (apply()) {
            schema_.renameField(name, nf2, nf);
        }
        return true;
    }
    if (apply()) {
        schema_.addField(name, DeclarationSchema::field(name, nf));
    }
    return true;
}

bool FormatUpgrade::AmpliaCampoNF()
{
    bool changed = false;
    for (const QString& table : {s(u"tblZFM_ALC"), s(u"tblIESubstituto"), s(u"tblIESubstituido")}) {
        changed = widenInvoiceNumber(table) || changed;
        if (changed && !apply()) {
            return true;
        }
    }
    return changed;
}

// Compares the whole index and relation lists, so any difference from the layout leads to a
// rebuild. The fields stay as the file has them. A table that AmpliaCampoNF has just rebuilt
// already matches and is passed over.
bool FormatUpgrade::rekeySubstitutes(const QString& name)
{
    const TableDef& layout = DeclarationSchema::table(name);
    TableDef target = schema_.table(name);
    if (target.indexes == layout.indexes && target.relations == layout.relations) {
        return false;
    }
    if (apply()) {
        target.indexes = layout.indexes;
        target.relations = layout.relations;
        schema_.rebuild(target);
    }
    return true;
}

bool FormatUpgrade::RefazChavesSubstitutos()
{
    const bool substitutes = rekeySubstitutes(s(u"tblIESubstituto"));
    if (substitutes && !apply()) {
        return true;
    }
    // The second table is always handled when applying, whatever the first one gave, because its
    // call stands before the ||.
    return rekeySubstitutes(s(u"tblIESubstituido")) || substitutes;
}

bool FormatUpgrade::ZeraValoresNulos()
{
    const std::pair<const char16_t*, const char16_t*> amounts[] = {
        {u"tblDetalhesInterUFs", u"Imposto"},
        {u"tblDetalhesCFOPs", u"ImpRetSubstitutoST"},
        {u"tblDetalhesCFOPs", u"ImpRetSubstituido"}};
    bool changed = false;
    for (const auto& [table, field] : amounts) {
        // Applying updates the null amounts and counts the rows touched; checking only looks for
        // one such row. Both texts take the same two names, and with no nulls left the step
        // reports no change.
        const QString sql = apply() ? QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL")
                                    : QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL LIMIT 1");
        const QString text = sql.arg(platform::db::quoted(s(table)), platform::db::quoted(s(field)));
        if (apply()) {
            changed = db_.execute(text) > 0 || changed;
        } else if (Statement(db_, text).step()) {
            return true;
        }
    }
    return changed;
}

bool FormatUpgrade::VerificaTblPagamento()
{
    return createMissingTable(s(u"tblPagamento"));
}

bool FormatUpgrade::IndexaRelações()
{
    // Runs last, so that it also sees the relations of tables that earlier steps created or
    // rebuilt.
    const QList<platform::db::RelationDef> missing = schema_.relationsWithoutIndex();
    if (apply()) {
        for (const platform::db::RelationDef& relation : missing) {
            schema_.indexRelation(relation);
        }
    }
    return !missing.isEmpty();
}

bool FormatUpgrade::GravaVersãoAtual()
{
    const QString remark = DeclarationSchema::versionRemark();
    Statement row(
        db_, QStringLiteral("SELECT \"Versão\", \"Observação\" FROM \"tblVersão\" ORDER BY rowid LIMIT 1"));
    // Version and remark must both match for the row to be left alone; a file at "0800" with
    // another remark is written again.
    if (row.step() && row.value(0).textOrEmpty() == DeclarationSchema::CurrentVersion &&
        row.value(1).textOrEmpty() == remark) {
        return false;
    }
    if (apply()) {
        db_.execute(QStringLiteral("UPDATE \"tblVersão\" SET \"Versão\" = ?, \"Observação\" = ? "
                                   "WHERE rowid = (SELECT min(rowid) FROM \"tblVersão\")"),
                    {DeclarationSchema::CurrentVersion.toString(), remark});
    }
    return true;
}

} // namespace Fenlow
