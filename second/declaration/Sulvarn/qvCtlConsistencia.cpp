/*
 * Shows the findings of the current declaration as a tree with an explanation beside it, lets the
 * user accept findings by double click, and stamps the declaration on closing once no node is
 * still open. Showing the control, or changing the declaration while it is visible, runs the rules
 * through MontaInconsistencias(), which turns the list in estado() into tree nodes. The accepted
 * or open state lives in those nodes until Consistir() reads it. The declaration and taxpayer
 * values are kept in estado() too, not in the widget, so whatever else uses that state sees the
 * same ones.
 */
#include "second/declaration/Sulvarn/qvCtlConsistencia.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "second/declaration/Sulvarn/core/ArvoreConsistencia.h"
#include "second/declaration/Sulvarn/core/ConsisteQV.h"
#include "second/declaration/Sulvarn/core/EstadoConsistencia.h"
#include "second/declaration/Sulvarn/core/RConsistencia.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace Sulvarn {

namespace {

using platform::Value;

// Each node carries its finding key and its image number in column 0; the number, not the icon, is
// what the code compares.
constexpr int PapelChave = Qt::UserRole;
constexpr int PapelImagem = Qt::UserRole + 1;

// The three node images: a yellow dot, a red cross, a black check mark.
QIcon figura(int indice)
{
    QPixmap quadro(16, 16);
    quadro.fill(Qt::transparent);
    QPainter p(&quadro);
    p.setRenderHint(QPainter::Antialiasing);
    if (indice == Imagem::Ponto) {
        p.setPen(Qt::darkYellow);
        p.setBrush(Qt::yellow);
        p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
    } else if (indice == Imagem::Aberto) {
        p.setPen(QPen(Qt::red, 2.5));
        p.drawLines(QList<QLineF>{{3, 3, 13, 13}, {13, 3, 3, 13}});
    } else {
        p.setPen(QPen(Qt::black, 2.5));
        p.drawPolyline(QPolygonF(QList<QPointF>{{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
    }
    return QIcon(quadro);
}

} // namespace

qvCtlConsistencia::qvCtlConsistencia(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("qvCtlConsistencia"));
    // During construction the call resolves to this class's own sizeHint(), so the preferred size
    // is also the smallest.
    setMinimumSize(sizeHint());
    auto* layout = new QHBoxLayout(this);

    auto* Frame1 = new QGroupBox(QStringLiteral("Lista de Inconsistências"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* lista = new QVBoxLayout(Frame1);
    ListaDeLocais = new QTreeWidget;
    ListaDeLocais->setObjectName(QStringLiteral("ListaDeLocais"));
    ListaDeLocais->setHeaderHidden(true);
    // A node text wider than the tree scrolls into view rather than being cut.
    ListaDeLocais->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The only column is also the last one, and a stretched last section would override the resize
    // mode set above.
    ListaDeLocais->header()->setStretchLastSection(false);
    lista->addWidget(ListaDeLocais);
    // Stretch factors: 3675 here against 6315 for the right side gives the list about 37% of the
    // width.
    layout->addWidget(Frame1, 3675);

    auto* direita = new QVBoxLayout;
    auto* Frame3 = new QGroupBox(QStringLiteral("Descrição"));
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* descricao = new QVBoxLayout(Frame3);
    Mensagem = new QPlainTextEdit;
    Mensagem->setObjectName(QStringLiteral("Mensagem"));
    Mensagem->setReadOnly(true);
    descricao->addWidget(Mensagem);
    direita->addWidget(Frame3, 1);

    auto* Frame2 = new QGroupBox;
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* ajuda = new QVBoxLayout(Frame2);
    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel;
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* label : {Label1, Label2}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ajuda->addWidget(label);
    }
    direita->addWidget(Frame2, 1);

    butFechar = new QPushButton(QStringLiteral("Fechar"));
    butFechar->setObjectName(QStringLiteral("butFechar"));
    direita->addWidget(butFechar, 0, Qt::AlignRight);
    layout->addLayout(direita, 6315);

    connect(butFechar, &QPushButton::clicked, this, platform::guard([this] { butFechar_Click(); }));
    connect(ListaDeLocais, &QTreeWidget::itemClicked, this,
            platform::guard([this](QTreeWidgetItem* no, int) { ListaDeLocais_NodeClick(no); }));
    // The handler takes no node: the first click of the pair has already gone through
    // ListaDeLocais_NodeClick(), which set noAtual_.
    connect(ListaDeLocais, &QTreeWidget::itemDoubleClicked, this,
            platform::guard([this] { ListaDeLocais_DblClick(); }));
}

// The list of findings outlives the widget in the shared state, so it is emptied here; the
// declaration and the other values stay.
qvCtlConsistencia::~qvCtlConsistencia()
{
    estado().itens.esvazia();
}

QSize qvCtlConsistencia::sizeHint() const
{
    // Twips are 1440 to the inch, so this is about 7.07 by 4.38 inches.
    return platform::twipsRect(0, 0, 10185, 6300).size();
}

Value qvCtlConsistencia::Declaracao() const
{
    return estado().Declaracao;
}

void qvCtlConsistencia::setDeclaracao(const Value& valor)
{
    // Taken before the new value is stored, since the comparison below would otherwise find no
    // change. The store itself has to come before the rebuild, which reads the declaration from
    // the shared state.
    const Value anterior = estado().Declaracao;
    estado().Declaracao = valor;
    // A hidden control skips the check here because showEvent() runs it later; setting the same
    // number again does not repeat it.
    if (isVisible() && !valor.isEmpty() && !(valor == anterior)) {
        MontaInconsistencias();
    }
}

Value qvCtlConsistencia::IE() const
{
    return estado().IE;
}

// Just stored: unlike a new declaration, it does not run the rules again.
void qvCtlConsistencia::setIE(const Value& valor)
{
    estado().IE = valor;
}

Value qvCtlConsistencia::Deducoes() const
{
    return estado().Deducoes;
}

void qvCtlConsistencia::setDeducoes(const Value& valor)
{
    estado().Deducoes = valor;
}

Value qvCtlConsistencia::CNAE() const
{
    return estado().CNAE;
}

void qvCtlConsistencia::setCNAE(const Value& valor)
{
    estado().CNAE = valor;
}

// True turns acceptance by double click off, false turns it back on; single clicks still show
// explanations.
void qvCtlConsistencia::RetiradbClick(bool vf)
{
    duploCliqueDesligado_ = vf;
}

void qvCtlConsistencia::CarregaLabel()
{
    Label1->setText(QStringLiteral("Na Transmissão, bem como a geração de Declarações Substitutivas, somente ") +
                    QStringLiteral("poderão ser efetuadas quando todas as inconsistências, apresentadas na Lista ") +
                    QStringLiteral("de Inconsistências ao lado, forem eliminadas.") + Quebra + Quebra +
                    QStringLiteral("A Lista de Inconsistências vazia indica que o sistema não identificou ") +
                    QStringLiteral("quaisquer inconsistências na Declaração do Vardeno."));
    Label2->setText(QStringLiteral("Na maioria dos casos, as inconsistências assinaladas na lista ") +
                    QStringLiteral("são inconsistências de fato. No entanto, há casos em que os ") +
                    QStringLiteral("lançamentos devem ser mantidos devido a existência de exceções. ") +
                    QStringLiteral("Nesses casos, para que seja possível a Transmissão, bem como a") +
                    QStringLiteral("geração de Declarações Substitutivas, dê duplo-cliquena indicação ") +
                    QStringLiteral("de inconsistência que deseja desmarcar."));
}

void qvCtlConsistencia::LimpaMensagem()
{
    Mensagem->clear();
}

void qvCtlConsistencia::Clear()
{
    // Clearing the tree deletes its items, so the pointer to the clicked one is dropped first. The
    // findings in the shared state are left alone.
    noAtual_ = nullptr;
    ListaDeLocais->clear();
    Mensagem->clear();
}

void qvCtlConsistencia::MontaInconsistencias()
{
    EstadoConsistencia& e = estado();
    e.itens.esvazia();
    noAtual_ = nullptr;
    ListaDeLocais->clear();
    CarregaLabel();
    e.leBanco();

    // The count covers group headers as well as findings; what matters below is whether it is
    // zero.
    const qsizetype quantidade = executaTela();
    const auto banco = e.leBanco();
    // Without a database the tree stays empty and only the help labels are filled.
    if (!banco) {
        return;
    }
    const auto declaracao = platform::db::Recordset::snapshot(
        banco, QStringLiteral(R"(SELECT "Consistente" FROM "tblDeclaração" WHERE "Declaração" = ?)"),
        {e.numeroDeclaracao()});
    const Value consistente = declaracao.eof() ? Value::null() : declaracao.field(0);
    // A missing row, a null and an empty value all count as not stamped.
    const bool armazenadaConsistente = !consistente.isNull() && !consistente.isEmpty() && consistente.toBool();
    int padrao = Imagem::Aberto;
    // A declaration stored as consistent may still have findings, which the user accepted earlier;
    // the default image is then the check mark, so they need not be accepted again.
    if (quantidade == 0 || armazenadaConsistente) {
        padrao = Imagem::Aceito;
        Mensagem->setPlainText(QStringLiteral("Esta Declaração está consistente!"));
    } else {
        Mensagem->setPlainText(QStringLiteral("Esta Declaração está Inconsistente!"));
    }
    QList<QTreeWidgetItem*> itens;
    for (const NoArvore& no : montaArvore(e.itens.partes(), padrao)) {
        // The parent is an index into the nodes already built, so parents must come before their
        // children: a node with parent 0 hangs under the first item, and a negative index makes a
        // top-level node.
        auto* item = no.pai < 0 ? new QTreeWidgetItem(ListaDeLocais) : new QTreeWidgetItem(itens[no.pai]);
        item->setText(0, no.texto);
        item->setData(0, PapelChave, no.chave);
        defineImagem(*item, no.imagem);
        item->setExpanded(true);
        // Each node is appended, whatever its level, to keep these positions in step with the
        // indexes from montaArvore().
        itens.append(item);
    }
}

void qvCtlConsistencia::defineImagem(QTreeWidgetItem& no, int indice)
{
    // The number and the icon are set together and nowhere else, so what the user sees is what
    // Consistir() tests.
    no.setData(0, PapelImagem, indice);
    no.setIcon(0, imagem(indice));
}

QIcon qvCtlConsistencia::imagem(int indice)
{
    // The icons are drawn once, at the first call, and shared by later nodes. Index 1 takes the
    // first; 0 or 4 gives an empty icon.
    static const QIcon imagens[] = {figura(Imagem::Ponto), figura(Imagem::Aberto), figura(Imagem::Aceito)};
    return indice >= 1 && indice <= 3 ? imagens[indice - 1] : QIcon();
}

QString qvCtlConsistencia::chave(const QTreeWidgetItem& no)
{
    return no.data(0, PapelChave).toString();
}

int qvCtlConsistencia::imagemDe(const QTreeWidgetItem& no)
{
    // A node without a stored number reads as 0, which is outside the range of images 1 to 3.
    return no.data(0, PapelImagem).toInt();
}

void qvCtlConsistencia::ListaDeLocais_NodeClick(QTreeWidgetItem* Node)
{
    // Remembered before the early return, so that a double click on a top-level node is judged by
    // that node and not by the one clicked before it.
    noAtual_ = Node;
    Mensagem->clear();
    if (Node == nullptr || Node->parent() == nullptr) {
        return;
    }
    // The explanations end their lines in CR LF; the box breaks lines on LF alone.
    Mensagem->setPlainText(explicacao(chave(*Node)).replace(Quebra, QStringLiteral("\n")));
}

void qvCtlConsistencia::ListaDeLocais_DblClick()
{
    // Top-level nodes cannot be switched, and for the others the key decides through
    // podeAlternar().
    if (duploCliqueDesligado_ || noAtual_ == nullptr || noAtual_->parent() == nullptr ||
        !podeAlternar(chave(*noAtual_))) {
        return;
    }
    // Open and accepted swap; a node with the dot stays as it is. The change is made in the tree
    // alone, so the next MontaInconsistencias() discards it unless the declaration has been
    // stamped.
    const int atual = imagemDe(*noAtual_);
    if (atual == Imagem::Aberto) {
        defineImagem(*noAtual_, Imagem::Aceito);
    } else if (atual == Imagem::Aceito) {
        defineImagem(*noAtual_, Imagem::Aberto);
    }
}

bool qvCtlConsistencia::Consistir()
{
    // One open node at any level is enough to refuse, before anything is written. An empty tree
    // passes, which is the case of a declaration without findings.
    for (QTreeWidgetItemIterator it(ListaDeLocais); *it != nullptr; ++it) {
        if (imagemDe(**it) == Imagem::Aberto) {
            return false;
        }
    }
    consiste().GeraConsistencia();
    return true;
}

bool qvCtlConsistencia::MostrouMsg()
{
    bool consistente = false;
    try {
        // Only a failed key is handled here. Any other exception leaves this method, so
        // butFechar_Click() does not reach its signal.
        consistente = Consistir();
    } catch (const FalhaChaveInterna& falha) {
        // Nothing was stored: the user hears only of the key.
        platform::msgBox(falha.message(), platform::Buttons::Ok, platform::Icon::Critical,
                         QStringLiteral("Atenção!"));
        return true;
    }
    if (consistente) {
        platform::msgBox(QStringLiteral("Consistência efetuada com sucesso!"), platform::Buttons::Ok,
                         platform::Icon::Information, QStringLiteral("Atenção!"));
        return true;
    }
    platform::msgBox(QStringLiteral("Esta declaração possui inconsistências!"), platform::Buttons::Ok,
                     platform::Icon::Critical, QStringLiteral("Atenção!"));
    EstadoConsistencia& e = estado();
    // The stored flag is cleared so that an earlier stamp does not make the next build show these
    // findings as accepted. Without a database the update is skipped, and the answer is still
    // true.
    if (const auto banco = e.leBanco()) {
        banco->execute(QStringLiteral(R"(UPDATE "tblDeclaração" SET "Consistente" = 0 WHERE "Declaração" = ?)"),
                       {e.numeroDeclaracao()});
    }
    return true;
}

void qvCtlConsistencia::butFechar_Click()
{
    // Each outcome that returns gives true, so the signal follows a failed key and open findings
    // as well as a success. The control does not close itself; that is left to whoever receives
    // the signal.
    if (MostrouMsg()) {
        emit Fechar();
    }
}

void qvCtlConsistencia::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window system's own showings (a window restored) are repaints: they check nothing again.
    if (event->spontaneous() || estado().Declaracao.isEmpty()) {
        return;
    }
    // Qt calls this handler directly, without the wrapper given to the signal connections, and
    // exceptions must not escape into its event loop.
    platform::guarded([this] { MontaInconsistencias(); });
}

ConsisteQV& qvCtlConsistencia::consiste()
{
    // Created at the first stamp and then reused, so a control that only lists findings does not
    // build one.
    if (!consiste_) {
        consiste_ = std::make_unique<ConsisteQV>();
    }
    return *consiste_;
}

} // namespace Sulvarn
