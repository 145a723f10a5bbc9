/*
 * Compares each month's declared interstate value with its breakdown by state, and tests the state
 * rows one by one. Entries and exits share the same routines; a Sentido carries what differs
 * between them, and the exported functions just pick entradas() or saidas(). The routine consiste
 * walks the month rows and adds at most one finding a month, keyed by letter, month and a
 * two-character code. From that key the text functions give a fixed text for VC, or read the state
 * rows again and describe those that fail.
 */
#include "platform/Amounts.h"
#include "platform/Money.h"
#include "second/declaration/Sulvarn/core/Consultas.h"
#include "second/declaration/Sulvarn/core/EstadoConsistencia.h"
#include "second/declaration/Sulvarn/core/RConsistencia.h"

namespace Sulvarn {

using detalhe::consulta;
using platform::Currency;
using platform::Value;

namespace {

// One state row of a month's breakdown, with its two tests.
struct LinhaEstado {
    // The two row readers fill this struct by position, and four neighbours share the type
    // Currency, so a changed member order would still compile and mix up the amounts.
    QString uf;
    Currency valor;  // the declared value
    Currency partes; // the parts it must equal
    Currency imposto;
    Currency base;   // the base of the tax cap

    bool valorDifere() const { return valor != partes; }
    // With a base of 700 the cap is 175, so a tax of 180 is above it and one of 170 is not.
    bool impostoAcima() const { return platform::aboveRoundedQuarterOf(imposto, base); }
    bool inconsistente() const { return valorDifere() || impostoAcima(); }
};

// The two twins differ in their detail type, their columns and their texts.
struct Sentido {
    // Bound to the "Tipo" column: 0 selects the entry rows, 1 the exit rows.
    int tipo;
    QString grupo;
    QString letra;
    // Ref must come first and the values after it, because consiste reads the columns by position.
    QString meses; // the month rows: Ref and the declared interstate value(s)
    LinhaEstado (*linha)(const platform::db::Recordset&);
    QString textoTotal;
    QString (*textoValor)(const LinhaEstado&);
    QString textoImposto;
};

Currency m(const platform::db::Recordset& linhas, const char16_t* coluna)
{
    return platform::amountOrZero(linhas.field(QString::fromUtf16(coluna)));
}

// A value of 1000 against 700 base, 200 Outras, 100 PetróleoEnergia and 0 OutrosProdutos balances.
// The tax cap goes by the 700 alone.
LinhaEstado linhaEntrada(const platform::db::Recordset& r)
{
    return {r.field(QStringLiteral("UF")).textOrEmpty(), m(r, u"ValorContábil_1"),
            m(r, u"BaseCálculo_1") + m(r, u"Outras") + m(r, u"PetróleoEnergia") + m(r, u"OutrosProdutos"),
            m(r, u"Imposto"), m(r, u"BaseCálculo_1")};
}

// The _1 and _2 columns are added on both sides, and the cap uses both bases: 400 + 200 allows a
// tax of up to 150.
LinhaEstado linhaSaida(const platform::db::Recordset& r)
{
    return {r.field(QStringLiteral("UF")).textOrEmpty(), m(r, u"ValorContábil_1") + m(r, u"ValorContábil_2"),
            m(r, u"BaseCálculo_1") + m(r, u"BaseCálculo_2") + m(r, u"Outras") + m(r, u"ICMSCobradoST"),
            m(r, u"Imposto"), m(r, u"BaseCálculo_1") + m(r, u"BaseCálculo_2")};
}

QString valorEntrada(const LinhaEstado&)
{
    return QStringLiteral("O Valor Contábil não é igual a soma dos valores de: ") + Quebra +
           QStringLiteral("Base de Cálculo, Outras, Petróleo e Energia, e Outros Produtos.");
}

QString valorSaida(const LinhaEstado& linha)
{
    return QStringLiteral("O Valor Contábil(Contribuite) + Valor Contábil (Não Contribuinte) (R$") +
           platform::formatMoney(linha.valor) +
           QStringLiteral(") não é igual a soma dos valores de Base de Cálculo Contribuinte), Base de Cálculo "
                          "(Não Contribuinte), ") +
           QStringLiteral("Outras, e Imposto Cobrado por ST (R$") + platform::formatMoney(linha.partes) +
           QStringLiteral(")!");
}

const Sentido& entradas()
{
    static const Sentido sentido{
        0,
        QStringLiteral("Entradas Interestaduais"),
        QStringLiteral("C:"),
        QStringLiteral(R"(SELECT "Ref", "EntradaInter" FROM "tblEntradas" WHERE "Declaração" = ?)"),
        &linhaEntrada,
        QStringLiteral("O Valor Contábil lançado em Entradas deve ser obrigatóriamente igual a somatória ") +
            QStringLiteral("dos Valores Contábeis detalhados por estado."),
        &valorEntrada,
        QStringLiteral("O valor do Imposto deve ser menor ou igual a 25% do valor de Base de Cálculo!")};
    return sentido;
}

const Sentido& saidas()
{
    static const Sentido sentido{
        1,
        QStringLiteral("Saídas Interestaduais"),
        QStringLiteral("D:"),
        QStringLiteral(
            R"(SELECT "Ref", "SaídaInter", "SaídaInterNtrib" FROM "tblSaídas" WHERE "Declaração" = ?)"),
        &linhaSaida,
        QStringLiteral("O Valor Contábil lançado em Saídas deve ser obrigatóriamente igual a somatória ") +
            QStringLiteral("do Valor Contábil(Contribuite) + Valor Contábil (Não Contribuinte) detalhados por "
                           "estado."),
        &valorSaida,
        QStringLiteral("O valor do Imposto deve ser menor ou igual a 25% da soma dos campos: ") +
            QStringLiteral("Base de Cálculo (Contribuite) e Base de Cálculo (Não Contribuinte)!")};
    return sentido;
}

// The month's state rows of the sentido's type; nullopt without a database.
std::optional<platform::db::Recordset> detalhes(const Sentido& s, const QString& mes)
{
    // A month text that is no number is bound as Null, which equals no Ref, so the set comes back
    // empty.
    return consulta(QStringLiteral(R"(SELECT * FROM "tblDetalhesInterUFs"
                                      WHERE "Declaração" = ? AND "Ref" = ? AND "Tipo" = ? ORDER BY "Ref")"),
                    {detalhe::mes(mes), static_cast<std::int32_t>(s.tipo)});
}

// Without rows the total is 0, so a month declared above 0 with no state detail counts as
// different in consiste.
Currency somaDetalhes(const Sentido& s, const QString& mes)
{
    auto linhas = detalhes(s, mes);
    Currency total;
    for (; linhas && !linhas->eof(); linhas->moveNext()) {
        total += s.linha(*linhas).valor;
    }
    return total;
}

bool detalheInconsistente(const Sentido& s, const QString& mes)
{
    auto linhas = detalhes(s, mes);
    for (; linhas && !linhas->eof(); linhas->moveNext()) {
        if (s.linha(*linhas).inconsistente()) {
            return true;
        }
    }
    return false;
}

// The month's regime; Null when the month has no row.
Value regime(const Value& mes)
{
    const auto linha = consulta(
        QStringLiteral(R"(SELECT "RegTrib" FROM "tblReferência" WHERE "Declaração" = ? AND "Ref" = ?)"), {mes});
    return linha && !linha->eof() ? linha->field(0) : Value::null();
}

// Reports a month when the totals differ or a state row fails, provided its regime is set and not
// 0. The totals decide the code: for entries, 1000 declared against 900 detailed in March gives
// "C:3VC"; with equal totals a failing row gives "C:325".
void consiste(const Sentido& s)
{
    auto meses = consulta(s.meses);
    if (!meses) {
        return;
    }
    GrupoInconsistencias grupo(s.grupo);
    for (; !meses->eof(); meses->moveNext()) {
        const int numero = meses->field(0).toLong();
        const QString mes = QString::number(numero);
        Currency declarado = platform::amountOrZero(meses->field(1));
        // The exits query has a second value column, which belongs to the same declared total.
        if (meses->fields().size() > 2) {
            declarado += platform::amountOrZero(meses->field(2));
        }
        const Value regTrib = regime(numero);
        const bool difere = declarado != somaDetalhes(s, mes);
        const bool linhasRuins = detalheInconsistente(s, mes);
        // An ME month, or one without a regime, is not detailed by state.
        if (!(difere || linhasRuins) || regTrib.isNull() || regTrib.isEmpty() || regTrib.toLong() == 0) {
            continue;
        }
        // Code 25 also covers a row whose parts do not add up, not just one with too much tax;
        // textoDetalhes tells the two apart.
        grupo.adiciona(s.grupo + Separador + s.letra + mes + (difere ? QStringLiteral("VC") : QStringLiteral("25")) +
                       Separador + NomeDoMes(numero) + Separador + u'3');
    }
}

QString nomeDoEstado(const QString& uf)
{
    const auto aberto = detalhe::banco();
    if (!aberto) {
        return uf;
    }
    // Goes to snapshot directly because consulta would bind the declaration number to the
    // placeholder meant for the state code.
    const auto estado = platform::db::Recordset::snapshot(
        aberto, QStringLiteral(R"(SELECT "Estado" FROM "tblEstados" WHERE "Código" = ?)"), {uf});
    // A code the table does not know is named by itself.
    return estado.eof() ? uf : estado.field(0).textOrEmpty();
}

// Writes one paragraph per failing state row, under the state's name, then the invitation. When
// rows exist but none fails, the invitation stands alone; without rows the text is empty.
QString textoDetalhes(const Sentido& s, const QString& mes)
{
    auto linhas = detalhes(s, mes);
    if (!linhas || linhas->eof()) {
        return {};
    }
    QString texto;
    for (; !linhas->eof(); linhas->moveNext()) {
        const LinhaEstado linha = s.linha(*linhas);
        // Not const, because AcrescentaQuebra changes it in place. The break is added just when
        // there is a value text, so a tax text alone stays on the state's line.
        QString valor = linha.valorDifere() ? s.textoValor(linha) : QString();
        const QString imposto = linha.impostoAcima() ? s.textoImposto : QString();
        if (!valor.isEmpty() || !imposto.isEmpty()) {
            texto += nomeDoEstado(linha.uf) + QStringLiteral(": ") + AcrescentaQuebra(valor) + imposto + Quebra +
                     Quebra;
        }
    }
    return texto + Convite + Quebra;
}

QString textoInterestaduais(const Sentido& s, const QString& sufixo)
{
    // The code takes two characters, so the length tells the month's digits: "3VC" splits into 3
    // and VC, "1225" into 12 and 25.
    const bool curto = sufixo.size() == 3;
    const QString codigo = sufixo.mid(curto ? 1 : 2, 2);
    const QString mes = sufixo.left(curto ? 1 : 2);
    if (codigo == u"VC") {
        return s.textoTotal + Quebra + Quebra;
    }
    return textoDetalhes(s, mes);
}

} // namespace

void ConsisteEntradasInterestaduais()
{
    consiste(entradas());
}

void ConsisteSaidasInterestaduais()
{
    consiste(saidas());
}

Currency SomaDetalhesEntrada(const QString& mes)
{
    return somaDetalhes(entradas(), mes);
}

Currency SomaDetalhesSaida(const QString& mes)
{
    return somaDetalhes(saidas(), mes);
}

bool DetalheEntradaInconsistente(const QString& mes)
{
    return detalheInconsistente(entradas(), mes);
}

bool DetalheSaidaInconsistente(const QString& mes)
{
    return detalheInconsistente(saidas(), mes);
}

QString TextoEntradasInterestaduais(const QString& sufixo)
{
    return textoInterestaduais(entradas(), sufixo);
}

QString TextoSaidasInterestaduais(const QString& sufixo)
{
    return textoInterestaduais(saidas(), sufixo);
}

// Takes the bare month, not a key suffix, and lists row failures without looking at the month's
// total.
QString TextoDetalhesEntradas(const QString& mes)
{
    return textoDetalhes(entradas(), mes);
}

QString TextoDetalhesSaidas(const QString& mes)
{
    return textoDetalhes(saidas(), mes);
}

} // namespace Sulvarn
