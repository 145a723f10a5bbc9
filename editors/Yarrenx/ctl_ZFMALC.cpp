/*
 * Shows and edits the invoices behind one CFOP of a declaration, storing each field as it is
 * typed. The data path starts on show: Recarrega fills the CFOP list, EscolheCFOP loads the
 * municipalities and invoices of the chosen CFOP, and MostraSelecionada copies the selected row
 * into the input fields. From there the change handlers send edits through grava to one shared
 * record object, nota(), which must already hold the record of the selected row. The flag
 * mostrando_ separates text set by code from text typed by the user, and inserindo_ marks a new
 * invoice whose municipality is still pending. Alterou tells the outside that stored data changed.
 */
#include "editors/Yarrenx/ctl_ZFMALC.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/database/MantemDB.h"
#include "data/objects/DetalheZFMALC.h"
#include "data/objects/DetalhesZFMALC.h"
#include "editors/Yarrenx/ConsisteNota.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Titulos.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTreeWidget>
#include <array>

namespace Yarrenx {

namespace {

using editors::menosUm;
using editors::rotulo;
using platform::moneyOrZero;
using F = Fenlow::DetalheZFMALC::Field;
using platform::Currency;
using platform::place;
using platform::twipsRect;

const QString Zero = QStringLiteral("0,00");
// A single space marks a cell without data; vazia() reads it in the entry number column as a row
// with no record behind it.
const QString Espaco = QStringLiteral(" ");
// The empty texts must match the masks given in montaTela position by position, with an underscore
// for each digit: "##/##/####" becomes "__/__/____".
const QString DataVazia = QStringLiteral("__/__/____");
const QString CNPJVazio = QStringLiteral("__.___.___/____-__");
using platform::atencao;

// The list's columns: NF, issue date, value, CNPJ, municipality, entry number and municipality code
// (both hidden), state.
enum Coluna { ColNF, ColData, ColValor, ColCNPJ, ColMunicipio, ColLancamento, ColCodigo, ColSigla, Colunas };
// One width in twips for each value of Coluna, in the same order. They add up to 9295, which
// leaves 105 of the 9400 of LarguraLista free. The two hidden columns have width 0, so they do not
// shift the titles that follow them.
constexpr std::array<int, Colunas> Larguras{950, 1250, 1895, 1950, 2650, 0, 0, 600};
constexpr int LarguraLista = 9400;
constexpr int EsquerdaLista = 200;

Calvetro::ctl_MASK* mascara(const QString& nome, const QString& formato, const QString& vazia,
                            const QRect& geometria, QWidget* pai)
{
    auto* caixa = place(new Calvetro::ctl_MASK(pai), nome, geometria);
    // The mask goes in before the text, because the empty text is laid out for that mask.
    caixa->readProperties({{QStringLiteral("Mask"), formato}, {QStringLiteral("AutoTab"), false}});
    caixa->setText(vazia);
    return caixa;
}

QString textoDaData(const platform::Value& data)
{
    // A missing date gives an empty string, which MostraSelecionada later turns into the blank
    // mask. A date stored as text is shown exactly as stored, so an odd one is not reinterpreted;
    // other types are converted and formatted.
    if (data.isNull() || data.isEmpty()) {
        return QString();
    }
    return data.type() == platform::ValueType::Text ? data.textOrEmpty()
                                                    : platform::formatDate(data.toDate());
}

} // namespace

ctl_ZFMALC::ctl_ZFMALC(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_ZFMALC"));
    // The widgets must exist before ligaEventos connects them and installs the event filter on
    // them.
    montaTela();
    ligaEventos();
}

ctl_ZFMALC::~ctl_ZFMALC() = default;

void ctl_ZFMALC::montaTela()
{
    Frame_ = place(new QGroupBox(QStringLiteral("Detalhamentos das remessas isentas do ICMS para ZFM/ALC por "
                                                "CFOP e UF"),
                                 this),
                   QStringLiteral("Frame1"), twipsRect(0, 0, 9900, 4700));
    rotulo(QStringLiteral("CFOP"), QStringLiteral("lblCFOP"), twipsRect(200, 330, 600, 270), Frame_);
    cmbCFOP_ = place(new QComboBox(Frame_), QStringLiteral("cmbCFOP"), twipsRect(800, 300, 1100, 315));
    rotulo(QStringLiteral("Valor Contábil"), QStringLiteral("Label2"), twipsRect(2200, 330, 1300, 270),
           Frame_);
    lblIsentasNTrib_ =
        rotulo(Zero, QStringLiteral("lblIsentasNTrib"), twipsRect(3500, 330, 1800, 270), Frame_);
    lblIsentasNTrib_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const char16_t* const titulos[] = {u"   NF",        u"   Data", u"   Valor", u"   CNPJ do Destinatário",
                                       u"   Município", nullptr,    nullptr,     u"   UF"};
    const char* const nomes[] = {"lblLNF",        "lblLData", "lblLValor", "lblLCNPJDest",
                                 "lblLMunicípio", "",         "",          "lblLUF"};
    int esquerda = EsquerdaLista;
    for (int c = 0; c < Colunas; ++c) {
        // A null title stands for a hidden column: no label is made, and the running left edge
        // still advances by its width of 0.
        if (titulos[c] != nullptr) {
            rotulo(QString::fromUtf16(titulos[c]), QString::fromUtf8(nomes[c]),
                   twipsRect(esquerda, 750, Larguras[c], 255), Frame_);
        }
        esquerda += Larguras[c];
    }
    ListaNF_ = place(new QTreeWidget(Frame_), QStringLiteral("ListaNF"),
                     twipsRect(EsquerdaLista, 1005, LarguraLista, 1900));
    ListaNF_->setColumnCount(Colunas);
    editors::listaSemCabecalho(ListaNF_);
    for (int c = 0; c < Colunas; ++c) {
        ListaNF_->setColumnWidth(c, platform::twipsToPixels(Larguras[c]));
    }
    ListaNF_->setColumnHidden(ColLancamento, true);
    ListaNF_->setColumnHidden(ColCodigo, true);
    // Rows sort by the text of the NF column, so "10" comes before "9" unless the numbers are
    // padded to equal length. With sorting on, writing a new NF can move its row, which is why the
    // code holds on to item pointers and not row numbers.
    ListaNF_->sortByColumn(ColNF, Qt::AscendingOrder);
    ListaNF_->setSortingEnabled(true);

    // The total sits right under the value column: the list starts at 200, and the NF and date
    // columns take 950 and 1250, giving 2400 with the same width of 1895.
    txtTotal_ = rotulo(Zero, QStringLiteral("txtTotal"), twipsRect(2400, 2920, 1895, 255), Frame_);
    txtTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotal_->setFrameShape(QFrame::Panel);
    txtTotal_->setFrameShadow(QFrame::Sunken);

    rotulo(QStringLiteral("  Município Destino"), QStringLiteral("lblMunicípio"),
           twipsRect(200, 3300, 2500, 255), Frame_);
    rotulo(QStringLiteral("  Número da NF"), QStringLiteral("lblNF"), twipsRect(2750, 3300, 1300, 255),
           Frame_);
    rotulo(QStringLiteral("  Data da Emissão"), QStringLiteral("lblData"), twipsRect(4050, 3300, 1450, 255),
           Frame_);
    rotulo(QStringLiteral("  Valor Total da Nota"), QStringLiteral("lblValor"),
           twipsRect(5500, 3300, 1750, 255), Frame_);
    rotulo(QStringLiteral("  CNPJ do Destinatário"), QStringLiteral("lblCNPJDest"),
           twipsRect(7250, 3300, 2350, 255), Frame_);
    cmbMunicipio_ =
        place(new QComboBox(Frame_), QStringLiteral("cmbMunicípio"), twipsRect(200, 3555, 2500, 315));
    cmbMunicipio_->setEditable(true);
    // Typed text must not become an item, since cmbMunicipio_LostFocus treats the items as the
    // list of valid municipalities.
    cmbMunicipio_->setInsertPolicy(QComboBox::NoInsert);
    cmbMunicipio_->setCompleter(nullptr);
    txtNF_ = place(new QLineEdit(Frame_), QStringLiteral("txtNF"), twipsRect(2750, 3555, 1250, 315));
    txtNF_->setMaxLength(9);
    txtData_ = mascara(QStringLiteral("txtData"), QStringLiteral("##/##/####"), DataVazia,
                       twipsRect(4050, 3555, 1400, 315), Frame_);
    txtValor_ = place(new Kesmalt::ctl_CurrencyBox(Frame_), QStringLiteral("txtValor"),
                      twipsRect(5500, 3555, 1700, 315));
    txtValor_->setMaxLenOKT(15);
    txtCNPJDest_ = mascara(QStringLiteral("txtCNPJDest"), QStringLiteral("##.###.###/####-##"), CNPJVazio,
                           twipsRect(7250, 3555, 2350, 315), Frame_);

    const auto botao = [this](const char* nome, QStyle::StandardPixmap figura, int esquerda) {
        return editors::botaoDeFigura(Frame_, nome, figura, twipsRect(esquerda, 4080, 1338, 375));
    };
    Consistir_ = botao("Consistir", QStyle::SP_DialogApplyButton, 5350);
    Inserir_ = botao("Inserir", QStyle::SP_FileIcon, 6800);
    Remover_ = botao("Remover", QStyle::SP_DialogDiscardButton, 8250);
    InicFocus_ = place(new QWidget(this), QStringLiteral("InicFocus"), twipsRect(9300, 4750, 255, 285));
    PassaFoco_ = place(new QWidget(this), QStringLiteral("PassaFoco"), twipsRect(9600, 4750, 255, 285));
    editors::alvosDeFoco({InicFocus_, PassaFoco_});
    // PassaFoco_ and InicFocus_ are the two ends of the tab chain. Neither keeps the focus:
    // eventFilter passes it from InicFocus_ to cmbCFOP_, which closes the loop, and from
    // PassaFoco_ to the list.
    editors::encadeiaTab({PassaFoco_, cmbCFOP_, ListaNF_, cmbMunicipio_, txtNF_, txtData_, txtValor_,
                          txtCNPJDest_, Consistir_, Inserir_, InicFocus_});
    setFocusProxy(ListaNF_);
}

void ctl_ZFMALC::ligaEventos()
{
    using platform::guard;
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so code
    // that refills the box has to call EscolheCFOP itself, as Recarrega does.
    connect(cmbCFOP_, &QComboBox::activated, this, guard([this] { EscolheCFOP(); }));
    platform::segueItemAtual(*ListaNF_, this, [this](QTreeWidgetItem*) { MostraSelecionada(); });
    connect(ListaNF_, &QTreeWidget::itemDoubleClicked, this, [this] { platform::sendTab(ListaNF_); });
    connect(Inserir_, &QPushButton::clicked, this, guard([this] { Inserir_Click(); }));
    connect(Remover_, &QPushButton::clicked, this, guard([this] { Remover_Click(); }));
    connect(Consistir_, &QPushButton::clicked, this, guard([this] { Consistir_Click(); }));
    // These change signals also arrive when code sets the text, so each of the four handlers first
    // checks mostrando_.
    connect(txtNF_, &QLineEdit::textChanged, this, guard([this] { txtNF_Change(); }));
    connect(txtData_, &Calvetro::ctl_MASK::Change, this, guard([this] { txtData_Change(); }));
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::Change, this, guard([this] { txtValor_Change(); }));
    connect(txtCNPJDest_, &Calvetro::ctl_MASK::Change, this, guard([this] { txtCNPJDest_Change(); }));

    // The page sees the keys before the field that has the focus.
    QList<QWidget*> campos{cmbCFOP_, ListaNF_, cmbMunicipio_, txtNF_,    Consistir_,
                           Inserir_, Remover_, InicFocus_,    PassaFoco_};
    // In the composite fields the focus is on an inner line edit, so the filter goes there. The
    // watched object is then that inner edit and never equals txtData_, txtValor_ or txtCNPJDest_;
    // of the key handling, only the page keys apply to them.
    for (QWidget* composto : {static_cast<QWidget*>(txtData_), static_cast<QWidget*>(txtValor_),
                              static_cast<QWidget*>(txtCNPJDest_)}) {
        for (QLineEdit* interno : composto->findChildren<QLineEdit*>()) {
            campos << interno;
        }
    }
    for (QWidget* campo : campos) {
        campo->installEventFilter(this);
    }
}

QSize ctl_ZFMALC::sizeHint() const
{
    // Higher than the 4700 of the frame, because the two focus targets lie below it, from 4750 to
    // 5035.
    return {platform::twipsToPixels(9900), platform::twipsToPixels(5100)};
}

// ---- Properties

void ctl_ZFMALC::setNroQOR(const platform::Value& vNewValue)
{
    // The value -1 means "not given" and leaves the current declaration in place; readProperties
    // uses it as the default. Any other value also resets the remembered CFOP position, which
    // belonged to the previous declaration. Nothing is loaded here: that waits for the next show.
    if (menosUm(vNewValue)) {
        return;
    }
    conecta(false);
    NroQORAtual_ = vNewValue;
    PosicaoCFOP_ = 0;
}

void ctl_ZFMALC::setReferencia(const platform::Value& vNewValue)
{
    Referencia_ = vNewValue.textOrEmpty();
}

void ctl_ZFMALC::setReferenciaInicial(const platform::Value& vNewValue)
{
    ReferenciaInicial_ = vNewValue.textOrEmpty();
}

void ctl_ZFMALC::setRegTrib(const platform::Value& vNewValue)
{
    RegTrib_ = vNewValue.textOrEmpty();
}

void ctl_ZFMALC::readProperties(const QVariantMap& stored)
{
    setNroQOR(editors::deVariant(stored.value(QStringLiteral("NroQOR"), -1)));
    setReferencia(stored.value(QStringLiteral("Referência")).toString());
    setReferenciaInicial(stored.value(QStringLiteral("ReferênciaInicial")).toString());
    setRegTrib(stored.value(QStringLiteral("RegTrib")).toString());
}

void ctl_ZFMALC::conecta(bool abrindo)
{
    // Looks up the database of the current path among those already open, and opens it first only
    // when abrindo is true, none is held yet and the path is not empty. BancoAtual_ can still be
    // null afterwards, so callers test it before running a query.
    CaminhoBanco_ = platform::Settings::read(platform::context::DbAtual);
    Fenlow::MantemDB manutencao;
    if (abrindo && !BancoAtual_ && !CaminhoBanco_.isEmpty() && !manutencao.morvDB(CaminhoBanco_)) {
        manutencao.Db_Open(CaminhoBanco_);
    }
    BancoAtual_ = manutencao.morvDB(CaminhoBanco_);
}

Fenlow::DetalheZFMALC& ctl_ZFMALC::nota()
{
    // Creates the record object on first use and points it at the current database on each call.
    // The same object is returned every time, so whatever was last fetched or set in it is still
    // there: grava depends on this, and a method that needs another record must fetch it first.
    if (!NotaAtual_) {
        NotaAtual_ = std::make_unique<Fenlow::DetalheZFMALC>();
    }
    NotaAtual_->DBIndex(CaminhoBanco_);
    return *NotaAtual_;
}

bool ctl_ZFMALC::semDeclaracao() const
{
    // Empty, null and a numeric zero all count as having no declaration.
    return NroQORAtual_.isEmpty() || NroQORAtual_.isNull() ||
           (NroQORAtual_.isNumeric() && NroQORAtual_.toLong() == 0);
}

// ---- Loading

void ctl_ZFMALC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    platform::guarded([this] { Recarrega(); });
}

void ctl_ZFMALC::Recarrega()
{
    // The order matters: CarregaCFOP fills the box and its amounts, and EscolheCFOP then reads
    // both.
    CarregaCFOP();
    EscolheCFOP();
    if (ListaNF_->isEnabled() && ListaNF_->isVisible()) {
        ListaNF_->setFocus(Qt::OtherFocusReason);
    }
}

void ctl_ZFMALC::CarregaCFOP()
{
    if (semDeclaracao()) {
        return;
    }
    // The chosen CFOP is remembered by its code and not its position, since the refilled list may
    // have it elsewhere or not at all. When it is gone, the first entry is taken.
    const QString lembrado = cmbCFOP_->currentText();
    cmbCFOP_->clear();
    ValoresCFOP_.clear();
    conecta(true);
    if (!BancoAtual_) {
        return;
    }
    // Adds up, for each CFOP starting with 6 that has a nonzero exempt amount, the two accounting
    // value columns over the listed states. The sums are computed columns, so their type is named
    // here for them to be read as money.
    auto linhas = platform::db::Recordset::snapshot(
        BancoAtual_, QStringLiteral(R"(SELECT i."CFOP" AS "CFOP", sum(i."ValorContábil_1") AS "SOMA",
            sum(i."ValorContábil_2") AS "SOMA_NC" FROM "tblDetalhesCFOPs" AS c INNER JOIN "tblDetalhesInterUFs" AS i
            ON c."CFOP" = i."CFOP" AND c."NroQOR" = i."NroQOR"
            WHERE c."IsentasNãoTrib" <> 0 AND i."UF" IN ('01', '03', '04', '23', '24') AND c."NroQOR" = ?
              AND substr(i."CFOP", 1, 1) = '6'
            GROUP BY i."CFOP" ORDER BY i."CFOP")"),
        {NroQORAtual_},
        {{QStringLiteral("SOMA"), platform::db::FieldType::Currency},
         {QStringLiteral("SOMA_NC"), platform::db::FieldType::Currency}});
    if (linhas.eof()) {
        return;
    }
    int achado = -1;
    for (; !linhas.eof(); linhas.moveNext()) {
        const QString codigo = linhas.field(QStringLiteral("CFOP")).textOrEmpty();
        const auto soma = [&linhas](const char16_t* coluna) {
            return platform::amountOrZero(linhas.field(QString::fromUtf16(coluna)));
        };
        if (codigo == lembrado) {
            achado = cmbCFOP_->count();
        }
        cmbCFOP_->addItem(codigo);
        // ValoresCFOP_ runs parallel to the items of cmbCFOP_: entry n is the amount of item n,
        // and EscolheCFOP depends on that. Sums of 1.000,00 and 250,00 are kept as 1.250,00, and a
        // null sum counts as zero.
        ValoresCFOP_.append(soma(u"SOMA") + soma(u"SOMA_NC"));
    }
    cmbCFOP_->setCurrentIndex(achado >= 0 ? achado : 0);
}

void ctl_ZFMALC::EscolheCFOP()
{
    if (cmbCFOP_->currentText().isEmpty()) {
        return;
    }
    CFOPAtual_ = cmbCFOP_->currentText();
    if (cmbCFOP_->currentIndex() < 0) {
        cmbCFOP_->setCurrentIndex(PosicaoCFOP_);
    }
    PosicaoCFOP_ = cmbCFOP_->currentIndex();
    // An index outside the amounts shows zero instead of reading past the list.
    lblIsentasNTrib_->setText(platform::formatMoney(
        PosicaoCFOP_ >= 0 && PosicaoCFOP_ < ValoresCFOP_.size() ? ValoresCFOP_[PosicaoCFOP_] : Currency()));
    CarregaMunicipios();
    Inserir_->setEnabled(true);
    TotalNotas_ = Currency();
    txtTotal_->setText(Zero);
    InicializaCampos();
    CarregaNotas();
    HabilitaCampos();
    // Comes last because it compares the texts of the two labels, and the total is only written by
    // CarregaNotas.
    Colore();
}

void ctl_ZFMALC::CarregaMunicipios()
{
    const QString lembrado = cmbMunicipio_->currentText();
    cmbMunicipio_->clear();
    UFsMunicipio_.clear();
    if (!BancoAtual_) {
        return;
    }
    // Offers only municipalities of the states in which the declaration has this CFOP, so the list
    // has to be reloaded whenever the CFOP changes.
    auto municipios = platform::db::Recordset::snapshot(
        BancoAtual_,
        QStringLiteral(
            R"(SELECT DISTINCT "CódMunicípio", "UF", "CódigoUF", "Município" FROM "tblMunicípiosZFM_ALC"
            WHERE "CódigoUF" IN (SELECT "UF" FROM "tblDetalhesInterUFs" WHERE "NroQOR" = ? AND "CFOP" = ?)
            ORDER BY "UF", "CódMunicípio")"),
        {NroQORAtual_, CFOPAtual_});
    bool achado = false;
    for (; !municipios.eof(); municipios.moveNext()) {
        const QString codigo = municipios.field(0).textOrEmpty();
        UFsMunicipio_.append(municipios.field(2).textOrEmpty());
        // Other methods cut this text by position, which needs a code of five characters. In
        // "12345 (AM) - MANAUS", left(5) gives the code "12345" and mid(7, 2) gives the state
        // "AM".
        cmbMunicipio_->addItem(codigo + QStringLiteral(" (") + municipios.field(1).textOrEmpty() +
                               QStringLiteral(") - ") + municipios.field(3).textOrEmpty());
        achado = achado || lembrado.left(5) == codigo;
    }
    // Adding the first item to an empty combo box selects it, so the edit text is set in any case:
    // back to the earlier text if its code is still offered, otherwise to nothing.
    cmbMunicipio_->setEditText(achado ? lembrado : QString());
}

void ctl_ZFMALC::CarregaNotas()
{
    ListaNF_->clear();
    txtTotal_->setText(Zero);
    TotalNotas_ = Currency();
    if (CFOPAtual_.isEmpty()) {
        return;
    }
    Fenlow::DetalhesZFMALC notas;
    notas.DBIndex(CaminhoBanco_);
    notas.Fetch(NroQORAtual_, CFOPAtual_);
    // The list is empty at this point, so this puts back the normal width; the call after the loop
    // widens it again if the new rows need it.
    AjustaLargura();
    if (notas.Count() == 0) {
        // With no invoices the list still gets one placeholder row, so there is something to
        // select and show. InsNF later reuses that row.
        LinhaVazia();
        MostraSelecionada();
        return;
    }
    ListaNF_->setUpdatesEnabled(false);
    // The collection counts from 1. A missing item ends the loop, and the rows read so far are
    // kept.
    for (std::int32_t i = 1; i <= notas.Count(); ++i) {
        const auto lida = notas.Item(i);
        if (!lida) {
            break;
        }
        auto* linha = new QTreeWidgetItem;
        const Currency valor = platform::amountOrZero(lida->get(F::Valor));
        linha->setText(ColNF, lida->get(F::NF).textOrEmpty());
        linha->setText(ColData, textoDaData(lida->get(F::Data)));
        linha->setText(ColValor, platform::formatMoney(valor));
        linha->setText(ColCNPJ, lida->get(F::CNPJDest).textOrEmpty());
        linha->setText(ColMunicipio, lida->get(F::Município).textOrEmpty());
        linha->setText(ColLancamento, lida->get(F::NroLançamento).textOrEmpty());
        linha->setText(ColCodigo, lida->get(F::MunicípioDest).textOrEmpty());
        linha->setText(ColSigla, lida->get(F::Sigla).textOrEmpty());
        for (int c = ColData; c < Colunas; ++c) {
            linha->setTextAlignment(c, c == ColSigla ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        }
        ListaNF_->addTopLevelItem(linha);
        TotalNotas_ += valor;
    }
    // Asking for row 0 after the loop gives the first row in sorted order, not the first one read.
    platform::poeItemAtual(*ListaNF_, ListaNF_->topLevelItem(0));
    txtTotal_->setText(platform::formatMoney(TotalNotas_));
    ListaNF_->setUpdatesEnabled(true);
    AjustaLargura();
    MostraSelecionada();
}

void ctl_ZFMALC::LinhaVazia()
{
    auto* linha = new QTreeWidgetItem;
    // Starts at the date column, so NF stays empty. The entry number becomes a single space, which
    // makes vazia() true for this row.
    for (int c = ColData; c < Colunas; ++c) {
        linha->setText(c, c == ColValor ? Zero : Espaco);
    }
    ListaNF_->addTopLevelItem(linha);
    platform::poeItemAtual(*ListaNF_, linha);
}

void ctl_ZFMALC::AjustaLargura()
{
    // More than six rows make the list 240 twips wider: six rows give 9400, seven give 9640.
    const int largura = ListaNF_->topLevelItemCount() > 6 ? LarguraLista + 240 : LarguraLista;
    ListaNF_->resize(platform::twipsToPixels(largura), ListaNF_->height());
}

bool ctl_ZFMALC::vazia(const QTreeWidgetItem* linha)
{
    return linha == nullptr || linha->text(ColLancamento).isEmpty() || linha->text(ColLancamento) == Espaco;
}

QTreeWidgetItem* ctl_ZFMALC::selecionada() const
{
    QTreeWidgetItem* atual = ListaNF_->currentItem();
    // Falls back to the first row when none is current, so the result is null only for a list
    // without rows.
    return atual != nullptr ? atual : ListaNF_->topLevelItem(0);
}

std::int32_t ctl_ZFMALC::QtdNotas() const
{
    // Counts the stored records and not the rows of the list, because the placeholder row would
    // make an empty CFOP look as if it had one invoice.
    if (CaminhoBanco_.isEmpty() || !BancoAtual_) {
        return 0;
    }
    Fenlow::DetalhesZFMALC notas;
    notas.DBIndex(CaminhoBanco_);
    notas.Fetch(NroQORAtual_, CFOPAtual_);
    return notas.Count();
}

void ctl_ZFMALC::MostraSelecionada()
{
    // A row that cannot be shown leaves the input row as it was.
    try {
        QTreeWidgetItem* linha = selecionada();
        if (linha == nullptr) {
            return;
        }
        // Loads the record of the row into nota(), so that a later edit through grava changes this
        // invoice. The placeholder row has no record to fetch.
        if (!vazia(linha)) {
            nota().Fetch(linha->text(ColLancamento).toInt());
        }
        {
            // While the flag is set the change handlers return at once; without it, showing a row
            // would be taken for typing and reported as a change. The rollback restores the
            // earlier value even if an exception leaves the block.
            const QScopedValueRollback<bool> mostrando(mostrando_, true);
            txtNF_->setText(linha->text(ColNF));
            txtData_->setText(linha->text(ColData).isEmpty() ? DataVazia : linha->text(ColData));
            txtValor_->setText(linha->text(ColValor));
            txtCNPJDest_->setText(linha->text(ColCNPJ).isEmpty() ? CNPJVazio : linha->text(ColCNPJ));
            const QString municipio = linha->text(ColCodigo) + QStringLiteral(" (") + linha->text(ColSigla) +
                                      QStringLiteral(") - ") + linha->text(ColMunicipio);
            // A placeholder row, with a space in each part, builds exactly "  ( ) -  ", and this
            // is shown as an empty municipality.
            cmbMunicipio_->setEditText(
                linha->text(ColCodigo).isEmpty() || municipio == QStringLiteral("  ( ) -  ") ? QString()
                                                                                             : municipio);
        }
        HabilitaCampos();
    } catch (const platform::Error&) {
    }
}

void ctl_ZFMALC::HabilitaCampos()
{
    const bool comNotas = QtdNotas() > 0;
    for (QWidget* campo : {static_cast<QWidget*>(txtNF_), static_cast<QWidget*>(txtData_),
                           static_cast<QWidget*>(txtValor_), static_cast<QWidget*>(txtCNPJDest_)}) {
        campo->setEnabled(comNotas);
    }
    // The municipality is only ever switched off here. It is switched on by Inserir_Click, because
    // it is entered as the first step of a new invoice.
    if (!comNotas) {
        cmbMunicipio_->setEnabled(false);
    }
    // During an insertion both buttons keep the disabled state that Inserir_Click gave them, until
    // cmbMunicipio_LostFocus ends it.
    if (!inserindo_) {
        Remover_->setEnabled(comNotas);
        Consistir_->setEnabled(comNotas);
    }
}

void ctl_ZFMALC::Colore()
{
    // Works on the displayed texts, so both labels must be up to date before the call. Only a
    // total above the CFOP amount changes the colour; an equal one does not.
    const bool excede = moneyOrZero(txtTotal_->text()) > moneyOrZero(lblIsentasNTrib_->text());
    editors::pintaTexto(txtTotal_, excede ? 255 : 0);
}

void ctl_ZFMALC::InicializaCampos()
{
    const QScopedValueRollback<bool> mostrando(mostrando_, true);
    cmbMunicipio_->setEditText(QString());
    txtNF_->setText(QString());
    txtData_->setText(DataVazia);
    txtValor_->setText(Zero);
    txtCNPJDest_->setText(CNPJVazio);
}

// ---- Inserting and removing

void ctl_ZFMALC::Inserir_Click()
{
    for (QWidget* campo : {static_cast<QWidget*>(txtNF_), static_cast<QWidget*>(txtData_),
                           static_cast<QWidget*>(txtValor_), static_cast<QWidget*>(txtCNPJDest_)}) {
        campo->setEnabled(true);
    }
    // The record is created before the user types anything. This has to come before the buttons
    // are disabled, because MostraSelecionada inside it runs HabilitaCampos while inserindo_ is
    // still false, which enables them.
    InsNF();
    cmbMunicipio_->setEnabled(true);
    inserindo_ = true;
    Inserir_->setEnabled(false);
    Remover_->setEnabled(false);
    Consistir_->setEnabled(false);
    cmbMunicipio_->setFocus(Qt::OtherFocusReason);
    // The new row holds single spaces, which InsNF has just copied to the fields; this replaces
    // them with proper blanks and masks.
    InicializaCampos();
}

void ctl_ZFMALC::InsNF()
{
    Fenlow::DetalheZFMALC& nova = nota();
    nova.Clear();
    nova.set(F::NroQOR, NroQORAtual_);
    nova.set(F::CFOP, CFOPAtual_);
    // A provisional state, taken from the first municipality offered, or null if there is none.
    // The real one is set when the municipality is confirmed.
    nova.set(F::UF,
             UFsMunicipio_.isEmpty() ? platform::Value::null() : platform::Value(UFsMunicipio_.first()));
    nova.set(F::Valor, Zero);
    nova.Create();
    emit Alterou();
    const QString numero = nova.get(F::NroLançamento).textOrEmpty();
    QTreeWidgetItem* linha = nullptr;
    // If the new record is the only one, the list holds just the placeholder row, and that row is
    // reused. With three invoices before, the count is now 4 and a new row is added.
    if (QtdNotas() != 1 || ListaNF_->topLevelItemCount() == 0) {
        linha = new QTreeWidgetItem;
        for (int c = ColNF; c < Colunas; ++c) {
            linha->setText(c, c == ColValor ? Zero : Espaco);
        }
        ListaNF_->addTopLevelItem(linha);
    } else {
        linha = ListaNF_->topLevelItem(0);
    }
    // Written after the loop, which fills this cell with a space. From here on vazia() is false
    // for the row, so MostraSelecionada fetches the new record.
    linha->setText(ColLancamento, numero);
    ListaNF_->scrollToItem(linha);
    platform::poeItemAtual(*ListaNF_, linha);
    AjustaLargura();
    MostraSelecionada();
}

void ctl_ZFMALC::Remover_Click()
{
    QTreeWidgetItem* linha = selecionada();
    if (linha == nullptr) {
        return;
    }
    const platform::Answer resposta =
        platform::msgBox(QStringLiteral("Deseja realmente remover o número da NF ") + linha->text(ColNF) +
                             QStringLiteral(" que está selecionado?"),
                         platform::Buttons::YesNo, platform::Icon::Critical, atencao(), 2);
    if (resposta == platform::Answer::Yes) {
        DelZFMALCSel();
    }
    if (QtdNotas() == 0) {
        Remover_->setEnabled(false);
        Consistir_->setEnabled(false);
    }
}

void ctl_ZFMALC::DelZFMALCSel()
{
    // A failure leaves the list as it was.
    try {
        QTreeWidgetItem* linha = selecionada();
        if (linha == nullptr) {
            return;
        }
        // Read before the deletion, since the row is gone once CarregaNotas has rebuilt the list.
        const Currency antigo = moneyOrZero(linha->text(ColValor));
        Fenlow::DetalheZFMALC& apagada = nota();
        apagada.Fetch(linha->text(ColLancamento).toInt());
        apagada.Delete();
        // CarregaNotas adds up the total again, but the new colour and the Alterou signal come
        // from this call.
        AjustaTotal(antigo, Currency());
        if (QtdNotas() == 0) {
            InicializaCampos();
        }
        CarregaNotas();
        HabilitaCampos();
    } catch (const platform::Error&) {
    }
}

void ctl_ZFMALC::AjustaTotal(Currency antigo, Currency novo)
{
    // Replaces one invoice's share of the displayed total: 1.500,00 with an invoice going from
    // 200,00 to 350,00 gives 1.650,00. A deletion passes zero as the new value.
    TotalNotas_ = moneyOrZero(txtTotal_->text()) - antigo + novo;
    txtTotal_->setText(platform::formatMoney(TotalNotas_));
    Colore();
    emit Alterou();
}

// ---- The municipality of a new invoice

void ctl_ZFMALC::cmbMunicipio_LostFocus()
{
    // A disabled box means that no municipality is being entered, so there is nothing to confirm.
    if (!cmbMunicipio_->isEnabled()) {
        return;
    }
    const QString texto = cmbMunicipio_->currentText();
    if (texto.isEmpty()) {
        // Leaving the box empty cancels the insertion: the record created by InsNF is deleted
        // again.
        DelZFMALCSel();
    } else {
        int entrada = -1;
        for (int i = cmbMunicipio_->count() - 1; i >= 0; --i) {
            // Only the first five characters count, so typing "12345" alone is enough and is then
            // completed to the full item text. Fewer characters match nothing.
            if (cmbMunicipio_->itemText(i).left(5) == texto.left(5)) {
                entrada = i;
                break;
            }
        }
        if (entrada < 0) {
            platform::msgBox(QStringLiteral("Município destino inválido!"), platform::Buttons::Ok,
                             platform::Icon::Critical, atencao());
            // The insertion stays open: inserindo_ remains true and the list is not enabled until
            // a valid or empty municipality is left in the box.
            cmbMunicipio_->setFocus(Qt::OtherFocusReason);
            return;
        }
        const QString escolhido = cmbMunicipio_->itemText(entrada);
        cmbMunicipio_->setEditText(escolhido);
        QTreeWidgetItem* linha = selecionada();
        Fenlow::DetalheZFMALC& atual = nota();
        atual.Fetch(linha->text(ColLancamento).toInt());
        const QString codigo = escolhido.left(5);
        const auto estado = platform::db::Recordset::snapshot(
            BancoAtual_,
            QStringLiteral(R"(SELECT "CódigoUF" FROM "tblMunicípiosZFM_ALC" WHERE "CódMunicípio" = ?)"),
            {codigo});
        atual.set(F::MunicípioDest, codigo);
        if (!estado.eof()) {
            // Overwrites the provisional state from InsNF. If the lookup finds no row, the
            // provisional one stays.
            atual.set(F::UF, estado.field(0));
        }
        atual.set(F::Sigla, escolhido.mid(7, 2));
        atual.Update();
        // The municipality and its state are stored changes like any other.
        emit Alterou();
        linha->setText(ColMunicipio, atual.get(F::Município).textOrEmpty());
        linha->setText(ColCodigo, atual.get(F::MunicípioDest).textOrEmpty());
        linha->setText(ColSigla, atual.get(F::Sigla).textOrEmpty());
        platform::poeItemAtual(*ListaNF_, linha);
        ListaNF_->scrollToItem(linha);
    }
    ListaNF_->setEnabled(true);
    cmbMunicipio_->setEnabled(false);
    // Must be cleared before MostraSelecionada, whose HabilitaCampos then sets the two buttons by
    // the number of invoices. After cancelling the only invoice, they are enabled just below and
    // disabled again there.
    inserindo_ = false;
    Remover_->setEnabled(true);
    Consistir_->setEnabled(true);
    Inserir_->setEnabled(true);
    MostraSelecionada();
}

// ---- The fields of the invoice shown

template <typename Field> void ctl_ZFMALC::grava(Field campo, const platform::Value& valor)
{
    QTreeWidgetItem* linha = selecionada();
    if (vazia(linha)) {
        return;
    }
    // Sets the field without fetching first, relying on MostraSelecionada having loaded this row's
    // record.
    Fenlow::DetalheZFMALC& atual = nota();
    atual.set(campo, valor);
    try {
        atual.Update();
    } catch (const platform::Error&) {
        // A value the file cannot take (an incomplete date) is not stored; the row keeps its values.
        if (campo != F::Data) {
            atual.Fetch(linha->text(ColLancamento).toInt());
            throw;
        }
    }
    // Reads the record back, so that after a refused date the shared object no longer carries the
    // refused value into the next field's update.
    atual.Fetch(linha->text(ColLancamento).toInt());
}

void ctl_ZFMALC::txtNF_Change()
{
    if (mostrando_) {
        return;
    }
    const QString texto = txtNF_->text();
    // An empty number is not stored; the record and the row keep the last one.
    if (texto.isEmpty() || texto == Espaco) {
        return;
    }
    const QString digitos = platform::digitsOnly(texto);
    // Typing is filtered in eventFilter, but pasted text arrives here: "12a3" becomes "123".
    if (digitos != texto) {
        txtNF_->setText(digitos); // runs this handler again with the digits
        return;
    }
    QTreeWidgetItem* linha = selecionada();
    if (vazia(linha)) {
        return;
    }
    if (digitos != linha->text(ColNF)) {
        grava(F::NF, digitos);
        // The invoice number is stored like every other field, and so is reported.
        emit Alterou();
    }
    linha->setText(ColNF, digitos);
    // The new number may have moved the row in the sorted list, so it is made current again and
    // scrolled into view.
    platform::poeItemAtual(*ListaNF_, linha);
    ListaNF_->scrollToItem(linha);
}

void ctl_ZFMALC::txtNF_LostFocus()
{
    const QString formatado = ConsisteNota::nfFormatada(txtNF_->text());
    if (formatado != txtNF_->text() && !formatado.isEmpty()) {
        // Setting the text runs txtNF_Change, which stores the formatted number.
        txtNF_->setText(formatado);
    }
}

void ctl_ZFMALC::txtData_Change()
{
    if (mostrando_) {
        return;
    }
    QTreeWidgetItem* linha = selecionada();
    if (vazia(linha)) {
        return;
    }
    const QString texto = txtData_->Text();
    if (texto != linha->text(ColData)) {
        grava(F::Data, texto);
        linha->setText(ColData, texto);
    }
    emit Alterou();
}

void ctl_ZFMALC::txtValor_Change()
{
    if (mostrando_) {
        return;
    }
    QTreeWidgetItem* linha = selecionada();
    const QString texto = txtValor_->Text();
    if (vazia(linha) || texto == linha->text(ColValor)) {
        return;
    }
    const Currency novo = moneyOrZero(texto);
    const Currency antigo = moneyOrZero(linha->text(ColValor));
    // Stored first: if this throws, the total and the row still show the old value. The old amount
    // has to be read from the row before the row is rewritten.
    grava(F::Valor, novo);
    AjustaTotal(antigo, novo);
    linha->setText(ColValor, platform::formatMoney(novo));
}

void ctl_ZFMALC::txtCNPJDest_Change()
{
    if (mostrando_) {
        return;
    }
    QTreeWidgetItem* linha = selecionada();
    if (vazia(linha)) {
        return;
    }
    const QString texto = txtCNPJDest_->Text();
    if (texto != linha->text(ColCNPJ)) {
        grava(F::CNPJDest, texto);
        linha->setText(ColCNPJ, texto);
    }
    emit Alterou();
}

// ---- The check of the invoice shown

void ctl_ZFMALC::Consistir_Click()
{
    const ConsisteNota::Nota digitada{txtData_->Text(), txtNF_->text(), txtValor_->Text(),
                                      txtCNPJDest_->ClipText()};
    // Checks what is in the fields and does not decide whether it is stored, since the change
    // handlers have already sent each edit to the record.
    const auto recusa = ConsisteNota::verifica(digitada, {Referencia_, ReferenciaInicial_, RegTrib_});
    if (!recusa || recusa->regra > 2) {
        // Once the date is in the reference year the number is stored as it will be sent: nine digits.
        const QString formatado = ConsisteNota::nfFormatada(txtNF_->text());
        if (formatado != txtNF_->text()) {
            txtNF_->setText(formatado);
        }
    }
    if (!recusa) {
        // A note that passes leads straight to the button for the next one.
        Inserir_->setFocus(Qt::OtherFocusReason);
        return;
    }
    platform::msgBox(recusa->mensagem, platform::Buttons::Ok, platform::Icon::Critical, atencao());
    switch (recusa->campo) {
    case ConsisteNota::Campo::Data:
        txtData_->setFocus(Qt::OtherFocusReason);
        break;
    case ConsisteNota::Campo::NF:
        txtNF_->setFocus(Qt::OtherFocusReason);
        break;
    case ConsisteNota::Campo::Valor:
        txtValor_->setFocus(Qt::OtherFocusReason);
        break;
    case ConsisteNota::Campo::CNPJ:
        txtCNPJDest_->setFocus(Qt::OtherFocusReason);
        break;
    }
}

// ---- Keys and focus

bool ctl_ZFMALC::teclaDaPagina(QObject* watched, const QString& texto)
{
    if (texto == QStringLiteral("+")) {
        if (Inserir_->isEnabled()) {
            platform::guarded([this, watched] {
                // The key does not take the focus out of the number field, so its leave handling
                // is run by hand, before the new invoice replaces the one shown.
                if (watched == txtNF_) {
                    txtNF_LostFocus();
                }
                Inserir_Click();
            });
        }
        // The key is consumed even when the button is disabled, so a plus or minus sign never gets
        // into a field.
        return true;
    }
    if (texto == QStringLiteral("-")) {
        if (Remover_->isEnabled()) {
            platform::guarded([this] { Remover_Click(); });
        }
        return true;
    }
    return false;
}

bool ctl_ZFMALC::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (teclaDaPagina(watched, tecla->text())) {
            return true;
        }
        const int codigo = platform::virtualKeyCode(*tecla);
        const bool enter = codigo == platform::vk::Return;
        if (watched == cmbCFOP_) {
            if (enter) {
                platform::sendTab(cmbCFOP_);
                ListaNF_->setFocus(Qt::TabFocusReason);
                return true;
            }
            // Swallows printable characters, which would otherwise search the combo box and change
            // the CFOP. Arrows and other keys without printable text go through.
            return !tecla->text().isEmpty() && tecla->text().at(0).isPrint();
        }
        if (watched == txtNF_) {
            if (enter) {
                platform::sendTab(txtNF_);
                return true;
            }
            const QString texto = tecla->text();
            // Blocks printable characters other than 0 to 9; Backspace and control keys are not
            // printable and still reach the field.
            return !texto.isEmpty() && texto.at(0).isPrint() && !(texto.at(0) >= u'0' && texto.at(0) <= u'9');
        }
        if (watched == cmbMunicipio_) {
            if (enter) {
                platform::sendTab(cmbMunicipio_);
                return true;
            }
            if (codigo == platform::vk::Escape && inserindo_) {
                // Escape cancels a new invoice: the text is emptied and the focus moved on, and
                // cmbMunicipio_LostFocus then deletes the record.
                cmbMunicipio_->setEditText(QString());
                platform::sendTab(cmbMunicipio_);
                return true;
            }
            if (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down ||
                tecla->key() == Qt::Key_PageDown) {
                platform::guarded([this] { HabilitaCampos(); });
            }
        }
        break;
    }
    case QEvent::KeyRelease:
        if (watched == ListaNF_) {
            const auto* tecla = static_cast<QKeyEvent*>(event);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                platform::sendTab(ListaNF_);
            }
        }
        break;
    case QEvent::FocusIn:
        if (!platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            break;
        }
        if (watched == InicFocus_) {
            cmbCFOP_->setFocus(Qt::TabFocusReason);
        } else if (watched == PassaFoco_) {
            ListaNF_->setFocus(Qt::TabFocusReason);
        } else if (watched == cmbMunicipio_) {
            // While a municipality is entered the list is locked, so the selected row stays the
            // one it belongs to. cmbMunicipio_LostFocus unlocks it.
            ListaNF_->setEnabled(false);
        } else if (watched == txtNF_) {
            txtNF_->selectAll();
        }
        break;
    case QEvent::FocusOut:
        if (!platform::leavesControl(*static_cast<QFocusEvent*>(event), static_cast<QWidget*>(watched))) {
            break;
        }
        // Confirming the municipality can open a message box and set the focus back, which may
        // cause another focus-out event; the flag keeps the handler from running inside itself.
        if (watched == cmbMunicipio_ && !saindoDoMunicipio_) {
            const QScopedValueRollback<bool> saindo(saindoDoMunicipio_, true);
            platform::guarded([this] { cmbMunicipio_LostFocus(); });
        } else if (watched == txtNF_) {
            platform::guarded([this] { txtNF_LostFocus(); });
        }
        break;
    default:
        break;
    }
    // Reached by events not consumed above, which then go on to the widget as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace Yarrenx
