#include "editors/Dovrik/frmSubstitutoVNF.h"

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
enum Coluna { ColIE = 0, ColNF = 1, ColInicio = 2, ColFim = 3, ColValor = 4 };

} // namespace

frmSubstitutoVNF::frmSubstitutoVNF(const platform::Value& código, QWidget* pai)
    : DialogoDetalhe(pai)
    , Frame1_(place(new QGroupBox(QStringLiteral("Observações"), this), QStringLiteral("Frame1"),
                    twipsRect(0, 1140, 4485, 1755)))
    , lblObs_(place(new QLabel(Frame1_), QStringLiteral("lblObs"), twipsRect(90, 240, 4305, 1425)))
    , LV_(place(new QTreeWidget(this), QStringLiteral("LV"), twipsRect(0, 240, 7590, 915)))
    , txtValorTotal_(
          rotulo(ValorZero, QStringLiteral("txtValorTotal"), twipsRect(5970, 1155, 1605, 285), this, true))
    , txtIE_(place(new QLineEdit(this), QStringLiteral("txtIE"), twipsRect(5970, 1440, 1605, 285)))
    , NroNF_(place(new QLineEdit(this), QStringLiteral("NroNF"), twipsRect(5970, 1725, 1605, 285)))
    , DtInic_(place(new QLineEdit(this), QStringLiteral("DtInic"), twipsRect(5970, 2010, 1605, 285)))
    , DtFim_(place(new QLineEdit(this), QStringLiteral("DtFim"), twipsRect(5970, 2295, 1605, 285)))
    , txtValor_(place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("txtValor"),
                      twipsRect(5970, 2580, 1605, 285)))
    , Sair_(place(new QPushButton(QStringLiteral("&Sair"), this), QStringLiteral("Sair"),
                  twipsRect(3560, 2940, 1335, 340)))
    , Remover_(place(new QPushButton(this), QStringLiteral("Remover"), twipsRect(4905, 2940, 1335, 340)))
    , Inserir_(place(new QPushButton(this), QStringLiteral("Inserir"), twipsRect(6240, 2940, 1335, 340)))
    , focoInic_(place(new QPushButton(this), QStringLiteral("focoInic"), twipsRect(60, 3400, 345, 315)))
    , focoFim_(place(new QPushButton(this), QStringLiteral("focoFim"), twipsRect(480, 3400, 345, 315)))
{
    const std::pair<const char16_t*, const char16_t*> cabecalhos[] = {
        {u"LvlblIE", u"      IE do Substituto"},   {u"LvlblNroNf", u"          Número da NF"},
        {u"LvlblInicData", u"     Início do Período"}, {u"LvlblFimData", u"        Final do Período"},
        {u"LvLblValor", u"              Valor da NF"},
    };
    const int esquerdas[] = {0, 1260, 2940, 4395, 5970, 7590};
    for (int i = 0; i < 5; ++i) {
        rotulo(QString::fromUtf16(cabecalhos[i].second), QString::fromUtf16(cabecalhos[i].first),
               twipsRect(esquerdas[i], 0, esquerdas[i + 1] - esquerdas[i], 240), this);
    }
    const std::pair<const char16_t*, const char16_t*> rotulos[] = {
        {u"LblValorTotal", u"Total  "},      {u"lblIE", u"  IE do Substituto "},
        {u"lblNroNf", u" Número da NF "},    {u"lblDataInic", u"  Início do Período "},
        {u"lblDataFim", u"Final do Período "}, {u"lblValorNf", u"Valor da NF "},
    };
    int topo = 1155;
    for (const auto& [nome, texto] : rotulos) {
        rotulo(QString::fromUtf16(texto), QString::fromUtf16(nome), twipsRect(4500, topo, 1470, 285), this);
        topo = topo == 1155 ? 1440 : topo + 285;
    }
    resize(platform::twipsToPixels(7785), platform::twipsToPixels(3300));
    setWindowTitle(QStringLiteral("Valor de Ressarcimento"));
    txtValorTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblObs_->setStyleSheet(QStringLiteral("color: #000080"));
    txtIE_->setInputMask(MascaraIE);
    NroNF_->setMaxLength(9);
    DtInic_->setInputMask(MascaraMes);
    DtFim_->setInputMask(MascaraMes);
    txtValor_->setMaxLenOKT(15);

    vigia({Sair_, Remover_, Inserir_, focoInic_, focoFim_, lblObs_},
          {focoInic_, LV_, txtIE_, NroNF_, DtInic_, DtFim_, txtValor_, Sair_, Remover_, Inserir_, focoFim_});

    const auto guardado = [this](auto tratador) {
        return [this, tratador] {
            platform::guarded([this, tratador] { tratador(this); });
        };
    };
    connect(LV_, &QTreeWidget::itemClicked, this, guardado([](frmSubstitutoVNF* d) { d->selecionaLinha(); }));
    connect(txtIE_, &QLineEdit::textChanged, this, guardado([](frmSubstitutoVNF* d) { d->txtIE_Change(); }));
    connect(NroNF_, &QLineEdit::textChanged, this, guardado([](frmSubstitutoVNF* d) { d->NroNF_Change(); }));
    connect(DtInic_, &QLineEdit::textChanged, this,
            guardado([](frmSubstitutoVNF* d) { d->mes_Change(d->DtInic_, ColInicio); }));
    connect(DtFim_, &QLineEdit::textChanged, this,
            guardado([](frmSubstitutoVNF* d) { d->mes_Change(d->DtFim_, ColFim); }));
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::Change, this,
            guardado([](frmSubstitutoVNF* d) { d->txtValor_Change(); }));
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::GotFocus, this,
            guardado([](frmSubstitutoVNF* d) { d->ValidaValor(); }));
    connect(Inserir_, &QPushButton::clicked, this, guardado([](frmSubstitutoVNF* d) { d->setEstado(2); }));
    connect(Remover_, &QPushButton::clicked, this, guardado([](frmSubstitutoVNF* d) { d->Remover_Click(); }));

    proprioIE_ = platform::Settings::read(platform::context::IEAtual);
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    globais().ValorRetornado = ValorZero;
    configuraLista(*LV_, {1440, 1560, 1460, 1470, 1580});
    setCódigo(código);
    CarregaLista();
    globais().ValorAnterior = txtValorTotal_->text();
}

frmSubstitutoVNF::~frmSubstitutoVNF() = default;

QTreeWidgetItem* frmSubstitutoVNF::selecionada() const
{
    return LV_->topLevelItemCount() == 0 ? nullptr : LV_->currentItem();
}

QString frmSubstitutoVNF::textoIE() const
{
    return txtIE_->displayText();
}

bool frmSubstitutoVNF::busca(const ChaveNF& chave)
{
    if (!linha_) {
        linha_ = std::make_unique<Fenlow::IESubstituto>();
    }
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    linha_->DBIndex(caminho_);
    linha_->Fetch(código_, chave.ie, platform::Value(chave.nf));
    return !chave.ie.isEmpty() && linha_->get(F::IESubstituto).textOrEmpty() == chave.ie;
}

QTreeWidgetItem* frmSubstitutoVNF::novoItem(const QStringList& textos)
{
    auto* item = new QTreeWidgetItem(LV_, textos);
    for (const int coluna : {ColNF, ColInicio, ColFim, ColValor}) {
        item->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

std::int16_t frmSubstitutoVNF::ExisteNF(const QString& IE, const QString& NF) const
{
    return contaNF(*LV_, platform::Settings::read(platform::context::LinhasNF210).toInt(), IE, NF, ColNF);
}

void frmSubstitutoVNF::CarregaLista()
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
        const QString nf = linha->get(F::NF).textOrEmpty();
        const platform::Currency valor = linha->get(F::Valor).toCurrency();
        QTreeWidgetItem* item = novoItem({ie, noveDigitos(nf), mes(linha->get(F::DataInicio)),
                                          mes(linha->get(F::DataFim)), platform::formatMoney(valor)});
        guardaChaveNF(item, ChaveNF{ie, nf});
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

void frmSubstitutoVNF::poe(QLineEdit& caixa, const QString& texto, const QString& mascara)
{
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    poeComMascara(caixa, texto, mascara);
}

void frmSubstitutoVNF::selecionaLinha()
{
    QTreeWidgetItem* item = selecionada();
    if (!item) {
        return;
    }
    {
        const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
        poe(*txtIE_, item->text(ColIE), MascaraIE);
        NroNF_->setText(item->text(ColNF));
        poe(*DtInic_, item->text(ColInicio), MascaraMes);
        poe(*DtFim_, item->text(ColFim), MascaraMes);
        txtValor_->setText(item->text(ColValor));
        PintaLinha();
    }
    platform::Settings::write(platform::context::NFInicial, NroNF_->text());
    LV_->scrollToItem(item);
}

bool frmSubstitutoVNF::ValidaIE() const
{
    const QString texto = textoIE();
    const QString digitos = digitosDe(texto);
    // One substitute may have several invoices: an IE already listed is no fault.
    return digitos.size() >= 9 && Pavrolt::Classe().calcula_dc_inscricao(texto) &&
           digitos != digitosDe(proprioIE_);
}

bool frmSubstitutoVNF::ValidaNF()
{
    const QTreeWidgetItem* item = selecionada();
    if (!item) {
        return false;
    }
    platform::Settings::write(platform::context::LinhasNF210, QString::number(LV_->topLevelItemCount()));
    return validaNF(
        item, ColNF, [this] { return ExisteNF(textoIE(), NroNF_->text()); }, *lblObs_, *NroNF_);
}

bool frmSubstitutoVNF::ValidaValor()
{
    return validaValor(selecionada(), ColValor, *lblObs_, *txtValor_);
}

bool frmSubstitutoVNF::validaMes(bool inicio)
{
    return detalhe::validaMes(selecionada(), ColInicio, ColFim, inicio, inicio ? *DtInic_ : *DtFim_, *lblObs_);
}

bool frmSubstitutoVNF::ValidaInicio()
{
    return validaMes(true);
}

bool frmSubstitutoVNF::ValidaFim()
{
    return validaMes(false);
}

void frmSubstitutoVNF::PintaLinha()
{
    // All four run, each colouring its own box.
    const bool nf = ValidaNF();
    const bool valor = ValidaValor();
    const bool inicio = ValidaInicio();
    const bool fim = ValidaFim();
    QTreeWidgetItem* item = selecionada();
    if (!item) {
        return;
    }
    const bool certa = nf && valor && inicio && fim;
    pinta(*item, !certa);
    if (!certa) {
        lblObs_->clear();
        Sair_->setEnabled(false);
    }
}

void frmSubstitutoVNF::VerificaSair()
{
    Sair_->setEnabled(!temVermelha(*LV_));
}

void frmSubstitutoVNF::AjustaLargura()
{
    LV_->resize(platform::twipsToPixels(LV_->topLevelItemCount() >= 5 ? 7846 : 7590), LV_->height());
}

void frmSubstitutoVNF::setEstado(std::uint8_t estado)
{
    estado_ = estado;
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    const std::initializer_list<QWidget*> caixas{NroNF_, DtInic_, DtFim_, txtValor_};
    switch (estado) {
    case 0:
        poe(*txtIE_, QString(), MascaraIE);
        NroNF_->setText(QStringLiteral(" "));
        poe(*DtInic_, QString(), MascaraMes);
        poe(*DtFim_, QString(), MascaraMes);
        txtValor_->setText(QStringLiteral("0.00"));
        txtIE_->setEnabled(false);
        for (QWidget* caixa : caixas) {
            caixa->setEnabled(false);
        }
        Inserir_->setEnabled(true);
        Remover_->setEnabled(false);
        break;
    case 1:
        txtIE_->setEnabled(false);
        for (QWidget* caixa : caixas) {
            caixa->setEnabled(true);
        }
        for (QWidget* controle : std::initializer_list<QWidget*>{LV_, Inserir_, Remover_}) {
            controle->setEnabled(true);
        }
        break;
    case 2:
        txtIE_->setEnabled(true);
        for (QWidget* caixa : caixas) {
            caixa->setEnabled(true);
        }
        LV_->setEnabled(false);
        Inserir_->setEnabled(false);
        Remover_->setEnabled(false);
        InsLinha();
        txtIE_->setFocus(Qt::OtherFocusReason);
        break;
    case 3:
        removeSelecionada([&] { DelLinhaSel(textoIE()); }, {txtIE_, NroNF_, DtInic_, DtFim_, txtValor_});
        break;
    default:
        break;
    }
}

void frmSubstitutoVNF::InsLinha()
{
    LV_->setSortingEnabled(true);
    QTreeWidgetItem* item = novoItem({QString(), QStringLiteral(" "), MesVazio, MesVazio, ValorZero});
    LV_->sortByColumn(ColIE, Qt::AscendingOrder);
    LV_->setCurrentItem(item);
    AjustaLargura();
    VerificaSair();
    selecionaLinha();
}

void frmSubstitutoVNF::txtIE_Change()
{
    QTreeWidgetItem* item = selecionada();
    if (ocupado_ > 0 || !item) {
        return;
    }
    const QString texto = textoIE();
    item->setText(ColIE, texto);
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
        linha_->set(F::IESubstituto, texto);
        linha_->Update();
    } else {
        linha_->Clear();
        linha_->set(F::Código, código_);
        linha_->set(F::IESubstituto, texto);
        linha_->set(F::NF, NFNova);
        linha_->Create();
        platform::Settings::write(platform::context::NFInicial, NFNova);
    }
    guardaChaveNF(item, nova);
    MarcaQorInconsistente();
}

void frmSubstitutoVNF::txtIE_LostFocus()
{
    if (!ValidaIE()) {
        setEstado(3);
    }
    setEstado(LV_->topLevelItemCount() == 0 ? 0 : 1);
}

void frmSubstitutoVNF::NroNF_Change()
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
    if (item->text(ColNF) == digitos || ExisteNF(textoIE(), digitos) > 1) {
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
    item->setText(ColNF, nove);
    PintaLinha();
    VerificaSair();
}

void frmSubstitutoVNF::NroNF_LostFocus()
{
    {
        const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
        NroNF_->setText(noveDigitos(NroNF_->text()));
    }
    // A row left by the older program under the six-zero number is dropped.
    if (busca(ChaveNF{textoIE(), QStringLiteral("000000")})) {
        linha_->Delete();
        CarregaLista();
        VerificaSair();
    }
}

void frmSubstitutoVNF::mes_Change(QLineEdit* caixa, int coluna)
{
    QTreeWidgetItem* item = selecionada();
    const QString texto = caixa->displayText();
    if (ocupado_ > 0 || !item || texto == item->text(coluna)) {
        return;
    }
    const QString mes = normalizaMesAno(texto);
    if (const std::optional<ChaveNF> chave = chaveNFDe(item); chave && busca(*chave)) {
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

void frmSubstitutoVNF::txtValor_Change()
{
    QTreeWidgetItem* item = selecionada();
    const QString texto = txtValor_->Text();
    if (ocupado_ > 0 || !item || texto.isEmpty() || texto == item->text(ColValor)) {
        return;
    }
    if (const std::optional<ChaveNF> chave = chaveNFDe(item); chave && busca(*chave)) {
        linha_->set(F::Código, código_);
        linha_->set(F::Valor, paraMoeda(texto));
        linha_->Update();
        MarcaQorInconsistente();
    }
    ajustaTotal(*txtValorTotal_, texto, item->text(ColValor));
    item->setText(ColValor, platform::formatMoney(paraMoeda(texto)));
    PintaLinha();
    VerificaSair();
}

void frmSubstitutoVNF::Remover_Click()
{
    if (LV_->topLevelItemCount() == 0) {
        return;
    }
    if (confirmaRemocao(QStringLiteral("Deseja realmente remover este IE do Remetente: "), textoIE())) {
        setEstado(3);
    }
}

void frmSubstitutoVNF::DelLinhaSel(const QString& IE)
{
    if (IE.isEmpty()) {
        return;
    }
    QTreeWidgetItem* item = selecionada();
    if (const std::optional<ChaveNF> chave = chaveNFDe(item); chave && busca(*chave)) {
        linha_->Delete();
        MarcaQorInconsistente();
    }
    ajustaTotal(*txtValorTotal_, QString(), txtValor_->Text());
    delete item;
    AjustaLargura();
    VerificaSair();
    selecionaLinha();
}

bool frmSubstitutoVNF::listaVazia() const
{
    return LV_->topLevelItemCount() == 0;
}

platform::Currency frmSubstitutoVNF::somaGravada()
{
    return somaGravadaDe<Fenlow::IESubstitutos>(código_, platform::Settings::read(platform::context::DbAtual),
                                                F::Valor);
}

void frmSubstitutoVNF::insere()
{
    if (Inserir_->isEnabled()) {
        setEstado(2);
    }
}

void frmSubstitutoVNF::passaFoco()
{
    passaFocoEntre(*LV_, *txtIE_, *Inserir_);
}

void frmSubstitutoVNF::recarrega()
{
    CarregaLista();
    VerificaSair();
}

void frmSubstitutoVNF::focoEntrou(QObject* controle)
{
    if (controle == txtIE_) {
        txtIE_->selectAll();
    } else if (controle == NroNF_) {
        ValidaNF();
        NroNF_->selectAll();
    } else if (controle == DtInic_) {
        ValidaInicio();
    } else if (controle == DtFim_) {
        ValidaFim();
    }
}

void frmSubstitutoVNF::focoSaiu(QObject* controle)
{
    if (controle == txtIE_ && txtIE_->isEnabled()) {
        txtIE_LostFocus();
    } else if (controle == NroNF_) {
        NroNF_LostFocus();
    }
}

} // namespace Dovrik
