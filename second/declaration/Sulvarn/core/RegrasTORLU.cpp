/*
 * Checks the municipal-share rows of tblTORLU, code by code and then in sums, two of which are
 * held against the declaration's entries and exits. ConsisteTORLU reports zero values first, then
 * repeated municipalities, then the group findings 1.X, 3.X and 2.X in that order. Amounts come
 * from SomaTORLU for the codes and from totalDaDeclaracao for the entry and exit tables, each call
 * being a fresh query. The key's text after its first eight characters selects the explanation in
 * TextoTORLU.
 */
#include "platform/Amounts.h"
#include "platform/Money.h"
#include "platform/db/FieldDef.h"
#include "second/declaration/Sulvarn/core/Consultas.h"
#include "second/declaration/Sulvarn/core/EstadoConsistencia.h"
#include "second/declaration/Sulvarn/core/RConsistencia.h"

#include <initializer_list>

namespace Sulvarn {

using detalhe::consulta;
using platform::Currency;
using platform::db::FieldType;

namespace {

// The codes of groups 1 and 2 whose values are checked one by one.
const char16_t* const CodigosVerificados[] = {u"1.1", u"1.3", u"2.2", u"2.3", u"2.4", u"2.5", u"2.6"};

// Runs one query per code; a code without rows adds 0.
Currency somaCodigos(std::initializer_list<const char16_t*> codigos)
{
    Currency total;
    for (const char16_t* codigo : codigos) {
        total += SomaTORLU(QString::fromUtf16(codigo));
    }
    return total;
}

// The declaration's total of the columns, when it has rows in the table; nullopt otherwise.
std::optional<Currency> totalDaDeclaracao(const QString& tabela, std::initializer_list<const char16_t*> colunas)
{
    QString selecao;
    QHash<QString, FieldType> tipos;
    int n = 0;
    for (const char16_t* coluna : colunas) {
        // The columns are named x1, x2 and so on in the SELECT, and tipos is keyed by the same
        // names, so the two must match.
        const QString nome = QStringLiteral("x%1").arg(++n);
        selecao += (selecao.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("SUM(\"") +
                   QString::fromUtf16(coluna) + QStringLiteral("\") AS ") + nome;
        tipos.insert(nome, FieldType::Currency);
    }
    // Grouped by the declaration, so that one without rows yields no row.
    const auto somas = consulta(QStringLiteral("SELECT ") + selecao + QStringLiteral(" FROM \"") + tabela +
                                    QStringLiteral("\" WHERE \"Declaração\" = ? GROUP BY \"Declaração\""),
                                {}, tipos);
    // Giving nullopt rather than 0 matters: any positive share would exceed a total of 0, while
    // the caller skips the comparison when there are no rows.
    if (!somas || somas->eof()) {
        return std::nullopt;
    }
    Currency total;
    for (int i = 0; i < n; ++i) {
        total += platform::amountOrZero(somas->field(i));
    }
    return total;
}

} // namespace

Currency SomaTORLU(const QString& codigo)
{
    // There is no GROUP BY, so the query gives one row even when nothing matches; its sum is then
    // Null and counts as 0.
    const auto soma = consulta(
        QStringLiteral(R"(SELECT SUM("Valor") AS "Soma" FROM "tblTORLU" WHERE "Declaração" = ? AND "CódTORLU" = ?)"),
        {codigo}, {{QStringLiteral("Soma"), FieldType::Currency}});
    return soma && !soma->eof() ? platform::amountOrZero(soma->field(0)) : Currency();
}

bool ExisteTORLUZerado(const QString& codigo)
{
    // A Null Valor does not match "= 0", so just stored zeros are found.
    const auto linhas = consulta(QStringLiteral(R"(SELECT "CódTORLU" FROM "tblTORLU"
                                                   WHERE "Declaração" = ? AND "Valor" = 0 AND "CódTORLU" = ?)"),
                                 {codigo});
    return linhas && !linhas->eof();
}

bool ExisteTORLUDuplicado(const QString& codigo)
{
    // Two rows of one code for the same municipality make a duplicate; the same municipality under
    // two codes does not.
    const auto linhas = consulta(
        QStringLiteral(R"(SELECT "Município" FROM "tblTORLU" WHERE "Declaração" = ? AND "CódTORLU" = ?
                          GROUP BY "Município" HAVING count("Código") > 1)"),
        {codigo});
    return linhas && !linhas->eof();
}

void ConsisteTORLU()
{
    if (!detalhe::banco()) {
        return;
    }
    GrupoInconsistencias grupo(QStringLiteral("TORLU"));
    for (const char16_t* c : CodigosVerificados) {
        const QString codigo = QString::fromUtf16(c);
        if (ExisteTORLUZerado(codigo)) {
            grupo.adiciona(QStringLiteral("TORLU # E:TORLU ") + codigo + QStringLiteral(" M=0 # TORLU ") + codigo +
                           QStringLiteral(" # 2"));
        }
    }
    // A second pass, not a second test in the first loop, keeps the zero findings of all codes
    // ahead of the duplicates.
    for (const char16_t* c : CodigosVerificados) {
        const QString codigo = QString::fromUtf16(c);
        if (ExisteTORLUDuplicado(codigo)) {
            grupo.adiciona(QStringLiteral("TORLU # E:TORLU ") + codigo + QStringLiteral(" Dpl # TORLU ") + codigo +
                           QStringLiteral(" # 2"));
        }
    }
    // The test is strict: 600 for 1.1 plus 500 for 1.3 against entries of 1000 is a finding, 400
    // plus 600 is not.
    if (const auto entradas = totalDaDeclaracao(QStringLiteral("tblEntradas"), {u"EntradaInterna"});
        entradas && somaCodigos({u"1.1", u"1.3"}) > *entradas) {
        grupo.adiciona(QStringLiteral("TORLU # E:TORLU 1.X Y>X # TORLU 1.X # ") + u'3');
    }
    // Entries and exits play no part here: a sum other than 0 is enough. The letter J instead of E
    // is what lets podeAlternar accept this finding.
    if (!somaCodigos({u"3.7", u"3.8"}).isZero()) {
        grupo.adiciona(QStringLiteral("TORLU # J:TORLU 3.X # TORLU 3.X # 2"));
    }
    // The total takes four exit columns, two more than the base of the monthly exits rule.
    if (const auto saidas = totalDaDeclaracao(QStringLiteral("tblSaídas"), {u"SaídaInterna", u"SaídaInter",
                                                                          u"SaídaInternaNtrib", u"SaídaInterNtrib"});
        saidas && somaCodigos({u"2.2", u"2.3", u"2.4", u"2.5", u"2.6"}) > *saidas) {
        grupo.adiciona(QStringLiteral("TORLU # E:TORLU ") + QStringLiteral("2.X") + QStringLiteral(" # TORLU ") +
                       QStringLiteral("2.X") + QStringLiteral(" # 2"));
    }
}

QString TextoTORLU(const QString& sufixo)
{
    // Tested by its ending because the code before it varies: "1.1 M=0" and "2.4 M=0" share this
    // text. The group findings further down are matched whole.
    if (sufixo.endsWith(u" M=0")) {
        return QStringLiteral("Há lançamento de zeros para este código TORLU!");
    }
    if (sufixo.endsWith(u" Dpl")) {
        return QStringLiteral("Há lançamento de municípios em duplicidade para este código TORLU!");
    }
    if (sufixo == u"1.X Y>X") {
        return QStringLiteral("A soma dos valores detalhados por município, nos códigos TORLU 1.1 e 1.3, ") + Quebra +
               QStringLiteral("não deve ultrapassar a soma dos valores lançados em Entradas Internas. ");
    }
    if (sufixo == u"2.X") {
        return QStringLiteral("A somatória dos valores distribuidos aos municípios na TORLU não deve ") + Quebra +
               QStringLiteral("ser superior a somatória dos valores lançados em Saídas.");
    }
    if (sufixo == u"3.X") {
        // The amounts are read when the text is asked for, so they may differ from those the run
        // saw.
        return QStringLiteral("Foram lançados valores nos seguintes códigos da Torlu abaixo: ") + Quebra + Quebra +
               QStringLiteral(" 3.7 -- R$ ") + platform::formatMoney(SomaTORLU(QStringLiteral("3.7"))) + Quebra +
               QStringLiteral(" 3.8 -- R$ ") + platform::formatMoney(SomaTORLU(QStringLiteral("3.8"))) + Quebra +
               Quebra + QStringLiteral("Caso estes valores acima estejam corretos dê duplo clique.");
    }
    return {};
}

} // namespace Sulvarn
