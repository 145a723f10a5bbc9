/*
 * Holds the layout as data: one local list of tables with their fields and key, and one of
 * relations, which buildTables joins into the TableDef list that callers see. That list is built
 * on the first call of tables() and stays constant afterwards; table() and field() search it and
 * raise an engine error for an unknown name. FormatUpgrade takes missing tables, fields, keys and
 * relations from here, so an edit to an entry changes both what it adds to an older file and what
 * it compares that file with.
 */
#include "data/database/DeclarationSchema.h"

#include "platform/Texts.h"
#include "platform/db/DatabaseError.h"

namespace Fenlow {

using platform::db::FieldDef;
using platform::db::FieldType;
using platform::db::IndexDef;
using platform::db::RelationDef;
using platform::db::TableDef;

namespace {

// Without a width the field gets 255: text(s(u"Campo")) is 255 wide, text(s(u"UF"), 2) is 2.
// Widths are also read back, as FormatUpgrade measures the NF of an existing file before it
// decides to rebuild the table.
FieldDef text(const QString& name, int width = DeclarationSchema::DefaultTextWidth)
{
    return FieldDef::text(name, width);
}
FieldDef memo(const QString& name)
{
    return FieldDef::of(name, FieldType::Memo);
}
FieldDef longInt(const QString& name)
{
    return FieldDef::of(name, FieldType::Long);
}
// A counter may be the whole key, as in tblQOR, or only its last part, as in tblZFM_ALC, where it
// tells apart rows that share NroQOR, CFOP and UF.
FieldDef counter(const QString& name)
{
    return FieldDef::of(name, FieldType::Counter);
}
FieldDef byte(const QString& name)
{
    return FieldDef::of(name, FieldType::Byte);
}
FieldDef boolean(const QString& name)
{
    return FieldDef::of(name, FieldType::Boolean);
}
FieldDef money(const QString& name)
{
    return FieldDef::of(name, FieldType::Currency);
}
FieldDef dateTime(const QString& name)
{
    return FieldDef::of(name, FieldType::DateTime);
}

// A table as the layout gives it: its fields in order and its one index, primary and unique.
struct Layout {
    QString name;
    QList<FieldDef> fields;
    // The index's name, not its columns: tblZFM_ALC calls its index NroQOR although the key goes
    // on with CFOP, UF and NroLançamento.
    QString keyName;
    // Columns of the key in index order. Where NroQOR or Código leads, the same index also serves
    // a search by declaration or occurrence alone.
    QStringList key;
};

// The relation attributes of the old engine that the file keeps: 256 cascade update, 4096 cascade delete.
// The join type (16777216) only guided the old query designer and has no effect on data.
struct Relation {
    QString name;
    QString parent;
    QString child;
    // One list serves both sides: the columns bear the same names in parent and child, and in the
    // parent they make up its whole key.
    QStringList fields;
    // Whether a change of the parent's key is carried into the child's rows. Deletion needs no
    // flag here, being the same for all relations.
    bool cascadeUpdate;
};

using platform::s;

// The two work tables of the assessment statements share one layout, as do the two CFOP summaries.
Layout statementTable(const QString& name)
{
    // Total and Valor are text here, unlike the Currency amounts of the declaration's own tables,
    // so they need converting before any arithmetic. NroQOR is a plain column: no relation names
    // these tables, so deleting a declaration does not reach their rows.
    return {name,
            {counter(s(u"NroLinha")), longInt(s(u"NroQOR")), text(s(u"Campo")), text(s(u"Linha")),
             text(s(u"CódigoSubitem")), text(s(u"Total")), text(s(u"Valor"))},
            s(u"NroLinha"),
            {s(u"NroLinha")}};
}

// The nine amounts bear the names they have in tblDetalhesCFOPs, but as text. AddRegExportação
// drops and recreates both summaries from this layout in a file without tblRegistroExportação, so
// nothing may be kept in them that the reports cannot refill.
Layout summaryTable(const QString& name)
{
    return {name,
            {counter(s(u"NroLinha")), longInt(s(u"NroQOR")), text(s(u"Linha")), text(s(u"CFOP")),
             text(s(u"ValorContábil")), text(s(u"BaseCálculo")), text(s(u"Imposto")),
             text(s(u"IsentasNãoTrib")), text(s(u"Outras")), text(s(u"ImpostoRetidoST")),
             text(s(u"ImpRetSubstitutoST")), text(s(u"ImpRetSubstituido")), text(s(u"OutrosImpostos"))},
            s(u"NroLinha"),
            {s(u"NroLinha")}};
}

QList<Layout> buildLayouts()
{
    // Each parent stands before its children, for example tblQOR, tblDetalhesCFOPs,
    // tblDetalhesInterUFs and then tblZFM_ALC, so a file built in this order has the parent table
    // before one that refers to it. A new child table goes below its parents.
    return {
        {s(u"tblVersão"),
         {text(s(u"Versão"), 15), text(s(u"Observação"), 255)},
         s(u"Versão"),
         {s(u"Versão")}},
        {s(u"tblContribuinte"),
         {text(s(u"IE"), 15), text(s(u"RazãoSocial"), 255), text(s(u"CNPJ"), 30), text(s(u"CNAE"), 20),
          text(s(u"Localização"), 100), text(s(u"Número"), 10), text(s(u"Complemento"), 50),
          text(s(u"Bairro"), 50), text(s(u"CEP"), 20), text(s(u"Município"), 50), text(s(u"UF"), 2),
          text(s(u"Telefone"), 20), text(s(u"HomePage"), 100), text(s(u"FAX"), 20), text(s(u"Contato"), 50),
          dateTime(s(u"DataCadastro")), memo(s(u"Email")), memo(s(u"Observação"))},
         s(u"IE"),
         {s(u"IE")}},
        {s(u"tblQOR"),
         {counter(s(u"NroQOR")),
          text(s(u"IE"), 15),
          byte(s(u"Tipo")),
          text(s(u"RegTrib"), 2),
          dateTime(s(u"Ref1")),
          dateTime(s(u"Ref2")),
          boolean(s(u"Movimento")),
          money(s(u"SaldoCredor")),
          money(s(u"SaldoCredAntDig")),
          text(s(u"Transmitida"), 1),
          money(s(u"DeduçõesRPA")),
          money(s(u"ICMSFixPerRES")),
          money(s(u"OutrasRES")),
          money(s(u"SaldoCredorST")),
          money(s(u"SaldoCredAntDigST")),
          money(s(u"DeduçõesST")),
          text(s(u"Origem"), 15),
          text(s(u"OrigemPrefDig"), 1),
          boolean(s(u"Consistente")),
          dateTime(s(u"DataTransmissão")),
          dateTime(s(u"DataGeraçãoSubstitutiva")),
          dateTime(s(u"DataGeraçãoColigida")),
          text(s(u"Autenticação"), 32),
          text(s(u"ChaveInterna"), 32)},
         s(u"NroQOR"),
         {s(u"NroQOR")}},
        {s(u"tblDetalhesCFOPs"),
         {longInt(s(u"NroQOR")), text(s(u"CFOP"), 10), money(s(u"ValorContábil")), money(s(u"BaseCálculo")),
          money(s(u"Imposto")), money(s(u"IsentasNãoTrib")), money(s(u"Outras")),
          money(s(u"ImpostoRetidoST")), money(s(u"ImpRetSubstitutoST")), money(s(u"ImpRetSubstituido")),
          money(s(u"OutrosImpostos"))},
         s(u"NroQOR"),
         {s(u"NroQOR"), s(u"CFOP")}},
        {s(u"tblDetalhesInterUFs"),
         {longInt(s(u"NroQOR")), text(s(u"CFOP"), 10), text(s(u"UF"), 2), money(s(u"ValorContábil_1")),
          money(s(u"BaseCálculo_1")), money(s(u"ValorContábil_2")), money(s(u"BaseCálculo_2")),
          money(s(u"Imposto")), money(s(u"Outras")), money(s(u"ICMSCobradoST")), money(s(u"PetróleoEnergia")),
          money(s(u"OutrosProdutos"))},
         s(u"NroQOR"),
         {s(u"NroQOR"), s(u"CFOP"), s(u"UF")}},
        {s(u"tblZFM_ALC"),
         {longInt(s(u"NroQOR")), text(s(u"CFOP"), 10), text(s(u"UF"), 2), counter(s(u"NroLançamento")),
          text(s(u"NF"), 9), dateTime(s(u"Data")), money(s(u"Valor")), text(s(u"CNPJDest"), 30),
          text(s(u"MunicípioDest"), 50)},
         s(u"NroQOR"),
         {s(u"NroQOR"), s(u"CFOP"), s(u"UF"), s(u"NroLançamento")}},
        {s(u"tblOcorrências"),
         {longInt(s(u"NroQOR")), counter(s(u"Código")), text(s(u"CódSubItem"), 10), money(s(u"Valor")),
          memo(s(u"FLegal")), memo(s(u"Ocorrência")), boolean(s(u"OpPróprias"))},
         s(u"Código"),
         {s(u"Código")}},
        {s(u"tblIEsRemetente"),
         {longInt(s(u"Código")), text(s(u"IERemetente"), 15), money(s(u"Valor"))},
         s(u"Código"),
         {s(u"Código"), s(u"IERemetente")}},
        {s(u"tblIESubstituto"),
         {longInt(s(u"Código")), text(s(u"IESubstituto"), 15), text(s(u"NF"), 9), dateTime(s(u"DataInicio")),
          dateTime(s(u"DataFim")), money(s(u"Valor"))},
         s(u"Código"),
         {s(u"Código"), s(u"IESubstituto"), s(u"NF")}},
        {s(u"tblIESubstituido"),
         {longInt(s(u"Código")), text(s(u"IESubstituido"), 15), text(s(u"NF"), 9), money(s(u"Valor"))},
         s(u"Código"),
         {s(u"Código"), s(u"IESubstituido"), s(u"NF")}},
        {s(u"tblRegistroExportação"),
         {longInt(s(u"NroQOR")), text(s(u"RE"), 15)},
         s(u"NroQOR"),
         {s(u"NroQOR"), s(u"RE")}},
        {s(u"tblTORLU"),
         {longInt(s(u"NroQOR")), counter(s(u"Código")), text(s(u"CódTORLU"), 10), text(s(u"Município")),
          money(s(u"Valor"))},
         s(u"Código"),
         {s(u"Código")}},
        statementTable(s(u"tblApuraçãoOperaçõesPróprias")),
        statementTable(s(u"tblApuraçãoSubstituiçãoTributária")),
        summaryTable(s(u"tblResumoCFOPsEntradas")),
        summaryTable(s(u"tblResumoCFOPsSaídas")),
        {s(u"tblRecibosCredito"),
         {longInt(s(u"Código")), text(s(u"CodAutorização"), 16), money(s(u"Valor"))},
         s(u"Código"),
         {s(u"Código"), s(u"CodAutorização")}},
        {s(u"tblPagamento"),
         {longInt(s(u"NroQOR")), boolean(s(u"OpPróprias")), counter(s(u"PagtoID")), text(s(u"Data"), 10),
          money(s(u"Valor")), text(s(u"JurosMora"), 50), text(s(u"MultaMora_Infração"), 50),
          text(s(u"AcréscimoFinanceiro"), 50), text(s(u"HonoráriosAdvocatícios"), 50),
          memo(s(u"Observações"))},
         s(u"PagtoID"),
         {s(u"PagtoID")}},
    };
}

QList<Relation> buildRelations()
{
    // Deletion runs down the chain: removing a tblQOR row removes its tblDetalhesCFOPs rows,
    // through them the tblDetalhesInterUFs rows, and through those the tblZFM_ALC rows. The same
    // chain governs inserts: a row for one UF needs its CFOP row first. Changed keys travel only
    // along the two relations marked true, so a new IE in tblContribuinte reaches its declarations
    // in tblQOR.
    return {
        {s(u"ContribuinteQOR"), s(u"tblContribuinte"), s(u"tblQOR"), {s(u"IE")}, true},
        {s(u"QORDetalhesCFOPs"), s(u"tblQOR"), s(u"tblDetalhesCFOPs"), {s(u"NroQOR")}, true},
        {s(u"DCFOPsDInterUFs1"),
         s(u"tblDetalhesCFOPs"),
         s(u"tblDetalhesInterUFs"),
         {s(u"NroQOR"), s(u"CFOP")},
         false},
        {s(u"DInterUFsZFM_ALC"),
         s(u"tblDetalhesInterUFs"),
         s(u"tblZFM_ALC"),
         {s(u"NroQOR"), s(u"CFOP"), s(u"UF")},
         false},
        {s(u"QOROcorrências"), s(u"tblQOR"), s(u"tblOcorrências"), {s(u"NroQOR")}, false},
        {s(u"OcorrênciasIEsRemetente"), s(u"tblOcorrências"), s(u"tblIEsRemetente"), {s(u"Código")}, false},
        {s(u"OcorrênciasIESubstituto"), s(u"tblOcorrências"), s(u"tblIESubstituto"), {s(u"Código")}, false},
        {s(u"OcorrênciasIESubstituido"), s(u"tblOcorrências"), s(u"tblIESubstituido"), {s(u"Código")}, false},
        {s(u"QORRE"), s(u"tblQOR"), s(u"tblRegistroExportação"), {s(u"NroQOR")}, false},
        {s(u"QORTORLU"), s(u"tblQOR"), s(u"tblTORLU"), {s(u"NroQOR")}, false},
        {s(u"QORPagamento"), s(u"tblQOR"), s(u"tblPagamento"), {s(u"NroQOR")}, false},
    };
}

QList<TableDef> buildTables()
{
    const QList<Relation> relations = buildRelations();
    QList<TableDef> tables;
    for (const Layout& layout : buildLayouts()) {
        // The two flags make the index primary and unique. The relations start empty and are
        // filled below; a table that is nobody's child, such as tblVersão, keeps none.
        TableDef table{
            layout.name, layout.fields, {IndexDef{layout.keyName, layout.key, true, true}}, {}, true};
        for (const Relation& relation : relations) {
            // A relation is stored with its child only. tblOcorrências thus receives
            // QOROcorrências, while the three relations in which it is the parent go to
            // tblIEsRemetente, tblIESubstituto and tblIESubstituido.
            if (relation.child == layout.name) {
                // Every relation deletes its children with their parent.
                table.relations.append({relation.name, relation.parent, relation.child, relation.fields,
                                        relation.cascadeUpdate, true});
            }
        }
        tables.append(table);
    }
    return tables;
}

} // namespace

const QList<TableDef>& DeclarationSchema::tables()
{
    // A local static is built once, even when threads make the first call together, and lives
    // until the program ends. References into it, such as those table() returns, therefore stay
    // valid.
    static const QList<TableDef> all = buildTables();
    return all;
}

const TableDef& DeclarationSchema::table(QStringView name)
{
    // The comparison is exact in case and accents, so "tblversão" does not find "tblVersão". A
    // linear search suffices for so short a list.
    for (const TableDef& table : tables()) {
        if (table.name == name) {
            return table;
        }
    }
    throw platform::db::DatabaseError(platform::db::errc::TableNotFound,
                                      QStringLiteral("A tabela '%1' não faz parte do leiaute.").arg(name));
}

FieldDef DeclarationSchema::field(QStringView table, QStringView field)
{
    // The class name is needed because the parameter `table` hides the method. An unknown table
    // raises its own error there, before any field is looked at.
    for (const FieldDef& existing : DeclarationSchema::table(table).fields) {
        if (existing.name == field) {
            return existing;
        }
    }
    // Reached only when the table exists but lacks the field. On success the caller gets a copy,
    // which it may alter without touching the layout.
    throw platform::db::DatabaseError(platform::db::errc::ItemNotFound,
                                      QStringLiteral("O campo '%1' não faz parte do leiaute.").arg(field));
}

QString DeclarationSchema::versionRemark()
{
    // GravaVersãoAtual compares the stored remark with this text, so changing even one letter
    // makes files already at the current version count as outdated and be stamped again.
    return QStringLiteral(
        "Versão sugerida pelo desenvolvedor do sistema, continuando a numeração dos aplicativos da QOR");
}

} // namespace Fenlow
