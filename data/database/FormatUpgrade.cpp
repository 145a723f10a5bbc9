#include "data/database/FormatUpgrade.h"

#include "data/database/SchemaWriter.h"
#include "data/database/SqlConnection.h"
#include "platform/Error.h"

#include <QRegularExpression>

namespace Fenlow {

namespace {

const QString Source = QStringLiteral("Fenlow.MantemDB");

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// The engine checks relations again only when told to; a rebuilt table is dropped and created anew, which
// must not cascade, so relations are switched off for the upgrade and checked as a whole before it commits.
class RelationsSuspended {
public:
    explicit RelationsSuspended(SqlConnection& db)
        : db_(db) {
        db_.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    }
    ~RelationsSuspended() {
        if (db_.isOpen()) {
            try {
                db_.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
            } catch (const platform::Error&) {
                // The connection is released by the caller right after the upgrade.
            }
        }
    }
    RelationsSuspended(const RelationsSuspended&) = delete;
    RelationsSuspended& operator=(const RelationsSuspended&) = delete;

private:
    SqlConnection& db_;
};

TableDef existing(const SchemaReader& schema, const QString& name) {
    if (auto table = schema.table(name)) {
        return *table;
    }
    throw platform::Error(3078, Source, QStringLiteral("A tabela %1 não existe no arquivo.").arg(name));
}

} // namespace

FormatUpgrade::FormatUpgrade(SqlConnection& db)
    : db_(db)
    , schema_(db) {}

QString FormatUpgrade::readVersion(SqlConnection& db) {
    const auto rows = db.query(QStringLiteral("SELECT \"Versão\" FROM \"tblVersão\" ORDER BY rowid LIMIT 1"));
    if (rows.isEmpty()) {
        throw platform::Error(platform::errc::NoCurrentRecord, Source,
                              QStringLiteral("Nenhum registro atual: o arquivo não tem a linha da versão."));
    }
    const QVariant version = rows.first().first();
    if (!version.isValid()) {
        throw platform::Error(platform::errc::InvalidUseOfNull, Source,
                              QStringLiteral("Uso inválido de Null"));
    }
    return version.toString();
}

int FormatUpgrade::versionNumber(const QString& version) {
    bool ok = false;
    const int number = version.trimmed().toInt(&ok);
    if (!ok) {
        throw platform::Error(platform::errc::TypeMismatch, Source, QStringLiteral("Tipo incompatível"));
    }
    return number;
}

void FormatUpgrade::run(const QString& version) {
    RelationsSuspended suspended(db_);
    SqlTransaction transaction(db_);
    AddDataGeraçãoColigida();
    AddAutenticação();
    AddRegExportação();
    AddImposto();
    AddCampoSubstituto();
    AddCampoSubstituido();
    AmpliaCampoNF();
    AddCamposVUNEPagamento();
    if (version < u"0710") {
        RefazChavesSubstitutos();
        ZeraValoresNulos();
    }
    if (version < u"0790") {
        VerificaTblPagamento();
    }
    GravaVersãoAtual();
    if (!db_.query(QStringLiteral("PRAGMA main.foreign_key_check")).isEmpty()) {
        throw platform::Error(
            3201, Source,
            QStringLiteral("O arquivo tem registros sem o registro relacionado; a conversão para "
                           "a versão atual não foi feita."));
    }
    transaction.commit();
}

bool FormatUpgrade::ExisteCampo(const TableDef& tb, const QString& name) {
    for (const ColumnDef& column : tb.columns) {
        if (column.name == name) {
            return true;
        }
    }
    return false;
}

void FormatUpgrade::addMissingColumn(const QString& table, const QString& column) {
    const auto current = schema_.table(table);
    if (current && !ExisteCampo(*current, column)) {
        SchemaWriter::addColumn(db_, table, *DeclarationSchema::table(table).column(column));
    }
}

void FormatUpgrade::AddDataGeraçãoColigida() {
    addMissingColumn(s(u"tblQOR"), s(u"DataGeraçãoColigida"));
}

void FormatUpgrade::AddAutenticação() {
    addMissingColumn(s(u"tblQOR"), s(u"Autenticação"));
}

void FormatUpgrade::AddRegExportação() {
    if (!schema_.hasTable(s(u"tblRegistroExportação"))) {
        // The summary work tables of this generation are rebuilt with it; the reports refill them.
        for (const QString& summary : {s(u"tblResumoCFOPsEntradas"), s(u"tblResumoCFOPsSaídas")}) {
            if (schema_.hasTable(summary)) {
                db_.execute(QStringLiteral("DROP TABLE %1").arg(SchemaWriter::quoted(summary)));
            }
            SchemaWriter::createCurrentTable(db_, summary);
        }
        for (const QString& table :
             {s(u"tblIESubstituto"), s(u"tblIESubstituido"), s(u"tblRegistroExportação")}) {
            if (!schema_.hasTable(table)) {
                SchemaWriter::createCurrentTable(db_, table);
            }
        }
    }
    if (!schema_.hasTable(s(u"tblRecibosCredito"))) {
        SchemaWriter::createCurrentTable(db_, s(u"tblRecibosCredito"));
    }
}

void FormatUpgrade::AddImposto() {
    addMissingColumn(s(u"tblDetalhesInterUFs"), s(u"Imposto"));
}

void FormatUpgrade::AddCampoSubstituto() {
    addMissingColumn(s(u"tblDetalhesCFOPs"), s(u"ImpRetSubstitutoST"));
}

void FormatUpgrade::AddCampoSubstituido() {
    addMissingColumn(s(u"tblDetalhesCFOPs"), s(u"ImpRetSubstituido"));
}

void FormatUpgrade::AddCamposVUNEPagamento() {
    for (const QString& column : {s(u"JurosMora"), s(u"MultaMora_Infração"), s(u"AcréscimoFinanceiro"),
                                  s(u"HonoráriosAdvocatícios"), s(u"Observações")}) {
        addMissingColumn(s(u"tblPagamento"), column);
    }
}

void FormatUpgrade::rebuild(const TableDef& target, const QList<RelationDef>& relations,
                            const QStringList& sources) {
    TableDef scratch = target;
    scratch.name = target.name + QStringLiteral("_Conversão");
    QStringList columns;
    for (const ColumnDef& column : target.columns) {
        columns.append(SchemaWriter::quoted(column.name));
    }
    SchemaWriter::createTable(db_, scratch, relations);
    db_.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                    .arg(SchemaWriter::quoted(scratch.name), columns.join(QStringLiteral(", ")),
                         sources.join(QStringLiteral(", ")), SchemaWriter::quoted(target.name)));
    db_.execute(QStringLiteral("DROP TABLE %1").arg(SchemaWriter::quoted(target.name)));
    db_.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                    .arg(SchemaWriter::quoted(scratch.name), SchemaWriter::quoted(target.name)));
}

void FormatUpgrade::AmpliaCampoNF() {
    const QString nf = s(u"NF");
    const QString nf2 = s(u"NF2");
    for (const QString& name : {s(u"tblZFM_ALC"), s(u"tblIESubstituto"), s(u"tblIESubstituido")}) {
        const TableDef table = existing(schema_, name);
        const bool substitutes = name != u"tblZFM_ALC";
        if (ExisteCampo(table, nf)) {
            if (table.column(nf)->width >= 9) {
                continue;
            }
            // NF moves to the end of the table, as the widening always left it.
            TableDef target = table;
            target.columns.removeIf([&](const ColumnDef& c) { return c.name == nf || c.name == nf2; });
            target.columns.append(*DeclarationSchema::table(name).column(nf));
            QStringList sources;
            for (const ColumnDef& column : target.columns) {
                sources.append(SchemaWriter::quoted(column.name));
            }
            QList<RelationDef> relations = schema_.relationsOf(name);
            if (substitutes) {
                target.keyName = DeclarationSchema::table(name).keyName;
                target.key = DeclarationSchema::table(name).key;
                relations = DeclarationSchema::relationsOf(name);
            }
            rebuild(target, relations, sources);
        } else if (const ColumnDef* pending = table.column(nf2)) {
            // A widening that stopped after dropping NF: its copy becomes NF.
            if (pending->width != 9) {
                continue;
            }
            TableDef target = table;
            QStringList sources;
            for (ColumnDef& column : target.columns) {
                sources.append(SchemaWriter::quoted(column.name));
                if (column.name == nf2) {
                    column.name = nf;
                }
            }
            target.key.replaceInStrings(QRegularExpression(QStringLiteral("^NF2$")), nf);
            rebuild(target, schema_.relationsOf(name), sources);
        } else {
            SchemaWriter::addColumn(db_, name, *DeclarationSchema::table(name).column(nf));
        }
    }
}

void FormatUpgrade::rekeySubstitutes(const QString& name) {
    const TableDef table = existing(schema_, name);
    const TableDef& current = DeclarationSchema::table(name);
    const QList<RelationDef> relations = DeclarationSchema::relationsOf(name);
    if (table.keyName == current.keyName && table.key == current.key &&
        schema_.relationsOf(name) == relations) {
        return;
    }
    TableDef target = table;
    target.keyName = current.keyName;
    target.key = current.key;
    QStringList sources;
    for (const ColumnDef& column : target.columns) {
        sources.append(SchemaWriter::quoted(column.name));
    }
    rebuild(target, relations, sources);
}

void FormatUpgrade::RefazChavesSubstitutos() {
    rekeySubstitutes(s(u"tblIESubstituto"));
    rekeySubstitutes(s(u"tblIESubstituido"));
}

void FormatUpgrade::ZeraValoresNulos() {
    db_.execute(
        QStringLiteral("UPDATE \"tblDetalhesInterUFs\" SET \"Imposto\" = 0 WHERE \"Imposto\" IS NULL"));
    db_.execute(QStringLiteral(
        "UPDATE \"tblDetalhesCFOPs\" SET \"ImpRetSubstitutoST\" = 0 WHERE \"ImpRetSubstitutoST\" IS NULL"));
    db_.execute(QStringLiteral(
        "UPDATE \"tblDetalhesCFOPs\" SET \"ImpRetSubstituido\" = 0 WHERE \"ImpRetSubstituido\" IS NULL"));
}

void FormatUpgrade::VerificaTblPagamento() {
    if (!schema_.hasTable(s(u"tblPagamento"))) {
        SchemaWriter::createCurrentTable(db_, s(u"tblPagamento"));
    }
}

void FormatUpgrade::GravaVersãoAtual() {
    db_.execute(QStringLiteral("UPDATE \"tblVersão\" SET \"Versão\" = ?, \"Observação\" = ? "
                               "WHERE rowid = (SELECT min(rowid) FROM \"tblVersão\")"),
                {DeclarationSchema::CurrentVersion.toString(), DeclarationSchema::versionRemark()});
}

} // namespace Fenlow
