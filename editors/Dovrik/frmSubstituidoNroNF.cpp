#include "editors/Dovrik/frmSubstituidoNroNF.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/objects/IESubstituidos.h"
#include "editors/Dovrik/DetalheComum.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/TeclasDetalhe.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "utility/validation/Pavrolt.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>

namespace Dovrik {

namespace {

using F = Fenlow::IESubstituido::Field;
using namespace detalhe;
using platform::place;
using platform::twipsRect;

} // namespace

frmSubstituidoNroNF::frmSubstituidoNroNF(const platform::Value& código, QWidget* pai)
    : DialogoDetalhe(pai)
    , Frame1_(place(new QGroupBox(QStringLiteral("Observações"), this), QStringLiteral("Frame1"),
                    twipsRect(30, 0, 2505, 2355)))
    , lblObs_(place(new QLabel(Frame1_), QStringLiteral("lblObs"), twipsRect(90, 240, 2325, 2000)))
    , LV_(place(new QTreeWidget(this), QStringLiteral("LV"), twipsRect(2550, 270, 4545, 915)))
    , txtValorTotal_(
          rotulo(ValorZero, QStringLiteral("txtValorTotal"), twipsRect(5385, 1185, 1695, 285), this, true))
    , txtIE_(place(new QLineEdit(this), QStringLiteral("txtIE"), twipsRect(5385, 1470, 1695, 285)))
    , NroNF_(place(new QLineEdit(this), QStringLiteral("NroNF"), twipsRect(5385, 1760, 1695, 285)))
    , txtValor_(place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("txtValor"),
                      twipsRect(5385, 2040, 1695, 285)))
    , Sair_(place(new QPushButton(QStringLiteral("&Sair"), this), QStringLiteral("Sair"),
                  twipsRect(3120, 2400, 1185, 315)))
    , Remover_(place(new QPushButton(this), QStringLiteral("Remover"), twipsRect(4305, 2400, 1440, 315)))
    , Inserir_(place(new QPushButton(this), QStringLiteral("Inserir"), twipsRect(5745, 2400, 1350, 315)))
    , focoInic_(place(new QPushButton(this), QStringLiteral("focoInic"), twipsRect(6090, 3210, 345, 315)))
    , focoFim_(place(new QPushButton(this), QStringLiteral("focoFim"), twipsRect(6540, 3210, 345, 315)))
{
    rotulo(QStringLiteral("    IE do Substituído"), QStringLiteral("LvlblIE"), twipsRect(2550, 30, 1430, 240),
           this);
    rotulo(QStringLiteral("    Número da NF"), QStringLiteral("LvLblNroNf"), twipsRect(3980, 30, 1355, 240),
           this);
    rotulo(QStringLiteral("                 Valor da NF"), QStringLiteral("LvLblValorNf"),
           twipsRect(5335, 30, 1760, 240), this);
    rotulo(QStringLiteral("Total "), QStringLiteral("LblValorTotal"), twipsRect(2565, 1185, 2820, 285), this);
    rotulo(QStringLiteral(" IE do Substituído "), QStringLiteral("lblIE"), twipsRect(2565, 1470, 2820, 285),
           this);
    rotulo(QStringLiteral(" Número da NF"), QStringLiteral("lblNroNf"), twipsRect(2565, 1755, 2820, 285),
           this);
    rotulo(QStringLiteral("Valor da Nota Fiscal "), QStringLiteral("lblValorNf"),
           twipsRect(2565, 2040, 2820, 285), this);
    setFixedSize(platform::twipsToPixels(7335), platform::twipsToPixels(2730));
    setWindowTitle(QStringLiteral("007.01"));
    txtValorTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtIE_->setInputMask(MascaraIE);
    NroNF_->setMaxLength(9);
    txtValor_->setMaxLenOKT(15);

    vigia({Sair_, Remover_, Inserir_, focoInic_, focoFim_, lblObs_},
          {focoInic_, LV_, txtIE_, NroNF_, txtValor_, Inserir_, focoFim_, Sair_, Remover_});

    const auto guardado = [this](void (frmSubstituidoNroNF::*tratador)()) {
        return [this, tratador] {
            platform::guarded([this, tratador] { (this->*tratador)(); });
        };
    };
    connect(LV_, &QTreeWidget::itemClicked, this, guardado(&frmSubstituidoNroNF::selecionaLinha));
    connect(txtIE_, &QLineEdit::textChanged, this, guardado(&frmSubstituidoNroNF::txtIE_Change));
    connect(NroNF_, &QLineEdit::textChanged, this, guardado(&frmSubstituidoNroNF::NroNF_Change));
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::Change, this,
            guardado(&frmSubstituidoNroNF::txtValor_Change));
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::GotFocus, this,
            [this] { platform::guarded([this] { ValidaValor(); }); });
    connect(Inserir_, &QPushButton::clicked, this, [this] { platform::guarded([this] { setEstado(2); }); });
    connect(Remover_, &QPushButton::clicked, this, guardado(&frmSubstituidoNroNF::Remover_Click));

    proprioIE_ = platform::Settings::read(platform::context::IEAtual);
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    globais().ValorRetornado = ValorZero;
    configuraLista(*LV_, {1430, 1355, 1675});
    setCódigo(código);
    CarregaLista();
    globais().ValorAnterior = txtValorTotal_->text();
}

frmSubstituidoNroNF::~frmSubstituidoNroNF() = default;

QTreeWidgetItem* frmSubstituidoNroNF::selecionada() const
{
    return LV_->topLevelItemCount() == 0 ? nullptr : LV_->currentItem();
}

QString frmSubstituidoNroNF::textoIE() const
{
    return txtIE_->displayText();
}

bool frmSubstituidoNroNF::busca(const ChaveNF& chave)
{
    if (!linha_) {
        linha_ = std::make_unique<Fenlow::IESubstituido>();
    }
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    linha_->DBIndex(caminho_);
    linha_->Fetch(código_, chave.ie, platform::Value(chave.nf));
    return linha_->get(F::IESubstituido).textOrEmpty() == chave.ie && !chave.ie.isEmpty();
}

QTreeWidgetItem* frmSubstituidoNroNF::novoItem(const QString& ie, const QString& nf, const QString& valor)
{
    auto* item = new QTreeWidgetItem(LV_, {ie, nf, valor});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

std::int16_t frmSubstituidoNroNF::ExisteNF(const QString& IE, const QString& NF) const
{
    return contaNF(*LV_, platform::Settings::read(platform::context::LinhasNF701).toInt(), IE, NF, 1);
}

void frmSubstituidoNroNF::CarregaLista()
{
    valorTotal_ = platform::Currency();
    LV_->clear();
    if (semCódigo()) {
        return;
    }
    Fenlow::IESubstituidos lista;
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    lista.DBIndex(caminho_);
    lista.Fetch(código_);
    if (lista.Count() == 0) {
        setEstado(0);
        return;
    }
    LV_->setSortingEnabled(false);
    for (auto linha = lista.MoveFirst(); linha; linha = lista.MoveNext()) {
        const QString ie = linha->get(F::IESubstituido).textOrEmpty();
        const QString nf = linha->get(F::NF).textOrEmpty();
        const platform::Currency valor = linha->get(F::Valor).toCurrency();
        QTreeWidgetItem* item = novoItem(ie, noveDigitos(nf), platform::formatMoney(valor));
        guardaChaveNF(item, ChaveNF{ie, nf});
        valorTotal_ += valor;
        LV_->setCurrentItem(item);
        MarcaLinha();
    }
    LV_->setSortingEnabled(true);
    LV_->sortByColumn(0, Qt::AscendingOrder);
    AjustaLargura();
    txtValorTotal_->setText(platform::formatMoney(valorTotal_));
    globais().ValorRetornado = txtValorTotal_->text();
    selecionaLinha();
    setEstado(1);
}

void frmSubstituidoNroNF::poeIE(const QString& ie)
{
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    poeComMascara(*txtIE_, ie, MascaraIE);
}

void frmSubstituidoNroNF::selecionaLinha()
{
    QTreeWidgetItem* item = selecionada();
    if (!item) {
        return;
    }
    {
        const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
        poeIE(item->text(0));
        NroNF_->setText(item->text(1));
        txtValor_->setText(item->text(2));
        MarcaLinha();
    }
    platform::Settings::write(platform::context::NFInicial, NroNF_->text());
    LV_->scrollToItem(item);
}

bool frmSubstituidoNroNF::ValidaIE() const
{
    const QString texto = textoIE();
    const QString digitos = digitosDe(texto);
    return digitos.size() >= 9 && Pavrolt::Classe().calcula_dc_inscricao(texto) && !texto.startsWith(u'8') &&
           digitos != digitosDe(proprioIE_);
}

bool frmSubstituidoNroNF::ValidaNF()
{
    const QTreeWidgetItem* item = selecionada();
    if (!item) {
        return false;
    }
    platform::Settings::write(platform::context::LinhasNF701, QString::number(LV_->topLevelItemCount()));
    return validaNF(
        item, 1, [this] { return ExisteNF(textoIE(), NroNF_->text()); }, *lblObs_, *NroNF_);
}

bool frmSubstituidoNroNF::ValidaValor()
{
    return validaValor(selecionada(), 2, *lblObs_, *txtValor_);
}

void frmSubstituidoNroNF::MarcaLinha()
{
    const bool nf = ValidaNF();
    const bool valor = ValidaValor();
    QTreeWidgetItem* item = selecionada();
    if (!item) {
        return;
    }
    pinta(*item, !(nf && valor));
    if (!(nf && valor)) {
        lblObs_->clear();
        Sair_->setEnabled(false);
    }
}

void frmSubstituidoNroNF::HabilitaSair()
{
    Sair_->setEnabled(!temVermelha(*LV_));
}

void frmSubstituidoNroNF::AjustaLargura()
{
    LV_->resize(platform::twipsToPixels(LV_->topLevelItemCount() > 4 ? 4801 : 4545), LV_->height());
}

void frmSubstituidoNroNF::AtualizaTotal(const QString& novo, const QString& antigo)
{
    ajustaTotal(*txtValorTotal_, novo, antigo);
}

void frmSubstituidoNroNF::setEstado(std::uint8_t estado)
{
    estado_ = estado;
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    switch (estado) {
    case 0:
        poeIE(QString());
        txtIE_->setEnabled(false);
        NroNF_->setText(QStringLiteral(" "));
        NroNF_->setEnabled(false);
        txtValor_->setText(QStringLiteral("0.00"));
        txtValor_->setEnabled(false);
        Inserir_->setEnabled(true);
        Remover_->setEnabled(false);
        break;
    case 1:
        txtIE_->setEnabled(false);
        NroNF_->setEnabled(true);
        txtValor_->setEnabled(true);
        LV_->setEnabled(true);
        Inserir_->setEnabled(true);
        Remover_->setEnabled(true);
        break;
    case 2:
        txtIE_->setEnabled(true);
        NroNF_->setEnabled(true);
        txtValor_->setEnabled(true);
        LV_->setEnabled(false);
        Inserir_->setEnabled(false);
        Remover_->setEnabled(false);
        InsLinha();
        txtIE_->setFocus(Qt::OtherFocusReason);
        break;
    case 3:
        removeSelecionada([&] { DelLinhaSel(textoIE()); }, {txtIE_, NroNF_, txtValor_});
        break;
    default:
        break;
    }
}

void frmSubstituidoNroNF::InsLinha()
{
    LV_->setSortingEnabled(true);
    QTreeWidgetItem* item = novoItem(QString(), QString(), ValorZero);
    LV_->sortByColumn(0, Qt::AscendingOrder);
    LV_->setCurrentItem(item);
    AjustaLargura();
    HabilitaSair();
    selecionaLinha();
}

void frmSubstituidoNroNF::txtIE_Change()
{
    QTreeWidgetItem* item = selecionada();
    if (ocupado_ > 0 || !item) {
        return;
    }
    const QString texto = textoIE();
    item->setText(0, texto);
    LV_->setCurrentItem(item);
    if (!ValidaIE()) {
        return;
    }
    const std::optional<ChaveNF> chave = chaveNFDe(item);
    if (chave && chave->ie == texto) {
        return;
    }
    // A row retyped from one acceptable IE into another takes its stored row along.
    const ChaveNF nova{texto, chave ? chave->nf : NFNova};
    if (busca(nova)) {
        return; // the table holds that IE and number already: nothing is stored twice
    }
    if (chave) {
        if (!busca(*chave)) {
            return;
        }
        linha_->set(F::IESubstituido, texto);
        linha_->Update();
    } else {
        linha_->Clear();
        linha_->set(F::Código, código_);
        linha_->set(F::IESubstituido, texto);
        linha_->set(F::NF, NFNova);
        linha_->Create();
        platform::Settings::write(platform::context::NFInicial, NFNova);
    }
    guardaChaveNF(item, nova);
    MarcaQorInconsistente();
}

void frmSubstituidoNroNF::txtIE_LostFocus()
{
    if (!ValidaIE()) {
        setEstado(3);
    }
    setEstado(LV_->topLevelItemCount() == 0 ? 0 : 1);
}

void frmSubstituidoNroNF::NroNF_Change()
{
    QTreeWidgetItem* item = selecionada();
    if (ocupado_ > 0 || !item) {
        return;
    }
    const QString digitos = digitosDe(NroNF_->text());
    if (digitos != NroNF_->text()) {
        NroNF_->setText(digitos); // handled again, nested, with the digits only
        return;
    }
    NroNF_->setCursorPosition(static_cast<int>(digitos.size()));
    if (item->text(1) == digitos || ExisteNF(textoIE(), digitos) > 1) {
        return;
    }
    const QString nove = noveDigitos(digitos);
    const std::optional<ChaveNF> chave = chaveNFDe(item);
    // Another row of the same IE holding that number keeps it: this row's stored row keeps its own.
    if (chave && chave->nf != nove && !busca(ChaveNF{chave->ie, nove}) && busca(*chave)) {
        linha_->set(F::Código, código_);
        linha_->set(F::NF, nove);
        linha_->Update();
        guardaChaveNF(item, ChaveNF{chave->ie, nove});
        platform::Settings::write(platform::context::NFInicial, nove);
        MarcaQorInconsistente();
    }
    item->setText(1, nove);
    MarcaLinha();
    HabilitaSair();
}

void frmSubstituidoNroNF::NroNF_LostFocus()
{
    {
        const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
        NroNF_->setText(noveDigitos(NroNF_->text()));
    }
    // A row left by the older program under the six-zero number is dropped.
    if (busca(ChaveNF{textoIE(), QStringLiteral("000000")})) {
        linha_->Delete();
        CarregaLista();
        HabilitaSair();
    }
}

void frmSubstituidoNroNF::txtValor_Change()
{
    QTreeWidgetItem* item = selecionada();
    const QString texto = txtValor_->Text();
    if (ocupado_ > 0 || !item || texto.isEmpty() || texto == item->text(2)) {
        return;
    }
    if (const std::optional<ChaveNF> chave = chaveNFDe(item); chave && busca(*chave)) {
        linha_->set(F::Código, código_);
        linha_->set(F::Valor, paraMoeda(texto));
        linha_->Update();
        MarcaQorInconsistente();
    }
    AtualizaTotal(texto, item->text(2));
    item->setText(2, platform::formatMoney(paraMoeda(texto)));
    MarcaLinha();
    HabilitaSair();
}

void frmSubstituidoNroNF::Remover_Click()
{
    if (LV_->topLevelItemCount() == 0) {
        return;
    }
    if (confirmaRemocao(QStringLiteral("Deseja realmente remover este IE do Remetente: "), textoIE())) {
        setEstado(3);
    }
}

void frmSubstituidoNroNF::DelLinhaSel(const QString& IE)
{
    if (IE.isEmpty()) {
        return;
    }
    QTreeWidgetItem* item = selecionada();
    if (const std::optional<ChaveNF> chave = chaveNFDe(item); chave && busca(*chave)) {
        linha_->Delete();
        MarcaQorInconsistente();
    }
    AtualizaTotal(QString(), txtValor_->Text());
    delete item;
    AjustaLargura();
    HabilitaSair();
    selecionaLinha();
}

bool frmSubstituidoNroNF::listaVazia() const
{
    return LV_->topLevelItemCount() == 0;
}

platform::Currency frmSubstituidoNroNF::somaGravada()
{
    return somaGravadaDe<Fenlow::IESubstituidos>(
        código_, platform::Settings::read(platform::context::DbAtual), F::Valor);
}

void frmSubstituidoNroNF::insere()
{
    if (Inserir_->isEnabled()) {
        setEstado(2);
    }
}

void frmSubstituidoNroNF::passaFoco()
{
    passaFocoEntre(*LV_, *txtIE_, *Inserir_);
}

void frmSubstituidoNroNF::recarrega()
{
    CarregaLista();
    HabilitaSair();
}

void frmSubstituidoNroNF::focoEntrou(QObject* controle)
{
    if (controle == NroNF_) {
        ValidaNF();
        NroNF_->selectAll();
    } else if (controle == txtIE_) {
        txtIE_->selectAll();
    }
}

void frmSubstituidoNroNF::focoSaiu(QObject* controle)
{
    if (controle == txtIE_ && txtIE_->isEnabled()) {
        txtIE_LostFocus();
    } else if (controle == NroNF_) {
        NroNF_LostFocus();
    }
}

} // namespace Dovrik
