/*
 * Writes test taxpayers and declarations into the fixture's file with SQL and reads the rows of a
 * list back as texts. The constructor adds the default taxpayer; a test adds others before giving
 * them declarations. The number returned for a new declaration is what the tests later look for in
 * the list's number column.
 */
#include "transmit/Nestrel/tests/TransmissaoFixture.h"

#include "platform/Dates.h"
#include "platform/db/Database.h"
#include "transmit/Nestrel/ListaDeclaracoes.h"

#include <QTreeWidget>

namespace Nestrel::test {

namespace {

// "05/2003" becomes 20 May 2003. A text that parseMonthYear does not accept becomes Null.
platform::Value dia20(const QString& mes)
{
    const auto data = platform::parseMonthYear(mes);
    return data ? platform::Value(QDate(data->year(), data->month(), 20)) : platform::Value::null();
}

// Each type keeps its generation date in a column of its own; a type other than 1 or 2 falls to
// the last one.
QString colunaGeracao(int tipo)
{
    return tipo == 1   ? QStringLiteral("DataTransmissão")
           : tipo == 2 ? QStringLiteral("DataGeraçãoSubstitutiva")
                       : QStringLiteral("DataGeraçãoColigida");
}

} // namespace

TransmissaoFixture::TransmissaoFixture()
{
    arquivo.contribuinte(ie());
}

void TransmissaoFixture::contribuinte(const QString& inscricao, const platform::Value& razaoSocial)
{
    arquivo.contribuinte(inscricao);
    // The update finds the taxpayer by IE, so the row has to be added first.
    arquivo.banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "RazãoSocial" = ? WHERE "IE" = ?)"),
                           {razaoSocial, inscricao});
}

std::int32_t TransmissaoFixture::declaracao(int tipo, const QString& mes, const platform::Value& consistente,
                                            const platform::Value& geracao, const QString& regime,
                                            const QString& inicial, const QString& inscricao)
{
    const auto& banco = arquivo.banco;
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "Ref2", "Consistente",
                                     "OrigemPrefDig", "Movimento") VALUES (?, ?, ?, ?, ?, ?, '0', 0))"),
        {inscricao, std::int32_t(tipo), regime, dia20(mes), dia20(inicial), consistente});
    // Read straight after the insert, since another insert would replace it.
    const auto nro = static_cast<std::int32_t>(banco->lastInsertRowId());
    // A column name cannot be a bound parameter, so it is quoted into the statement while the
    // values stay bound.
    banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET %1 = ? WHERE "NroQOR" = ?)")
                       .arg(platform::db::quoted(colunaGeracao(tipo))),
                   {geracao, nro});
    return nro;
}

QStringList TransmissaoFixture::textos(const QTreeWidget& lista, int coluna)
{
    QStringList todos;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        todos.append(lista.topLevelItem(i)->text(coluna));
    }
    return todos;
}

QStringList TransmissaoFixture::numeros(const QTreeWidget& lista)
{
    return textos(lista, ListaDeclaracoes::ColNroQOR);
}

} // namespace Nestrel::test
