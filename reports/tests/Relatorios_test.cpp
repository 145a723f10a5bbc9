/*
 * Drives the report catalogue through its selection window and checks which reports it builds,
 * shows, prints and hides, and in what order. Most tests give it recorders that write each call
 * into one shared list, so no report is drawn; the last two run the program's own reports and look
 * at their previews. The window is modal, so the steps to carry out in it must be registered
 * before Executar opens it. executar() does this and keeps the titles and the selection as they
 * were on opening. Bit n of the mask stands for catalogue row n, which is not the list position
 * once an earlier row is left out.
 */
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/testing/Windows.h"
#include "reports/DocumentoRelatorio.h"
#include "reports/Relatorios.h"
#include "reports/engine/frmVisualizacao.h"
#include "reports/frmImpressaoRelatorios.h"
#include "reports/tests/RelatorioFixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace Pelmar {
namespace {

using platform::Value;

// A report that writes down what the catalogue asks of it.
class Gravador final : public RelatorioDoCatalogo {
public:
    // The log is held by reference and shared by all recorders, so the calls of different reports
    // end up in one sequence. It has to outlive them.
    Gravador(int linha, QStringList& registro)
        : linha_(linha)
        , registro_(registro)
    {}

    void Construir(const std::shared_ptr<platform::db::Database>&, const QString& IE,
                   std::int32_t NumeroQOR) override
    {
        registro_ << QStringLiteral("Construir %1 %2 %3").arg(linha_).arg(IE).arg(NumeroQOR);
    }
    void Exibir() override { registro_ << QStringLiteral("Exibir %1").arg(linha_); }
    // Sets a flag instead of writing to the log, so that hiding reports does not disturb the exact
    // sequences the tests expect.
    void Ocultar() override { ocultado_ = true; }
    void Imprimir() override { registro_ << QStringLiteral("Imprimir %1").arg(linha_); }

    // Never set back, so it tells that the report was hidden at some time, not when.
    bool ocultado_ = false;

private:
    int linha_;
    QStringList& registro_;
};

class Catalogo : public test::RelatorioFixture {
protected:
    // The lambda runs at once, because the array holds unique_ptr and cannot be copied: it is
    // filled locally and then moved into the catalogue. Row n gets the recorder that logs itself
    // as n.
    Catalogo()
        : relatorios([this] {
            std::array<std::unique_ptr<RelatorioDoCatalogo>, Relatorios::QuantidadeLinhas> todos;
            for (int linha = 0; linha < Relatorios::QuantidadeLinhas; ++linha) {
                todos[static_cast<std::size_t>(linha)] = std::make_unique<Gravador>(linha, registro);
            }
            return todos;
        }())
    {}

    // Only the reference date varies between the tests, and it may be Null.
    std::int32_t declaracaoDe(const Value& ref1)
    {
        return declaracao(std::int32_t{1}, QStringLiteral("01"), ref1);
    }

    // Runs the catalogue; `agir` acts on the window, `visto` receives its titles and selected rows.
    void executar(std::int32_t nro, std::int32_t mascara, std::function<void(frmImpressaoRelatorios&)> agir)
    {
        platform::test::whenModalShown<frmImpressaoRelatorios>(
            [this, agir](frmImpressaoRelatorios& janela) {
                // The window's state is copied before agir acts on it, so titulos, selecionados
                // and atual describe what the catalogue offered and not what the test clicked.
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
        // The window's steps run inside this call, so the recorded fields and the log are complete
        // when it returns.
        relatorios.Executar(banco, Ie, nro, mascara);
    }

    // Declared before relatorios on purpose: members are constructed in this order and destroyed
    // in reverse, so the log exists for as long as the recorders refer to it.
    QStringList registro;
    Relatorios relatorios;
    QStringList titulos;
    std::vector<int> selecionados; // a QList compares two empty lists through memcmp of null
    // Starts at -1 because 0 is a real row.
    int atual = -1;
};

TEST_F(Catalogo, TheMaskPreselectsItsRows)
{
    const std::int32_t nro = declaracaoDe(QDate(2003, 5, 20));
    struct Caso {
        std::int32_t mascara;
        std::vector<int> linhas;
    };
    // 448 is 64 + 128 + 256, hence bits 6, 7 and 8, and 16384 is bit 14. In the last case bit 16
    // selects its row, while bit 18 lies beyond the last row, 17, and is ignored.
    const Caso casos[] = {{448, {6, 7, 8}}, {0, {}}, {6, {1, 2}}, {16384, {14}}, {65536 | (1 << 18), {16}}};
    for (const Caso& caso : casos) {
        executar(nro, caso.mascara, [](frmImpressaoRelatorios& janela) { janela.close(); });
        EXPECT_EQ(selecionados, caso.linhas) << caso.mascara;
        EXPECT_EQ(titulos.size(), 18);
        // The current row is the first one whatever the mask selects.
        EXPECT_EQ(atual, 0);
    }
    EXPECT_EQ(titulos.first(), QStringLiteral("01 - Cadastro do Contribuinte"));
    EXPECT_EQ(titulos[11],
              QStringLiteral("11A- Crédito Acumulado com Visto Eletrônico (Subitens 002.20, 002.21, "
                             "007.40 e 007.41)  - Operações Próprias"));
    // Closing the window builds nothing.
    EXPECT_TRUE(registro.isEmpty());
}

TEST_F(Catalogo, BeforeTwoThousandTwoTheST11RefundIsNotOffered)
{
    const std::int32_t nro = declaracaoDe(QDate(2001, 12, 20));
    // Bits 15 and 16 are asked for, but row 15 is not offered for 2001. Row 16 moves up to list
    // position 15 and is the only one selected.
    executar(nro, (1 << 15) | (1 << 16),
             [](frmImpressaoRelatorios& janela) { janela.cmdImprimir().click(); });
    EXPECT_EQ(titulos.size(), 17);
    EXPECT_FALSE(titulos.contains(Relatorios::Titulo(15)));
    EXPECT_EQ(titulos[15], QStringLiteral("16 - Registros de Exportação"));
    EXPECT_EQ(selecionados, std::vector<int>{15});
    // The log says 16, not 15: the list position has been turned back into the catalogue row
    // before building.
    EXPECT_EQ(registro, (QStringList{QStringLiteral("Construir 16 %1 %2").arg(Ie).arg(nro),
                                     QStringLiteral("Imprimir 16")}));

    registro.clear();
    // January 2002 already offers all 18 rows. A declaration without a date is treated like the
    // earlier ones and gets 17.
    executar(declaracaoDe(QDate(2002, 1, 20)), 0, [](frmImpressaoRelatorios& janela) { janela.close(); });
    EXPECT_EQ(titulos.size(), 18);
    executar(declaracaoDe(Value::null()), 0, [](frmImpressaoRelatorios& janela) { janela.close(); });
    EXPECT_EQ(titulos.size(), 17);
}

TEST_F(Catalogo, PreviewOpensOneReportAfterAnotherInListOrder)
{
    const std::int32_t nro = declaracaoDe(QDate(2003, 5, 20));
    // The bits are given as 17, 0 and 4, yet the reports run as 0, 4 and 17. Each is built and
    // shown before the next one is built.
    executar(nro, (1 << 17) | 1 | (1 << 4),
             [](frmImpressaoRelatorios& janela) { janela.cmdVisualizar().click(); });
    // arg() applies only to the last literal and fills its %2 with the declaration. The %1 stays
    // open for the row that construir.arg() supplies below.
    const QString construir = QStringLiteral("Construir %1 ") + Ie + QStringLiteral(" %2").arg(nro);
    EXPECT_EQ(registro,
              (QStringList{construir.arg(0), QStringLiteral("Exibir 0"), construir.arg(4),
                           QStringLiteral("Exibir 4"), construir.arg(17), QStringLiteral("Exibir 17")}));
    // Every row must have been hidden, including those that were not selected.
    for (int linha = 0; linha < Relatorios::QuantidadeLinhas; ++linha) {
        EXPECT_TRUE(static_cast<Gravador*>(relatorios.relatorio(linha))->ocultado_) << linha;
    }
}

TEST_F(Catalogo, TheSelectAllButtonSelectsAllOrClearsAll)
{
    const std::int32_t nro = declaracaoDe(QDate(2003, 5, 20));
    // Opens with one row selected. The first click must complete the selection rather than clear
    // it, and the second click clears it.
    executar(nro, 1, [](frmImpressaoRelatorios& janela) {
        janela.cmdSelecionarTodos().click();
        EXPECT_EQ(janela.selecionadas().size(), 18);
        janela.cmdSelecionarTodos().click();
        EXPECT_TRUE(janela.selecionadas().isEmpty());
        // With nothing selected, the preview button must build nothing, as the empty log shows.
        janela.cmdVisualizar().click();
    });
    EXPECT_TRUE(registro.isEmpty());
}

TEST_F(Catalogo, AnUnknownDeclarationFailsBeforeTheWindowOpens)
{
    bool aberta = false;
    // A safeguard against hanging: if the window did open, its event loop would run this timer,
    // which notes the fact and closes it. With no window the timer stays pending.
    QTimer::singleShot(0, [&] {
        if (auto* janela = qobject_cast<frmImpressaoRelatorios*>(QApplication::activeModalWidget())) {
            aberta = true;
            janela->reject();
        }
    });
    try {
        relatorios.Executar(banco, Ie, 999, 1);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& erro) {
        EXPECT_EQ(erro.number(), platform::errc::NoCurrentRecord);
    }
    // Lets the pending timer fire while aberta still exists, since its lambda holds a reference to
    // that variable.
    QCoreApplication::processEvents();
    EXPECT_FALSE(aberta);
    EXPECT_TRUE(registro.isEmpty());
}

// The program's catalogue offers every report; each previews in its own window, and the next
// run hides them all.
TEST_F(Catalogo, TheProgramsCatalogueOpensOnePreviewPerReport)
{
    // The same month as the declaration created below.
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("05/2003"));
    const std::int32_t nro = declaracaoDe(QDate(2003, 5, 20));
    linhaCFOP(nro, QStringLiteral("5.102"));
    Relatorios programa;
    for (int linha = 0; linha < Relatorios::QuantidadeLinhas; ++linha) {
        EXPECT_NE(programa.relatorio(linha), nullptr) << linha;
    }
    // The cast to a reference throws if the row's report has no document. A null result means that
    // it has no open preview.
    const auto previa = [&](int linha) {
        return dynamic_cast<DocumentoRelatorio&>(*programa.relatorio(linha)).documento().visualizacao();
    };
    platform::test::whenModalShown<frmImpressaoRelatorios>(
        [](frmImpressaoRelatorios& janela) { janela.cmdVisualizar().click(); });
    // 4 | 16 sets bits 2 and 4, so rows 2 and 4 get a preview each and row 0 gets none.
    programa.Executar(banco, Ie, nro, 4 | 16);
    EXPECT_EQ(previa(0), nullptr);
    ASSERT_NE(previa(2), nullptr);
    ASSERT_NE(previa(4), nullptr);
    EXPECT_NE(previa(2), previa(4));
    EXPECT_EQ(dynamic_cast<DocumentoRelatorio&>(*programa.relatorio(2)).documento().quantidadePaginas(), 1);

    platform::test::whenModalShown<frmImpressaoRelatorios>(
        [](frmImpressaoRelatorios& janela) { janela.close(); }, platform::test::LeftOpen::IsCancelled);
    // Nothing is selected and the window is just closed, yet the previews of the run before must
    // be gone.
    programa.Executar(banco, Ie, nro, 0);
    EXPECT_EQ(previa(2), nullptr);
    EXPECT_EQ(previa(4), nullptr);
}

// Every report the program offers builds for a declaration and opens its own preview.
TEST_F(Catalogo, EveryOfferedReportPreviewsFromTheCatalogue)
{
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("05/2003"));
    const std::int32_t nro = declaracaoDe(QDate(2003, 5, 20));
    Relatorios programa;
    platform::test::whenModalShown<frmImpressaoRelatorios>([](frmImpressaoRelatorios& janela) {
        janela.cmdSelecionarTodos().click();
        janela.cmdVisualizar().click();
    });
    // The mask is 0, so the selection comes entirely from the button.
    programa.Executar(banco, Ie, nro, 0);
    for (int linha = 0; linha < Relatorios::QuantidadeLinhas; ++linha) {
        // A pointer cast gives null instead of throwing, so a row whose report is not a
        // DocumentoRelatorio is passed over.
        if (const auto* relatorio = dynamic_cast<const DocumentoRelatorio*>(programa.relatorio(linha))) {
            EXPECT_NE(relatorio->documento().visualizacao(), nullptr) << linha;
            EXPECT_GE(relatorio->documento().quantidadePaginas(), 1) << linha;
        }
    }
}

} // namespace
} // namespace Pelmar
