/*
 * Shows the findings of one declaration as a tree and decides whether the declaration may be
 * stamped. MontaInconsistencias resets the shared context, runs the rules and draws the stored
 * items, and sets concluida_ only if all of that succeeds. A click explains a node, which can also
 * settle its permission; the following double click uses that permission to switch the node
 * between open and accepted. Closing goes through MostrouMsg to Consistir, which refuses an
 * unfinished run or any open node and otherwise has ConsistirQOR write the stamp. Accepted marks
 * live only in the tree nodes, so each new run discards them.
 */
#include "checks/ctl_Consistir.h"

#include "checks/core/ArvoreInconsistencias.h"
#include "checks/core/ConsistirQOR.h"
#include "checks/core/Contexto.h"
#include "checks/core/Explicacoes.h"
#include "checks/core/GruposRegras.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace Hulvane {

namespace {

using platform::Value;

// Key and image number are stored on the node under separate roles, because a QIcon cannot be
// turned back into its number and the visible text need not equal the key.
constexpr int PapelChave = Qt::UserRole;
constexpr int PapelImagem = Qt::UserRole + 1;

// A declaration number that names a declaration: not empty, not an empty text, not 0.
bool numeroDefinido(const Value& numero)
{
    // Emptiness is ruled out first, so the type checks below deal only with actual values.
    if (numero.isEmpty() || numero.isNull()) {
        return false;
    }
    // Text is compared after trimming: " 0 " counts as no declaration, while any other non-blank
    // text counts as one.
    if (numero.type() == platform::ValueType::Text) {
        const QString texto = numero.toText().trimmed();
        return !texto.isEmpty() && texto != u"0";
    }
    // A value that is neither text nor a number counts as defined; a number does unless it is 0.
    return !numero.isNumeric() || numero.toDouble() != 0;
}

QPixmap desenha(const std::function<void(QPainter&)>& desenho)
{
    QPixmap figura(16, 16);
    // A new QPixmap has undefined contents, so it needs a transparent fill before anything is
    // drawn on it.
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    desenho(pintor);
    return figura;
}

QIcon criaImagem(int indice)
{
    switch (indice) {
    case Imagem::Ponto:
        return QIcon(desenha([](QPainter& p) {
            p.setPen(QPen(QColor(160, 130, 0), 1));
            p.setBrush(QColor(255, 220, 0));
            p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
        }));
    case Imagem::Aberto:
        return QIcon(desenha([](QPainter& p) {
            p.setPen(QPen(QColor(210, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
            p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        }));
    case Imagem::Aceito:
        return QIcon(desenha([](QPainter& p) {
            p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath risco;
            risco.moveTo(2.5, 8.5);
            risco.lineTo(6.5, 12.5);
            risco.lineTo(13.5, 3.5);
            p.drawPath(risco);
        }));
    default:
        return {};
    }
}

// The node's texts from its tab down, joined by "\".
QString caminhoDe(const QTreeWidgetItem& no)
{
    QString caminho = no.text(0);
    // Climbs from the node to its tab, putting each parent in front: "AP" becomes "6.102\AP" and
    // then "ZFM/ALC\6.102\AP".
    for (const QTreeWidgetItem* pai = no.parent(); pai != nullptr; pai = pai->parent()) {
        caminho = pai->text(0) + u'\\' + caminho;
    }
    return caminho;
}

// Calls acao on the node before its children, at any depth. It covers one subtree, so a caller
// wanting the whole tree must start it on each top-level item.
void visita(QTreeWidgetItem& no, const std::function<void(QTreeWidgetItem&)>& acao)
{
    acao(no);
    for (int i = 0; i < no.childCount(); ++i) {
        visita(*no.child(i), acao);
    }
}

} // namespace

ctl_Consistir::ctl_Consistir(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_Consistir"));
    // Widgets below are created without a parent; adding them to the layouts gives them one, and
    // Qt then deletes them with the screen.
    auto* layout = new QHBoxLayout(this);

    auto* frame1 = new QGroupBox(QStringLiteral("Lista de Inconsistências"));
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* lista = new QVBoxLayout(frame1);
    ListaDeLocais = new QTreeWidget;
    ListaDeLocais->setObjectName(QStringLiteral("ListaDeLocais"));
    ListaDeLocais->setHeaderHidden(true);
    ListaDeLocais->setColumnCount(1);
    // Lets the column grow to its longest text, so that deep or long entries can be scrolled into
    // view instead of being cut at the edge of the view.
    ListaDeLocais->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ListaDeLocais->header()->setStretchLastSection(false);
    lista->addWidget(ListaDeLocais);
    layout->addWidget(frame1, 1);

    auto* direita = new QVBoxLayout;
    auto* frame2 = new QGroupBox;
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* ajuda = new QVBoxLayout(frame2);
    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel;
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* label : {Label1, Label2}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ajuda->addWidget(label);
    }
    direita->addWidget(frame2);

    auto* frame3 = new QGroupBox(QStringLiteral("Descrição"));
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* descricao = new QVBoxLayout(frame3);
    Mensagem = new QPlainTextEdit;
    Mensagem->setObjectName(QStringLiteral("Mensagem"));
    Mensagem->setReadOnly(true);
    descricao->addWidget(Mensagem);
    direita->addWidget(frame3, 1);

    butFechar = new QPushButton(QStringLiteral("Fechar"));
    butFechar->setObjectName(QStringLiteral("butFechar"));
    direita->addWidget(butFechar, 0, Qt::AlignRight);
    layout->addLayout(direita, 1);

    // The wrappers catch errors raised in the handlers and show them, since an exception must not
    // travel through Qt's event dispatch.
    connect(butFechar, &QPushButton::clicked, this, platform::guard([this] { butFechar_Click(); }));
    connect(ListaDeLocais, &QTreeWidget::itemClicked, this,
            platform::guard([this](QTreeWidgetItem* no, int) { ListaDeLocais_NodeClick(no); }));
    // The node passed by the signal is not used. The first click of a double click has already
    // sent itemClicked, so the handler works on the node remembered there.
    connect(ListaDeLocais, &QTreeWidget::itemDoubleClicked, this,
            platform::guard([this] { ListaDeLocais_DblClick(); }));
}

// Defined where ConsistirQOR is a complete type, which the unique_ptr member needs to delete it.
// The item store belongs to the shared context and outlives the widget, so it is emptied here.
ctl_Consistir::~ctl_Consistir()
{
    contexto().itens.esvazia();
}

Value ctl_Consistir::NroQOR() const
{
    return contexto().NroQOR;
}

void ctl_Consistir::setNroQOR(const Value& valor)
{
    // The old value is copied before it is overwritten, because both conditions below compare
    // against it.
    const Value anterior = contexto().NroQOR;
    contexto().NroQOR = valor;
    if (!(valor == anterior)) {
        concluida_ = false; // the tree is another declaration's
    }
    // A hidden screen only remembers the number and is checked when shown. A visible one runs at
    // once, but not for the same number again, which would throw away the user's accepted items.
    if (isVisible() && numeroDefinido(valor) && !(valor == anterior)) {
        MontaInconsistencias();
    }
}

Value ctl_Consistir::IE() const
{
    return contexto().IE;
}

// Only stores the value, as do the three setters below. Unlike setNroQOR, none of them drops a
// finished check or starts a new one, so a value meant for the rules must be set before the run.
void ctl_Consistir::setIE(const Value& valor)
{
    contexto().IE = valor;
}

Value ctl_Consistir::SaldoCredorST11() const
{
    return contexto().SaldoCredorST11;
}

void ctl_Consistir::setSaldoCredorST11(const Value& valor)
{
    contexto().SaldoCredorST11 = valor;
}

Value ctl_Consistir::Deducoes() const
{
    return contexto().Deducoes;
}

void ctl_Consistir::setDeducoes(const Value& valor)
{
    contexto().Deducoes = valor;
}

Value ctl_Consistir::CNAE() const
{
    return contexto().CNAE;
}

void ctl_Consistir::setCNAE(const Value& valor)
{
    contexto().CNAE = valor;
}

void ctl_Consistir::FechaLote()
{
    // Lasts until the next real showing, which clears it in showEvent, so a host has to call this
    // after show().
    lote_ = true;
}

void ctl_Consistir::RetiradbClick(bool vf)
{
    // Affects the toggling alone; clicks go on explaining nodes.
    semDuploClique_ = vf;
}

void ctl_Consistir::CarregaLabel()
{
    Label1->setText(
        QStringLiteral("A geração da VUNE, a Transmissão, bem como a geração de QORs Substitutivas, "
                       "somente poderão ser efetuadas quando todas as inconsistências, apresentadas "
                       "na Lista de Inconsistências ao lado, forem eliminadas.\r\n\r\n"
                       "A Lista de Inconsistências vazia indica que o sistema não identificou "
                       "quaisquer inconsistências na QOR."));
    Label2->setText(QStringLiteral("Na maioria dos casos, as inconsistências assinaladas na lista "
                                   "são inconsistências de fato. No entanto, há casos em que os "
                                   "lançamentos devem ser mantidos devido a existência de exceções. "
                                   "Nesses casos, para que seja possível a geração da VUNE, a Transmissão, "
                                   "bem como a geração de QORs Substitutivas, dê duplo-clique "
                                   "na indicação de inconsistência que deseja desmarcar."));
}

void ctl_Consistir::LimpaMensagem()
{
    Mensagem->clear();
}

void ctl_Consistir::Clear()
{
    // An emptied tree looks like a clean result, so the run must stop counting as finished or
    // Consistir() would stamp it.
    concluida_ = false;
    // Clearing the tree deletes its nodes, and the remembered pointer would then dangle.
    ultimoClicado_ = nullptr;
    ListaDeLocais->clear();
    Mensagem->clear();
}

void ctl_Consistir::MontaInconsistencias()
{
    Contexto& ctx = contexto();
    concluida_ = false;
    // Permissions, movement flags, the block and the items live in the shared context. They are
    // cleared because a rule that skips itself writes nothing, and values of the previous
    // declaration would remain.
    ctx.permissoes = {};
    ctx.movimento = {};
    ctx.bloqueio = false;
    ctx.itens.esvazia();
    ultimoClicado_ = nullptr;
    ListaDeLocais->clear();
    CarregaLabel();
    try {
        montaArvoreDaDeclaracao();
    } catch (...) {
        // Whatever the groups found so far is not the declaration's whole result.
        ultimoClicado_ = nullptr;
        ListaDeLocais->clear();
        Mensagem->setPlainText(
            QString(textoNaoConcluida()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // concluida_ is still false at this point, so the caller learns of the error and a later
        // Consistir() refuses to stamp.
        throw;
    }
}

void ctl_Consistir::montaArvoreDaDeclaracao()
{
    Contexto& ctx = contexto();
    ctx.leBanco();
    const qsizetype quantidade = executaRegras();
    const auto banco = ctx.banco;
    // Without a file this returns with concluida_ still false, so the empty tree is not taken for
    // a clean declaration and closing reports an unfinished check.
    if (!banco) {
        return;
    }
    const auto declaracao = platform::db::Recordset::matching(
        banco, QStringLiteral("tblQOR"),
        {{QStringLiteral("NroQOR"), ctx.NroQOR.isEmpty() ? Value::null() : ctx.NroQOR}});
    // A number without a row would otherwise run through the rules with no findings and look
    // consistent; raising here sends it down the error path instead.
    if (declaracao.eof()) {
        throw platform::Error(
            platform::errc::NoCurrentRecord, QStringLiteral("Hulvane.ctl_Consistir"),
            QStringLiteral("A declaração %1 não existe no arquivo.").arg(ctx.NroQOR.textOrEmpty()));
    }
    const Value consistente = declaracao.field(QStringLiteral("Consistente"));
    // A null flag counts as not yet consistent.
    const bool jaConsistente = !consistente.isNull() && consistente.toBool();
    // A declaration already marked consistent shows its findings as accepted, and no findings also
    // count as consistent. A blocking finding overrides both: with ctx.bloqueio set, the items are
    // drawn open even if the flag is true.
    if ((jaConsistente || quantidade == 0) && !ctx.bloqueio) {
        Mensagem->setPlainText(QStringLiteral("Esta referência de QOR está Consistente!"));
        mostraArvore(Imagem::Aceito);
    } else {
        Mensagem->setPlainText(QStringLiteral("Esta referência de QOR está Inconsistente!"));
        mostraArvore(Imagem::Aberto);
    }
    // Set last, after the tree is drawn, so an error in any step above leaves the run unfinished.
    concluida_ = true;
}

void ctl_Consistir::mostraArvore(int imagemItem)
{
    const QList<NoArvore> nos = montaArvore(contexto().itens.partes(), imagemItem);
    QList<QTreeWidgetItem*> itens;
    itens.reserve(nos.size());
    for (const NoArvore& no : nos) {
        // A negative pai marks a tab; otherwise it is the index of a node already created in this
        // loop, so parents must come before their children in the list. The constructor attaches
        // the node to its parent, and the local list is only for this lookup.
        auto* item = no.pai < 0 ? new QTreeWidgetItem(ListaDeLocais) : new QTreeWidgetItem(itens[no.pai]);
        item->setText(0, no.texto);
        item->setData(0, PapelChave, no.chave);
        defineImagem(*item, no.imagem);
        itens.append(item);
    }
}

void ctl_Consistir::defineImagem(QTreeWidgetItem& no, int indice)
{
    // The number and the icon change together: Consistir() reads the number while the user sees
    // the icon.
    no.setData(0, PapelImagem, indice);
    no.setIcon(0, imagem(indice));
}

QIcon ctl_Consistir::imagem(int indice)
{
    // Built on the first call, because pixmaps need a running GUI application. The order must
    // follow the image numbers 1 to 3, as the lookup subtracts 1; other numbers give an empty
    // icon.
    static const QIcon imagens[] = {criaImagem(Imagem::Ponto), criaImagem(Imagem::Aberto),
                                    criaImagem(Imagem::Aceito)};
    return indice >= 1 && indice <= 3 ? imagens[indice - 1] : QIcon();
}

QString ctl_Consistir::chave(const QTreeWidgetItem& no)
{
    return no.data(0, PapelChave).toString();
}

// A node without a stored number reads as 0, which is none of the three images.
int ctl_Consistir::imagemDe(const QTreeWidgetItem& no)
{
    return no.data(0, PapelImagem).toInt();
}

void ctl_Consistir::ListaDeLocais_NodeClick(QTreeWidgetItem* Node)
{
    // Remembered even when null, so clicking nothing also leaves the double click without a
    // target.
    ultimoClicado_ = Node;
    Mensagem->clear();
    if (Node == nullptr) {
        return;
    }
    const QTreeWidgetItem* pai = Node->parent();
    // The parent text and the path go along because a key alone may not identify the finding: two
    // nodes can share a key under different groups. Explaining may also set the permission that
    // podeAlternar() consults afterwards.
    const QString explicacao =
        explicaNo({chave(*Node), Node->text(0), pai ? pai->text(0) : QString(), caminhoDe(*Node)});
    // The explanations end their lines in CR LF; the box breaks lines on LF alone.
    Mensagem->setPlainText(QString(explicacao).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void ctl_Consistir::ListaDeLocais_DblClick()
{
    if (semDuploClique_ || ultimoClicado_ == nullptr) {
        return;
    }
    try {
        if (!podeAlternar(chave(*ultimoClicado_))) {
            return;
        }
        const int atual = imagemDe(*ultimoClicado_);
        // Only open and accepted nodes switch. Tabs and groups carry the dot, match neither branch
        // and stay as they are. Nothing is written to the database here.
        if (atual == Imagem::Aberto) {
            defineImagem(*ultimoClicado_, Imagem::Aceito);
        } else if (atual == Imagem::Aceito) {
            defineImagem(*ultimoClicado_, Imagem::Aberto);
        }
    } catch (...) {
        // A double click that cannot be honoured changes nothing.
    }
}

bool ctl_Consistir::Consistir()
{
    Contexto& ctx = contexto();
    // An unfinished run is reported as having an open item, so the context does not keep an older
    // "nothing open" answer.
    if (!concluida_) {
        ctx.itemAberto = true;
        return false;
    }
    // Starts from "nothing open" and lets one open node turn it; an empty tree after a completed
    // run therefore passes.
    ctx.itemAberto = false;
    for (int i = 0; i < ListaDeLocais->topLevelItemCount(); ++i) {
        visita(*ListaDeLocais->topLevelItem(i), [&ctx](QTreeWidgetItem& no) {
            if (imagemDe(no) == Imagem::Aberto) {
                ctx.itemAberto = true;
            }
        });
    }
    if (ctx.itemAberto) {
        return false;
    }
    // An error while stamping leaves through here, so true is returned only after the stamp has
    // been completed.
    consistir().GeraConsistencia();
    return true;
}

bool ctl_Consistir::MostrouMsg()
{
    if (lote_) {
        return false;
    }
    // Taken before Consistir() so that the message describes the state in which closing began:
    // items still open, or a check that never finished.
    const bool concluida = concluida_;
    if (Consistir()) {
        return platform::msgBox(QStringLiteral("Consistência efetuada com sucesso!"), platform::Buttons::Ok,
                                platform::Icon::Information,
                                QStringLiteral("Atenção!")) == platform::Answer::Ok;
    }
    if (platform::msgBox(concluida ? textoInconsistente() : textoNaoConcluida(), platform::Buttons::Ok,
                         platform::Icon::Critical, QStringLiteral("Atenção!")) != platform::Answer::Ok) {
        return false;
    }
    Contexto& ctx = contexto();
    // Reached for an unfinished check too, so a flag left from an earlier stamp is withdrawn.
    // Without a file nothing is written, yet the result is true and the window may close.
    if (const auto banco = ctx.leBanco()) {
        banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = 0 WHERE "NroQOR" = ?)"),
                       {ctx.NroQOR.isEmpty() ? Value::null() : ctx.NroQOR});
    }
    return true;
}

QString ctl_Consistir::textoInconsistente()
{
    return QStringLiteral("Esta referência de QOR possui inconsistências!\r\n"
                          "Não será possível fazer sua transmissão.");
}

QString ctl_Consistir::textoNaoConcluida()
{
    return QStringLiteral("A verificação desta referência de QOR não foi concluída!\r\n"
                          "Não será possível fazer sua transmissão.");
}

void ctl_Consistir::butFechar_Click()
{
    // In batch mode MostrouMsg() below returns false at once, so the signal goes out once, not
    // twice.
    if (lote_) {
        emit Fechar();
    }
    // If stamping raises an error, this line is left before the signal; the error is shown and the
    // window stays open.
    if (MostrouMsg()) {
        emit Fechar();
    }
}

void ctl_Consistir::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window system's own showings (a window restored) are repaints: they check nothing again.
    if (event->spontaneous()) {
        return;
    }
    // Comes after the spontaneous check, so restoring a minimised window does not end batch mode.
    lote_ = false;
    if (numeroDefinido(contexto().NroQOR)) {
        // Runs inside an event handler, so the error that MontaInconsistencias passes on is shown
        // here rather than thrown into Qt.
        platform::guarded([this] { MontaInconsistencias(); });
    }
}

ConsistirQOR& ctl_Consistir::consistir()
{
    // Created on first use, so a screen that never stamps does not build one.
    if (!consistir_) {
        consistir_ = std::make_unique<ConsistirQOR>();
    }
    return *consistir_;
}

} // namespace Hulvane
