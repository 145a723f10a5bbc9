/*
 * Tables of occurrence codes are run through the rule functions of RegrasSubitem, which tell
 * whether a reference month admits a code, which other codes exclude it, and which editor opens
 * for it. The functions are called directly, with no database, dialog or fixture, so the tests
 * share no state and may run in either order. Each table row is one call with its expected answer,
 * and the failure text names the row. The message texts are compared whole, accents and spaces
 * included, so a change of wording in the rules has to be made here as well.
 */
#include "editors/Dovrik/RegrasSubitem.h"

#include <gtest/gtest.h>

namespace Dovrik {
namespace {

using namespace RegrasSubitem;

// One call of the period rule. The day is not part of the case, because the test asks about the
// first of the month.
struct CasoPeriodo {
    const char16_t* codigo;
    int ano, mes;
    const char16_t* mensagem; // empty: the code may be declared
};

// The limit month belongs to the allowed side in both kinds of message: "até 04/2010" still admits
// 04/2010 and refuses 05/2010, while "a partir de 04/2010" refuses 03/2010 and admits 04/2010.
const char16_t* const Ate0410 = u"Ocorrência válida somente para referências até 04/2010";
const char16_t* const Ate1211 = u"Ocorrência válida somente para referências até 12/2011";
const char16_t* const De0410 = u"Ocorrência válida somente para referências a partir de 04/2010";
const char16_t* const De0110 = u"Ocorrência válida somente para referências a partir de 01/2010";
const char16_t* const De0112 = u"Ocorrência válida somente para referências a partir de 01/2012";
const char16_t* const De1111 = u"Ocorrência válida somente para referências a partir de 11/2011";
const char16_t* const De0113 = u"Ocorrência válida somente para referências a partir de 01/2013";

// Limits are tried in the months next to them, where an off-by-one comparison would show.
TEST(PeriodRules, EachCodeIsRefusedOnTheFarSideOfItsLimitMonthOnly)
{
    // 007.15 is accepted in 12/2011 and refused in 01/2012, so its last month is 12/2011; 002.25
    // is the mirror case, refused in 12/2011 and accepted in 01/2012. The last two codes have no
    // limit, which is why they are tried with the distant years 1990 and 2030.
    const CasoPeriodo casos[] = {
        {u"007.04", 2010, 4, u""},     {u"007.04", 2010, 5, Ate0410}, {u"007.02", 2010, 5, Ate0410},
        {u"002.03", 2010, 4, u""},     {u"002.03", 2010, 5, Ate0410}, {u"002.20", 2010, 3, De0410},
        {u"002.20", 2010, 4, u""},     {u"007.41", 2010, 3, De0410},  {u"007.42", 2009, 12, De0110},
        {u"007.42", 2010, 1, u""},     {u"002.23", 2011, 12, De0112}, {u"007.45", 2011, 12, De0112},
        {u"007.15", 2011, 12, u""},    {u"007.15", 2012, 1, Ate1211}, {u"002.05", 2011, 12, u""},
        {u"002.05", 2012, 1, Ate1211}, {u"007.01", 2011, 12, u""},    {u"007.01", 2012, 1, Ate1211},
        {u"002.25", 2011, 12, De0112}, {u"002.25", 2012, 1, u""},     {u"007.47", 2011, 12, De0112},
        {u"007.47", 2012, 1, u""},     {u"002.24", 2011, 10, De1111}, {u"007.46", 2011, 11, u""},
        {u"002.26", 2012, 12, De0113}, {u"007.48", 2013, 1, u""},     {u"007.48", 2012, 12, De0113},
        {u"002.99", 1990, 1, u""},     {u"002.18", 2030, 1, u""},
    };
    for (const CasoPeriodo& caso : casos) {
        const QString codigo = QString::fromUtf16(caso.codigo);
        // No refusal is an empty optional. It is turned into a null QString, which compares equal
        // to the empty expected text, so accepted and refused cases share one comparison.
        const auto recusa = RecusaPorPeriodo(codigo, QDate(caso.ano, caso.mes, 1));
        EXPECT_EQ(recusa.value_or(QString()), QString::fromUtf16(caso.mensagem))
            << codigo.toStdString() << " " << caso.mes << "/" << caso.ano;
    }
}

// The order of the partners matters, since the lists are compared element by element.
TEST(ExclusivityRules, PartnersInOrderAndTheMessageKeepsEveryPlace)
{
    // Exclusion works both ways but does not pass on: 002.18 and 007.29 exclude each other and
    // both exclude 002.19 and 007.30, yet 002.19 and 007.30 may stand together.
    EXPECT_EQ(Parceiros(QStringLiteral("002.18")),
              (QStringList{QStringLiteral("002.19"), QStringLiteral("007.29"), QStringLiteral("007.30")}));
    EXPECT_EQ(Parceiros(QStringLiteral("002.19")),
              (QStringList{QStringLiteral("002.18"), QStringLiteral("007.29")}));
    EXPECT_EQ(Parceiros(QStringLiteral("007.29")),
              (QStringList{QStringLiteral("002.18"), QStringLiteral("002.19"), QStringLiteral("007.30")}));
    EXPECT_EQ(Parceiros(QStringLiteral("007.30")),
              (QStringList{QStringLiteral("002.18"), QStringLiteral("007.29")}));
    EXPECT_EQ(Parceiros(QStringLiteral("002.26")), QStringList{QStringLiteral("007.48")});
    EXPECT_EQ(Parceiros(QStringLiteral("007.48")), QStringList{QStringLiteral("002.26")});
    EXPECT_TRUE(Parceiros(QStringLiteral("002.20")).isEmpty());

    // The places are joined by one space each, and a place without a value still keeps its
    // separator. With only the second of three filled, the text has two spaces before 007.29 and
    // one after it.
    EXPECT_EQ(MensagemExclusividade({QString(), QStringLiteral("007.29"), QString()}),
              QStringLiteral("Existe valor lançado no subítem:  007.29 "));
    EXPECT_EQ(MensagemExclusividade({QStringLiteral("002.19"), QString(), QStringLiteral("007.30")}),
              QStringLiteral("Existe valor lançado no subítem: 002.19  007.30"));
    EXPECT_EQ(MensagemExclusividade({QStringLiteral("007.48")}),
              QStringLiteral("Existe valor lançado no subítem: 007.48"));
}

// A code, its side and its refData, with the expected choice. The detalhe field counts only where
// editor is Dialogo.
struct CasoEditor {
    const char16_t* codigo;
    bool proprias;
    std::int16_t refData;
    Editor editor;
    Detalhe detalhe;
    bool exclusividade;
};

// The same code can lead to different editors, so the side and refData are varied for it.
TEST(EditorChoice, EachCodeOpensItsEditorForItsSideAndReference)
{
    const Detalhe x = Detalhe::frmIER; // unused with the in-place editors
    // Dialogs are expected with refData 0 and 2, and the in-place editors when it is 1: 007.04
    // opens frmIER with 2 or 0 but Editor::IER with 1. The side counts too: 007.01 is a plain
    // value among own operations and frmSubstituidoNroNF under tax substitution. The exclusivity
    // check goes with frmCentralizador, so 002.18 loses it with refData 1 or on the other side.
    const CasoEditor casos[] = {
        {u"007.04", true, 2, Editor::Dialogo, Detalhe::frmIER, false},
        {u"007.04", true, 0, Editor::Dialogo, Detalhe::frmIER, false},
        {u"007.04", true, 1, Editor::IER, x, false},
        {u"007.07", true, 1, Editor::IER, x, false},
        {u"007.47", true, 2, Editor::Dialogo, Detalhe::frmIER, false},
        {u"007.47", true, 1, Editor::Valor, x, false},
        {u"002.25", true, 2, Editor::Dialogo, Detalhe::frmIED, false},
        {u"002.10", true, 2, Editor::Dialogo, Detalhe::frmSubstitutoVNF, false},
        {u"002.11", true, 2, Editor::Dialogo, Detalhe::frmSubstitutoVR, false},
        {u"002.18", true, 2, Editor::Dialogo, Detalhe::frmCentralizador, true},
        {u"007.48", true, 2, Editor::Dialogo, Detalhe::frmCentralizador, true},
        {u"002.18", true, 1, Editor::Valor, x, false},
        {u"002.20", true, 2, Editor::Dialogo, Detalhe::frmAutorizacao, false},
        {u"007.45", true, 0, Editor::Dialogo, Detalhe::frmAutorizacao, false},
        {u"014.99", true, 2, Editor::OutHip, x, false},
        {u"003.99", true, 1, Editor::OutHip, x, false},
        {u"007.01", true, 2, Editor::Valor, x, false},
        {u"007.02", true, 2, Editor::Valor, x, false},
        {u"007.01", false, 2, Editor::Dialogo, Detalhe::frmSubstituidoNroNF, false},
        {u"007.01", false, 0, Editor::Dialogo, Detalhe::frmSubstituidoNroNF, false},
        {u"007.02", false, 2, Editor::Dialogo, Detalhe::frmSubstituido, false},
        {u"007.01", false, 1, Editor::Valor, x, false},
        {u"007.02", false, 1, Editor::Valor, x, false},
        {u"007.04", false, 2, Editor::Valor, x, false},
        {u"002.18", false, 2, Editor::Valor, x, false},
        {u"008.99", false, 2, Editor::OutHip, x, false},
        {u"002.02", true, 2, Editor::Valor, x, false},
    };
    for (const CasoEditor& caso : casos) {
        const Escolha escolha = EscolheEditor(QString::fromUtf16(caso.codigo), caso.proprias, caso.refData);
        // The code alone would not identify a failing row, as 007.04 alone has four.
        const std::string nome = QString::fromUtf16(caso.codigo).toStdString() +
                                 (caso.proprias ? " own " : " ST ") + std::to_string(caso.refData);
        EXPECT_EQ(escolha.editor, caso.editor) << nome;
        if (caso.editor == Editor::Dialogo) {
            EXPECT_EQ(escolha.detalhe, caso.detalhe) << nome;
        }
        EXPECT_EQ(escolha.exclusividade, caso.exclusividade) << nome;
    }
    // The side takes part in the answer: 007.02 under tax substitution changes from frmSubstituido
    // to a plain value when refData goes from 2 to 1, whereas 002.18 on that side does not depend
    // on it.
    EXPECT_FALSE(EscolhaDependeDaReferencia(QStringLiteral("002.18"), false));
    EXPECT_TRUE(EscolhaDependeDaReferencia(QStringLiteral("007.02"), false));
}

TEST(EditorChoice, OnlyTheTwoSubstituteDialogsLeaveTheSavedCodeAlone)
{
    // The dialogs are listed by hand, so a new Detalhe has to be added here to be covered.
    for (Detalhe d : {Detalhe::frmIER, Detalhe::frmIED, Detalhe::frmSubstituidoNroNF, Detalhe::frmSubstituido,
                      Detalhe::frmCentralizador, Detalhe::frmAutorizacao}) {
        EXPECT_TRUE(abertura(d).gravaSubItemAtual) << QString::fromUtf16(abertura(d).nome).toStdString();
    }
    EXPECT_FALSE(abertura(Detalhe::frmSubstitutoVNF).gravaSubItemAtual);
    EXPECT_FALSE(abertura(Detalhe::frmSubstitutoVR).gravaSubItemAtual);
    EXPECT_EQ(abertura(Detalhe::frmIED).deslocamento, 1030);
    EXPECT_EQ(abertura(Detalhe::frmSubstituido).deslocamento, 830);
    EXPECT_EQ(abertura(Detalhe::frmAutorizacao).deslocamento, 270);
    // The group number gives its ".99" code if the group has one; a group without it gives an
    // empty string.
    EXPECT_EQ(CodigoOutrasHipoteses(QStringLiteral("014")), QStringLiteral("014.99"));
    EXPECT_TRUE(CodigoOutrasHipoteses(QStringLiteral("015")).isEmpty());
}

} // namespace
} // namespace Dovrik
