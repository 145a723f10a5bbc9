#include "editors/Dovrik/frmSubstitutoVR.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/objects/IESubstitutos.h"
#include "editors/Dovrik/DetalheComum.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Settings.h"
#include "platform/ui/Guard.h"
#include "utility/validation/Pavrolt.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace Dovrik {

namespace {

using F = Fenlow::IESubstituto::Field;
using namespace detalhe;
using platform::place;
using platform::twipsRect;

// Columns of the list.
enum Coluna { ColIE = 0, ColInicio = 1, ColFim = 2, ColValor = 3 };

} // namespace

frmSubstitutoVR::frmSubstitutoVR(const platform::Value& código, QWidget* pai)
    : DialogoDetalhe(pai)
    , Frame1_(place(new QGroupBox(QStringLiteral("Observações"), this), QStringLiteral("Frame1"),
                    twipsRect(0, 1140, 2865, 1425)))
    , lblObs_(place(new QLabel(Frame1_), QStringLiteral("lblObs"), twipsRect(90, 240, 2625, 1035)))
    , LV_(place(new QTreeWidget(this), QStringLiteral("LV"), twipsRect(0, 240, 6240, 915)))
    , txtValorTotal_(
          rotulo(ValorZero, QStringLiteral("txtValorTotal"), twipsRect(4620, 1155, 1605, 285), this, true))
    , txtIE_(place(new QLineEdit(this), QStringLiteral("txtIE"), twipsRect(4620, 1440, 1605, 285)))
    , DtInic_(place(new QLineEdit(this), QStringLiteral("DtInic"), twipsRect(4620, 1725, 1605, 285)))
    , DtFim_(place(new QLineEdit(this), QStringLiteral("DtFim"), twipsRect(4620, 2010, 1605, 285)))
    , txtValor_(place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("txtValor"),
                      twipsRect(4620, 2295, 1605, 285)))
    , Sair_(place(new QPushButton(QStringLiteral("&Sair"), this), QStringLiteral("Sair"),
                  twipsRect(2190, 2640, 1350, 340)))
    , Remover_(place(new QPushButton(this), QStringLiteral("Remover"), twipsRect(3540, 2640, 1335, 340)))
    , Inserir_(place(new QPushButton(this), QStringLiteral("Inserir"), twipsRect(4875, 2640, 1335, 340)))
    , focoInic_(place(new QPushButton(this), QStringLiteral("focoInic"), twipsRect(60, 3300, 345, 315)))
    , focoFim_(place(new QPushButton(this), QStringLiteral("focoFim"), twipsRect(480, 3300, 345, 315)))
{
    rotulo(QStringLiteral("      IE do Substituto"), QStringLiteral("LvlblIE"), twipsRect(15, 0, 1470, 270),
           this);
    rotulo(QStringLiteral("      Início do Período"), QStringLiteral("LvlblInicData"),
           twipsRect(1470, 0, 1590, 270), this);
    rotulo(QStringLiteral("       Final do Período"), QStringLiteral("LvlblFimData"),
           twipsRect(3045, 0, 1590, 270), this);
    rotulo(QStringLiteral(" V. de Ressarcimento"), QStringLiteral("LvLblValor"),
           twipsRect(4620, 0, 1590, 270), this);
    rotulo(QStringLiteral("Total "), QStringLiteral("LblValorTotal"), twipsRect(2850, 1155, 1770, 285), this);
    rotulo(QStringLiteral("  IE do Substituto"), QStringLiteral("lblIE"), twipsRect(2850, 1440, 1770, 285),
           this);
    rotulo(QStringLiteral("  Início do Período"), QStringLiteral("lblDataInic"),
           twipsRect(2850, 1725, 1770, 285), this);
    rotulo(QStringLiteral("Final do Período"), QStringLiteral("lblDataFim"), twipsRect(2850, 2010, 1770, 285),
           this);
    rotulo(QStringLiteral("Valor do Ressarcimento"), QStringLiteral("lblValorNf"),
           twipsRect(2850, 2295, 1770, 285), this);
    // A sizable window with its own button in the task bar, unlike the other detail dialogs.
    setWindowFlags((windowFlags() | Qt::Window) & ~Qt::WindowCloseButtonHint);
    resize(platform::twipsToPixels(6480), platform::twipsToPixels(3000));
    setWindowTitle(QStringLiteral("Valor da Nota Fiscal"));
    txtValorTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblObs_->setStyleSheet(QStringLiteral("color: #000080"));
    lblObs_->setWordWrap(true);
    txtIE_->setInputMask(MascaraIE);
    DtInic_->setInputMask(MascaraMes);
    DtFim_->setInputMask(MascaraMes);
    txtValor_->setMaxLenOKT(15);

    vigia({Sair_, Remover_, Inserir_, focoInic_, focoFim_, lblObs_},
          {focoInic_, LV_, txtIE_, DtInic_, DtFim_, txtValor_, Sair_, Remover_, Inserir_, focoFim_});

    const auto guardado = [this](auto tratador) {
        return [this, tratador] {
            platform::guarded([this, tratador] { tratador(this); });
        };
    };
    connect(LV_, &QTreeWidget::itemClicked, this, guardado([](frmSubstitutoVR* d) { d->selecionaLinha(); }));
    connect(txtIE_, &QLineEdit::textChanged, this, guardado([](frmSubstitutoVR* d) { d->txtIE_Change(); }));
    connect(DtInic_, &QLineEdit::textChanged, this,
            guardado([](frmSubstitutoVR* d) { d->mes_Change(d->DtInic_, ColInicio); }));
    connect(DtFim_, &QLineEdit::textChanged, this,
            guardado([](frmSubstitutoVR* d) { d->mes_Change(d->DtFim_, ColFim); }));
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::Change, this,
            guardado([](frmSubstitutoVR* d) { d->txtValor_Change(); }));
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::GotFocus, this,
            guardado([](frmSubstitutoVR* d) { d->ValidaValor(); }));
    connect(Inserir_, &QPushButton::clicked, this, guardado([](frmSubstitutoVR* d) { d->setEstado(2); }));
    connect(Remover_, &QPushButton::clicked, this, guardado([](frmSubstitutoVR* d) { d->Remover_Click(); }));

    proprioIE_ = platform::Settings::read(platform::context::IEAtual);
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    globais().ValorRetornado = ValorZero;
    configuraLista(*LV_, {1430, 1570, 1570, 1600});
    setCódigo(código);
    CarregaLista();
    globais().ValorAnterior = txtValorTotal_->text();
}

frmSubstitutoVR::~frmSubstitutoVR() = default;

QTreeWidgetItem* frmSubstitutoVR::selecionada() const
{
    return LV_->topLevelItemCount() == 0 ? nullptr : LV_->currentItem();
}

QString frmSubstitutoVR::textoIE() const
{
    return txtIE_->displayText();
}

// The IE a row's stored row has, kept with the row: the IE box may name one never stored.
std::optional<QString> frmSubstitutoVR::chaveDe(const QTreeWidgetItem* item)
{
    const QString chave = item ? item->data(ColIE, Qt::UserRole).toString() : QString();
    return chave.isEmpty() ? std::nullopt : std::optional<QString>(chave);
}

bool frmSubstitutoVR::busca(const QString& ie)
{
    if (!linha_) {
        linha_ = std::make_unique<Fenlow::IESubstituto>();
    }
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    linha_->DBIndex(caminho_);
    linha_->Fetch(código_, ie);
    return !ie.isEmpty() && linha_->get(F::IESubstituto).textOrEmpty() == ie;
}

QTreeWidgetItem* frmSubstitutoVR::novoItem(const QStringList& textos)
{
    auto* item = new QTreeWidgetItem(LV_, textos);
    for (const int coluna : {ColInicio, ColFim, ColValor}) {
        item->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

std::int16_t frmSubstitutoVR::ExisteIER(const QString& IE) const
{
    std::int16_t n = 0;
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        n += LV_->topLevelItem(i)->text(ColIE) == IE ? 1 : 0;
    }
    return n;
}

void frmSubstitutoVR::CarregaLista()
{
    valorTotal_ = platform::Currency();
    LV_->clear();
    if (semCódigo()) {
        return;
    }
    Fenlow::IESubstitutos lista;
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    lista.DBIndex(caminho_);
    lista.Fetch(código_);
    if (lista.Count() == 0) {
        setEstado(0);
        return;
    }
    const auto mes = [](const platform::Value& data) {
        return data.isNull() || data.isEmpty() ? QString() : platform::formatMonthYear(data.toDate());
    };
    LV_->setSortingEnabled(false);
    for (auto linha = lista.MoveFirst(); linha; linha = lista.MoveNext()) {
        const QString ie = linha->get(F::IESubstituto).textOrEmpty();
        const platform::Currency valor = linha->get(F::Valor).toCurrency();
        QTreeWidgetItem* item = novoItem(
            {ie, mes(linha->get(F::DataInicio)), mes(linha->get(F::DataFim)), platform::formatMoney(valor)});
        item->setData(ColIE, Qt::UserRole, ie);
        valorTotal_ += valor;
        LV_->setCurrentItem(item);
        PintaLinha();
    }
    LV_->setSortingEnabled(true);
    LV_->sortByColumn(ColIE, Qt::AscendingOrder);
    AjustaLargura();
    txtValorTotal_->setText(platform::formatMoney(valorTotal_));
    globais().ValorRetornado = txtValorTotal_->text();
    selecionaLinha();
    setEstado(1);
}

void frmSubstitutoVR::poe(QLineEdit& caixa, const QString& texto, const QString& mascara)
{
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    poeComMascara(caixa, texto, mascara);
}

void frmSubstitutoVR::selecionaLinha()
{
    QTreeWidgetItem* item = selecionada();
    if (!item) {
        return;
    }
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    poe(*txtIE_, item->text(ColIE), MascaraIE);
    poe(*DtInic_, item->text(ColInicio), MascaraMes);
    poe(*DtFim_, item->text(ColFim), MascaraMes);
    txtValor_->setText(item->text(ColValor));
    PintaLinha();
    LV_->scrollToItem(item);
}

bool frmSubstitutoVR::ValidaIE() const
{
    const QString texto = textoIE();
    const QString digitos = digitosDe(texto);
    // The context may hold the taxpayer's IE with or without its points: the digits decide.
    return digitos.size() >= 9 && Pavrolt::Classe().calcula_dc_inscricao(texto) && ExisteIER(texto) < 2 &&
           digitos != digitosDe(proprioIE_);
}

bool frmSubstitutoVR::ValidaValor()
{
    return validaValor(selecionada(), ColValor, *lblObs_, *txtValor_);
}

bool frmSubstitutoVR::validaMes(bool inicio)
{
    return detalhe::validaMes(selecionada(), ColInicio, ColFim, inicio, inicio ? *DtInic_ : *DtFim_, *lblObs_);
}

bool frmSubstitutoVR::ValidaInicio()
{
    return validaMes(true);
}

bool frmSubstitutoVR::ValidaFim()
{
    return validaMes(false);
}

void frmSubstitutoVR::PintaLinha()
{
    // All three run, each colouring its own box.
    const bool valor = ValidaValor();
    const bool inicio = ValidaInicio();
    const bool fim = ValidaFim();
    QTreeWidgetItem* item = selecionada();
    if (!item) {
        return;
    }
    const bool certa = valor && inicio && fim;
    pinta(*item, !certa);
    if (!certa) {
        lblObs_->clear();
        Sair_->setEnabled(false);
    }
}

void frmSubstitutoVR::VerificaSair()
{
    Sair_->setEnabled(!temVermelha(*LV_));
}

void frmSubstitutoVR::AjustaLargura()
{
    LV_->resize(platform::twipsToPixels(LV_->topLevelItemCount() >= 5 ? 6496 : 6240), LV_->height());
}

void frmSubstitutoVR::setEstado(std::uint8_t estado)
{
    estado_ = estado;
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    switch (estado) {
    case 0:
        poe(*txtIE_, QString(), MascaraIE);
        poe(*DtInic_, QString(), MascaraMes);
        poe(*DtFim_, QString(), MascaraMes);
        txtValor_->setText(QStringLiteral("0.00"));
        for (QWidget* caixa : std::initializer_list<QWidget*>{txtIE_, DtInic_, DtFim_, txtValor_}) {
            caixa->setEnabled(false);
        }
        Inserir_->setEnabled(true);
        Remover_->setEnabled(false);
        break;
    case 1:
        txtIE_->setEnabled(false);
        for (QWidget* caixa :
             std::initializer_list<QWidget*>{DtInic_, DtFim_, txtValor_, LV_, Inserir_, Remover_}) {
            caixa->setEnabled(true);
        }
        break;
    case 2:
        for (QWidget* caixa : std::initializer_list<QWidget*>{txtIE_, DtInic_, DtFim_, txtValor_}) {
            caixa->setEnabled(true);
        }
        LV_->setEnabled(false);
        Inserir_->setEnabled(false);
        Remover_->setEnabled(false);
        InsLinha();
        txtIE_->setFocus(Qt::OtherFocusReason);
        break;
    case 3:
        removeSelecionada([&] { DelLinhaSel(textoIE()); }, {txtIE_, DtInic_, DtFim_, txtValor_});
        break;
    default:
        break;
    }
}

void frmSubstitutoVR::InsLinha()
{
    LV_->setSortingEnabled(true);
    QTreeWidgetItem* item = novoItem({QString(), MesVazio, MesVazio, ValorZero});
    LV_->sortByColumn(ColIE, Qt::AscendingOrder);
    LV_->setCurrentItem(item);
    AjustaLargura();
    VerificaSair();
    selecionaLinha();
}

void frmSubstitutoVR::txtIE_Change()
{
    QTreeWidgetItem* item = selecionada();
    if (ocupado_ > 0 || !item) {
        return;
    }
    const QString texto = textoIE();
    item->setText(ColIE, texto);
    LV_->setCurrentItem(item);
    const std::optional<QString> chave = chaveDe(item);
    if (!ValidaIE() || chave == texto || busca(texto)) {
        return; // the table holds that IE already: nothing is stored twice
    }
    if (chave) {
        // A row retyped from one acceptable IE into another takes its stored row along.
        if (!busca(*chave)) {
            return;
        }
        linha_->set(F::IESubstituto, texto);
        linha_->Update();
    } else {
        linha_->Clear();
        linha_->set(F::Código, código_);
        linha_->set(F::IESubstituto, texto);
        linha_->Create();
    }
    item->setData(ColIE, Qt::UserRole, texto);
    MarcaQorInconsistente();
}

void frmSubstitutoVR::txtIE_LostFocus()
{
    if (!ValidaIE()) {
        setEstado(3);
    }
    setEstado(LV_->topLevelItemCount() == 0 ? 0 : 1);
}

void frmSubstitutoVR::mes_Change(QLineEdit* caixa, int coluna)
{
    QTreeWidgetItem* item = selecionada();
    const QString texto = caixa->displayText();
    if (ocupado_ > 0 || !item || texto == item->text(coluna)) {
        return;
    }
    const QString mes = normalizaMesAno(texto);
    if (const std::optional<QString> chave = chaveDe(item); chave && busca(*chave)) {
        // A month typed only in part cannot be a date: the stored month stays as it was.
        if (const std::optional<QDate> dia = diaDoMes(mes)) {
            linha_->set(F::Código, código_);
            linha_->set(coluna == ColInicio ? F::DataInicio : F::DataFim, platform::Value(*dia));
            linha_->Update();
            MarcaQorInconsistente();
        }
    }
    item->setText(coluna, mes);
    PintaLinha();
    VerificaSair();
}

void frmSubstitutoVR::txtValor_Change()
{
    QTreeWidgetItem* item = selecionada();
    const QString texto = txtValor_->Text();
    if (ocupado_ > 0 || !item || texto == item->text(ColValor)) {
        return;
    }
    // An emptied box is written too: it stores 0 and leaves the column empty.
    if (const std::optional<QString> chave = chaveDe(item); chave && busca(*chave)) {
        linha_->set(F::Código, código_);
        linha_->set(F::Valor, paraMoeda(texto));
        linha_->Update();
        MarcaQorInconsistente();
    }
    ajustaTotal(*txtValorTotal_, texto, item->text(ColValor));
    item->setText(ColValor, texto.isEmpty() ? QString() : platform::formatMoney(paraMoeda(texto)));
    PintaLinha();
    VerificaSair();
}

void frmSubstitutoVR::Remover_Click()
{
    if (LV_->topLevelItemCount() == 0) {
        return;
    }
    if (confirmaRemocao(QStringLiteral("Deseja realmente remover este IE do Remetente: "), textoIE())) {
        setEstado(3);
    }
}

void frmSubstitutoVR::DelLinhaSel(const QString& IE)
{
    if (IE.isEmpty()) {
        return;
    }
    QTreeWidgetItem* item = selecionada();
    // Only the row's own stored row goes: a row repeating another's IE was never stored.
    if (const std::optional<QString> chave = chaveDe(item); chave && busca(*chave)) {
        linha_->Delete();
        MarcaQorInconsistente();
    }
    ajustaTotal(*txtValorTotal_, QString(), txtValor_->Text());
    delete item;
    AjustaLargura();
    VerificaSair();
    selecionaLinha();
}

bool frmSubstitutoVR::listaVazia() const
{
    return LV_->topLevelItemCount() == 0;
}

platform::Currency frmSubstitutoVR::somaGravada()
{
    return somaGravadaDe<Fenlow::IESubstitutos>(código_, platform::Settings::read(platform::context::DbAtual),
                                                F::Valor);
}

void frmSubstitutoVR::insere()
{
    if (Inserir_->isEnabled()) {
        setEstado(2);
    }
}

void frmSubstitutoVR::passaFoco()
{
    passaFocoEntre(*LV_, *txtIE_, *Inserir_);
}

void frmSubstitutoVR::recarrega()
{
    CarregaLista();
    VerificaSair();
}

void frmSubstitutoVR::focoEntrou(QObject* controle)
{
    if (controle == txtIE_) {
        txtIE_->selectAll();
    } else if (controle == DtInic_) {
        ValidaInicio();
    } else if (controle == DtFim_) {
        ValidaFim();
    }
}

void frmSubstitutoVR::focoSaiu(QObject* controle)
{
    if (controle == txtIE_ && txtIE_->isEnabled()) {
        txtIE_LostFocus();
    }
}

} // namespace Dovrik
