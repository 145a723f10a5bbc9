/*
 * Keeps the list of payments that a declaration's tax is split into, and lets the user add,
 * change, delete and print them. Two input boxes are laid over the selected grid row and serve new
 * and stored payments alike. Grid column 0, of zero width, carries the PagtoID; an empty one marks
 * a row not stored yet, and EditaPagamento copies it to chaveEditada_, by which ValidaPagamento
 * chooses between creating and updating. Changes go straight to the database, from which
 * CarregaPagamentos rebuilds the grid and total. setNroQOR has to come first, since it supplies
 * the path, number and reference month.
 */
#include "editors/Quenlo/ctl_Pagamento.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Oskavin/FlexGrid.h"
#include "data/database/MantemDB.h"
#include "data/objects/ICMS.h"
#include "data/objects/Pagamento.h"
#include "data/objects/Pagamentos.h"
#include "editors/Quenlo/DialogoVUNE.h"
#include "editors/Quenlo/GuiaVUNE.h"
#include "editors/Quenlo/Regras.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Money.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace Quenlo {

using platform::Currency;
using platform::Value;
using F = Fenlow::Pagamento::Field;

namespace {

constexpr int MaximoPagamentos = 5;
constexpr int Escape = 27;
constexpr int Enter = 13;

// Two digits, filled with a zero: 3 gives "03".
QString itemDe(int numero)
{
    return QStringLiteral("%1").arg(numero, 2, 10, QChar(u'0'));
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, QStyle::StandardPixmap figura,
                   const QRect& lugar)
{
    auto* b = platform::place(new QPushButton(texto, pai), QString::fromLatin1(nome), lugar);
    // A button with a text gets its figure only when that is the close icon, so "VUNE" stays text
    // alone.
    if (texto.isEmpty() || figura == QStyle::SP_DialogCloseButton) {
        b->setIcon(pai->style()->standardIcon(figura));
    }
    return b;
}

} // namespace

ctl_Pagamento::ctl_Pagamento(QWidget* parent)
    : QWidget(parent)
    , pergunta_(std::make_unique<DialogoVUNE>(this))
    , exibeGuia_(std::make_unique<ExibeGuia>())
{
    setObjectName(QStringLiteral("ctl_Pagamento"));
    grid_ = platform::place(new Oskavin::FlexGrid(this), QStringLiteral("ListaGrid"),
                            platform::twipsRect(60, 60, 6265, 1700));
    txtData_ = new Calvetro::ctl_MASK(this);
    txtData_->setObjectName(QStringLiteral("txtData"));
    // The mask in use comes only with the stored settings: the user types the digits alone.
    txtData_->readProperties({{QStringLiteral("Mask"), QStringLiteral("##/##/####")},
                              {QStringLiteral("Text"), QString::fromUtf16(DataVazia)}});
    txtValor_ = new Kesmalt::ctl_CurrencyBox(this);
    txtValor_->setObjectName(QStringLiteral("txtValor"));
    txtValor_->setMaxLenOKT(15);
    // The left margin plus the widths of the item and date columns, so that the tax and the total
    // stand below the value column.
    const int direita = 60 + 1000 + 2000;
    platform::place(new QLabel(QStringLiteral("  Imposto a recolher"), this), QStringLiteral("lblImposto"),
                    platform::twipsRect(60, 1790, 2940, 315));
    txtImpostoARecolher_ =
        platform::place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("txtImpostoARecolher"),
                        platform::twipsRect(direita, 1790, 3205, 315));
    txtImpostoARecolher_->setEnabled(false);
    platform::place(new QLabel(QStringLiteral("  Total"), this), QStringLiteral("lblTotal"),
                    platform::twipsRect(60, 2110, 2940, 315));
    txtTotal_ = platform::place(new QLabel(QStringLiteral("0,00"), this), QStringLiteral("txtTotal"),
                                platform::twipsRect(direita, 2110, 3205, 315));
    txtTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btInserir_ =
        botao(this, "btInserir", {}, QStyle::SP_FileDialogNewFolder, platform::twipsRect(60, 2420, 480, 375));
    btExcluir_ = botao(this, "btExcluir", {}, QStyle::SP_TrashIcon, platform::twipsRect(600, 2420, 480, 375));
    btVUNE_ = botao(this, "btVUNE", QStringLiteral("VUNE"), QStyle::SP_FileIcon,
                    platform::twipsRect(1140, 2420, 1000, 375));
    btVUNE_->setToolTip(QStringLiteral("Selecione um pagamento para emissão da VUNE."));
    btSair_ = botao(this, "btSair", QStringLiteral("&Sair"), QStyle::SP_DialogCloseButton,
                    platform::twipsRect(5065, 2420, 1200, 375));
    setFixedSize(platform::twipsToPixels(6270), platform::twipsToPixels(2805));

    connect(btInserir_, &QPushButton::clicked, this, platform::guard([this] { insere(); }));
    connect(btExcluir_, &QPushButton::clicked, this, platform::guard([this] { exclui(); }));
    connect(btSair_, &QPushButton::clicked, this, platform::guard([this] { sai(); }));
    connect(btVUNE_, &QPushButton::clicked, this, platform::guard([this] { imprime(); }));
    connect(grid_, &Oskavin::FlexGrid::DblClick, this, platform::guard([this] {
                // Row 0 is the header, which cannot be edited.
                if (grid_->Row() > 0) {
                    EditaPagamento();
                }
            }));
    connect(grid_, &Oskavin::FlexGrid::KeyPress, this, platform::guard([this](std::int16_t* tecla) {
                if (*tecla == u'+') {
                    insere();
                } else if (*tecla == Enter && grid_->Row() > 0) {
                    EditaPagamento();
                }
            }));
    // Escape in either input box abandons the edit without saving.
    const auto cancela = platform::guard([this](std::int16_t* tecla, std::int16_t*) {
        if (*tecla == Escape) {
            Cancela();
        }
    });
    connect(txtData_, &Calvetro::ctl_MASK::KeyDown, this, cancela);
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::KeyDown, this, cancela);
    // The application-wide signal is used because the focus may land on a child of the grid or of
    // the date box; focoMudou sorts out which moves matter.
    connect(qApp, &QApplication::focusChanged, this,
            platform::guard([this](QWidget* antes, QWidget* agora) { focoMudou(antes, agora); }));
    FormataListaPagamentos();
}

ctl_Pagamento::~ctl_Pagamento() = default;

// A number of -1 leaves the control as it was. The path and reference month are read from the
// settings here and kept, so a later change of either reaches the control only with the next call.
// The list is not reloaded; showEvent does that.
void ctl_Pagamento::setNroQOR(std::int32_t numero)
{
    if (numero == -1) {
        return;
    }
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    if (!pagamento_) {
        pagamento_ = std::make_unique<Fenlow::Pagamento>();
    }
    pagamento_->DBIndex(caminho_);
    nroQor_ = numero;
    referencia_ = platform::Settings::read(platform::context::RefAtual);
}

QString ctl_Pagamento::ImpostoARecolher() const
{
    return txtImpostoARecolher_->Text();
}

// The total is coloured against this text only when CarregaPagamentos runs, so set it before the
// control is shown.
void ctl_Pagamento::setImpostoARecolher(const QString& texto)
{
    txtImpostoARecolher_->setText(texto);
}

// Takes over the dialog in place of the default DialogoVUNE. It must not be null, because imprime
// dereferences it.
void ctl_Pagamento::setPergunta(std::unique_ptr<PerguntaVUNE> pergunta)
{
    pergunta_ = std::move(pergunta);
}

void ctl_Pagamento::setExibir(std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir)
{
    exibir_ = std::move(exibir);
}

void ctl_Pagamento::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    CarregaPagamentos();
    btInserir_->setFocus();
}

void ctl_Pagamento::FormataListaPagamentos()
{
    grid_->setRedraw(false);
    // Goes from the last row upwards until the header and at most one row are left;
    // CarregaPagamentos deals with that remaining row.
    while (grid_->Rows() >= 3) {
        grid_->RemoveItem(grid_->Rows() - 1);
    }
    grid_->Clear();
    grid_->setFormatString(QStringLiteral("|Item|Data do Vencimento|>Valor|"));
    // EditaPagamento places its boxes by these same widths: the date at 1000, the value at 3000
    // (1000 + 2000). Change both together.
    const int larguras[] = {0, 1000, 2000, 3205, 0};
    for (int coluna = 0; coluna < 5; ++coluna) {
        grid_->setColWidth(coluna, larguras[coluna]);
    }
    grid_->setColAlignment(1, 1);
    grid_->setColAlignment(2, 1);
    grid_->setColAlignment(3, 7);
    btExcluir_->setEnabled(false);
    btVUNE_->setEnabled(true);
    txtData_->hide();
    txtValor_->hide();
    grid_->setRedraw(true);
}

// Rebuilds the list from the database, so a row not yet stored disappears. Without a declaration
// number the list is left empty and the total is not touched.
void ctl_Pagamento::CarregaPagamentos()
{
    FormataListaPagamentos();
    if (nroQor_ <= 0) {
        return;
    }
    Fenlow::Pagamentos pagamentos;
    pagamentos.DBIndex(caminho_);
    pagamentos.Fetch(nroQor_, opProprias_);
    Currency soma;
    if (pagamentos.Count() == 0) {
        // With no payments there is nothing to print; FormataListaPagamentos had just enabled the
        // button.
        btVUNE_->setEnabled(false);
    } else {
        grid_->setRedraw(false);
        int item = 0;
        for (auto p = pagamentos.MoveFirst(); p; p = pagamentos.MoveNext()) {
            const Currency valor = p->get(F::Valor).toCurrency();
            // A stored date that cannot be parsed is shown as it was stored instead of being
            // dropped.
            const auto data = platform::parseDate(p->get(F::Data).textOrEmpty());
            grid_->AddItem(p->get(F::PagtoID).toText() + u'\t' + itemDe(++item) + u'\t' +
                           (data ? platform::formatDate(*data) : p->get(F::Data).textOrEmpty()) + u'\t' +
                           platform::formatMoney(valor));
            soma += valor;
        }
        // The row left over by FormataListaPagamentos still stands before the added ones. With 3
        // payments the grid has 5 rows, more than 3 + 1, so row 1 goes; had only the header been
        // left, there would be 4 and nothing to remove.
        if (grid_->Rows() > item + 1) {
            grid_->RemoveItem(1);
        }
        grid_->setRedraw(true);
    }
    txtTotal_->setText(platform::formatMoney(soma));
    const bool igual = soma == platform::moneyOrZero(txtImpostoARecolher_->Text());
    txtTotal_->setStyleSheet(igual ? QStringLiteral("color: rgb(0, 128, 0)")
                                   : QStringLiteral("color: rgb(255, 0, 0)"));
    btExcluir_->setEnabled(true);
    // insere disables these two while a new row is open, so the reload after a save has to bring
    // them back.
    btSair_->setEnabled(true);
    btInserir_->setEnabled(true);
}

void ctl_Pagamento::insere()
{
    // An edit still open is checked and saved first; when it is refused, no row is added.
    if (editando_ && !ValidaPagamento()) {
        return;
    }
    // Rows counts the header too: 6 rows are 5 payments, and a sixth is refused.
    if (grid_->Rows() >= MaximoPagamentos + 1) {
        platform::msgBox(QStringLiteral("O imposto a recolher pode pode ser dividido em até ") +
                             QString::number(MaximoPagamentos) + QStringLiteral(" pagamentos"),
                         platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Atenção!"));
        return;
    }
    if (grid_->Rows() < 2) {
        grid_->setRows(2);
    }
    // A last row without a key is still free and is used again; only after a stored payment is a
    // row appended. The first payment of an empty list therefore lands in row 1.
    if (!grid_->TextMatrix(grid_->Rows() - 1, 0).isEmpty()) {
        grid_->AddItem(QString());
    }
    const int ultima = grid_->Rows() - 1;
    grid_->setTextMatrix(ultima, 0, QString());
    // With the header as row 0, the row's index is also its item number: row 3 becomes "03".
    grid_->setTextMatrix(ultima, 1, itemDe(ultima));
    grid_->setTextMatrix(ultima, 2, QString::fromUtf16(DataVazia));
    grid_->setTextMatrix(ultima, 3, QStringLiteral("0,00"));
    grid_->setRow(ultima);
    btSair_->setEnabled(false);
    btExcluir_->setEnabled(false);
    btInserir_->setEnabled(false);
    EditaPagamento();
}

void ctl_Pagamento::EditaPagamento()
{
    // A second call must not replace chaveEditada_, or the typed values would be saved to another
    // payment.
    if (editando_) {
        return;
    }
    if (grid_->Rows() < 2) {
        grid_->setRows(2);
    }
    if (grid_->Row() < 1) {
        grid_->setRow(1);
    }
    const int linha = grid_->Row();
    // The row's top in twips, counted from the first visible row. With TopRow 1 and all heights
    // 240, row 3 lies at 2 * 240 + 240 + 30 = 750.
    const int topo = (linha - grid_->TopRow()) * grid_->RowHeight(1) + grid_->RowHeight(0) + 30;
    btExcluir_->setEnabled(false);
    const QPoint origem = grid_->geometry().topLeft();
    txtData_->setGeometry(origem.x() + platform::twipsToPixels(1000),
                          origem.y() + platform::twipsToPixels(topo), platform::twipsToPixels(2000),
                          platform::twipsToPixels(grid_->RowHeight(1)));
    txtValor_->setGeometry(origem.x() + platform::twipsToPixels(3000),
                           origem.y() + platform::twipsToPixels(topo), platform::twipsToPixels(3205),
                           platform::twipsToPixels(grid_->RowHeight(1)));
    txtData_->setText(QString::fromUtf16(DataVazia));
    txtValor_->setText(QStringLiteral("0,00"));
    // An empty key means a new payment, which starts from the empty mask and "0,00"; a stored one
    // starts from its row's texts.
    chaveEditada_ = grid_->TextMatrix(linha, 0);
    if (!chaveEditada_.isEmpty()) {
        txtData_->setText(grid_->TextMatrix(linha, 2));
        txtValor_->setText(grid_->TextMatrix(linha, 3));
    }
    txtData_->show();
    txtValor_->show();
    txtData_->raise();
    txtValor_->raise();
    // Set before the focus moves, because focoMudou ignores every change while no edit is open.
    editando_ = true;
    txtData_->setFocus();
}

// Saves the edit when the focus goes to the exit button or the grid, and puts the row's date back
// when it returns to the date box of a stored payment. Moves to the value box do nothing. A null
// `agora` means that no widget of the application has the focus, and the edit stays open.
void ctl_Pagamento::focoMudou(QWidget* antes, QWidget* agora)
{
    Q_UNUSED(antes);
    if (!editando_ || validando_ || agora == nullptr) {
        return;
    }
    if (agora == btSair_ || agora == grid_ || grid_->isAncestorOf(agora)) {
        ValidaPagamento();
    } else if ((agora == txtData_ || txtData_->isAncestorOf(agora)) && !chaveEditada_.isEmpty() &&
               grid_->Row() > 0) {
        if (txtData_->Text() != grid_->TextMatrix(grid_->Row(), 2)) {
            txtData_->setText(grid_->TextMatrix(grid_->Row(), 2));
        }
    }
}

// Returns false in every case, so that ValidaPagamento can return its result directly. Each check
// passes a flag of its own, so a silent run of one does not swallow the message of another.
bool ctl_Pagamento::recusa(bool& flag, const QString& mensagem, QWidget* foco)
{
    // The check runs again when the focus comes back after the message: that run stays silent.
    if (!flag) {
        flag = true;
        platform::msgBox(mensagem, platform::Buttons::Ok, platform::Icon::Critical,
                         QStringLiteral("Atenção!"));
    } else {
        flag = false;
    }
    foco->setFocus();
    return false;
}

// Checks the open edit and stores it. False means refused, with the focus put on the box at fault;
// true means that the caller may go on, which includes the cases where nothing was written: no
// edit open, or the date left untyped.
bool ctl_Pagamento::ValidaPagamento()
{
    if (!editando_) {
        return true;
    }
    validando_ = true;
    // Clears validando_ on every way out. The message box and the setFocus of recusa move the
    // focus while it is still set, which keeps focoMudou from starting a second check inside this
    // one.
    struct Fim {
        bool& v;
        ~Fim() { v = false; }
    } fim{validando_};
    const QString data = txtData_->Text();
    if (!dataPagamentoValida(data, referencia_)) {
        return recusa(flagData_, QStringLiteral("Data inválida!"), txtData_);
    }
    // An untyped date stores nothing and leaves the edit open.
    if (data == DataVazia) {
        return true;
    }
    // A box without a value counts as zero and is refused below.
    const Currency valor = txtValor_->value().value_or(Currency());
    if (valor == Currency()) {
        return recusa(flagValor_,
                      QStringLiteral("Para especificar uma data de pagamento, não é permitido informar valor "
                                     "igual a R$ 0,00"),
                      txtValor_);
    }
    // Can be dereferenced: dataPagamentoValida has already parsed this text, and the empty mask
    // returned above.
    const QDate dia = *platform::parseDate(data);
    Fenlow::Pagamentos outros;
    outros.DBIndex(caminho_);
    outros.Fetch(nroQor_, opProprias_);
    for (auto p = outros.MoveFirst(); p; p = outros.MoveNext()) {
        // The payment being edited is skipped by its key, so it may keep its own date. A new one
        // has an empty key and is compared with all stored payments. A stored date that does not
        // parse equals no day.
        if (p->get(F::PagtoID).toText() != chaveEditada_ &&
            platform::parseDate(p->get(F::Data).textOrEmpty()) == dia) {
            return recusa(flagRepetida_, QStringLiteral("Data já cadastrada!"), txtData_);
        }
    }
    pagamento_->DBIndex(caminho_);
    if (!chaveEditada_.isEmpty()) {
        // The record is loaded by its key before the two edited fields are replaced; a new one
        // also needs its declaration number and kind of operation.
        pagamento_->Fetch(chaveEditada_.toInt());
        pagamento_->set(F::Data, data);
        pagamento_->set(F::Valor, valor);
        pagamento_->Update();
    } else {
        pagamento_->set(F::NroQOR, nroQor_);
        pagamento_->set(F::opPróprias, opProprias_);
        pagamento_->set(F::Data, data);
        pagamento_->set(F::Valor, valor);
        pagamento_->Create();
    }
    // Sent before the reload: a directly connected slot finds the payment stored, but the grid and
    // total still old. exclui sends it after the reload.
    emit Alterou();
    editando_ = false;
    chaveEditada_.clear();
    CarregaPagamentos();
    return true;
}

void ctl_Pagamento::Cancela()
{
    // Cleared before the boxes are hidden: hiding the focused one moves the focus, and focoMudou
    // could otherwise save the very edit being cancelled.
    editando_ = false;
    chaveEditada_.clear();
    txtData_->hide();
    txtValor_->hide();
    // CarregaPagamentos returns early without a declaration number, so the exit and insert buttons
    // are enabled here as well.
    btSair_->setEnabled(true);
    btExcluir_->setEnabled(true);
    btInserir_->setEnabled(true);
    CarregaPagamentos();
}

void ctl_Pagamento::exclui()
{
    if (editando_) {
        return;
    }
    const int linha = grid_->Row();
    // The header, an index outside the grid and a row without a key all count as nothing selected.
    if (linha < 1 || linha >= grid_->Rows() || grid_->TextMatrix(linha, 0).isEmpty()) {
        platform::msgBox(QStringLiteral("Não foi selecionado o item de Pagamento que deseja excluir."),
                         platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    if (platform::msgBox(QStringLiteral("Deseja realmente remover o Pagamento item ") +
                             grid_->TextMatrix(linha, 1) + u'?',
                         platform::Buttons::YesNo, platform::Icon::Critical, QStringLiteral("Atenção!"),
                         2) != platform::Answer::Yes) {
        return;
    }
    pagamento_->DBIndex(caminho_);
    pagamento_->Fetch(grid_->TextMatrix(linha, 0).toInt());
    pagamento_->Delete();
    // The reload also renumbers the items: with item 02 of three deleted, the former 03 becomes
    // 02.
    CarregaPagamentos();
    btInserir_->setFocus();
    emit Alterou();
}

// Compares the stored payments with the tax computed from the declaration, not with the text in
// txtImpostoARecolher_. It only emits Sair; closing is left to whoever receives it.
void ctl_Pagamento::sai()
{
    Fenlow::ICMS livro;
    livro.DBIndex(caminho_);
    livro.setNroQOR(nroQor_);
    Currency imposto;
    Currency soma;
    std::int32_t quantos = 0;
    if (opProprias_) {
        imposto = platform::moneyOrZero(livro.Campo063ICMS().textOrEmpty()) -
                  platform::moneyOrZero(livro.Campo064IcmsRPA().textOrEmpty());
        soma = platform::moneyOrZero(livro.PagamentosICMS().textOrEmpty());
        quantos = livro.PagamentosICMSContar().toLong();
    } else {
        imposto = platform::moneyOrZero(livro.Campo063IcmsST11().textOrEmpty()) -
                  platform::moneyOrZero(livro.Campo064IcmsST11().textOrEmpty());
        soma = platform::moneyOrZero(livro.PagamentosICMS_ST().textOrEmpty());
        quantos = livro.PagamentosICMS_STConta().toLong();
    }
    // A tax of 1000 with payments of 400 and 500 brings up the question, and anything but Ok keeps
    // the user here. Without payments, or with a tax of zero, the user leaves unasked.
    if (quantos > 0 && imposto != Currency() && soma != imposto) {
        if (platform::msgBox(
                QStringLiteral("A soma dos pagamentos não esta igual ao valor do campo 65!\r\nCaso "
                               "você confirme para sair da tela de pagamento a Qor não será "
                               "consistida até a regularização deste valor!"),
                platform::Buttons::OkCancel, platform::Icon::Critical,
                QStringLiteral("Atenção!")) != platform::Answer::Ok) {
            return;
        }
    }
    emit Sair();
}

void ctl_Pagamento::imprime()
{
    // The slip is the selected row's payment, whichever of its cells is current.
    std::optional<PagamentoSelecionado> selecionado;
    const int linha = grid_->Row();
    // A new row not yet saved has no key and counts as no selection; imprimePagamento is still
    // called, with nothing selected, and tells the user.
    if (linha > 0 && linha < grid_->Rows() && !grid_->TextMatrix(linha, 0).isEmpty()) {
        selecionado = PagamentoSelecionado{grid_->TextMatrix(linha, 0).toInt(), grid_->TextMatrix(linha, 2),
                                           grid_->TextMatrix(linha, 3)};
    }
    PreparaVUNE prepara(Fenlow::ObtemBancoAberto(caminho_),
                        platform::Paths::userFile(QStringLiteral("vune.fix")));
    prepara.imprimePagamento(nroQor_, opProprias_, selecionado, *pergunta_,
                             [this](const std::shared_ptr<platform::db::Database>& rascunho) {
                                 // A function given by setExibir takes the place of the control's
                                 // own report. That report belongs to exibeGuia_, a member, so its
                                 // preview outlives this call.
                                 if (exibir_) {
                                     exibir_(rascunho);
                                     return;
                                 }
                                 (*exibeGuia_)(rascunho);
                             });
}

} // namespace Quenlo
