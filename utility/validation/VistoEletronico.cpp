/*
 * Examines a pointed fourteen-character code against a registration, a value and a sub-item, and
 * reports both whether it holds and how an entry form should react. The sub-item's symbol is
 * fetched first, then one shared examination runs through the tests in a fixed order, most
 * failures ending it at once. The free functions read the symbol from the installation at each
 * call, while VistosDeUmaLeitura keeps the symbols it has read for its own lifetime.
 */
#include "utility/validation/VistoEletronico.h"

#include "platform/Error.h"
#include "platform/Installation.h"

#include <array>

namespace Pavrolt {

namespace {

const QString Alfabeto = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
constexpr std::int64_t Base = 36;

struct SimboloSubitem {
    const char16_t* subitem;
    QStringView chave;
};

const std::array<SimboloSubitem, 7> simbolos{{
    {u"002.20", platform::Installation::AuthorizationSymbol00220},
    {u"002.21", platform::Installation::AuthorizationSymbol00221},
    {u"002.23", platform::Installation::AuthorizationSymbol00223},
    {u"007.40", platform::Installation::AuthorizationSymbol00740},
    {u"007.41", platform::Installation::AuthorizationSymbol00741},
    {u"007.44", platform::Installation::AuthorizationSymbol00744},
    {u"007.45", platform::Installation::AuthorizationSymbol00745},
}};

// The installation's symbol of the sub-item; empty for a sub-item outside the seven.
QString simboloDo(const QString& subitem)
{
    for (const SimboloSubitem& s : simbolos) {
        // The match is exact, point included: "00220" finds no entry here.
        if (subitem == QStringView(s.subitem)) {
            const QString simbolo = platform::Installation::value(s.chave).trimmed().toLower();
            // The size test is needed beside contains, which looks for a substring: the empty text
            // or "ab" would pass it.
            if (simbolo.size() != 1 || !Alfabeto.contains(simbolo)) {
                throw platform::Error(
                    platform::errc::FileNotFound, QStringLiteral("Pavrolt"),
                    QStringLiteral("A configuração da instalação tem um valor inválido em %1.").arg(s.chave));
            }
            return simbolo;
        }
    }
    return {};
}

// The three least significant base-36 symbols of x, the least significant first.
QString trinca(std::int64_t x)
{
    QString s;
    for (int i = 0; i < 3; ++i) {
        // x must not be negative, or the index would be. 5000 leaves 32, then 30, then 3, which
        // gives "wu3".
        s += Alfabeto.at(static_cast<qsizetype>(x % Base));
        x /= Base;
    }
    return s;
}

// The number of the IE's first nine digits: characters 1-3, 5-7 and 9-11 of its pointed form, and the same
// digits of an IE kept without its points.
std::optional<std::int64_t> numeroDoIE(const QString& ie)
{
    std::int64_t n = 0;
    int digitos = 0;
    for (const QChar c : ie) {
        if (c == u'.') {
            continue;
        }
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        n = n * 10 + (c.unicode() - u'0');
        // Returning at the ninth digit leaves the rest unread: "123.456.789.xyz" gives 123456789,
        // while a letter before that point gives nothing.
        if (++digitos == 9) {
            return n;
        }
    }
    return std::nullopt;
}

// The check symbol: the decimal values of the four free symbols written one after the other, modulo 36.
QChar simboloDeControle(const QString& livres)
{
    std::int64_t resto = 0;
    for (const QChar c : livres) {
        const QString valor = QString::number(Alfabeto.indexOf(c));
        for (const QChar d : valor) {
            // Reducing at each digit keeps the remainder below 36 and gives the same result as
            // reducing the whole number. "1a2b" feeds 1, 1, 0, 2, 1, 1 and leaves 1, 11, 2, 22, 5,
            // 15, hence f. Each symbol must be in the alphabet, since indexOf would otherwise give
            // -1 and its minus sign would be taken for a digit.
            resto = (resto * 10 + (d.unicode() - u'0')) % Base;
        }
    }
    return Alfabeto.at(static_cast<qsizetype>(resto));
}

bool sóSímbolos(const QString& s)
{
    for (const QChar c : s) {
        if (!Alfabeto.contains(c)) {
            return false;
        }
    }
    return true;
}

// The check with the sub-item's symbol already read.
ExameVisto examina(const QString& codigo, const QString& ie, const std::optional<platform::Currency>& valor,
                   const QString& simbolo)
{
    ExameVisto r;
    const bool comValor = valor.has_value();
    const auto falha = [&r](bool mensagem) {
        r.valido = false;
        // A message once asked for stays: a later silent failure does not withdraw it.
        r.mensagem = r.mensagem || mensagem;
    };
    // An untouched mask fails without a message. This must precede the next test, which would see
    // its underscores and ask for one.
    if (comValor && codigo == u"____.____.____") {
        falha(false);
        return r;
    }
    const QString texto = codigo.toLower();
    // The fixed positions read below need fourteen characters: 0-2 value, 3 constant, 5-7
    // registration, 8 check symbol, 10-13 free symbols. The characters at 4 and 9 are not
    // compared.
    if (texto.size() < 14 || texto.contains(u'_')) {
        if (comValor) {
            falha(true);
            r.bloqueiaNovaLinha = true;
        } else {
            falha(false);
        }
        return r;
    }
    const auto n = numeroDoIE(ie);
    // The registration is compared only when there is a value; without one, just the check symbol
    // can bring up a message.
    if (comValor && (!n || texto.mid(5, 3) != trinca(*n))) {
        falha(true);
        r.devolveFoco = true;
        return r;
    }
    const QString livres = texto.mid(10, 4);
    // A symbol outside the alphabet can never be the check symbol of anything.
    if (!sóSímbolos(livres) || texto.at(8) != simboloDeControle(livres)) {
        // No return here: with a value the examination goes on, so a wrong value can add its own
        // flag to these.
        falha(true);
        r.bloqueiaNovaLinha = true;
        r.devolveFoco = true;
    }
    if (!comValor) {
        // Without a value the code is never valid, even when its check symbol is right.
        falha(false);
        return r;
    }
    // Rounds down, also below zero: minus half a unit becomes -1 and is refused, where plain
    // division would give 0 and let it through. The sign test must also come before trinca.
    const std::int64_t inteiro =
        valor->raw() >= 0 ? valor->raw() / platform::Currency::Scale
                          : -((-valor->raw() + platform::Currency::Scale - 1) / platform::Currency::Scale);
    if (inteiro < 0 || texto.left(3) != trinca(inteiro)) {
        falha(true);
        r.bloqueiaInserir = true;
        return r;
    }
    if (!simbolo.isEmpty() && texto.at(3) == simbolo.at(0)) {
        // A wrong check symbol found above does not return, so a matching constant alone must not
        // confirm the code.
        r.confirmado = r.valido;
        return r;
    }
    // Reached by a wrong constant and by a sub-item outside the table; the message is given, but
    // no blocking or focus flag is added.
    falha(true);
    return r;
}

} // namespace

QString mensagemVistoInvalido()
{
    return QStringLiteral("Visto Eletrônico inválido");
}

ExameVisto examinaVisto(const QString& codigo, const QString& ie,
                        const std::optional<platform::Currency>& valor, const QString& subitem)
{
    // The symbol is read before the code is looked at, so a bad setting raises even for an empty
    // mask.
    return examina(codigo, ie, valor, simboloDo(subitem));
}

bool vistoValido(const QString& codigo, const QString& ie, const std::optional<platform::Currency>& valor,
                 const QString& subitem)
{
    return examinaVisto(codigo, ie, valor, subitem).valido;
}

bool VistosDeUmaLeitura::vistoValido(const QString& codigo, const QString& ie,
                                     const std::optional<platform::Currency>& valor, const QString& subitem)
{
    // Found by key, so the empty symbol of an unlisted sub-item is remembered too. If simboloDo
    // throws, nothing is inserted and the next call reads the setting again.
    auto simbolo = simbolos_.constFind(subitem);
    if (simbolo == simbolos_.cend()) {
        simbolo = simbolos_.insert(subitem, simboloDo(subitem));
    }
    return examina(codigo, ie, valor, *simbolo).valido;
}

} // namespace Pavrolt
