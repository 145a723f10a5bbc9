#include "reports/engine/Relatorio.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "reports/engine/ExecucaoImpressao.h"
#include "reports/engine/ImpressoraAtual.h"
#include "reports/engine/ImpressoraQt.h"
#include "reports/engine/PainterSurface.h"
#include "reports/engine/PrinterOutput.h"
#include "reports/engine/core/Funcoes.h"
#include "reports/engine/frmImpressao.h"
#include "reports/engine/frmOpcoesImpressao.h"
#include "reports/engine/frmVisualizacao.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <algorithm>
#include <utility>

namespace Pradlin {

namespace {

// The screen shows 1 cm of paper as 567 twips, 15 twips to a pixel.
constexpr double PixelsPorCmNaTela = 567.0 / 15.0;

[[noreturn]] void falhaPdf(const QString& caminho)
{
    throw platform::Error(platform::errc::PathFileAccess, QStringLiteral("Pradlin.Relatorio"),
                          QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\".")
                              .arg(QDir::toNativeSeparators(caminho)));
}

// A scratch file removed however the save ends.
struct Rascunho {
    explicit Rascunho(QString arquivo)
        : caminho(std::move(arquivo))
    {}
    ~Rascunho() { QFile::remove(caminho); }
    Rascunho(const Rascunho&) = delete;
    Rascunho& operator=(const Rascunho&) = delete;

    const QString caminho;
};

// Puts a copy of `origem` at `destino` in one step: `destino` is then the whole copy or what it was. A new
// file gets the user's usual permissions, a replaced one keeps its own. Every write is checked, and so
// are the flush and the commit.
bool gravarInteiro(const QString& origem, const QString& destino)
{
    QFile entrada(origem);
    QSaveFile saida(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly)) {
        return false;
    }
    while (!entrada.atEnd()) {
        const QByteArray bloco = entrada.read(1 << 20);
        if (bloco.isEmpty() || saida.write(bloco) != bloco.size()) {
            saida.cancelWriting();
            return false;
        }
    }
    if (entrada.error() != QFileDevice::NoError || !saida.flush()) {
        saida.cancelWriting();
        return false;
    }
    return saida.commit();
}

// Marks the print run for the preview and forgets its progress window however the run ends.
class RunMark {
public:
    RunMark(bool& emImpressao, frmImpressao*& instancia, frmImpressao* progresso)
        : emImpressao_(emImpressao)
        , instancia_(instancia)
    {
        emImpressao_ = true;
        instancia_ = progresso;
    }
    ~RunMark()
    {
        emImpressao_ = false;
        instancia_ = nullptr;
    }
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;

private:
    bool& emImpressao_;
    frmImpressao*& instancia_;
};

} // namespace

Relatorio::Relatorio() = default;

Relatorio::~Relatorio()
{
    Ocultar();
}

void Relatorio::Inicializar()
{
    Ocultar();
    Documento::Inicializar();
}

void Relatorio::Ocultar()
{
    frmVisualizacao_Instancia_.reset();
    paginaAtual_ = 0;
}

void Relatorio::Exibir()
{
    GarantirPrimeiraPagina();
    Ocultar();
    frmVisualizacao_Instancia_ = std::make_unique<frmVisualizacao>();
    conectarVisualizacao();
    frmVisualizacao& janela = *frmVisualizacao_Instancia_;
    janela.setWindowTitle(titulo());
    if (!icone().isNull()) {
        janela.setWindowIcon(QIcon(QPixmap::fromImage(icone())));
    }
    atualizarDicaImprimir();
    if (const QScreen* tela = janela.screen()) {
        janela.move(tela->availableGeometry().center() - janela.rect().center()); // where it restores to
    }
    janela.showMaximized();
    paginaAtual_ = 1;
    ExibirPagina(paginaAtual_);
}

void Relatorio::conectarVisualizacao()
{
    frmVisualizacao* janela = frmVisualizacao_Instancia_.get();
    const auto ligar = [janela](void (frmVisualizacao::*sinal)(), auto acao) {
        QObject::connect(janela, sinal, janela, [acao] { platform::guarded(acao); });
    };
    ligar(&frmVisualizacao::Imprimir, [this] { Imprimir(false); });
    ligar(&frmVisualizacao::ImprimirComOpcoes, [this] { Imprimir(true); });
    ligar(&frmVisualizacao::ExibirPrimeiraPagina,
          [this] { frmVisualizacao_Instancia_ExibirPrimeiraPagina(); });
    ligar(&frmVisualizacao::ExibirPaginaAnterior,
          [this] { frmVisualizacao_Instancia_ExibirPaginaAnterior(); });
    ligar(&frmVisualizacao::ExibirProximaPagina, [this] { frmVisualizacao_Instancia_ExibirProximaPagina(); });
    ligar(&frmVisualizacao::ExibirUltimaPagina, [this] { frmVisualizacao_Instancia_ExibirUltimaPagina(); });
    ligar(&frmVisualizacao::FormAtivado, [this] { frmVisualizacao_Instancia_FormAtivado(); });
    ligar(&frmVisualizacao::SalvarPdf, [this] { salvarPdfDaVisualizacao(); });
    ligar(&frmVisualizacao::MudouZoom, [this] {
        if (paginaAtual_ > 0) {
            ExibirPagina(paginaAtual_);
        }
    });
}

void Relatorio::atualizarDicaImprimir()
{
    if (!frmVisualizacao_Instancia_) {
        return;
    }
    const QPrinterInfo impressora = ImpressoraAtual::info();
    frmVisualizacao_Instancia_->definirDicaImprimir(
        impressora.isNull() ? QStringLiteral("Imprimir")
                            : QStringLiteral("Imprimir (") + impressora.printerName() + u')');
}

QPixmap Relatorio::imagemDaPagina(int numero, double zoom, double pixelRatio)
{
    const FormatoPagina& formato = paginas().at(static_cast<std::size_t>(numero - 1)).formato();
    const double pixelsPorCm = PixelsPorCmNaTela * zoom;
    // The page's own size and a pixel more, as the page picture always had.
    const QSizeF tamanho(formato.Largura * pixelsPorCm + 2, formato.Altura * pixelsPorCm + 2);
    QPixmap imagem((tamanho * pixelRatio).toSize());
    imagem.setDevicePixelRatio(pixelRatio);
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    PainterSurface surface(painter, pixelsPorCm);
    desenharPagina(numero, surface);
    return imagem;
}

void Relatorio::ExibirPagina(int& Pagina)
{
    Pagina = std::clamp(Pagina, 1, std::max(quantidadePaginas(), 1));
    frmVisualizacao* janela = frmVisualizacao_Instancia_.get();
    if (janela == nullptr || quantidadePaginas() == 0) {
        return;
    }
    janela->ocultarPagina();
    const platform::BusyCursor ampulheta;
    janela->habilitarBotoes(false, false, false);
    janela->definirRotuloPagina(formatarInteiro(Pagina) + u' ');
    QCoreApplication::processEvents();
    if (frmVisualizacao_Instancia_.get() != janela) {
        return; // the window went away while events ran
    }
    janela->mostrarPagina(imagemDaPagina(Pagina, janela->zoom(), janela->devicePixelRatioF()));
    janela->habilitarBotoes(true, Pagina > 1, Pagina < quantidadePaginas());
}

void Relatorio::frmVisualizacao_Instancia_ExibirPrimeiraPagina()
{
    paginaAtual_ = 1;
    ExibirPagina(paginaAtual_);
}

void Relatorio::frmVisualizacao_Instancia_ExibirPaginaAnterior()
{
    if (paginaAtual_ > 1) {
        --paginaAtual_;
        ExibirPagina(paginaAtual_);
    }
}

void Relatorio::frmVisualizacao_Instancia_ExibirProximaPagina()
{
    if (paginaAtual_ < quantidadePaginas()) {
        ++paginaAtual_;
        ExibirPagina(paginaAtual_);
    }
}

void Relatorio::frmVisualizacao_Instancia_ExibirUltimaPagina()
{
    paginaAtual_ = quantidadePaginas();
    ExibirPagina(paginaAtual_);
}

void Relatorio::frmVisualizacao_Instancia_FormAtivado()
{
    atualizarDicaImprimir();
    if (emImpressao_ && frmImpressao_Instancia_ != nullptr) {
        frmImpressao_Instancia_->show();
        frmImpressao_Instancia_->raise();
    }
}

void Relatorio::Imprimir(bool ExibirOpcoes)
{
    if (emImpressao_) {
        return; // one run at a time: the progress window of the running one is still there
    }
    const QList<QPrinterInfo> instaladas = QPrinterInfo::availablePrinters();
    if (instaladas.isEmpty()) {
        platform::msgBox(QStringLiteral("Não há nenhuma impressora instalada no sistema."),
                         platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("Relatório"));
        return;
    }
    ExecucaoImpressao::Intervalo intervalo{1, quantidadePaginas(), 1};
    if (ExibirOpcoes) {
        QList<ImpressoraInstalada> impressoras;
        for (const QPrinterInfo& impressora : instaladas) {
            impressoras.append({impressora.printerName(), impressora.location()});
        }
        // Held by a guard: the preview it sits on may close while it is open, and take it along.
        const QPointer<frmOpcoesImpressao> opcoes = new frmOpcoesImpressao(
            impressoras, ImpressoraAtual::info().printerName(), frmVisualizacao_Instancia_.get());
        opcoes->exec();
        if (opcoes.isNull()) {
            return;
        }
        const std::unique_ptr<frmOpcoesImpressao> dono(opcoes.data());
        if (!opcoes->Confirmado()) {
            return;
        }
        ImpressoraAtual::definir(opcoes->ImpressoraEscolhida());
        atualizarDicaImprimir();
        intervalo = ExecucaoImpressao::Intervalo::escolhido(intervalo.ultima, opcoes->ImprimirIntervalo(),
                                                            opcoes->ImprimirIntervaloDe(),
                                                            opcoes->ImprimirIntervaloAte(), opcoes->Copias());
    }
    GarantirPrimeiraPagina();

    // A window of its own: the preview may close during the run, and the preview brings it back to the
    // front whenever it is activated.
    frmImpressao progresso;
    const RunMark marca(emImpressao_, frmImpressao_Instancia_, &progresso);
    ImpressoraQt impressora(ImpressoraAtual::info(), *this);
    ExecucaoImpressao(*this, impressora, progresso).executar(intervalo);
}

void Relatorio::SalvarComoPdf(const QString& caminho)
{
    GarantirPrimeiraPagina();
    // The printer writes a scratch file of this process; the file asked for then gets it in one step.
    const Rascunho rascunho(platform::Paths::scratchFile(QStringLiteral("relatorio.pdf")));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(rascunho.caminho);
        printer.setDocName(tituloFila());
        printer.setCreator(QCoreApplication::applicationName());
        PrinterOutput::configurar(printer, *this);
        QPainter painter;
        if (!painter.begin(&printer)) {
            falhaPdf(caminho);
        }
        for (int numero = 1; numero <= quantidadePaginas(); ++numero) {
            if (numero > 1 && !printer.newPage()) {
                painter.end();
                falhaPdf(caminho);
            }
            PrinterOutput::desenharPagina(painter, printer, *this, numero);
        }
        if (!painter.end() || QFileInfo(rascunho.caminho).size() == 0) {
            falhaPdf(caminho);
        }
    }
    if (!gravarInteiro(rascunho.caminho, caminho)) {
        falhaPdf(caminho);
    }
}

void Relatorio::salvarPdfDaVisualizacao()
{
    QString nome = titulo();
    nome.replace(u'/', u'-').replace(u'\\', u'-');
    // The dialog adds the suffix, so the name asked about is the file that will be written; answering No
    // to the question shows the dialog again.
    for (;;) {
        const auto escolhido = platform::Dialogs::current().saveFileName(
            {QStringLiteral("Salvar em PDF"), QString(), nome + QStringLiteral(".pdf"),
             QStringLiteral("Documentos PDF (*.pdf)"), QStringLiteral("pdf")});
        if (!escolhido) {
            return;
        }
        if (QFileInfo::exists(*escolhido) &&
            platform::msgBox(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(*escolhido) +
                                 QStringLiteral(" já existe!\r\n\r\nDeseja substituí-lo?"),
                             platform::Buttons::YesNo, platform::Icon::Exclamation,
                             QStringLiteral("Atenção!"), 2) != platform::Answer::Yes) {
            continue;
        }
        SalvarComoPdf(*escolhido);
        return;
    }
}

} // namespace Pradlin
