/*
 * Runs the report catalogue's selection window without a user and checks which reports it marks,
 * hides, builds, prints or shows. Most tests give the catalogue recording reports, whose shared
 * `registro` keeps the calls in order; the last uses the real ones and looks at their previews. An
 * action is registered before Executar opens the modal window, then runs inside it and presses the
 * button under test. Bit n of the mask stands for item n, counted from 0, whose title carries the
 * number n + 1.
 */
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/Windows.h"
#include "reports/DocumentoRelatorio.h"
#include "reports/Relatorios.h"
#include "reports/engine/ImpressoraAtual.h"
#include "reports/engine/frmVisualizacao.h"
#include "reports/frmImpressaoRelatorios.h"
#include "second/reports/tests/RelatorioQvFixture.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <vector>

namespace Jostra {
namespace {

// A report that writes down what the catalogue asks of it.
class Gravador final : public RelatorioDoCatalogo {
public:
    // The list is held by reference, so all recorders write into one sequence and it must outlive
    // them.
    Gravador(int item, QStringList& registro)
        : item_(item)
        , registro_(registro)
    {}

    void Construir(const std::shared_ptr<platform::db::Database>&, const QString& IE,
                   std::int32_t Declaracao) override
    {
        // The IE and the declaration number are written too, so that a test sees what the
        // catalogue passed on and not only that it built.
        registro_ << QStringLiteral("Construir %1 %2 %3").arg(item_).arg(IE).arg(Declaracao);
    }
    void Exibir() override { registro_ << QStringLiteral("Exibir %1").arg(item_); }
    void Ocultar() override { registro_ << QStringLiteral("Ocultar %1").arg(item_); }
    void Imprimir() override { registro_ << QStringLiteral("Imprimir %1").arg(item_); }

private:
    int item_;
    QStringList& registro_;
};

class Catalogo : public test::RelatorioQvFixture {
protected:
    Catalogo()
        : relatorios([this] {
            // One recorder for each line of the catalogue, placed at the index that is also its
            // item number and its mask bit.
            std::array<std::unique_ptr<RelatorioDoCatalogo>, Relatorios::QuantidadeLinhas> todos;
            for (int item = 0; item < Relatorios::QuantidadeLinhas; ++item) {
                todos[static_cast<std::size_t>(item)] = std::make_unique<Gravador>(item, registro);
            }
            return todos;
        }())
    {}

    // Runs the catalogue; `agir` acts on the window after its list and selection are written down.
    void executar(std::int32_t mascara, std::function<void(frmImpressaoRelatorios&)> agir)
    {
        // This has to come before Executar, which does not return until the modal window closes.
        // The lists are emptied first because a test may run the catalogue several times. An
        // `agir` that does nothing leaves the window open, and the last argument says how it then
        // ends.
        platform::test::whenModalShown<frmImpressaoRelatorios>(
            [this, agir](frmImpressaoRelatorios& janela) {
                titulos.clear();
                selecionados.clear();
                for (int i = 0; i < janela.lstSelecao().count(); ++i) {
                    titulos << janela.lstSelecao().item(i)->text();
                    if (janela.lstSelecao().item(i)->isSelected()) {
                        selecionados.push_back(i);
                    }
                }
                atual = janela.lstSelecao().currentRow();
                agir(janela);
            },
            platform::test::LeftOpen::IsCancelled);
        relatorios.Executar(banco, Ie, 42, mascara);
    }

    // Declared before `relatorios` because members are built in this order and destroyed in
    // reverse: the recorders refer to this list for their whole life.
    QStringList registro;
    Relatorios relatorios;
    QStringList titulos;
    std::vector<int> selecionados;
    int atual = -1;
};

TEST_F(Catalogo, ThePreselectionBitsMarkTheirItems)
{
    const struct {
        std::int32_t mascara;
        std::vector<int> itens;
    } casos[] = {
        {0, {}}, {1, {0}}, {224, {5, 6, 7}}, {1023, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {1024 + 2, {1}},
    };
    for (const auto& caso : casos) {
        executar(caso.mascara, [](frmImpressaoRelatorios&) {});
        EXPECT_EQ(selecionados, caso.itens) << caso.mascara;
        // The current row is the first one whatever the mask, even when nothing is selected.
        EXPECT_EQ(atual, 0) << caso.mascara;
    }
    ASSERT_EQ(titulos.size(), Relatorios::QuantidadeLinhas);
    EXPECT_EQ(titulos.first(), QStringLiteral("1 - Cadastro do Contribuinte"));
    EXPECT_EQ(titulos[4],
              QStringLiteral("5 - Informação das Operações e Prestações de Saídas Interestaduais - ICMS"));
    EXPECT_EQ(titulos.last(), QStringLiteral("10 - Resumo de Receita Bruta"));
}

TEST_F(Catalogo, PrintingBuildsAndPrintsEachChosenReportInListOrder)
{
    // Where the current printer is the PDF one, the folder the reports go to.
    platform::test::ScriptedDialogs dialogos;
    dialogos.chooseNextFile(QDir::tempPath());
    // 256 + 2 + 1 selects items 8, 1 and 0.
    executar(256 + 2 + 1, [](frmImpressaoRelatorios& janela) { janela.cmdImprimir().click(); });
    QStringList esperado;
    // Every report is hidden first, chosen or not, which takes away what an earlier run left
    // showing.
    for (int item = 0; item < Relatorios::QuantidadeLinhas; ++item) {
        esperado << QStringLiteral("Ocultar %1").arg(item);
    }
    // Each report is built and printed before the next one is built; the order follows the list.
    for (int item : {0, 1, 8}) {
        esperado << QStringLiteral("Construir %1 123.456.785.119 42").arg(item)
                 << QStringLiteral("Imprimir %1").arg(item);
    }
    EXPECT_EQ(registro, esperado);
}

// On the PDF printer the command asks once for the folder of every report; cancelled, it builds nothing.
TEST_F(Catalogo, OnThePdfPrinterSeveralReportsAskOneFolder)
{
    Pradlin::ImpressoraAtual::definir(Pradlin::ImpressoraAtual::nomePdf());
    platform::test::ScriptedDialogs dialogos;
    // No folder has been scripted, so the request counts as cancelled. Three reports are chosen,
    // but a single request is expected.
    executar(256 + 2 + 1, [](frmImpressaoRelatorios& janela) { janela.cmdImprimir().click(); });
    EXPECT_EQ(dialogos.fileRequests().size(), 1);
    EXPECT_EQ(dialogos.fileRequests().value(0).title, QStringLiteral("Salvar como PDF"));
    EXPECT_FALSE(registro.contains(QStringLiteral("Construir 0 123.456.785.119 42")));

    // Both records go on growing from run to run, so they are emptied before the second half.
    registro.clear();
    dialogos.clear();
    dialogos.chooseNextFile(QDir::tempPath());
    executar(1, [](frmImpressaoRelatorios& janela) { janela.cmdImprimir().click(); });
    EXPECT_TRUE(dialogos.fileRequests().isEmpty()) << "one report asks its own file when it prints";
    EXPECT_TRUE(registro.contains(QStringLiteral("Imprimir 0")));
    // The current printer is set through a static call and would otherwise stay the PDF one for
    // the tests that follow.
    Pradlin::ImpressoraAtual::definir(QString());
}

TEST_F(Catalogo, ClosingTheWindowBuildsNothing)
{
    // All ten are selected here, so it is the closing alone that prevents the build; the second
    // run presses the button with nothing selected.
    executar(1023, [](frmImpressaoRelatorios& janela) { janela.reject(); });
    // Only the builds are filtered out of the record, as other calls such as Ocultar may stand in
    // it.
    EXPECT_EQ(registro.filter(QStringLiteral("Construir")), QStringList());
    executar(0, [](frmImpressaoRelatorios& janela) { janela.cmdVisualizar().click(); });
    EXPECT_EQ(registro.filter(QStringLiteral("Construir")), QStringList());
}

TEST_F(Catalogo, ASecondRunHidesTheFirstRunsPreviews)
{
    // The real reports: the registration from the IE, the entries from the declaration.
    const auto numero = declaracao();
    Relatorios dez;
    const auto correr = [&](std::int32_t mascara) {
        platform::test::whenModalShown<frmImpressaoRelatorios>(
            [](frmImpressaoRelatorios& janela) { janela.cmdVisualizar().click(); });
        dez.Executar(banco, Ie, numero, mascara);
    };
    correr(1 + 2);
    // These references are used again after the second run, as `dez` keeps its report objects
    // between runs. The cast throws if a report is not a DocumentoRelatorio.
    const auto& cadastro = dynamic_cast<const DocumentoRelatorio&>(*dez.relatorio(0));
    const auto& entradas = dynamic_cast<const DocumentoRelatorio&>(*dez.relatorio(1));
    ASSERT_NE(cadastro.documento().visualizacao(), nullptr);
    ASSERT_NE(entradas.documento().visualizacao(), nullptr);
    EXPECT_EQ(cadastro.documento().quantidadePaginas(), 1);
    EXPECT_EQ(entradas.documento().titulo(), QStringLiteral("Relatório de Entradas"));

    // Mask 4 selects item 2 only, so the first two previews must go although their reports are not
    // chosen again.
    correr(4);
    const auto& saidas = dynamic_cast<const DocumentoRelatorio&>(*dez.relatorio(2));
    EXPECT_EQ(cadastro.documento().visualizacao(), nullptr);
    EXPECT_EQ(entradas.documento().visualizacao(), nullptr);
    EXPECT_NE(saidas.documento().visualizacao(), nullptr);
    EXPECT_EQ(saidas.documento().quantidadePaginas(), 1);
}

} // namespace
} // namespace Jostra
