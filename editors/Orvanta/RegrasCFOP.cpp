/*
 * Turns typed CFOP codes into their pointed forms and decides what a code may do in a given month.
 * Two kinds of test are at work: ranges, which read the digits as a number through numeroDe and
 * dentro and so ignore the points, and prefix or whole-text matches, which need the points in
 * place. Months are yyyymm integers, so a plain comparison puts them in order of time. The
 * functions share no changing state, only constant tables, and may be called in any order.
 */
#include "editors/Orvanta/RegrasCFOP.h"

#include "platform/Dates.h"

#include <QStringList>
#include <array>
#include <initializer_list>
#include <utility>

namespace Orvanta {

namespace {

using Faixas = std::initializer_list<std::pair<int, int>>;

// The code's digits, points left out, read as a number; nothing when anything else is in it.
std::optional<qint64> numeroDe(const QString& codigo)
{
    // At most nine digits are let through, so the conversion at the end cannot overflow. The test
    // against '0' to '9' also refuses digits of other scripts. A null or empty text, or one made
    // only of points, gives nothing.
    const QString digitos = QString(codigo).remove(u'.');
    if (digitos.isEmpty() || digitos.size() > 9) {
        return std::nullopt;
    }
    for (const QChar c : digitos) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    return digitos.toLongLong();
}

bool dentro(std::optional<qint64> numero, Faixas faixas)
{
    if (!numero) {
        return false;
    }
    // Both ends of a range belong to it: with {1401, 1449} the numbers 1401 and 1449 are both
    // inside. An unreadable code is in no range.
    for (const auto& [de, ate] : faixas) {
        if (*numero >= de && *numero <= ate) {
            return true;
        }
    }
    return false;
}

bool comecaComAlgum(const QString& codigo, std::initializer_list<const char16_t*> prefixos)
{
    // The prefixes hold a point, so the code must too: "1.949" starts with "1.9", "1949" does not.
    for (const char16_t* prefixo : prefixos) {
        if (codigo.startsWith(QString::fromUtf16(prefixo))) {
            return true;
        }
    }
    return false;
}

bool algum(const QString& codigo, std::initializer_list<const char16_t*> codigos)
{
    for (const char16_t* outro : codigos) {
        if (codigo == QString::fromUtf16(outro)) {
            return true;
        }
    }
    return false;
}

// The number padded with zeros to `largura` digits, a point put before each count of last digits (the
// larger counts first).
QString comPontos(qint64 numero, int largura, std::initializer_list<int> cortes)
{
    // The larger counts must come first because each inserted point lengthens the text. With {3,
    // 1}, 1991 becomes "1.991" and then "1.99.1"; with {1, 3} it would become "199.1" and then
    // "19.9.1".
    QString digitos = QString::number(numero).rightJustified(largura, u'0');
    for (const int antesDosUltimos : cortes) {
        digitos.insert(digitos.size() - antesDosUltimos, u'.');
    }
    return digitos;
}

struct RegraDeMes {
    std::initializer_list<const char16_t*> codigos;
    AnoMes desde;
};

const RegraDeMes& regraDe(RegrasCFOP::Regra regra)
{
    // The rows stand in the order of the enum Regra, whose value is the index: R3 is row 2, the
    // 1.128 group, allowed from 201101. A new Regra needs its row at the same place and a larger
    // array.
    static const std::array<RegraDeMes, 6> regras{{
        {{u"1.505", u"1.506", u"2.505", u"2.506", u"5.504", u"5.505", u"6.504", u"6.505"}, 200607},
        {{u"1.934", u"2.934", u"5.934", u"6.934"}, 201007},
        {{u"1.128", u"2.128", u"3.128"}, 201101},
        {{u"1.360", u"5.360"}, 200801},
        {{u"6.360"}, 200805},
        {{u"5.667", u"6.667", u"7.667"}, 200907},
    }};
    return regras[static_cast<std::size_t>(regra)];
}

} // namespace

std::optional<AnoMes> anoMesDe(const QString& referencia)
{
    const auto mes = platform::parseReferenceMonth(referencia);
    if (!mes) {
        return std::nullopt;
    }
    // March 2009 gives 2009 * 100 + 3 = 200903.
    return mes->year() * 100 + mes->month();
}

Faixa faixaDe(AnoMes mes)
{
    // Each test relies on the ones before it, so the limits must stay in ascending order: 200206
    // fails the first and falls in B through the second.
    if (mes <= 200012) {
        return Faixa::A;
    }
    if (mes <= 200212) {
        return Faixa::B;
    }
    if (mes <= 200312) {
        return Faixa::C;
    }
    if (mes <= 200412) {
        return Faixa::D;
    }
    return mes < 200907 ? Faixa::E : Faixa::F;
}

bool RegrasCFOP::deEntrada(const QString& codigo)
{
    // Only the first character counts, so a bare group digit works as well as a whole code. An
    // empty text counts as an exit.
    return codigo.startsWith(u'1') || codigo.startsWith(u'2') || codigo.startsWith(u'3');
}

QString RegrasCFOP::FormataCFOP(const platform::Value& codigo)
{
    const QString texto = codigo.textOrEmpty();
    if (texto.size() != 4 && texto.size() != 5) {
        return {};
    }
    // The number drops the points and comPontos puts one back before the last three digits, so a
    // code typed with or without its point ends up the same.
    const auto numero = numeroDe(texto);
    return numero ? comPontos(*numero, 4, {3}) : QString();
}

QString RegrasCFOP::FormataCFOPAntigo(const platform::Value& codigo)
{
    const QString texto = codigo.textOrEmpty();
    const auto numero = numeroDe(texto);
    if (!numero) {
        return {};
    }
    // The points decide before the length does: "1.11" has four characters but one point, so it
    // stays "1.11", while "1991", with four characters and no point, becomes "1.99.1".
    const qsizetype pontos = texto.count(u'.');
    const bool subdividido = pontos == 2 || (pontos != 1 && texto.size() == 4);
    if (subdividido) {
        return comPontos(*numero, 4, {3, 1});
    }
    if (pontos == 1 || texto.size() == 3) {
        return comPontos(*numero, 3, {2});
    }
    return {};
}

bool RegrasCFOP::CFOPSubdividido(const QString& codigo)
{
    // Expects the pointed form: in "1.99.1" positions 2 and 3 hold the "99". The same code as
    // "1991" is not recognised.
    return codigo.size() == 6 && codigo.mid(2, 2) == u"99";
}

bool RegrasCFOP::retidoDisponivel(const QString& codigo, std::optional<AnoMes> mes, int refData)
{
    const auto numero = numeroDe(codigo);
    const bool grupo9 = comecaComAlgum(codigo, {u"1.9", u"2.9", u"5.9", u"6.9"});
    // Three regimes: the year 2003, from 200401 on with more ranges, and everything else. A
    // missing month fails both month tests and so reaches the last return, which matches the old
    // codes and where refData 1 admits any code.
    if (mes && *mes >= 200301 && *mes <= 200312) {
        return grupo9 || dentro(numero, {{1401, 1449}, {2401, 2449}, {5401, 5449}, {6401, 6449}});
    }
    if (mes && *mes >= 200401) {
        const bool combustiveis = dentro(numero, {{1401, 1449},
                                                  {1651, 1699},
                                                  {2401, 2449},
                                                  {2651, 2699},
                                                  {5401, 5449},
                                                  {5651, 5699},
                                                  {6401, 6449},
                                                  {6651, 6699}});
        const bool transporte = *mes >= 200801 && dentro(numero, {{1360, 1360}, {5360, 5360}, {6360, 6360}});
        return grupo9 || combustiveis || transporte;
    }
    return comecaComAlgum(codigo, {u"1.7", u"2.7", u"5.7", u"6.7"}) ||
           algum(codigo, {u"1.96", u"2.96", u"5.97", u"6.97"}) || CFOPSubdividido(codigo) || refData == 1;
}

std::optional<QString> RegrasCFOP::recusaPorMes(Regra regra, const QString& texto, std::optional<AnoMes> mes)
{
    const RegraDeMes& regraDeMes = regraDe(regra);
    if (!mes || *mes >= regraDeMes.desde) {
        return std::nullopt;
    }
    for (const char16_t* codigo : regraDeMes.codigos) {
        // The text is compared with and without the point, so "1128" is refused like "1.128". For
        // R3 in 201012 the message ends in "01/2011": 201101 % 100 gives 1, padded to two digits,
        // and 201101 / 100 gives 2011.
        const QString comPonto = QString::fromUtf16(codigo);
        if (texto == comPonto || texto == QString(comPonto).remove(u'.')) {
            return QStringLiteral("O CFOP ") + texto +
                   QStringLiteral(" só pode ser utilizado para referência maior ou igual a %1/%2")
                       .arg(regraDeMes.desde % 100, 2, 10, QChar(u'0'))
                       .arg(regraDeMes.desde / 100);
        }
    }
    return std::nullopt;
}

bool RegrasCFOP::permitidoVardenoST(const QString& codigo, AnoMes mes)
{
    if (codigo.size() < 4) {
        return false;
    }
    // First digit plus last three makes "5.401" and "5401" both 5401. Shorter texts are turned
    // away above, since there the two pieces would overlap and "111" would read as 1111.
    const auto numero = numeroDe(codigo.left(1) + codigo.right(3));
    if (mes <= 200312) {
        return dentro(numero, {{1401, 1449}, {1901, 1949}, {5401, 5449}, {5901, 5949}});
    }
    return dentro(numero,
                  {{1401, 1449}, {1651, 1699}, {1901, 1949}, {5401, 5449}, {5651, 5699}, {5901, 5949}});
}

bool RegrasCFOP::permitidoVardenoSTAntigo(const QString& codigo)
{
    return comecaComAlgum(codigo, {u"1.7", u"5.7"}) || codigo == u"1.96" || CFOPSubdividido(codigo);
}

QString RegrasCFOP::motivoDesabilitado(const QString& codigo)
{
    static const std::array<std::pair<const char16_t*, const char16_t*>, 7> motivos{{
        {u"1.602", u"2"},
        {u"5.605", u"3"},
        {u"5.602", u"4"},
        {u"5.927", u"5"},
        {u"5.109", u"6"},
        {u"1.605", u"7"},
        {u"5.110", u"8"},
    }};
    // The match is exact and needs the pointed form. The text returned is the number that
    // mensagemDoMotivo expects.
    for (const auto& [desabilitado, motivo] : motivos) {
        if (codigo == QString::fromUtf16(desabilitado)) {
            return QString::fromUtf16(motivo);
        }
    }
    return {};
}

QString RegrasCFOP::mensagemDoMotivo(const QString& motivo)
{
    // toInt gives 0 for an empty or non-numeric text, which leads to the default message.
    const int numero = motivo.toInt();
    switch (numero) {
    case 2:
        return QStringLiteral(
            "O CFOP 1.602 está desabilitado no programa da QOR. Deve ser utilizado o subitem "
            "007.30 (Outros Créditos) na ficha ''Apuração do ICMS'',  conforme instruções "
            "contidas no Manual da QOR.");
    case 3:
        return QStringLiteral(
            "O CFOP 5.605 está desabilitado no programa da QOR. Deve ser utilizado o subitem "
            "007.29 (Outros Créditos) na ficha ''Apuração do ICMS'',  conforme instruções "
            "contidas no Manual da QOR.");
    case 4:
        return QStringLiteral(
            "O CFOP 5.602 está desabilitado no programa da QOR. Deve ser utilizado o subitem "
            "002.18 (Outros Débitos) na ficha ''Apuração do ICMS'', conforme instruções "
            "contidas no Manual da QOR.");
    case 5:
        return QStringLiteral(
            "O CFOP 5.927 está desabilitado no programa da QOR. Deve ser utilizado o código "
            "3,  subitem  3.1 da TORLU-B, conforme comunicado OSK nº 47 de 10/07/2003 e "
            "instruções contidas no Manual da QOR.");
    case 6:
        return QStringLiteral("O CFOP 5.109 está indisponível (vide Manual QOR).");
    case 7:
        return QStringLiteral(
            "O CFOP 1.605 está desabilitado no programa da QOR. Deve ser utilizado o subitem "
            "002.19 (Outros Débitos) na ficha ''Apuração do ICMS'', conforme instruções "
            "contidas no Manual da QOR.");
    case 8:
        return QStringLiteral("O CFOP 5.110 está indisponível (vide Manual QOR).");
    default:
        return QStringLiteral("CFOP inválido.");
    }
}

} // namespace Orvanta
