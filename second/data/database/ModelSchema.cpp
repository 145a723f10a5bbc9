/*
 * Describes the QV tables as data and writes them into an empty model file. Small helpers shorten
 * the field, key and relation definitions, and buildTables joins them into one list, built once
 * and shared by every caller. writeModel creates the tables in that list's order within one
 * transaction, then closes, flushes, protects and places the file. The list is also what a model
 * is checked against before it is copied, so a table added here makes older model files
 * unacceptable.
 */
#include "second/data/database/ModelSchema.h"

#include "data/database/FileReplacement.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QFileInfo>

namespace Marsolt {

using platform::db::FieldDef;
using platform::db::FieldType;
using platform::db::IndexDef;
using platform::db::RelationDef;
using platform::db::TableDef;

namespace {

using platform::s;

FieldDef text(const char16_t* name, int width)
{
    return FieldDef::text(s(name), width);
}
FieldDef of(const char16_t* name, FieldType type)
{
    return FieldDef::of(s(name), type);
}

// Every table of the layout takes its primary key from here, so all of these indexes bear the same
// name.
IndexDef primaryKey(const QStringList& fields)
{
    return {s(u"PrimaryKey"), fields, true, true};
}

// A child of `parent` by `fields`, deleted with it.
RelationDef relation(const char16_t* name, const char16_t* parent, const char16_t* child,
                     const QStringList& fields, bool cascadeUpdate = false)
{
    // The last flag is fixed at true, so no relation built here can leave children behind; only
    // the cascade of updates is a choice.
    return {s(name), s(parent), s(child), fields, cascadeUpdate, true};
}

// The fields come out in the order of the names, which becomes the column order of the table.
QList<FieldDef> money(std::initializer_list<const char16_t*> names)
{
    QList<FieldDef> fields;
    for (const char16_t* name : names) {
        fields.append(of(name, FieldType::Currency));
    }
    return fields;
}

// A table of one row per declaration and month, a child of both.
TableDef monthTable(const char16_t* name, const QList<FieldDef>& keys, const QList<FieldDef>& amounts,
                    const char16_t* ofDeclaration, const char16_t* ofMonth)
{
    // The primary key is taken from the same list as the leading columns, so the two cannot drift
    // apart. For tblDetalhesInterUFs it is Declaração, Ref, Tipo and UF: one row per state and
    // direction in each month.
    QStringList key;
    for (const FieldDef& field : keys) {
        key.append(field.name);
    }
    // The first relation uses the declaration alone, the second the pair of declaration and month,
    // which is the whole primary key of tblReferência. Both delete, so a row goes with either
    // parent.
    return {s(name),
            keys + amounts,
            {primaryKey(key)},
            {relation(ofDeclaration, u"tblDeclaração", name, {s(u"Declaração")}),
             relation(ofMonth, u"tblReferência", name, {s(u"Declaração"), s(u"Ref")})}};
}

// The order is part of the layout: each relation names a parent that stands earlier in the list,
// so that parent exists when the child is created. A new table belongs after all of its parents.
QList<TableDef> buildTables()
{
    // These two definitions are shared by the child tables, so their key columns have one type
    // throughout. Long matches the Counter that numbers the rows of tblDeclaração.
    const FieldDef declaration = of(u"Declaração", FieldType::Long);
    const FieldDef month = of(u"Ref", FieldType::Byte);
    return {
        {s(u"tblContribuinte"),
         {text(u"IE", 15), text(u"RazãoSocial", 255), text(u"CNPJ", 30), text(u"CNAE", 20),
          text(u"Localização", 100), text(u"Número", 10), text(u"Complemento", 50), text(u"Bairro", 50),
          text(u"CEP", 20), text(u"Município", 50), text(u"UF", 2), text(u"Telefone", 20),
          text(u"HomePage", 100), text(u"FAX", 20), text(u"Contato", 50), of(u"Email", FieldType::Memo),
          of(u"DataCadastro", FieldType::DateTime), of(u"Observação", FieldType::Memo)},
         {primaryKey({s(u"IE")})},
         {}},
        // A taxpayer has one declaration per fiscal year.
        {s(u"tblDeclaração"),
         {of(u"Declaração", FieldType::Counter), text(u"IE", 15), of(u"Exercício", FieldType::Integer),
          of(u"Sumário", FieldType::Memo), of(u"DeAcordo", FieldType::Integer), of(u"Tipo", FieldType::Byte),
          of(u"Transmitida", FieldType::Boolean), of(u"Consistente", FieldType::Boolean),
          of(u"DataGeração", FieldType::DateTime), text(u"OrigemSoftware", 255),
          of(u"OrigemPreDig", FieldType::Integer), text(u"ChaveInterna", 32)},
         {primaryKey({s(u"Declaração")}),
          {s(u"ContribuinteExercício"), {s(u"IE"), s(u"Exercício")}, false, true}},
         {relation(u"ContribuinteDeclaração", u"tblContribuinte", u"tblDeclaração", {s(u"IE")}, true)}},
        {s(u"tblReferência"),
         {declaration, month, of(u"RegTrib", FieldType::Integer)},
         {primaryKey({s(u"Declaração"), s(u"Ref")})},
         {relation(u"DeclaraçãoReferência", u"tblDeclaração", u"tblReferência", {s(u"Declaração")})}},
        monthTable(u"tblEntradas", {declaration, month},
                   money({u"EntradaInterna", u"EntradaInter", u"ImpAquisição"}), u"DeclaraçãoEntradas",
                   u"ReferênciaEntradas"),
        monthTable(u"tblSaídas", {declaration, month},
                   money({u"SaídaInterna", u"SaídaInter", u"ImpDevido", u"SaídaInternaNtrib",
                          u"SaídaInterNtrib", u"TribIss"}),
                   u"DeclaraçãoSaídas", u"ReferênciaSaídas"),
        monthTable(u"tblDetalhesInterUFs", {declaration, month, of(u"Tipo", FieldType::Byte), text(u"UF", 2)},
                   money({u"ValorContábil_1", u"BaseCálculo_1", u"ValorContábil_2", u"BaseCálculo_2",
                          u"Imposto", u"Outras", u"ICMSCobradoST", u"PetróleoEnergia", u"OutrosProdutos"}),
                   u"DeclaraçãoInterUFs", u"ReferênciaInterUFs"),
        {s(u"tblTORLU"),
         {declaration, of(u"Código", FieldType::Counter), text(u"CódTORLU", 10), text(u"Município", 10),
          of(u"Valor", FieldType::Currency)},
         {primaryKey({s(u"Código")})},
         {relation(u"DeclaraçãoTORLU", u"tblDeclaração", u"tblTORLU", {s(u"Declaração")})}},
    };
}

} // namespace

// Built at the first call and kept until the process ends, so the reference given out stays valid.
const QList<TableDef>& ModelSchema::tables()
{
    static const QList<TableDef> all = buildTables();
    return all;
}

void ModelSchema::writeModel(const QString& path)
{
    // The tables are created at a path beside the target; the target itself is touched only by the
    // replacement at the end.
    Fenlow::FileReplacement model(path, QFileInfo(path).completeBaseName());
    {
        // The inner block ends the life of the transaction, the schema and the connection before
        // the file is flushed and moved.
        const auto db = platform::db::Database::create(model.path(), QString());
        platform::db::Schema schema(*db);
        // One transaction covers all the tables: an exception at any of them leaves before the
        // commit, and the replacement below is not reached.
        platform::db::Transaction transaction(*db);
        for (const TableDef& table : tables()) {
            schema.createTable(table);
        }
        transaction.commit();
        db->close();
    }
    // Flushed while the file is still writable. The permissions are set on the new file before it
    // takes its place, so the model does not first appear at the target as a writable file.
    model.flush();
    QFile::setPermissions(model.path(),
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    model.replace();
}

} // namespace Marsolt
