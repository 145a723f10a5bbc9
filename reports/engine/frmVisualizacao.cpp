/*
 * Shows one page picture at a time under a toolbar, without knowing the report behind it. Button
 * clicks, zoom changes and window activation go out as signals; whoever owns the report answers by
 * calling mostrarPagina with a new picture, definirRotuloPagina with its label and habilitarBotoes
 * with what is possible now. The toolbar actions are found again by their object names, which
 * therefore serve as keys across the methods. The chosen zoom lives in the combo box and is not
 * kept anywhere else.
 */
#include "reports/engine/frmVisualizacao.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace Pradlin {

namespace {

// 200 twips of grey around the page.
constexpr int MargemPagina = 13;
// The restored window's client area, 8880 x 5895 twips.
constexpr int LarguraRestaurada = 592;
// At 15 twips to the pixel, 5895 / 15 = 393 and 8880 / 15 = 592. The toolbar's height is added to
// this one, so it measures the page area alone.
constexpr int AlturaRestaurada = 393;
// The window is never lower than the toolbar and 1000 twips.
constexpr int AlturaMinimaPagina = 67;

// definirZoom looks a factor up by its value, so callers must pass one of these exactly. All six
// have an exact binary form, which makes the comparison reliable.
const double Zooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};

} // namespace

frmVisualizacao::frmVisualizacao(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , tbrFerramentas_(new QToolBar(this))
    , lblPaginaAtual_(new QLabel(QStringLiteral("Página Atual"), this))
    , cboZoom_(new QComboBox(this))
    , picJanela_(new QScrollArea(this))
    , picPagina_(new QLabel)
{
    setWindowTitle(QStringLiteral("Relatório"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    tbrFerramentas_->setObjectName(QStringLiteral("tbrFerramentas"));
    lblPaginaAtual_->setObjectName(QStringLiteral("lblPaginaAtual"));
    cboZoom_->setObjectName(QStringLiteral("cboZoom"));
    picJanela_->setObjectName(QStringLiteral("picJanela"));
    picPagina_->setObjectName(QStringLiteral("picPagina"));

    QStyle* estilo = style();
    // The desktop theme's icon is preferred; the style's own icon is the fallback where the theme
    // has none.
    adicionarBotao(
        QStringLiteral("Imprimir"), QStringLiteral("Imprimir"),
        QIcon::fromTheme(QStringLiteral("document-print"), estilo->standardIcon(QStyle::SP_ComputerIcon)),
        &frmVisualizacao::Imprimir);
    adicionarBotao(QStringLiteral("ImprimirOpcoes"), QStringLiteral("Imprimir com Opções"),
                   QIcon::fromTheme(QStringLiteral("document-properties"),
                                    estilo->standardIcon(QStyle::SP_FileDialogDetailedView)),
                   &frmVisualizacao::ImprimirComOpcoes);
    tbrFerramentas_->addSeparator();
    adicionarBotao(QStringLiteral("PrimeiraPagina"), QStringLiteral("Primeira Página"),
                   estilo->standardIcon(QStyle::SP_MediaSkipBackward),
                   &frmVisualizacao::ExibirPrimeiraPagina);
    adicionarBotao(QStringLiteral("PaginaAnterior"), QStringLiteral("Página Anterior"),
                   estilo->standardIcon(QStyle::SP_ArrowLeft), &frmVisualizacao::ExibirPaginaAnterior);
    adicionarBotao(QStringLiteral("ProximaPagina"), QStringLiteral("Próxima Página"),
                   estilo->standardIcon(QStyle::SP_ArrowRight), &frmVisualizacao::ExibirProximaPagina);
    adicionarBotao(QStringLiteral("UltimaPagina"), QStringLiteral("Última Página"),
                   estilo->standardIcon(QStyle::SP_MediaSkipForward), &frmVisualizacao::ExibirUltimaPagina);
    tbrFerramentas_->addSeparator();
    lblPaginaAtual_->setMinimumWidth(60);
    lblPaginaAtual_->setAlignment(Qt::AlignCenter);
    tbrFerramentas_->addWidget(lblPaginaAtual_);
    tbrFerramentas_->addSeparator();
    for (const double zoom : Zooms) {
        cboZoom_->addItem(QStringLiteral("%1%").arg(qRound(zoom * 100)), zoom);
    }
    cboZoom_->setToolTip(QStringLiteral("Zoom"));
    // Set after the list is filled, as it searches the items, and before the signal is connected
    // below, so that building the window does not announce a zoom change.
    definirZoom(1.0);
    tbrFerramentas_->addWidget(cboZoom_);
    adicionarBotao(QStringLiteral("SalvarPdf"), QStringLiteral("Salvar em PDF"),
                   estilo->standardIcon(QStyle::SP_DialogSaveButton), &frmVisualizacao::SalvarPdf);
    connect(cboZoom_, &QComboBox::currentIndexChanged, this, &frmVisualizacao::MudouZoom);

    auto* folha = new QWidget;
    auto* layoutFolha = new QVBoxLayout(folha);
    layoutFolha->setContentsMargins(MargemPagina, MargemPagina, MargemPagina, MargemPagina);
    // picPagina_ was created without a parent; the layout gives it to folha, which the scroll area
    // in turn owns.
    layoutFolha->addWidget(picPagina_, 0, Qt::AlignLeft | Qt::AlignTop);
    picJanela_->setWidget(folha);
    // Lets folha grow with the window, so that the grey covers the whole view when the page is
    // smaller; a larger page still scrolls.
    picJanela_->setWidgetResizable(true);
    picJanela_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The selector goes through the scroll area's viewport to its child, folha. The page label
    // lies one level deeper and has its own white background.
    picJanela_->setStyleSheet(
        QStringLiteral("QScrollArea#picJanela > QWidget > QWidget { background: rgb(128, 128, 128); }"));
    picPagina_->setStyleSheet(QStringLiteral("background: white;"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbrFerramentas_);
    layout->addWidget(picJanela_, 1);

    // The toolbar has not been laid out yet, so its preferred height is used in place of its
    // current one.
    const int alturaBarra = tbrFerramentas_->sizeHint().height();
    setMinimumHeight(alturaBarra + AlturaMinimaPagina);
    resize(LarguraRestaurada, alturaBarra + AlturaRestaurada);
}

// Makes a toolbar action whose click is passed on as sinal. The key becomes the object name, by
// which botao finds the action later; the tip serves as both its text and its tooltip.
QAction* frmVisualizacao::adicionarBotao(const QString& chave, const QString& dica, const QIcon& icone,
                                         void (frmVisualizacao::*sinal)())
{
    QAction* acao = tbrFerramentas_->addAction(icone, dica);
    acao->setObjectName(chave);
    acao->setToolTip(dica);
    connect(acao, &QAction::triggered, this, sinal);
    return acao;
}

QAction* frmVisualizacao::botao(const QString& chave) const
{
    // The toolbar is the parent of the actions it creates, so direct children are enough. An
    // unknown key gives null, and the callers here use the result at once: their keys must match
    // those given in the constructor.
    return tbrFerramentas_->findChild<QAction*>(chave, Qt::FindDirectChildrenOnly);
}

// The buttons change in three groups: printing together with saving, the two that go back, and the
// two that go forward. On the first of several pages, for instance, anteriores would be false and
// seguintes true.
void frmVisualizacao::habilitarBotoes(bool imprimir, bool anteriores, bool seguintes)
{
    botao(QStringLiteral("Imprimir"))->setEnabled(imprimir);
    botao(QStringLiteral("ImprimirOpcoes"))->setEnabled(imprimir);
    botao(QStringLiteral("SalvarPdf"))->setEnabled(imprimir);
    botao(QStringLiteral("PrimeiraPagina"))->setEnabled(anteriores);
    botao(QStringLiteral("PaginaAnterior"))->setEnabled(anteriores);
    botao(QStringLiteral("ProximaPagina"))->setEnabled(seguintes);
    botao(QStringLiteral("UltimaPagina"))->setEnabled(seguintes);
}

void frmVisualizacao::definirDicaImprimir(const QString& dica)
{
    botao(QStringLiteral("Imprimir"))->setToolTip(dica);
}

void frmVisualizacao::definirRotuloPagina(const QString& rotulo)
{
    lblPaginaAtual_->setText(rotulo);
}

QString frmVisualizacao::rotuloPagina() const
{
    return lblPaginaAtual_->text();
}

void frmVisualizacao::ocultarPagina()
{
    picPagina_->hide();
}

void frmVisualizacao::mostrarPagina(const QPixmap& pagina)
{
    pagina_ = pagina;
    picPagina_->setPixmap(pagina_);
    // The label takes the picture's size in logical pixels: 1600 device pixels at a ratio of 2
    // occupy 800. Being fixed, it is not stretched by the layout, and a larger zoom makes the area
    // scroll.
    picPagina_->setFixedSize(pagina_.deviceIndependentSize().toSize());
    picPagina_->show();
}

double frmVisualizacao::zoom() const
{
    // Reads the factor stored with the item, 0.75 for instance, and not its text "75%".
    return cboZoom_->currentData().toDouble();
}

void frmVisualizacao::definirZoom(double zoom)
{
    // A factor that is not in the list leaves the zoom as it is. Choosing a different row emits
    // MudouZoom just as a choice by the user does; choosing the current row emits nothing.
    const int indice = cboZoom_->findData(zoom);
    if (indice >= 0) {
        cboZoom_->setCurrentIndex(indice);
    }
}

bool frmVisualizacao::event(QEvent* event)
{
    // This happens each time the window becomes active, not just when it first opens. The event
    // still goes on to QWidget, which needs it for its own handling.
    if (event->type() == QEvent::WindowActivate) {
        emit FormAtivado();
    }
    return QWidget::event(event);
}

} // namespace Pradlin
