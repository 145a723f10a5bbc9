/*
 * Turns one stored declaration into the bytes of its records in the pre-formatted file. Work goes
 * from the bottom up: each GravaCR function reads the rows of one table, fills a record per row
 * and attaches the finished lines of its children, and read() puts the header in front once all
 * the counts are known. Each count is obtained separately from the records built and the two must
 * agree, otherwise an Error is thrown. The result is built wholly in memory, so a declaration that
 * cannot be carried yields no partial output.
 */
#include "prefile/writer/DeclarationRecords.h"

#include "platform/Error.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "prefile/layout/Record.h"
#include "utility/counts/Existe.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace Ivrandel {

namespace {

using platform::Currency;
using platform::Error;
using platform::Value;
using platform::db::Database;
using platform::db::Recordset;
using prefile::Record;

// The old run time's "invalid procedure call": the file cannot carry what the database holds.
constexpr int CannotCarry = 5;

using platform::s;

// The current row of a table's record set, read as the file needs its columns.
class Row {
public:
    // Keeps a reference to the record set and no copy of the fields. The record set must outlive
    // the Row, and moving it changes what the Row reads.
    Row(const Recordset& rows, QString table)
        : rows_(rows)
        , table_(std::move(table))
    {}

    Value value(const char16_t* column) const { return rows_.field(s(column)); }

    // A text the file cannot do without.
    QString text(const char16_t* column) const
    {
        // Null and empty text are treated alike: both raise the error that names the column and
        // the table.
        const QString text = value(column).textOrEmpty();
        if (text.isEmpty()) {
            missing(column);
        }
        return text;
    }
    // A text that may be missing: the file then holds blanks or zeros.
    QString optionalText(const char16_t* column) const { return value(column).textOrEmpty(); }
    // A missing amount is zero.
    Currency money(const char16_t* column) const
    {
        const Value v = value(column);
        return v.isNull() ? Currency() : v.toCurrency();
    }
    bool flag(const char16_t* column) const
    {
        // A null reads as false. For OpPróprias this means that a payment without a value is
        // written with PrópriaOuST set.
        const Value v = value(column);
        return !v.isNull() && v.toBool();
    }
    QDate date(const char16_t* column) const
    {
        // Two failures are told apart: a null or empty value is reported as missing, while a
        // filled value that cannot be converted is reported as a type mismatch together with its
        // text.
        const Value v = value(column);
        // A stored date is there; only another value is written out to see whether it is empty.
        if (v.type() != platform::ValueType::Date && v.textOrEmpty().isEmpty()) {
            missing(column);
        }
        try {
            // The conversion's own error is replaced by one that names the column and the table,
            // which the value itself does not know.
            return v.toDate();
        } catch (const Error&) {
            throw Error(
                platform::errc::TypeMismatch, errorSource(),
                QStringLiteral("o valor de %1 em %2 não é uma data: %3.").arg(s(column), table_, v.toText()));
        }
    }

private:
    // Does not return, so text() and date() may go on as if the value were there.
    [[noreturn]] void missing(const char16_t* column) const
    {
        throw Error(platform::errc::InvalidUseOfNull, errorSource(),
                    QStringLiteral("falta o valor de %1 em %2.").arg(s(column), table_));
    }

    const Recordset& rows_;
    QString table_;
};

// Every row of `table` whose fields equal the values, in `orderBy` order.
template <typename Each>
void forEachRow(const std::shared_ptr<Database>& db, const char16_t* table,
                const QList<std::pair<QString, Value>>& equalFields, const QString& orderBy, Each each)
{
    // The Row passed to `each` is good only during that call. Without matching rows `each` is not
    // called. Callers that pass an empty `orderBy` sort their groups afterwards with putInOrder();
    // those that give an order keep it as the file's order.
    Recordset rows = Recordset::matching(db, s(table), equalFields, orderBy);
    for (; !rows.eof(); rows.moveNext()) {
        each(Row(rows, s(table)));
    }
}

// A record and the lines of the records that follow it.
struct Group {
    // The record is kept apart from its children's lines so that the groups can still be sorted by
    // its fields, the children moving along with their parent.
    Record record;
    QByteArray below = {};
};
using Groups = std::vector<Group>;

// Writes each parent directly followed by its own descendants, which is how the file shows what
// belongs to what.
QByteArray linesOf(const Groups& groups)
{
    QByteArray lines;
    for (const Group& group : groups) {
        lines += group.record.line() + group.below;
    }
    return lines;
}

// The reader takes each kind of child record in strictly ascending order of these fields. Puts the groups
// in that order, keeping the order of the query among equal keys where `mayRepeat` allows them.
void putInOrder(Groups& groups, const QList<QStringView>& keyFields,
                const std::function<bool(const Record&)>& mayRepeat = {})
{
    // Joins the fields' bytes as they stand in the file, so the order is that of the written text
    // and not of the database. The first field decides before the second: CódVEQ 11 comes before
    // 22 whatever the Município.
    const auto keyOf = [&](const Record& record) {
        QByteArray key;
        for (QStringView field : keyFields) {
            key += record.field(field);
        }
        return key;
    };
    // Stability matters for the repeated free occurrence items, whose order is decided by the
    // query alone.
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const Group& a, const Group& b) { return keyOf(a.record) < keyOf(b.record); });
    // Equal keys are neighbours after the sort, so comparing each group with the one before it
    // finds every repetition. Starting at 1 leaves lists of no or one group alone.
    for (std::size_t i = 1; i < groups.size(); ++i) {
        const Record& record = groups[i].record;
        // Without a `mayRepeat` function no repetition is accepted.
        if (keyOf(groups[i - 1].record) == keyOf(record) && !(mayRepeat && mayRepeat(record))) {
            QStringList key;
            for (QStringView field : keyFields) {
                key.append(field.toString() + u' ' + QString::fromLatin1(record.field(field)));
            }
            throw Error(CannotCarry, errorSource(),
                        QStringLiteral("há dois registros %1 com %2, que o arquivo pré-formatado não aceita "
                                       "repetidos.")
                            .arg(record.layout().code.toString(), key.join(QStringLiteral(" e "))));
        }
    }
}

// Sets a count field to the records that follow, which must be what the record counts say; `why` tells
// how the two can differ.
void setCount(Record& parent, QStringView field, std::int32_t counted, const Groups& children,
              const QString& why = {})
{
    // Finds the child's code for the message and at the same time checks that the layout has such
    // a count field. It runs before the comparison, so a wrong field name is caught even when the
    // numbers agree.
    const QStringView childCode = [&] {
        for (const prefile::ChildCount& child : parent.layout().children) {
            if (child.field == field) {
                return child.code;
            }
        }
        throw std::logic_error("a count field that counts nothing");
    }();
    // With two records counted and one built, for instance, writing either number would hide the
    // difference, so the declaration is refused. A negative count turns into a huge unsigned
    // number and is refused as well.
    if (static_cast<std::size_t>(counted) != children.size()) {
        throw Error(
            CannotCarry, errorSource(),
            QStringLiteral("o campo %1 do registro %2 contaria %3 registros %4, mas há %5 a gravar%6.")
                .arg(field.toString(), parent.layout().code.toString())
                .arg(counted)
                .arg(childCode.toString())
                .arg(children.size())
                .arg(why.isEmpty() ? QString() : QStringLiteral(": ") + why));
    }
    parent.setNumber(field, counted);
}

// One kind of occurrence detail of every occurrence of a declaration, read at once: a declaration has a
// handful of occurrences, and a query for each of them cost more than the rows it found. Through a join:
// with the codes in a subquery the engine built a table of them at every read.
class OccurrenceDetails {
public:
    // Joins the detail table to the occurrences of the declaration `nroQor`, so the snapshot holds
    // the details of all of them mixed together. The codes are then noted once for picking them
    // apart.
    OccurrenceDetails(const std::shared_ptr<Database>& db, const char16_t* table, std::int32_t nroQor)
        : table_(s(table))
        , rows_(Recordset::snapshot(db,
                                    QStringLiteral(R"(SELECT d.* FROM %1 AS d JOIN "tblOcorrências" AS o )"
                                                   R"(ON o."Código" = d."Código" WHERE o."NroQOR" = ?)")
                                        .arg(platform::db::quoted(table_)),
                                    {nroQor}))
    {
        // Entry i of codes_ is the occurrence code of row i, which forEachOf() relies on. The loop
        // leaves the record set past its last row, so it has to be positioned before it is read
        // again.
        for (; !rows_.eof(); rows_.moveNext()) {
            codes_.push_back(rows_.field(s(u"Código")).toLong());
        }
    }

    // The rows of the occurrence `codigo`, in the engine's order.
    template <typename Each> void forEachOf(std::int32_t codigo, Each each)
    {
        // Goes through the noted codes and moves the record set only for matches. A code without
        // details calls nothing.
        for (std::size_t i = 0; i < codes_.size(); ++i) {
            if (codes_[i] == codigo) {
                rows_.setAbsolutePosition(static_cast<int>(i));
                each(Row(rows_, table_));
            }
        }
    }

    // Works on the noted codes alone, so counting does not disturb the position of the record set.
    std::int32_t countOf(std::int32_t codigo) const
    {
        return static_cast<std::int32_t>(std::count(codes_.begin(), codes_.end(), codigo));
    }

private:
    // Must stay declared before rows_, whose initialiser puts it into the query.
    QString table_;
    Recordset rows_;
    std::vector<std::int32_t> codes_;
};

// Reads a declaration through one database connection, shared by the row queries and the counts.
// The number in each GravaCR name is the code of the record it produces, and the groups it returns
// already contain all lines below that record.
class DeclarationReader {
public:
    // The counts go to the file the rows come from: finding the current file again for each of them cost
    // more than the count.
    explicit DeclarationReader(const std::shared_ptr<Database>& db)
        : db_(db)
        , existe_(db)
    {}

    DeclarationRecords read(const QString& ie, QDate ref, bool authentication,
                            std::optional<std::int32_t> number);

private:
    Groups GravaCR07(std::int32_t nroQor);
    Groups GravaCR10(std::int32_t nroQor);
    Groups GravaCR14Entradas(std::int32_t nroQor, const QString& cfop);
    Groups GravaCR14Saidas(std::int32_t nroQor, const QString& cfop);
    Groups GravaCR18(std::int32_t nroQor, const QString& cfop, const QString& uf);
    Groups GravaCR20(std::int32_t nroQor);
    // This one and the next three are static because they work on details that GravaCR20() has
    // already read and run no query of their own.
    static Groups GravaCR25(OccurrenceDetails& details, std::int32_t codigo);
    static Groups GravaCR26(OccurrenceDetails& details, std::int32_t codigo);
    static Groups GravaCR27(OccurrenceDetails& details, std::int32_t codigo);
    static Groups GravaCR28(OccurrenceDetails& details, std::int32_t codigo);
    Groups GravaCR30(std::int32_t nroQor);
    Groups GravaCR31(std::int32_t nroQor);

    // Declared before existe_, in the order in which the constructor sets them.
    std::shared_ptr<Database> db_;
    const Brunzel::Existe existe_;
};

// Fills the header field by field but turns it into a line only at the end, after the children
// have been built and counted.
DeclarationRecords DeclarationReader::read(const QString& ie, QDate ref, bool authentication,
                                           std::optional<std::int32_t> number)
{
    Recordset taxpayer = Recordset::matching(db_, s(u"tblContribuinte"), {{s(u"IE"), ie}});
    // A given number selects the declaration by itself and `ref` is not used; `ie` still selects
    // the taxpayer, so the caller must pass the pair that belongs together. Without a number, the
    // lowest NroQOR for that IE and Ref1 is taken.
    Recordset declaration =
        number ? Recordset::matching(db_, s(u"tblQOR"), {{s(u"NroQOR"), *number}})
               : Recordset::matching(db_, s(u"tblQOR"), {{s(u"IE"), ie}, {s(u"Ref1"), ref}}, s(u"\"NroQOR\""));
    // Both rows are needed: the IE and CNPJ come from the taxpayer, the other header fields from
    // the declaration.
    if (taxpayer.eof() || declaration.eof()) {
        throw Error(platform::errc::NoCurrentRecord, errorSource(),
                    QStringLiteral("não há essa declaração no banco de dados atual."));
    }
    const Row person(taxpayer, s(u"tblContribuinte"));
    const Row row(declaration, s(u"tblQOR"));
    const std::int32_t nroQor = row.value(u"NroQOR").toLong();
    const QString regime = row.text(u"RegTrib");

    Record header(u"05");
    header.setText(u"IE", person.text(u"IE"));
    header.setText(u"CNPJ", person.text(u"CNPJ"));
    header.setText(u"RegTrib", regime);
    // Kept for the result too, so the caller gets the stored reference and not the argument.
    const QDate ref1 = row.date(u"Ref1");
    header.setDate(u"Ref", ref1);
    // The reader takes a second reference only in regime 02, the half-year's first month of the RES.
    if (regime == u"02" && !row.value(u"Ref2").isNull()) {
        header.setDate(u"RefInicial", row.date(u"Ref2"));
    } else {
        header.setZeros(u"RefInicial");
    }
    header.setText(u"Tipo", row.text(u"Tipo"));
    header.setFlag(u"Movimento", row.flag(u"Movimento"));
    header.setMoney(u"SaldoCredPeriodoAnt", row.money(u"SaldoCredAntDig"));
    header.setMoney(u"SaldoCredPeriodoAntST", row.money(u"SaldoCredAntDigST"));
    header.setText(u"OrigemPreDig", row.text(u"OrigemPrefDig"));
    // Outside regime 02 a stored ICMSFixPerRES is ignored and the field is zero.
    header.setMoney(u"ICMSFixPer", regime == u"02" ? row.money(u"ICMSFixPerRES") : Currency());
    if (authentication) {
        // The code is computed over this file, so it must not depend on an earlier code.
        header.setZeros(u"ChaveInterna");
    } else {
        // Here the code is compulsory, so a declaration that has not been given one raises an
        // error. In the authentication pass the column is not read at all.
        header.setText(u"ChaveInterna", row.text(u"Autenticação"));
    }

    // All children come before the counts, because setCount() needs the finished groups to compare
    // with.
    const Groups payments = GravaCR07(nroQor);
    const Groups lines = GravaCR10(nroQor);
    const Groups occurrences = GravaCR20(nroQor);
    const Groups shares = GravaCR30(nroQor);
    const Groups registrations = GravaCR31(nroQor);
    // Each count comes from its own query in Existe and is compared with the records just built,
    // so a filter applied on one side only stops the declaration here.
    setCount(header, u"Q07", existe_.QtdPagamento(nroQor), payments);
    setCount(header, u"Q10", existe_.QtdCFOP(nroQor), lines);
    setCount(header, u"Q20", existe_.QtdOcorrências(nroQor), occurrences);
    // GravaCR30() leaves out shares whose value is zero, so QtdTORLU must leave them out as well.
    // With three rows of which one is zero, both have to say two.
    setCount(header, u"Q30", existe_.QtdTORLU(nroQor), shares);
    setCount(header, u"Q31", existe_.QtdRegExport(nroQor), registrations);

    // The first part of the result is the IE and the reference exactly as the header writes them.
    // The records follow by ascending code: 05, 07, 10, 20, 30 and 31, with the children inside
    // their parents' lines.
    return {header.field(u"IE") + header.field(u"Ref"), ref1,
            header.line() + linesOf(payments) + linesOf(lines) + linesOf(occurrences) + linesOf(shares) +
                linesOf(registrations)};
}

// Payments have no key that must be unique, so they keep the order of the query and skip
// putInOrder().
Groups DeclarationReader::GravaCR07(std::int32_t nroQor)
{
    Groups groups;
    // Own-operation payments (stored as -1) first.
    forEachRow(db_, u"tblPagamento", {{s(u"NroQOR"), nroQor}}, s(u"\"OpPróprias\", \"PagtoID\""),
               [&](const Row& row) {
                   Record record(u"07");
                   // The column and the field have opposite senses: OpPróprias true is written as
                   // PrópriaOuST false. CR20 makes the same reversal.
                   record.setFlag(u"PrópriaOuST", !row.flag(u"OpPróprias"));
                   record.setMoney(u"Valor", row.money(u"Valor"));
                   record.setDate(u"Data", row.date(u"Data"));
                   groups.push_back({record});
               });
    return groups;
}

// Builds the CFOP lines, each with its states and, for exits, their invoices. The states are read
// inside the row loop through record sets of their own, so the CFOP being read keeps its place.
Groups DeclarationReader::GravaCR10(std::int32_t nroQor)
{
    Groups groups;
    forEachRow(db_, u"tblDetalhesCFOPs", {{s(u"NroQOR"), nroQor}}, {}, [&](const Row& row) {
        const QString cfop = row.text(u"CFOP");
        Record record(u"10");
        record.setText(u"CFOP", cfop);
        // These amounts have the same name in the table and in the record, so one list serves
        // both.
        for (const char16_t* amount :
             {u"ValorContábil", u"BaseCálculo", u"Imposto", u"IsentasNãoTrib", u"Outras", u"ImpostoRetidoST",
              u"ImpRetSubstitutoST", u"ImpRetSubstituido", u"OutrosImpostos"}) {
            record.setMoney(amount, row.money(amount));
        }
        // Asked for every CFOP, including those that cannot have states, so that details stored
        // under them are noticed. For CFOP 1102 a count of 0 gives Q14 zero and no children, while
        // a count of 1 is refused instead of being dropped silently.
        const std::int32_t counted = existe_.QtdInterestaduaisPorCFOP(nroQor, cfop);
        Groups states;
        if (cfop.startsWith(u'2')) {
            states = GravaCR14Entradas(nroQor, cfop);
        } else if (cfop.startsWith(u'6')) {
            states = GravaCR14Saidas(nroQor, cfop);
        } else if (counted > 0) {
            throw Error(
                CannotCarry, errorSource(),
                QStringLiteral("o CFOP %1 tem detalhamento por UF, que o arquivo pré-formatado só aceita "
                               "nos CFOPs iniciados por 2 ou 6.")
                    .arg(cfop));
        }
        setCount(record, u"Q14", counted, states);
        // The states' lines already include their invoices, so this text is complete down to the
        // lowest level.
        groups.push_back({record, linesOf(states)});
    });
    // A CFOP may appear once in a declaration; a second line with the same one is an error.
    putInOrder(groups, {u"CFOP"});
    return groups;
}

// States of an interstate entry, CFOPs beginning with 2. They use the first pair of amounts and
// the two product amounts, while the fields that belong to exits are filled with zeros.
Groups DeclarationReader::GravaCR14Entradas(std::int32_t nroQor, const QString& cfop)
{
    Groups groups;
    forEachRow(
        db_, u"tblDetalhesInterUFs", {{s(u"NroQOR"), nroQor}, {s(u"CFOP"), cfop}}, {}, [&](const Row& row) {
            // Looked up for every state because an invoice stored under an entry would otherwise
            // be left out without notice.
            const QString uf = row.text(u"UF");
            // Free-zone invoices belong to exits; an entry cannot carry them.
            if (!Recordset::matching(db_, s(u"tblZFM_ALC"),
                                     {{s(u"NroQOR"), nroQor}, {s(u"CFOP"), cfop}, {s(u"UF"), uf}})
                     .eof()) {
                throw Error(
                    CannotCarry, errorSource(),
                    QStringLiteral("o CFOP %1 tem notas da ZFM/ALC na UF %2, que o arquivo pré-formatado só "
                                   "aceita nos CFOPs de saída (iniciados por 6).")
                        .arg(cfop, uf));
            }
            Record record(u"14");
            record.setText(u"UF", uf);
            for (const char16_t* amount : {u"ValorContábil_1", u"BaseCálculo_1", u"Imposto", u"Outras",
                                           u"PetróleoEnergia", u"OutrosProdutos"}) {
                record.setMoney(amount, row.money(amount));
            }
            // Whatever the database holds in these columns for an entry is not written.
            for (const char16_t* exitsOnly : {u"ValorContábil_2", u"BaseCálculo_2", u"ICMSCobradoST"}) {
                record.setZeros(exitsOnly);
            }
            // No invoices can follow an entry at this point, so the flag and the count are fixed.
            record.setFlag(u"Benef", false);
            record.setZeros(u"Q18");
            groups.push_back({record});
        });
    putInOrder(groups, {u"UF"});
    return groups;
}

// States of an interstate exit, CFOPs beginning with 6. In contrast to entries, both pairs of
// amounts are written and the product amounts are zero.
Groups DeclarationReader::GravaCR14Saidas(std::int32_t nroQor, const QString& cfop)
{
    Groups groups;
    forEachRow(
        db_, u"tblDetalhesInterUFs", {{s(u"NroQOR"), nroQor}, {s(u"CFOP"), cfop}}, {}, [&](const Row& row) {
            const QString uf = row.text(u"UF");
            Record record(u"14");
            record.setText(u"UF", uf);
            for (const char16_t* amount : {u"ValorContábil_1", u"BaseCálculo_1", u"ValorContábil_2",
                                           u"BaseCálculo_2", u"Imposto", u"Outras", u"ICMSCobradoST"}) {
                record.setMoney(amount, row.money(amount));
            }
            for (const char16_t* entriesOnly : {u"PetróleoEnergia", u"OutrosProdutos"}) {
                record.setZeros(entriesOnly);
            }
            // Read before the record is finished, because both Q18 and the Benef flag depend on
            // the invoices.
            const Groups invoices = GravaCR18(nroQor, cfop, uf);
            setCount(record, u"Q18", existe_.QtdUFZFMALC(nroQor, cfop, uf), invoices);
            // Derived from the invoices and not from a stored column: two invoices give Q18 = 2
            // and the flag set, none gives zero and the flag clear.
            record.setFlag(u"Benef", !invoices.empty());
            groups.push_back({record, linesOf(invoices)});
        });
    putInOrder(groups, {u"UF"});
    return groups;
}

// Invoices follow their entry order, NroLançamento, and are not checked for repetition.
Groups DeclarationReader::GravaCR18(std::int32_t nroQor, const QString& cfop, const QString& uf)
{
    Groups groups;
    forEachRow(db_, u"tblZFM_ALC", {{s(u"NroQOR"), nroQor}, {s(u"CFOP"), cfop}, {s(u"UF"), uf}},
               s(u"\"NroLançamento\""), [&](const Row& row) {
                   Record record(u"18");
                   // The number may be missing, whereas the date, the recipient's CNPJ and the
                   // municipality may not.
                   record.setText(u"NF", row.optionalText(u"NF"));
                   record.setDate(u"Data", row.date(u"Data"));
                   record.setMoney(u"Valor", row.money(u"Valor"));
                   record.setText(u"CNPJDest", row.text(u"CNPJDest"));
                   record.setText(u"MunicípioDest", row.text(u"MunicípioDest"));
                   groups.push_back({record});
               });
    return groups;
}

// Works in two passes over the occurrences. The first notes code, sub-item and kind of each, which
// the counts need for the declaration as a whole; the second builds the records. The four detail
// tables are read once beforehand and shared by all occurrences.
Groups DeclarationReader::GravaCR20(std::int32_t nroQor)
{
    OccurrenceDetails senders(db_, u"tblIEsRemetente", nroQor);
    OccurrenceDetails substitutes(db_, u"tblIESubstituto", nroQor);
    OccurrenceDetails substituted(db_, u"tblIESubstituido", nroQor);
    OccurrenceDetails authorisations(db_, u"tblRecibosCredito", nroQor);
    // The long order settles how repeated free items follow each other, with Código deciding when
    // everything else is equal. putInOrder() keeps that order among them.
    Recordset occurrences = Recordset::matching(
        db_, s(u"tblOcorrências"), {{s(u"NroQOR"), nroQor}},
        s(u"\"CódSubItem\", \"OpPróprias\", \"Valor\", \"FLegal\", \"Ocorrência\", \"Código\""));
    // The counts take the details of every occurrence of the declaration with the same sub-item and the same
    // stored kind of operation (an occurrence without one is of neither kind).
    struct Kind {
        std::int32_t codigo;
        QString subItem;
        std::optional<bool> own;
    };
    std::vector<Kind> kinds;
    for (; !occurrences.eof(); occurrences.moveNext()) {
        const Value own = occurrences.field(s(u"OpPróprias"));
        // Added in row order, so kinds[i] describes row i of the record set, as the second pass
        // assumes.
        kinds.push_back({static_cast<std::int32_t>(occurrences.field(s(u"Código")).toLong()),
                         occurrences.field(s(u"CódSubItem")).textOrEmpty(),
                         own.isNull() ? std::nullopt : std::optional<bool>(own.toBool())});
    }
    // An empty `own` equals neither true nor false, so the details of an occurrence without a
    // stored kind are left out. If sub-item 007.40 occurs twice as own operation, with two details
    // and with none, the count is 2 for both: the first agrees and the second is refused.
    const auto count = [&](const OccurrenceDetails& details, const QString& subItem, bool own) {
        std::int32_t counted = 0;
        for (const Kind& kind : kinds) {
            if (kind.subItem == subItem && kind.own == own) {
                counted += details.countOf(kind.codigo);
            }
        }
        return counted;
    };

    Groups groups;
    const QString table = s(u"tblOcorrências");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The first pass ended past the last row, so each row is addressed again by its index.
        occurrences.setAbsolutePosition(static_cast<int>(i));
        const Row row(occurrences, table);
        const QString subItem = row.text(u"CódSubItem");
        const bool own = row.flag(u"OpPróprias");
        const std::int32_t codigo = row.value(u"Código").toLong();
        Record record(u"20");
        record.setText(u"CódSubitem", subItem);
        record.setMoney(u"Valor", row.money(u"Valor"));
        record.setFlag(u"PrópriaOuST", !own);
        // Only the free items 99 carry a legal basis and a description.
        const bool freeItem = subItem.endsWith(QStringLiteral("99"));
        // On other sub-items both texts are written empty even if the database holds something.
        record.setText(u"FLegal", freeItem ? row.optionalText(u"FLegal") : QString());
        record.setText(u"Ocorrência", freeItem ? row.optionalText(u"Ocorrência") : QString());
        // The counts equal this occurrence's own details only while it is the one with details.
        const Groups ofSenders = GravaCR25(senders, codigo);
        const Groups ofSubstitutes = GravaCR26(substitutes, codigo);
        const Groups ofSubstituted = GravaCR27(substituted, codigo);
        const Groups ofAuthorisations = GravaCR28(authorisations, codigo);
        // Added to the error of setCount(), since a repeated sub-item is how the count can exceed
        // this occurrence's own details.
        const QString why = QStringLiteral("o subitem %1 de %2 se repete na declaração")
                                .arg(subItem, own ? QStringLiteral("operações próprias")
                                                  : QStringLiteral("substituição tributária"));
        setCount(record, u"Q25", count(senders, subItem, own), ofSenders, why);
        setCount(record, u"Q26", count(substitutes, subItem, own), ofSubstitutes, why);
        setCount(record, u"Q27", count(substituted, subItem, own), ofSubstituted, why);
        setCount(record, u"Q28", count(authorisations, subItem, own), ofAuthorisations, why);
        // The details follow in the order of their codes, 25 to 28, each kind sorted within
        // itself.
        groups.push_back({record, linesOf(ofSenders) + linesOf(ofSubstitutes) + linesOf(ofSubstituted) +
                                      linesOf(ofAuthorisations)});
    }
    // Sub-item and kind together must be unique, except for the free items, which may repeat
    // because their texts tell them apart.
    putInOrder(groups, {u"CódSubitem", u"PrópriaOuST"},
               [](const Record& record) { return record.field(u"CódSubitem").endsWith("99"); });
    return groups;
}

// Within one occurrence a sender's IE may appear once; the same IE under another occurrence is no
// conflict, because each call sorts only its own groups.
Groups DeclarationReader::GravaCR25(OccurrenceDetails& details, std::int32_t codigo)
{
    Groups groups;
    details.forEachOf(codigo, [&](const Row& row) {
        Record record(u"25");
        record.setText(u"IE", row.text(u"IERemetente"));
        record.setMoney(u"Valor", row.money(u"Valor"));
        groups.push_back({record});
    });
    putInOrder(groups, {u"IE"});
    return groups;
}

// The key is the substitute's IE with the invoice number. The number may be missing, but two
// details of the same IE without one have equal keys and are refused.
Groups DeclarationReader::GravaCR26(OccurrenceDetails& details, std::int32_t codigo)
{
    Groups groups;
    details.forEachOf(codigo, [&](const Row& row) {
        Record record(u"26");
        record.setText(u"IESubstituto", row.text(u"IESubstituto"));
        record.setText(u"NF", row.optionalText(u"NF"));
        record.setDate(u"DataInicio", row.date(u"DataInicio"));
        record.setDate(u"DataFim", row.date(u"DataFim"));
        record.setMoney(u"Valor", row.money(u"Valor"));
        groups.push_back({record});
    });
    putInOrder(groups, {u"IESubstituto", u"NF"});
    return groups;
}

// Keyed like the records 26, but without a period. The column IESubstituido has no accent while
// the record's field does, so the two names are not interchangeable.
Groups DeclarationReader::GravaCR27(OccurrenceDetails& details, std::int32_t codigo)
{
    Groups groups;
    details.forEachOf(codigo, [&](const Row& row) {
        Record record(u"27");
        record.setText(u"IESubstituído", row.text(u"IESubstituido"));
        record.setText(u"NF", row.optionalText(u"NF"));
        record.setMoney(u"Valor", row.money(u"Valor"));
        groups.push_back({record});
    });
    putInOrder(groups, {u"IESubstituído", u"NF"});
    return groups;
}

Groups DeclarationReader::GravaCR28(OccurrenceDetails& details, std::int32_t codigo)
{
    Groups groups;
    details.forEachOf(codigo, [&](const Row& row) {
        // Stored as three groups of four characters joined by dots; the file holds the twelve characters.
        const QString stored = row.text(u"CodAutorização");
        Record record(u"28");
        // Skips the dots at positions 4 and 9: "abcd.efgh.ijkl" becomes "abcdefghijkl". The last
        // group is taken from the end of the text, so the stored form must have exactly fourteen
        // characters.
        record.setText(u"CodAutorizacao", stored.mid(0, 4) + stored.mid(5, 4) + stored.right(4));
        record.setMoney(u"Valor", row.money(u"Valor"));
        groups.push_back({record});
    });
    putInOrder(groups, {u"CodAutorizacao"});
    return groups;
}

// The code may repeat with different municipalities, but not the pair. A missing municipality is
// accepted and counts as one value of the key.
Groups DeclarationReader::GravaCR30(std::int32_t nroQor)
{
    Groups groups;
    forEachRow(db_, u"tblTORLU", {{s(u"NroQOR"), nroQor}}, {}, [&](const Row& row) {
        // Shares without a value are not declared.
        if (row.money(u"Valor").isZero()) {
            return;
        }
        Record record(u"30");
        // The table's CódTORLU is the record's CódVEQ.
        record.setText(u"CódVEQ", row.text(u"CódTORLU"));
        record.setText(u"Município", row.optionalText(u"Município"));
        record.setMoney(u"Valor", row.money(u"Valor"));
        groups.push_back({record});
    });
    putInOrder(groups, {u"CódVEQ", u"Município"});
    return groups;
}

// A registration consists of its number alone, so a number stored twice is refused.
Groups DeclarationReader::GravaCR31(std::int32_t nroQor)
{
    Groups groups;
    forEachRow(db_, u"tblRegistroExportação", {{s(u"NroQOR"), nroQor}}, {}, [&](const Row& row) {
        Record record(u"31");
        record.setText(u"RE", row.text(u"RE"));
        groups.push_back({record});
    });
    putInOrder(groups, {u"RE"});
    return groups;
}

} // namespace

// The reader lives for this one call, so no counts or rows are carried from one declaration to the
// next. Problems arrive as exceptions.
DeclarationRecords readDeclaration(const std::shared_ptr<Database>& db, const QString& ie, QDate ref,
                                   bool authentication, std::optional<std::int32_t> number)
{
    return DeclarationReader(db).read(ie, ref, authentication, number);
}

} // namespace Ivrandel
