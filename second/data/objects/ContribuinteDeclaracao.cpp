/*
 * Builds one joined SELECT over the taxpayer and declaration tables and keeps its result as a row
 * set that the object walks. A single source table drives both the property list and the column
 * list, so the two agree in order and number. `Fetch` appends the filters and the sort to that
 * SELECT, stores the rows and loads the current one; the moves shift the row set's position and
 * then go through the same `load`, which copies the row into the properties.
 */
#include "second/data/objects/ContribuinteDeclaracao.h"

namespace Marsolt {

namespace {

// The field, the column that fills it and the table of that column.
struct ColumnSource {
    const char16_t* field;
    const char16_t* column;
    const char16_t* table;
};

constexpr const char16_t* Taxpayer = u"tblContribuinte";
constexpr const char16_t* Declaration = u"tblDeclaração";

// The order must match that of `Field`, because `get` and `set` turn the enumerator into a
// position: `DCadastro` is 16 in the enumeration and the entry with index 16 here. An entry
// inserted in one place alone would shift the fields after it.
const ColumnSource sources[] = {
    {u"IE", u"IE", Taxpayer},
    {u"RS", u"RazãoSocial", Taxpayer},
    {u"CNPJ", u"CNPJ", Taxpayer},
    {u"CNAE", u"CNAE", Taxpayer},
    {u"Localização", u"Localização", Taxpayer},
    {u"Número", u"Número", Taxpayer},
    {u"Complemento", u"Complemento", Taxpayer},
    {u"Bairro", u"Bairro", Taxpayer},
    {u"CEP", u"CEP", Taxpayer},
    {u"Município", u"Município", Taxpayer},
    {u"UF", u"UF", Taxpayer},
    {u"Telefone", u"Telefone", Taxpayer},
    {u"HomePage", u"HomePage", Taxpayer},
    {u"FAX", u"FAX", Taxpayer},
    {u"Contato", u"Contato", Taxpayer},
    {u"Email", u"Email", Taxpayer},
    {u"DCadastro", u"DataCadastro", Taxpayer},
    {u"Observação", u"Observação", Taxpayer},
    {u"Declaração", u"Declaração", Declaration},
    {u"Exercício", u"Exercício", Declaration},
    {u"Sumário", u"Sumário", Declaration},
    {u"DeAcordo", u"DeAcordo", Declaration},
    {u"Tipo", u"Tipo", Declaration},
    {u"Transmitida", u"Transmitida", Declaration},
    {u"Consistente", u"Consistente", Declaration},
    {u"DataGeração", u"DataGeração", Declaration},
    {u"OrigemSoftware", u"OrigemSoftware", Declaration},
    {u"OrigemPreDig", u"OrigemPreDig", Declaration},
    {u"ChaveInterna", u"ChaveInterna", Declaration},
};

QString columnOf(const char16_t* table, const char16_t* name)
{
    return Fenlow::qualified(QString::fromUtf16(table), QString::fromUtf16(name));
}

Fenlow::EntityLayout buildLayout()
{
    Fenlow::EntityLayout layout{QString::fromUtf16(Declaration), {}, {}};
    QStringList columns;
    for (const ColumnSource& source : sources) {
        layout.properties.push_back({QString::fromUtf16(source.field), platform::Value::null()});
        // The alias gives the result column the property's name, so `DataCadastro` comes back as
        // `DCadastro`. The table prefix is needed since both tables have an `IE`.
        columns.append(columnOf(source.table, source.column) + QStringLiteral(" AS ") +
                       Fenlow::quoted(QString::fromUtf16(source.field)));
    }
    layout.selection = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM \"tblContribuinte\" INNER JOIN \"tblDeclaração\" ON "
                                      "\"tblContribuinte\".\"IE\" = \"tblDeclaração\".\"IE\"");
    return layout;
}

} // namespace

const Fenlow::EntityLayout& ContribuinteDeclaracao::layout()
{
    static const Fenlow::EntityLayout layout = buildLayout();
    return layout;
}

ContribuinteDeclaracao::ContribuinteDeclaracao()
    : Entity(layout())
{}

void ContribuinteDeclaracao::Fetch(std::uint8_t Tipo, bool Consistente, std::uint8_t ordenadoPor,
                                   const QString& Exercício)
{
    // The values in `params` follow the order of the conditions, so a filter with a value must be
    // added to both at the same point.
    QStringList conditions{Fenlow::BoundDatabase::like(columnOf(Declaration, u"Exercício"))};
    Fenlow::Params params{Exercício};
    // Type 2 adds "Tipo = ?" with the value 2; type 4 adds neither condition nor value, which
    // selects every type.
    if (Tipo < 4) {
        conditions.append(columnOf(Declaration, u"Tipo") + QStringLiteral(" = ?"));
        params.push_back(std::int16_t{Tipo});
    }
    // In SQL a Null flag compared with 0 gives Null, which WHERE rejects. That suits the
    // consistent case, while the other needs `coalesce` to count Null as 0.
    conditions.append(Consistente
                          ? columnOf(Declaration, u"Consistente") + QStringLiteral(" <> 0")
                          : QStringLiteral("coalesce(%1, 0) = 0").arg(columnOf(Declaration, u"Consistente")));
    QString sql = layout().selection + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // A start of -1 makes `substr` return the last character. The declaration number then orders
    // the rows that share it. Values other than 1 and 2 add no ORDER BY.
    if (ordenadoPor == 1) {
        sql += QStringLiteral(" ORDER BY substr(%1, -1), %2")
                   .arg(columnOf(Taxpayer, u"IE"), columnOf(Declaration, u"Declaração"));
    } else if (ordenadoPor == 2) {
        sql += QStringLiteral(" ORDER BY %1, %2")
                   .arg(columnOf(Declaration, u"Exercício"), columnOf(Declaration, u"Declaração"));
    }
    rows_ = database().select(sql, params);
    load();
}

void ContribuinteDeclaracao::load()
{
    // Both tests are needed: the first covers a call before `Fetch`, the second an empty selection
    // or a position past either end.
    if (rows_ && Fenlow::hasCurrentRow(*rows_)) {
        fillFrom(*rows_);
    }
}

void ContribuinteDeclaracao::MoveFirst()
{
    if (rows_ && rows_->recordCount() > 0) {
        rows_->moveFirst();
        load();
    }
}

void ContribuinteDeclaracao::MoveNext()
{
    // From the last row this still moves, onto the end; `load` then finds no row and `Last` turns
    // true.
    if (rows_ && !rows_->eof()) {
        rows_->moveNext();
        load();
    }
}

void ContribuinteDeclaracao::MovePrevious()
{
    if (rows_ && rows_->recordCount() > 0 && !rows_->bof()) {
        rows_->movePrevious();
        load();
    }
}

} // namespace Marsolt
