// The scratch row of the payment slip, for a whole declaration and for one payment.
#include "data/objects/tests/FixasTrocadas.h"
#include "editors/Quenlo/GuiaVUNE.h"
#include "editors/testing/DeclaracaoFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace Quenlo {
namespace {

using platform::Value;
using platform::db::Recordset;

// The dialog as a script: what it was started with, and what the user confirms (nothing cancels).
class DialogoRoteiro : public PerguntaVUNE {
public:
    // Records both arguments and the number of calls, then answers at once, so a test can check
    // what the slip code offered the user. An empty `resposta` stands for a cancelled dialog.
    std::optional<ValoresAdicionais> pergunta(const std::optional<ValoresAdicionais>& iniciais,
                                              const QString& dataFixa) override
    {
        recebidos = iniciais;
        fixa = dataFixa;
        ++vezes;
        return resposta;
    }

    std::optional<ValoresAdicionais> resposta;
    std::optional<ValoresAdicionais> recebidos;
    QString fixa;
    int vezes = 0;
};

// Gives each test a scratch file in the user directory, the slip code under test and a dialog that
// confirms by default. `rascunho` must stay declared before `prepara`, which is constructed from
// it, because members are initialised in declaration order.
class GuiaVUNE : public editors::test::DeclaracaoFixture {
protected:
    GuiaVUNE()
        : rascunho(ambiente.userDir() + QStringLiteral("/vune.fix"))
        , prepara(banco, rascunho)
    {
        // The default answer adds 10,00 + 2,50 = 12,50 to a slip, which is why the totals below
        // end in 12,50. Its date matters only for a whole declaration; a payment brings its own.
        dialogo.resposta = ValoresAdicionais{QStringLiteral("10/05/2013"), QStringLiteral("10,00"),
                                             QStringLiteral("2,50"), QStringLiteral("0,00"),
                                             QStringLiteral("0,00"), QStringLiteral("Pago em agência")};
    }

    // Sets one column of the taxpayer. There is no WHERE clause, so every row of the table is
    // changed.
    void contribuinte(const QString& coluna, const Value& valor)
    {
        banco->execute(QStringLiteral("UPDATE \"tblContribuinte\" SET %1 = ?").arg(platform::db::quoted(coluna)),
                       {valor});
    }

    // Inserts a payment directly and returns its row id, which the tests then use as PagtoID. The
    // id must be read right after the insert, before another one replaces it.
    Value pagamento(std::int32_t nroQor, bool proprias, const QString& data, platform::Currency valor)
    {
        banco->execute(QStringLiteral(R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor")
                                         VALUES (?, ?, ?, ?))"),
                       {nroQor, proprias, data, valor});
        return Value(static_cast<std::int32_t>(banco->lastInsertRowId()));
    }

    // The scratch row as the report reads it.
    QString guia(const QString& coluna) const
    {
        // The scratch file is opened again on each call, so the tests see what was really stored
        // and not a copy held by `prepara`.
        auto vune = PreparaVUNE::abreRascunho(rascunho);
        return Recordset::table(vune, QStringLiteral("tblVUNE")).field(coluna).textOrEmpty();
    }

    // Reads a column of the payment's own row in the declaration database, as opposed to guia,
    // which reads the scratch row.
    QString doPagamento(const Value& id, const QString& coluna) const
    {
        return consulta(QStringLiteral("SELECT %1 FROM \"tblPagamento\" WHERE \"PagtoID\" = ?")
                            .arg(platform::db::quoted(coluna)),
                        {id})
            .textOrEmpty();
    }

    // Stands in for the report and notes the total at the moment of the preview. That moment
    // matters for a payment, whose extra values are gone from the scratch row once the print is
    // over. The lambda's `banco` is the scratch database and hides the fixture's member of the
    // same name.
    PreparaVUNE::Exibir exibe()
    {
        return [this](const std::shared_ptr<platform::db::Database>& banco) {
            exibidas << Recordset::table(banco, QStringLiteral("tblVUNE")).field(QStringLiteral("ValorTotal")).textOrEmpty();
        };
    }

    QString rascunho;
    PreparaVUNE prepara;
    DialogoRoteiro dialogo;
    QStringList exibidas;
};

TEST_F(GuiaVUNE, TheRowOfAWholeDeclarationCarriesItsRevenueCodeValueBoxesAndTotal)
{
    // Regime 03 is not among the cases of the next test; the code and label expected here show
    // that it gets the same ones as regime 01.
    const auto numero = declaracao(QStringLiteral("05/2013"), QStringLiteral("03"));
    EXPECT_EQ(prepara.imprimeDeclaracao(numero, true, reais(1000), dialogo, exibe()), Desfecho::Mostrada);
    // The tax and the extra values add up: 1.000,00 + 10,00 + 2,50 + 0,00 + 0,00 = 1.012,50.
    EXPECT_EQ(exibidas, QStringList{QStringLiteral("1.012,50")});
    EXPECT_EQ(guia(QStringLiteral("CódigoReceita")), QStringLiteral("046-2"));
    EXPECT_EQ(guia(QStringLiteral("ValorReceita")), QStringLiteral("1.000,00"));
    EXPECT_EQ(guia(QStringLiteral("JurosMora")), QStringLiteral("10,00"));
    EXPECT_EQ(guia(QStringLiteral("MultaMora_Infração")), QStringLiteral("2,50"));
    EXPECT_EQ(guia(QStringLiteral("AcréscimoFinanceiro")), QStringLiteral("0,00"));
    EXPECT_EQ(guia(QStringLiteral("HonoráriosAdvocatícios")), QStringLiteral("0,00"));
    EXPECT_EQ(guia(QStringLiteral("ValorTotal")), QStringLiteral("1.012,50"));
    EXPECT_EQ(guia(QStringLiteral("DataVencimento")), QStringLiteral("10/05/2013"));
    EXPECT_EQ(guia(QStringLiteral("Referência")), QStringLiteral("05/2013"));
    // The stored remarks are the label, an empty line and then what the user typed.
    EXPECT_EQ(guia(QStringLiteral("Observações")),
              QStringLiteral("REGIME PERIÓDICO DE APURAÇÃO (2)\r\n\r\nPago em agência"));
    EXPECT_EQ(guia(QStringLiteral("InscriçãoDívidaAtiva")), QStringLiteral(" "));
    // A taxpayer without number and complement gets blanks in their places.
    EXPECT_EQ(guia(QStringLiteral("Endereço")), QStringLiteral("       "));

    // The second slip of the same month starts from the first one's values.
    EXPECT_EQ(prepara.imprimeDeclaracao(numero, true, reais(1000), dialogo, exibe()), Desfecho::Mostrada);
    // ASSERT is used because the lines below dereference the optional, which would be undefined if
    // the dialog had been given no earlier values.
    ASSERT_TRUE(dialogo.recebidos);
    EXPECT_EQ(dialogo.recebidos->DataVencimento, QStringLiteral("10/05/2013"));
    EXPECT_EQ(dialogo.recebidos->Campo11, QStringLiteral("2,50"));
    // Only the typed part comes back. If the label came too, it would be added again with each new
    // slip.
    EXPECT_EQ(dialogo.recebidos->Observacoes, QStringLiteral("Pago em agência"));
    // Another month opens with the dialog's own initial values.
    const auto outra = declaracao(QStringLiteral("06/2013"), QStringLiteral("03"));
    prepara.imprimeDeclaracao(outra, true, reais(1000), dialogo, exibe());
    // An empty optional shows that values are carried over only within the same month: the slip of
    // 05/2013 is still in the scratch row at this point.
    EXPECT_FALSE(dialogo.recebidos);
}

TEST_F(GuiaVUNE, RevenueCodeAndLabelFollowTheRegimeAndTheKind)
{
    struct Caso {
        const char16_t* regime;
        bool proprias;
        const char16_t* codigo;
        const char16_t* rotulo;
    };
    // Regimes 02 and 04 share a code for own operations. The last case repeats regime 02 with tax
    // substitution and gets another code, so the kind of tax takes precedence over the regime.
    const Caso casos[] = {
        {u"01", true, u"046-2", u"REGIME PERIÓDICO DE APURAÇÃO (2)"},
        {u"02", true, u"154-5", u"DIFERENÇA DE ESTIMATIVA (3)"},
        {u"04", true, u"154-5", u"DIFERENÇA DE ESTIMATIVA (3)"},
        {u"02", false, u"146-6", u"SUBSTITUIÇÃO TRIBUTÁRIA (CONTRIBUINTE DO ESTADO DE ESTADO-SEDE (KQ)) (2)"},
    };
    // The cases share one scratch file, so each round also shows that a new slip overwrites the
    // code and label of the one before.
    for (const Caso& caso : casos) {
        const auto numero = declaracao(QStringLiteral("05/2013"), QString::fromUtf16(caso.regime));
        prepara.imprimeDeclaracao(numero, caso.proprias, reais(1), dialogo, exibe());
        EXPECT_EQ(guia(QStringLiteral("CódigoReceita")), QString::fromUtf16(caso.codigo)) << QString::fromUtf16(caso.regime).toStdString();
        // Only the start is compared, because the remarks typed in the scripted dialog follow the
        // label.
        EXPECT_TRUE(guia(QStringLiteral("Observações")).startsWith(QString::fromUtf16(caso.rotulo) + QStringLiteral("\r\n\r\n")))
            << guia(QStringLiteral("Observações")).toStdString();
    }
}

TEST_F(GuiaVUNE, TheHomeStateIsNamedWhateverTheCaseOfItsLetters)
{
    // Swaps in a table of states whose abbreviation is in lower case. Without the ASSERT, a failed
    // swap would leave the ordinary table in place and the test could pass without testing
    // anything.
    ASSERT_TRUE(Fenlow::test::ligaFixasTrocadas(
        *banco, ambiente.dataDir() + QStringLiteral("/tblFixas.fix"), ambiente.path(QStringLiteral("kq.fix")),
        [](platform::db::Database& fixas) {
            fixas.execute(QStringLiteral(R"(UPDATE "tblEstados" SET "Sigla" = 'kq' WHERE "Código" = '26')"));
        }));
    const auto numero = declaracao(QStringLiteral("05/2013"), QStringLiteral("02"));
    prepara.imprimeDeclaracao(numero, false, reais(1), dialogo, exibe());
    // The label still shows KQ in capitals and names the home state, although the table now says
    // kq.
    EXPECT_TRUE(guia(QStringLiteral("Observações"))
                    .startsWith(QString::fromUtf16(
                        u"SUBSTITUIÇÃO TRIBUTÁRIA (CONTRIBUINTE DO ESTADO DE ESTADO-SEDE (KQ)) (2)\r\n")))
        << guia(QStringLiteral("Observações")).toStdString();
}

TEST_F(GuiaVUNE, OwnOperationsCutAddressAndMunicipalityAndLeaveTheStateTaxSubstitutionWritesThemWhole)
{
    // The lengths are chosen to pass the limits. The whole address is 66 + 2 + 1 + 2 + 1 = 72
    // characters and own operations keep 67 of them, so only one blank follows the street. The
    // municipality of 36 letters loses one.
    contribuinte(QStringLiteral("Localização"), QString(66, u'r'));
    contribuinte(QStringLiteral("Número"), QStringLiteral("1"));
    contribuinte(QStringLiteral("Complemento"), QStringLiteral("x"));
    contribuinte(QStringLiteral("Município"), QString(36, u'm'));
    contribuinte(QStringLiteral("UF"), QStringLiteral("KQ"));
    const auto numero = declaracao(QStringLiteral("05/2013"));
    prepara.imprimeDeclaracao(numero, true, reais(1), dialogo, exibe());
    EXPECT_EQ(guia(QStringLiteral("Endereço")), QString(66, u'r') + u' ');
    EXPECT_EQ(guia(QStringLiteral("Município")), QString(35, u'm'));
    EXPECT_EQ(guia(QStringLiteral("UF")), QString());
    // The same declaration is printed again as tax substitution; the state left empty by the first
    // slip is now filled in, and nothing is cut.
    prepara.imprimeDeclaracao(numero, false, reais(1), dialogo, exibe());
    EXPECT_EQ(guia(QStringLiteral("Endereço")), QString(66, u'r') + QStringLiteral("  1  x"));
    EXPECT_EQ(guia(QStringLiteral("Município")), QString(36, u'm'));
    EXPECT_EQ(guia(QStringLiteral("UF")), QStringLiteral("KQ"));
}

TEST_F(GuiaVUNE, RemarksAreKeptToTheirLimitAndReadBackWithALeadingEmptyLine)
{
    const auto numero = declaracao(QStringLiteral("05/2013"));
    // The text has 2 + 7 + 700 = 709 characters. It starts with a line break, so the stored
    // remarks hold three breaks in a row, and splitting at the wrong one would lose the user's
    // empty first line.
    dialogo.resposta->Observacoes = QStringLiteral("\r\nsegunda") + QString(700, u'o');
    prepara.imprimeDeclaracao(numero, true, reais(1), dialogo, exibe());
    // The first print stores the remarks and the second one reads them back into `recebidos`, so
    // both are needed.
    prepara.imprimeDeclaracao(numero, true, reais(1), dialogo, exibe());
    ASSERT_TRUE(dialogo.recebidos);
    EXPECT_EQ(dialogo.recebidos->Observacoes, dialogo.resposta->Observacoes.left(LimiteObservacoes));
    // Zero means that there is no break. Otherwise the result is the position, counted from 1,
    // just after the first pair of breaks: in the second text, two letters and four break
    // characters put `c` at 7.
    EXPECT_EQ(PrimeiroCrLf(QStringLiteral("semquebra")), 0);
    EXPECT_EQ(PrimeiroCrLf(QStringLiteral("ab\r\n\r\nc")), 7);
}

// Goes through the refusals one after another on the same declaration, so each step depends on the
// state left by the previous one.
TEST_F(GuiaVUNE, ARefusalWritesNothingAndTellsWhy)
{
    const auto numero = declaracao(QStringLiteral("05/2013"));
    banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = 0)"));
    EXPECT_EQ(prepara.imprimeDeclaracao(numero, true, reais(1), dialogo, exibe()), Desfecho::NaoConsistente);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Esta QOR não foi consistida!\r\n\r\nA impressão da VUNE somente poderá ser "
                             "realizada se a QOR estiver consistente."));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    // The refusal comes before the dialog: the user is not asked for values that could not be
    // printed.
    EXPECT_EQ(dialogo.vezes, 0);

    // The flag is stored as -1 for true, and it has to be restored for the next refusals to be
    // reached.
    banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
    // An empty selection means that no payment is chosen in the list.
    EXPECT_EQ(prepara.imprimePagamento(numero, true, std::nullopt, dialogo, exibe()), Desfecho::SemSelecao);
    EXPECT_EQ(dialogs.messages().last().text, QStringLiteral("Selecione um item de Pagamento para imprimir a VUNE."));
    EXPECT_EQ(dialogs.messages().last().icon, platform::Icon::Exclamation);

    dialogo.resposta.reset();
    EXPECT_EQ(prepara.imprimeDeclaracao(numero, true, reais(1), dialogo, exibe()), Desfecho::Cancelada);
    // The list is never cleared within the test, so this covers all the refusals so far, and the
    // empty code below shows that none of them filled in the slip.
    EXPECT_TRUE(exibidas.isEmpty());
    EXPECT_EQ(guia(QStringLiteral("CódigoReceita")), QString());

    // A declaration with payments prints them one by one from the payments window instead.
    pagamento(numero, true, QStringLiteral("10/05/2013"), reais(1));
    // The script still cancels, so this outcome shows that existing payments stop the print before
    // a cancel could.
    EXPECT_EQ(prepara.imprimeDeclaracao(numero, true, reais(1), dialogo, exibe()), Desfecho::ComPagamentos);
    // The payment belongs to own operations. Tax substitution has none, so its print gets as far
    // as the dialog and ends as cancelled.
    EXPECT_EQ(prepara.imprimeDeclaracao(numero, false, reais(1), dialogo, exibe()), Desfecho::Cancelada);
}

TEST_F(GuiaVUNE, APaymentsSlipKeepsItsExtraValuesInThePaymentsRow)
{
    const auto numero = declaracao(QStringLiteral("05/2013"));
    const Value id = pagamento(numero, true, QStringLiteral("20/05/2013"), reais(400));
    // The selection carries date and value as the list shows them, in text, next to the key of the
    // row.
    const PagamentoSelecionado selecionado{id, QStringLiteral("20/05/2013"), QStringLiteral("400,00")};
    EXPECT_EQ(prepara.imprimePagamento(numero, true, selecionado, dialogo, exibe()), Desfecho::Mostrada);
    EXPECT_EQ(dialogo.fixa, QStringLiteral("20/05/2013"));
    // 400,00 + 10,00 + 2,50, noted during the preview while the extra values were still in the
    // scratch row.
    EXPECT_EQ(exibidas, QStringList{QStringLiteral("412,50")});
    EXPECT_EQ(guia(QStringLiteral("ValorReceita")), QStringLiteral("400,00"));
    // The scripted dialog answers 10/05/2013, yet the slip bears the payment's own date.
    EXPECT_EQ(guia(QStringLiteral("DataVencimento")), QStringLiteral("20/05/2013"));
    // After the print the scratch row keeps no extra values of its own.
    EXPECT_EQ(guia(QStringLiteral("JurosMora")), QStringLiteral("0,00"));
    // The label and its empty line stay in the scratch row; only the typed remarks are gone.
    EXPECT_EQ(guia(QStringLiteral("Observações")), QStringLiteral("REGIME PERIÓDICO DE APURAÇÃO (2)\r\n\r\n"));
    EXPECT_EQ(doPagamento(id, QStringLiteral("JurosMora")), QStringLiteral("10,00"));
    EXPECT_EQ(doPagamento(id, QStringLiteral("MultaMora_Infração")), QStringLiteral("2,50"));
    // The payment's row keeps label and remarks together, in the same form as the scratch row of a
    // whole declaration, so the typed part has to be split off when it is read again.
    EXPECT_EQ(doPagamento(id, QStringLiteral("Observações")),
              QStringLiteral("REGIME PERIÓDICO DE APURAÇÃO (2)\r\n\r\nPago em agência"));

    // Its next slip starts from the payment's own values.
    dialogo.resposta.reset();
    EXPECT_EQ(prepara.imprimePagamento(numero, true, selecionado, dialogo, exibe()), Desfecho::Cancelada);
    ASSERT_TRUE(dialogo.recebidos);
    EXPECT_EQ(dialogo.recebidos->Campo10, QStringLiteral("10,00"));
    EXPECT_EQ(dialogo.recebidos->Observacoes, QStringLiteral("Pago em agência"));
    // Cancelling the second slip leaves the values stored by the first one in place.
    EXPECT_EQ(doPagamento(id, QStringLiteral("JurosMora")), QStringLiteral("10,00"));
}

} // namespace
} // namespace Quenlo
