/*
 * Shows a report in a preview window, prints it and saves it as PDF. The preview's signals come
 * back here as guarded calls, and the page on show is drawn into a new pixmap on each move or
 * zoom. Printing settles the range and the device, then hands both to ExecucaoImpressao with a
 * progress window, while a flag bars a second run. Showing, printing and saving call
 * GarantirPrimeiraPagina before they draw.
 */
#include "reports/engine/Relatorio.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "reports/engine/ExecucaoImpressao.h"
#include "reports/engine/ImpressoraAtual.h"
#include "reports/engine/ImpressoraPdf.h"
#include "reports/engine/ImpressoraQt.h"
#include "reports/engine/LoteImpressao.h"
#include "reports/engine/PainterSurface.h"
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
    // Runs on a normal return and on an exception alike, so a failed run does not block the next
    // Imprimir.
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

// Closes the preview while the report is still whole, since the window's connections call back
// into it.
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
    // The window is also the receiver, so the connections end with it. Actions run through
    // platform::guarded because Qt does not support exceptions leaving a slot.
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
        // paginaAtual_ is still 0 while Exibir brings the window up, so a zoom signal raised then
        // draws nothing; Exibir draws page 1 itself right after.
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
    frmVisualizacao_Instancia_->definirDicaImprimir(QStringLiteral("Imprimir (") + ImpressoraAtual::nome() +
                                                    u')');
}

QPixmap Relatorio::imagemDaPagina(int numero, double zoom, double pixelRatio)
{
    const FormatoPagina& formato = paginas().at(static_cast<std::size_t>(numero - 1)).formato();
    const double pixelsPorCm = PixelsPorCmNaTela * zoom;
    // The page's own size and a pixel more, as the page picture always had.
    const QSizeF tamanho(formato.Largura * pixelsPorCm + 2, formato.Altura * pixelsPorCm + 2);
    // The ratio turns logical into device pixels: an A4 page of 21 by 29.7 cm at zoom 1 is 795.8
    // by 1124.66, and at ratio 2 the pixmap is 1592 by 2249. The painter still works in logical
    // pixels, so the surface scale leaves the ratio out.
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
    // Pagina is the caller's own variable, so the bounded number is written back: 9 of 7 becomes
    // 7. The inner max keeps the upper bound at 1 for an empty report, since std::clamp needs
    // ordered bounds.
    Pagina = std::clamp(Pagina, 1, std::max(quantidadePaginas(), 1));
    frmVisualizacao* janela = frmVisualizacao_Instancia_.get();
    if (janela == nullptr || quantidadePaginas() == 0) {
        return;
    }
    janela->ocultarPagina();
    const platform::BusyCursor ampulheta;
    // Disabled before events run, so that a button click waiting in the queue does not start
    // another page change inside this one.
    janela->habilitarBotoes(false, false, false);
    janela->definirRotuloPagina(formatarInteiro(Pagina) + u' ');
    QCoreApplication::processEvents();
    // Compared by address before any further use: janela dangles if the events led to Ocultar.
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
    // The current printer is shared by the whole process, so a print from another report may have
    // changed it since.
    atualizarDicaImprimir();
    if (emImpressao_ && frmImpressao_Instancia_ != nullptr) {
        frmImpressao_Instancia_->show();
        frmImpressao_Instancia_->raise();
    }
}

// Settles range, printer and device first, and marks the run only when nothing is left to ask. A
// printer confirmed in the options stays chosen even if the PDF file is then cancelled.
void Relatorio::Imprimir(bool ExibirOpcoes)
{
    if (emImpressao_) {
        return; // one run at a time: the progress window of the running one is still there
    }
    ExecucaoImpressao::Intervalo intervalo{1, quantidadePaginas(), 1};
    if (ExibirOpcoes) {
        // Held by a guard: the preview it sits on may close while it is open, and take it along.
        const QPointer<frmOpcoesImpressao> opcoes = new frmOpcoesImpressao(
            ImpressoraAtual::disponiveis(), ImpressoraAtual::nome(), frmVisualizacao_Instancia_.get());
        opcoes->exec();
        // The dialog is a child of the preview and dies with it; owning it by unique_ptr before
        // this check would delete it twice.
        if (opcoes.isNull()) {
            return;
        }
        const std::unique_ptr<frmOpcoesImpressao> dono(opcoes.data());
        if (!opcoes->Confirmado()) {
            return;
        }
        ImpressoraAtual::definir(opcoes->ImpressoraEscolhida());
        atualizarDicaImprimir();
        // intervalo.ultima still holds the page count here. Boxes 3 and 5 with 2 copies give pages
        // 3 to 5, twice.
        intervalo = ExecucaoImpressao::Intervalo::escolhido(intervalo.ultima, opcoes->ImprimirIntervalo(),
                                                            opcoes->ImprimirIntervaloDe(),
                                                            opcoes->ImprimirIntervaloAte(), opcoes->Copias());
    }
    GarantirPrimeiraPagina();
    std::unique_ptr<DispositivoImpressao> dispositivo;
    if (ImpressoraAtual::emPdf()) {
        // No value means the file dialog was cancelled or, in a batch, that an existing file is to
        // stay; the print ends without a message.
        const std::optional<QString> destino = destinoPdf();
        if (!destino) {
            return;
        }
        dispositivo = std::make_unique<ImpressoraPdf>(*destino, *this);
    } else {
        dispositivo = std::make_unique<ImpressoraQt>(ImpressoraAtual::info(), *this);
    }

    // A window of its own: the preview may close during the run, and the preview brings it back to the
    // front whenever it is activated.
    frmImpressao progresso;
    // Declared after progresso so that it is destroyed first: the pointer is cleared before the
    // window it points to goes away.
    const RunMark marca(emImpressao_, frmImpressao_Instancia_, &progresso);
    ExecucaoImpressao(*this, *dispositivo, progresso).executar(intervalo);
}

// Draws the pages straight into a PDF job, without progress window or retry boxes; failures throw.
// The destination is written by terminar, so a failure before it leaves the old file as it was,
// and the destructor of pdf drops the open job and its scratch file.
void Relatorio::SalvarComoPdf(const QString& caminho)
{
    GarantirPrimeiraPagina();
    ImpressoraPdf pdf(caminho, *this);
    if (!pdf.iniciar()) {
        falhaPdf(caminho);
    }
    for (int numero = 1; numero <= quantidadePaginas(); ++numero) {
        // iniciar already opens the first page, so 3 pages take 2 calls of novaPagina.
        if (numero > 1 && !pdf.novaPagina()) {
            falhaPdf(caminho);
        }
        desenharPagina(numero, pdf.superficie());
    }
    if (!pdf.terminar()) {
        falhaPdf(caminho);
    }
}

QString Relatorio::nomeArquivoPdf() const
{
    QString nome = titulo();
    // A slash would be read as a folder: the title "Resumo 05/2003" gives "Resumo 05-2003.pdf".
    nome.replace(u'/', u'-').replace(u'\\', u'-');
    return nome + QStringLiteral(".pdf");
}

bool Relatorio::substituirPdf(const QString& caminho)
{
    return !QFileInfo::exists(caminho) ||
           platform::msgBox(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(caminho) +
                                QStringLiteral(" já existe!\r\n\r\nDeseja substituí-lo?"),
                            platform::Buttons::YesNo, platform::Icon::Exclamation, QStringLiteral("Atenção!"),
                            2) == platform::Answer::Yes;
}

std::optional<QString> Relatorio::escolherArquivoPdf(const QString& tituloDialogo)
{
    // The dialog adds the suffix, so the name asked about is the file that will be written; answering No
    // to the question shows the dialog again.
    for (;;) {
        const auto escolhido = platform::Dialogs::current().saveFileName(
            {tituloDialogo, QString(), nomeArquivoPdf(), QStringLiteral("Documentos PDF (*.pdf)"),
             QStringLiteral("pdf")});
        // A cancelled dialog leaves the loop too, and its empty result tells the caller to stop.
        if (!escolhido || substituirPdf(*escolhido)) {
            return escolhido;
        }
    }
}

std::optional<QString> Relatorio::destinoPdf()
{
    const QString pasta = LoteImpressao::pasta();
    if (pasta.isEmpty()) {
        return escolherArquivoPdf(ImpressoraAtual::nomePdf());
    }
    // In a batch the folder was asked once; a report whose file is there already and is not to be
    // replaced is left out.
    const QString caminho = QDir(pasta).filePath(nomeArquivoPdf());
    // Two reports of one batch with the same title share this path, so the second one asks about
    // replacing the first.
    return substituirPdf(caminho) ? std::optional(caminho) : std::nullopt;
}

void Relatorio::salvarPdfDaVisualizacao()
{
    if (const auto escolhido = escolherArquivoPdf(QStringLiteral("Salvar em PDF"))) {
        SalvarComoPdf(*escolhido);
    }
}

} // namespace Pradlin
