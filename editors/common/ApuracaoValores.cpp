/*
 * Reads, writes and formats the amounts the blocks and panels show. The database sums pass through
 * soma, which turns a result into text, while ledger fields go through campoDoLivro. The ledger
 * and the change mark find the current database through Settings; the sums and gravaNaDeclaracao
 * use the one handed to them.
 */
#include "editors/common/ApuracaoValores.h"

#include "data/objects/MarcaAlteracao.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/FieldDef.h"
#include "utility/common/CurrentDatabase.h"

#include <QStringList>

namespace editors::apuracao {

QString comBranco(const QString& texto)
{
    return u' ' + texto;
}

QString moeda(Currency valor)
{
    return platform::formatMoney(valor);
}

QString saldo(Currency valor)
{
    // 12.50 gives "12,50 " and -12.50 gives "0,00 ".
    return valor.isNegative() ? QStringLiteral("0,00 ") : moeda(valor) + u' ';
}

QString soma(const std::shared_ptr<platform::db::Database>& banco, const QString& sql,
             const QList<platform::Value>& parametros)
{
    // Empty text tells a missing database apart from a sum of zero.
    if (!banco) {
        return {};
    }
    const platform::Value total = banco->scalar(sql, parametros, platform::db::FieldType::Currency);
    // SQL's Sum over no rows is Null, which counts as zero here.
    return moeda(total.isNull() || total.isEmpty() ? Currency() : total.toCurrency());
}

QString somaImposto(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                    std::initializer_list<const char*> digitos)
{
    // The number goes first because its mark comes first in the SQL. Each digit then adds one
    // value and one mark, so three digits give IN (?, ?, ?).
    QList<platform::Value> parametros{nroQor};
    QStringList marcas;
    for (const char* digito : digitos) {
        parametros.append(QString::fromLatin1(digito));
        marcas.append(QStringLiteral("?"));
    }
    return soma(banco,
                QStringLiteral(R"(SELECT Sum("Imposto") FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ? AND )"
                               R"(substr("CFOP", 1, 1) IN (%1))")
                    .arg(marcas.join(u", ")),
                parametros);
}

QString somaGrupo(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                  const QString& grupo, bool proprias)
{
    // The group is the first three characters of the sub-item code, so a code 00712 would count
    // towards group 007.
    return soma(banco,
                QStringLiteral(R"(SELECT Sum("Valor") FROM "tblOcorrências" WHERE "NroQOR" = ? AND )"
                               R"("OpPróprias" = ? AND substr("CódSubItem", 1, 3) = ?)"),
                {nroQor, proprias, grupo});
}

QString colunaDaDeclaracao(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                           const QString& coluna)
{
    if (!banco || nroQor == -1) {
        return {};
    }
    // A column name cannot be bound as a parameter, so it is quoted into the SQL; the number is
    // bound.
    return soma(
        banco,
        QStringLiteral(R"(SELECT %1 FROM "tblQOR" WHERE "NroQOR" = ?)").arg(platform::db::quoted(coluna)),
        {nroQor});
}

void gravaNaDeclaracao(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                       const QString& coluna, Currency valor)
{
    const int gravadas =
        !banco ? 0
               : banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET %1 = ? WHERE "NroQOR" = ?)")
                                    .arg(platform::db::quoted(coluna)),
                                {valor, nroQor});
    // The count of updated rows shows whether the declaration exists; a null database counts as
    // zero rows and raises the same error.
    if (gravadas == 0) {
        throw platform::Error(3021, QStringLiteral("editors.apuracao"),
                              QStringLiteral("Nenhum registro atual."));
    }
}

QString campoDoLivro(Fenlow::ICMS& livro, platform::Value (Fenlow::ICMS::*campo)() const)
{
    // Unlike soma, this gives "0,00" and not empty text when no database is open.
    if (!utility::CurrentDatabase::find()) {
        return moeda({});
    }
    // Bound again on each call, so the ledger follows a change of the current database.
    livro.DBIndex(platform::Settings::read(platform::context::DbAtual));
    return moeda(platform::moneyOrZero((livro.*campo)().textOrEmpty()));
}

void marcaAlterada(std::int32_t nroQor)
{
    Fenlow::MarcaDeclaracaoAlterada(platform::Settings::read(platform::context::DbAtual), nroQor);
}

int anoDaReferencia()
{
    const auto mes = platform::parseReferenceMonth(platform::Settings::read(platform::context::RefAtual));
    return mes ? mes->year() : 0;
}

} // namespace editors::apuracao
