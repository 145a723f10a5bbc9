/*
 * Checks the validation of authorisation codes against an installation whose sub-item symbols the
 * fixture sets up. A table runs one code, with small variations, through examinaVisto and compares
 * the verdict, the message and the focus request, then asks vistoValido for the same verdict. Two
 * further tests vary the taxpayer's IE and damage one installed symbol to separate a refusal from
 * an exception.
 */
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Money.h"
#include "platform/testing/TestEnvironment.h"
#include "utility/validation/VistoEletronico.h"

#include <gtest/gtest.h>

namespace {

using Pavrolt::examinaVisto;
using platform::Currency;

// The codes below depend on this number: its first nine digits, 100000020, leave 16212 when
// divided by 36³ = 46656, and 16212 = 12 + 18·36 + 12·1296, which is "cic" with the lowest symbol
// first.
const QString Ie = QStringLiteral("100.000.020.117");

// Takes amounts as typed in the value box, with points for thousands and a comma for cents.
std::optional<Currency> valor(const char16_t* texto)
{
    return platform::parseMoney(QString::fromUtf16(texto));
}

class AuthorisationCode : public ::testing::Test {
protected:
    // Runs before each test, so a symbol that one test overwrites is set again for the next. The
    // seven symbols differ from one another, which lets a code for one sub-item fail under
    // another; 002.22 is left without one on purpose of the refusal rows.
    AuthorisationCode()
    {
        const std::pair<QStringView, const char16_t*> simbolos[] = {
            {platform::Installation::AuthorizationSymbol00220, u"k"},
            {platform::Installation::AuthorizationSymbol00221, u"m"},
            {platform::Installation::AuthorizationSymbol00223, u"p"},
            {platform::Installation::AuthorizationSymbol00740, u"r"},
            {platform::Installation::AuthorizationSymbol00741, u"t"},
            {platform::Installation::AuthorizationSymbol00744, u"w"},
            {platform::Installation::AuthorizationSymbol00745, u"y"},
        };
        for (const auto& [chave, simbolo] : simbolos) {
            ambiente.setInstallationValue(chave.toString(), QString::fromUtf16(simbolo));
        }
    }

    // As a member it exists before the constructor body writes to it and lasts until the test
    // ends.
    platform::test::TestEnvironment ambiente;
};

// The first three fields are the input, the last three the expected fields of ExameVisto. A null
// `valor` is not the same as "0,00", which is an amount and can match a code.
struct Caso {
    const char16_t* codigo;
    const char16_t* valor; // nullptr: the value box is empty
    const char16_t* subitem;
    bool valido;
    bool mensagem;
    bool devolveFoco;
};

// "ay0k.cico.ab12": 1.234 is "ay0", the symbol of 002.20 "k", the IE's 100000020 "cic", and the free
// symbols a, b, 1, 2 write 101112, whose remainder by 36 is the check symbol "o".
TEST_F(AuthorisationCode, EachSymbolOfTheCodeIsChecked)
{
    // 1.234 is 10 + 34·36, hence "ay0". Three symbols hold values below 46656, so larger amounts
    // count by their remainder: 47.890 leaves 1.234 and passes, 48.124 leaves 1.468 and fails.
    // 101112 leaves 24 by 36, which is "o", so "p" is wrong.
    const Caso casos[] = {
        {u"ay0k.cico.ab12", u"1.234,56", u"002.20", true, false, false},
        {u"AY0K.CICO.AB12", u"1.234,00", u"002.20", true, false, false},  // case and cents do not count
        {u"ay0k-cico-ab12", u"1.234,56", u"002.20", true, false, false},  // the separators are not read
        {u"ay0k.cico.ab12", u"48.124,00", u"002.20", false, true, false}, // 1.234 + 46.656 + 234
        {u"ay0k.cico.ab12", u"47.890,00", u"002.20", true, false, false}, // 1.234 + 46.656
        {u"ay0k.cico.ab12", u"1.234,56", u"002.21", false, true, false},  // another sub-item's symbol
        {u"ay0k.cico.ab12", u"1.234,56", u"002.22", false, true, false},  // a sub-item without symbol
        {u"ay0k.cicp.ab12", u"1.234,56", u"002.20", false, true, true},   // wrong check symbol
        {u"ay0k.cicp.ab12", nullptr, u"002.20", false, true, true},       // … shown with no value yet
        {u"ay0k.cico.ab12", nullptr, u"002.20", false, false, false},     // otherwise silent
        {u"ay0k.dico.ab12", u"1.234,56", u"002.20", false, true, true},   // another taxpayer
        {u"____.____.____", u"1.234,56", u"002.20", false, false, false}, // nothing typed yet
        {u"ay0k.cico.ab1_", u"1.234,56", u"002.20", false, true, false},  // not all typed
        {u"ay0k.cico.ab1_", nullptr, u"002.20", false, false, false},
        {u"000k.cico.ab12", u"0,00", u"002.20", true, false, false},
    };
    for (const Caso& caso : casos) {
        const QString codigo = QString::fromUtf16(caso.codigo);
        SCOPED_TRACE(codigo.toStdString() + " " + QString::fromUtf16(caso.subitem).toStdString());
        // Not named `valor`: a variable of that name would hide the function inside its own
        // initialiser.
        const std::optional<Currency> v = caso.valor ? valor(caso.valor) : std::nullopt;
        const Pavrolt::ExameVisto exame = examinaVisto(codigo, Ie, v, QString::fromUtf16(caso.subitem));
        EXPECT_EQ(exame.valido, caso.valido);
        EXPECT_EQ(exame.mensagem, caso.mensagem);
        EXPECT_EQ(exame.devolveFoco, caso.devolveFoco);
        // In these rows a code is confirmed exactly when it is valid; the silent refusals must not
        // confirm it either.
        EXPECT_EQ(exame.confirmado, caso.valido);
        EXPECT_EQ(Pavrolt::vistoValido(codigo, Ie, v, QString::fromUtf16(caso.subitem)), caso.valido);
    }
}

TEST_F(AuthorisationCode, TheIeCountsByItsFirstNineDigitsWithOrWithoutPoints)
{
    EXPECT_TRUE(Pavrolt::vistoValido(QStringLiteral("ay0k.cico.ab12"), QStringLiteral("100000020117"),
                                     valor(u"1.234,56"), QStringLiteral("002.20")));
    // The ninth digit is one higher, so the IE's symbols become "dic" and no longer match "cic".
    EXPECT_FALSE(Pavrolt::vistoValido(QStringLiteral("ay0k.cico.ab12"), QStringLiteral("100.000.021.117"),
                                      valor(u"1.234,56"), QStringLiteral("002.20")));
    // An empty IE has to give a plain refusal, not an exception.
    EXPECT_FALSE(Pavrolt::vistoValido(QStringLiteral("ay0k.cico.ab12"), QString(), valor(u"1.234,56"),
                                      QStringLiteral("002.20")));
}

TEST_F(AuthorisationCode, ASymbolMissingOrMalformedInTheInstallationIsAnError)
{
    // Replaces the "k" of the fixture with two symbols, which cannot stand in the single place a
    // code has for it.
    ambiente.setInstallationValue(platform::Installation::AuthorizationSymbol00220.toString(),
                                  QStringLiteral("kk"));
    // The amount 1,00 would not match "ay0" in any case, yet the malformed setting must raise and
    // not be hidden behind an ordinary refusal.
    EXPECT_THROW(examinaVisto(QStringLiteral("ay0k.cico.ab12"), Ie, valor(u"1,00"), QStringLiteral("002.20")),
                 platform::Error);
    // A sub-item outside the seven reads nothing from the installation.
    EXPECT_FALSE(
        Pavrolt::vistoValido(QStringLiteral("ay0k.cico.ab12"), Ie, valor(u"1,00"), QStringLiteral("002.22")));
}

} // namespace
