#include "utility/validation/AutorizacaoCredito.h"

#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Paths.h"

#include <QStringLiteral>
#include <optional>

namespace Pavrolt {

namespace {

struct Esquema {
    QString simbolos;
    QString simbolosSubItens;
    QString chave;
};

Esquema lerEsquema()
{
    Esquema e{platform::Installation::value(u"CreditAuthorisation/Symbols"),
              platform::Installation::value(u"CreditAuthorisation/SubItemSymbols"),
              platform::Installation::value(u"CreditAuthorisation/Key")};
    if (e.simbolos.size() < 2 || e.simbolosSubItens.size() != static_cast<qsizetype>(std::size(AutorizacaoCredito::SubItens))) {
        throw platform::Error(platform::errc::FileNotFound, QStringLiteral("Pavrolt.AutorizacaoCredito"),
                              QStringLiteral("A configuração da instalação das autorizações de crédito está incompleta."));
    }
    return e;
}

// Read once per installation file: a reading checks many codes.
const Esquema& esquema()
{
    static QString arquivo;
    static Esquema lido;
    const QString atual = platform::Paths::dataFile(platform::Installation::FileName.toString());
    if (atual != arquivo) {
        lido = lerEsquema();
        arquivo = atual;
    }
    return lido;
}

QString digitos(const QString& texto)
{
    QString out;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            out += c;
        }
    }
    return out;
}

// A keyed weighted sum of the characters of `texto`, reduced to one symbol of the table.
QChar simbolo(const Esquema& e, const QString& texto, int semente)
{
    std::uint64_t soma = static_cast<std::uint64_t>(semente);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const std::uint64_t peso = e.chave.at(i % e.chave.size()).unicode() + static_cast<std::uint64_t>(i) + 1;
        soma = (soma * 31 + texto.at(i).unicode() * peso) % 1000000007ULL;
    }
    return e.simbolos.at(static_cast<qsizetype>(soma % static_cast<std::uint64_t>(e.simbolos.size())));
}

std::optional<QChar> simboloSubItem(const Esquema& e, const QString& subItem)
{
    const QString final = digitos(subItem).right(3);
    for (qsizetype i = 0; i < static_cast<qsizetype>(std::size(AutorizacaoCredito::SubItens)); ++i) {
        if (final == QLatin1StringView(AutorizacaoCredito::SubItens[i])) {
            return e.simbolosSubItens.at(i);
        }
    }
    return std::nullopt;
}

// Fills the check places (3, 6, 9 and 12) of a code whose other places are set; nothing for a sub-item
// that takes no authorisation.
std::optional<QString> comVerificadores(const Esquema& e, QString codigo, std::int64_t valorCentavos,
                                        const QString& subItem, const QString& ie)
{
    const std::optional<QChar> sub = simboloSubItem(e, subItem);
    if (!sub || codigo.size() != 12) {
        return std::nullopt;
    }
    codigo[2] = simbolo(e, QString::number(valorCentavos / 100), 1);
    codigo[5] = *sub;
    codigo[8] = simbolo(e, digitos(ie).left(9), 2);
    codigo[11] = simbolo(e, codigo.mid(7, 4) + codigo.left(11), 3);
    return codigo;
}

} // namespace

bool AutorizacaoCredito::valido(const QString& codigo, std::int64_t valorCentavos, const QString& subItem,
                                const QString& ie)
{
    QString limpo = codigo;
    limpo.remove(u'.');
    if (limpo.size() != 12 || valorCentavos < 0) {
        return false;
    }
    const Esquema& e = esquema();
    const std::optional<QString> esperado = comVerificadores(e, limpo, valorCentavos, subItem, ie);
    return esperado && *esperado == limpo;
}

QString AutorizacaoCredito::emite(const QString& serie, std::int64_t valorCentavos, const QString& subItem,
                                  const QString& ie)
{
    QString codigo(12, u'0');
    const int livres[] = {0, 1, 3, 4, 6, 7, 9, 10};
    for (int i = 0; i < 8 && i < serie.size(); ++i) {
        codigo[livres[i]] = serie.at(i);
    }
    return comVerificadores(esquema(), codigo, valorCentavos, subItem, ie).value_or(QString());
}

} // namespace Pavrolt
