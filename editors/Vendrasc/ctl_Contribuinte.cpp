#include "editors/Vendrasc/ctl_Contribuinte.h"

#include "controls/Calvetro/CaixaComMascara.h"
#include "data/database/MantemDB.h"
#include "data/objects/Contribuintes.h"
#include "data/objects/EstadoSede.h"
#include "editors/Vendrasc/GlobalContrib.h"
#include "editors/Vendrasc/TituloAzul.h"
#include "editors/Vendrasc/frmtbl_CriaContribuinte.h"
#include "editors/Vendrasc/frmtbl_ExcluiContribuinte.h"
#include "editors/Vendrasc/frmtbl_SelecionaContribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "utility/validation/Pavrolt.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Vendrasc {

namespace {

using Calvetro::caixaComMascara;
using Calvetro::semMascara;
using F = Fenlow::Contribuinte::Field;

const QString Atencao = QStringLiteral("Atenção!");
const QString MascaraCNPJ = QStringLiteral("99.999.999/9999-99");
const QString MascaraCNAE = QStringLiteral("9999-9/99");
const QString MascaraCEP = QStringLiteral("99999-999");
// The state shown for every taxpayer whose IE does not begin with "8".

QLineEdit* campoTexto(const QString& nome, int limite)
{
    auto* campo = new QLineEdit;
    campo->setObjectName(nome);
    if (limite > 0) {
        campo->setMaxLength(limite);
    }
    return campo;
}

QGroupBox* quadro(const QString& título, const char* nome, bool negrito)
{
    auto* moldura = new QGroupBox(título);
    moldura->setObjectName(QString::fromLatin1(nome));
    tituloAzul(moldura, negrito);
    return moldura;
}

// Notes are kept with the line breaks of the old files.
QString paraTela(const QString& notas)
{
    return QString(notas).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
QString paraArquivo(const QString& notas)
{
    return QString(notas).replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

ctl_Contribuinte::ctl_Contribuinte(QWidget* parent)
    : QWidget(parent)
    , txtRS_(campoTexto(QStringLiteral("txtRS"), 73))
    , txtIE_(campoTexto(QStringLiteral("txtIE"), 0))
    , MaskEdBoxCNPJ_(caixaComMascara("MaskEdBoxCNPJ", MascaraCNPJ))
    , MaskEdBoxCNAE_(caixaComMascara("MaskEdBoxCNAE", MascaraCNAE))
    , lblCNAE_(new QLabel(QStringLiteral("CNAE")))
    , txtLocalização_(campoTexto(QStringLiteral("txtLocalização"), 100))
    , txtNúmero_(campoTexto(QStringLiteral("txtNúmero"), 10))
    , txtComplemento_(campoTexto(QStringLiteral("txtComplemento"), 50))
    , txtBairro_(campoTexto(QStringLiteral("txtBairro"), 50))
    , MaskEdBoxCEP_(caixaComMascara("MaskEdBoxCEP", MascaraCEP))
    , ComboMunicípio_(new QComboBox)
    // The column holds two characters: a longer state could never be stored.
    , txtUF_(campoTexto(QStringLiteral("txtUF"), 2))
    , txtTelefone_(campoTexto(QStringLiteral("txtTelefone"), 20))
    , txtHomePage_(campoTexto(QStringLiteral("txtHomePage"), 100))
    , txtFAX_(campoTexto(QStringLiteral("txtFAX"), 20))
    , txtContato_(campoTexto(QStringLiteral("txtContato"), 50))
    , txtEmail_(campoTexto(QStringLiteral("txtEmail"), 0))
    , txtObservação_(new QPlainTextEdit)
    , MensagemContribuinte_(new QLabel)
{
    setObjectName(QStringLiteral("ctl_Contribuinte"));
    montaTela();
    ligaCampos();
    MensagemContribuinte_->setText(
        QStringLiteral("As informações de contribuinte contidas ") +
        QStringLiteral("neste formulário servem apenas para auxiliar o declarante. ") +
        QStringLiteral("Assim, estas informações são armazenadas localmente, não sendo ") +
        QStringLiteral("consideradas como informações de atualização no PELUNO."));
    EsvaziaCampos();
}

void ctl_Contribuinte::montaTela()
{
    ComboMunicípio_->setObjectName(QStringLiteral("ComboMunicípio"));
    ComboMunicípio_->setEditable(true);
    ComboMunicípio_->setInsertPolicy(QComboBox::NoInsert);
    ComboMunicípio_->lineEdit()->setMaxLength(50);
    txtObservação_->setObjectName(QStringLiteral("txtObservação"));
    txtObservação_->setTabChangesFocus(true);
    txtIE_->setEnabled(false);
    txtIE_->setFocusPolicy(Qt::NoFocus);
    txtIE_->setAlignment(Qt::AlignHCenter);
    txtUF_->setAlignment(Qt::AlignHCenter);
    MensagemContribuinte_->setObjectName(QStringLiteral("MensagemContribuinte"));
    MensagemContribuinte_->setWordWrap(true);
    MensagemContribuinte_->setAlignment(Qt::AlignCenter);
    MensagemContribuinte_->setStyleSheet(QStringLiteral("color: #000080;"));

    auto* identificação = quadro(QStringLiteral("Identificação"), "fraIdentificacao", true);
    // Each caption beside its box, and the address beside the notes: the page fits the smallest screen.
    auto* ident = new QGridLayout(identificação);
    ident->setVerticalSpacing(2);
    ident->addWidget(new QLabel(QStringLiteral("Razão Social")), 0, 0);
    ident->addWidget(txtRS_, 0, 1, 1, 5);
    ident->addWidget(new QLabel(QStringLiteral("Inscrição Estadual")), 1, 0);
    ident->addWidget(txtIE_, 1, 1);
    ident->addWidget(new QLabel(QStringLiteral("CNPJ")), 1, 2);
    ident->addWidget(MaskEdBoxCNPJ_, 1, 3);
    ident->addWidget(lblCNAE_, 1, 4);
    ident->addWidget(MaskEdBoxCNAE_, 1, 5);
    ident->setColumnStretch(1, 1);
    // The CNAE is kept for the reference dialogs but not edited here.
    lblCNAE_->setVisible(false);
    MaskEdBoxCNAE_->setVisible(false);

    auto* endereço = quadro(QStringLiteral(" Endereço"), "fraEndereco", true);
    auto* end = new QFormLayout(endereço);
    end->setVerticalSpacing(2);
    end->addRow(QStringLiteral("Rua, Avenida, Praça, etc..."), txtLocalização_);
    end->addRow(QStringLiteral("Número"), txtNúmero_);
    end->addRow(QStringLiteral("Complemento"), txtComplemento_);
    end->addRow(QStringLiteral("Bairro/Distrito"), txtBairro_);
    end->addRow(QStringLiteral("CEP"), MaskEdBoxCEP_);
    end->addRow(QStringLiteral("Município"), ComboMunicípio_);
    end->addRow(QStringLiteral("UF"), txtUF_);
    end->addRow(QStringLiteral("Telefone"), txtTelefone_);
    end->addRow(QStringLiteral("Endereço da Home Page"), txtHomePage_);
    end->addRow(QStringLiteral("FAX"), txtFAX_);
    end->addRow(QStringLiteral("Contato"), txtContato_);
    end->addRow(QStringLiteral("Correio Eletrônico"), txtEmail_);

    auto* aviso = quadro(QString(), "fraMensagem", false);
    auto* avisoLayout = new QVBoxLayout(aviso);
    avisoLayout->addWidget(MensagemContribuinte_);

    auto* observação = quadro(QStringLiteral("Observação"), "fraObservacao", false);
    auto* obs = new QVBoxLayout(observação);
    obs->addWidget(txtObservação_);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(identificação, 0, 0, 1, 2);
    layout->addWidget(endereço, 1, 0, 2, 1);
    layout->addWidget(aviso, 1, 1);
    layout->addWidget(observação, 2, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);

    setFocusPolicy(Qt::TabFocus);
    const QList<QWidget*> ordem{txtRS_,          MaskEdBoxCNPJ_,  MaskEdBoxCNAE_, txtLocalização_,
                                txtNúmero_,      txtComplemento_, txtBairro_,     MaskEdBoxCEP_,
                                ComboMunicípio_, txtUF_,          txtTelefone_,   txtHomePage_,
                                txtFAX_,         txtContato_,     txtEmail_,      txtObservação_};
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        setTabOrder(ordem[i - 1], ordem[i]);
    }
    // Enter moves on from every field but the notes, where it starts a new line; the masked boxes do it
    // themselves.
    for (QWidget* campo : {static_cast<QWidget*>(txtRS_), static_cast<QWidget*>(txtLocalização_),
                           static_cast<QWidget*>(txtNúmero_), static_cast<QWidget*>(txtComplemento_),
                           static_cast<QWidget*>(txtBairro_), static_cast<QWidget*>(ComboMunicípio_),
                           static_cast<QWidget*>(ComboMunicípio_->lineEdit()), static_cast<QWidget*>(txtUF_),
                           static_cast<QWidget*>(txtTelefone_), static_cast<QWidget*>(txtHomePage_),
                           static_cast<QWidget*>(txtFAX_), static_cast<QWidget*>(txtContato_),
                           static_cast<QWidget*>(txtEmail_)}) {
        campo->installEventFilter(this);
    }
}

void ctl_Contribuinte::ligaCampos()
{
    const auto texto = [this](QLineEdit* campo, F propriedade) {
        connect(campo, &QLineEdit::textChanged, this,
                platform::guard([this, propriedade](const QString& valor) {
                    gravaCampo(static_cast<int>(propriedade), valor);
                }));
    };
    texto(txtRS_, F::RS);
    texto(txtLocalização_, F::Localização);
    texto(txtNúmero_, F::Número);
    texto(txtComplemento_, F::Complemento);
    texto(txtBairro_, F::Bairro);
    texto(txtUF_, F::UF);
    texto(txtTelefone_, F::Telefone);
    texto(txtHomePage_, F::HomePage);
    texto(txtFAX_, F::FAX);
    texto(txtContato_, F::Contato);
    texto(txtEmail_, F::Email);
    const auto mascarada = [this](Calvetro::ctl_MASK* caixa, F propriedade) {
        connect(caixa, &Calvetro::ctl_MASK::Change, this, platform::guard([this, caixa, propriedade] {
                    gravaCampo(static_cast<int>(propriedade), caixa->Text());
                }));
    };
    mascarada(MaskEdBoxCNPJ_, F::CNPJ);
    mascarada(MaskEdBoxCNAE_, F::CNAE);
    mascarada(MaskEdBoxCEP_, F::CEP);
    connect(ComboMunicípio_, &QComboBox::editTextChanged, this, platform::guard([this](const QString& valor) {
                gravaCampo(static_cast<int>(F::Município), valor);
            }));
    connect(txtObservação_, &QPlainTextEdit::textChanged, this, platform::guard([this] {
                gravaCampo(static_cast<int>(F::Observação), paraArquivo(txtObservação_->toPlainText()));
            }));
    connect(MaskEdBoxCNPJ_, &Calvetro::ctl_MASK::LostFocus, this,
            [this] { platform::guarded([this] { confereCNPJ(); }); });
    connect(MaskEdBoxCNAE_, &Calvetro::ctl_MASK::LostFocus, this, [this] {
        try {
            confereCNAE();
        } catch (const platform::Error&) {
            // The CNAE check only warns: when it cannot run, it says nothing.
        }
    });
}

void ctl_Contribuinte::gravaCampo(int campo, const QString& texto)
{
    GlobalContrib& global = GlobalContrib::shared();
    if (!GravacaoAtiva_ || !global.bound()) {
        return;
    }
    platform::guarded([&] {
        Fenlow::Contribuinte& atual = global.ContribuinteAtual();
        // With no taxpayer loaded there is no row to write to.
        if (!atual.isBound() || atual.get(F::IE).textOrEmpty().isEmpty()) {
            return;
        }
        // The file takes no zero-length text: an emptied field is stored as no value.
        atual.set(static_cast<F>(campo), texto.isEmpty() ? platform::Value::null() : platform::Value(texto));
        atual.Update();
        emit Alterou();
    });
}

void ctl_Contribuinte::confereCNPJ()
{
    if (GlobalContrib::shared().bound() && !Pavrolt::Classe().verifica_cgc(MaskEdBoxCNPJ_->ClipText())) {
        platform::msgBox(QStringLiteral("O CNPJ digitado está incorreto!"), platform::Buttons::Ok,
                         platform::Icon::Critical, Atencao);
    }
}

void ctl_Contribuinte::confereCNAE()
{
    if (GlobalContrib::shared().bound() && !Pavrolt::Classe().Calc_CNAE(MaskEdBoxCNAE_->ClipText())) {
        platform::msgBox(QStringLiteral("O CNAE digitado está incorreto!"), platform::Buttons::Ok,
                         platform::Icon::Critical, Atencao);
    }
}

void ctl_Contribuinte::mostraUF(const QString& ie, const QString& uf)
{
    const bool semEstado = Fenlow::semEstadoProprio(ie);
    txtUF_->setText(semEstado ? uf : Fenlow::UFSede);
    txtUF_->setEnabled(semEstado);
}

void ctl_Contribuinte::PreencheCampos()
{
    GlobalContrib& global = GlobalContrib::shared();
    if (!global.bound()) {
        return;
    }
    GravacaoAtiva_ = false;
    const Fenlow::Contribuinte& atual = global.ContribuinteAtual();
    const auto valor = [&atual](F propriedade) {
        return atual.get(propriedade).textOrEmpty();
    };
    txtRS_->setText(valor(F::RS));
    txtIE_->setText(valor(F::IE));
    MaskEdBoxCNPJ_->setText(valor(F::CNPJ));
    MaskEdBoxCNAE_->setText(valor(F::CNAE));
    txtLocalização_->setText(valor(F::Localização));
    txtNúmero_->setText(valor(F::Número));
    txtComplemento_->setText(valor(F::Complemento));
    txtBairro_->setText(valor(F::Bairro));
    MaskEdBoxCEP_->setText(valor(F::CEP));
    ComboMunicípio_->setEditText(valor(F::Município));
    mostraUF(valor(F::IE), valor(F::UF));
    txtTelefone_->setText(valor(F::Telefone));
    txtHomePage_->setText(valor(F::HomePage));
    txtFAX_->setText(valor(F::FAX));
    txtContato_->setText(valor(F::Contato));
    txtEmail_->setText(valor(F::Email));
    txtObservação_->setPlainText(paraTela(valor(F::Observação)));
    GravacaoAtiva_ = true;
}

void ctl_Contribuinte::EsvaziaCampos()
{
    GravacaoAtiva_ = false;
    for (QLineEdit* campo : {txtRS_, txtIE_, txtLocalização_, txtNúmero_, txtComplemento_, txtBairro_,
                             txtTelefone_, txtHomePage_, txtFAX_, txtContato_, txtEmail_}) {
        campo->clear();
    }
    ComboMunicípio_->setEditText(QString());
    txtObservação_->clear();
    MaskEdBoxCNPJ_->setText(semMascara(MascaraCNPJ));
    MaskEdBoxCNAE_->setText(semMascara(MascaraCNAE));
    MaskEdBoxCEP_->setText(semMascara(MascaraCEP));
    mostraUF(GlobalContrib::shared().ContribuinteAtual().get(F::IE).textOrEmpty(), QString());
    GravacaoAtiva_ = true;
}

void ctl_Contribuinte::CarregaListaMunicipios()
{
    GlobalContrib& global = GlobalContrib::shared();
    if (!global.bound() || ComboMunicípio_->count() > 0) {
        return;
    }
    QStringList nomes;
    try {
        platform::db::Recordset municípios =
            platform::db::Recordset::snapshot(Fenlow::ObtemBancoAberto(global.CaminhoBancoAtual()),
                                              QStringLiteral("SELECT \"Município\" FROM \"tblMunicípios\""));
        for (; !municípios.eof(); municípios.moveNext()) {
            nomes << municípios.field(QStringLiteral("Município")).textOrEmpty();
        }
    } catch (const platform::Error&) {
        // Without the fixed tables the list stays empty and the municipality is typed.
        return;
    }
    // Filling the list is no change of the taxpayer's municipality.
    const QSignalBlocker bloqueio(ComboMunicípio_);
    const QString digitado = ComboMunicípio_->currentText();
    ComboMunicípio_->addItems(nomes);
    ComboMunicípio_->setEditText(digitado);
}

bool ctl_Contribuinte::Cancelado() const
{
    return GlobalContrib::shared().FlagCancelado;
}

void ctl_Contribuinte::setCancelado(bool cancelado)
{
    GlobalContrib::shared().FlagCancelado = cancelado;
}

QString ctl_Contribuinte::IE() const
{
    return txtIE_->text();
}

void ctl_Contribuinte::setIE(const QString& ie)
{
    if (platform::Settings::read(platform::context::DbAtual).isEmpty()) {
        return;
    }
    GlobalContrib::shared().bind();
    txtIE_->setText(ie);
    SelecionarContribuinteInternamente();
}

QString ctl_Contribuinte::RS() const
{
    return txtRS_->text();
}

void ctl_Contribuinte::setRS(const QString& rs)
{
    txtRS_->setText(rs);
}

QString ctl_Contribuinte::CNPJ() const
{
    return MaskEdBoxCNPJ_->Text();
}

void ctl_Contribuinte::setCNPJ(const QString& cnpj)
{
    MaskEdBoxCNPJ_->setText(cnpj);
    gravaCampo(static_cast<int>(F::CNPJ), MaskEdBoxCNPJ_->Text());
}

QString ctl_Contribuinte::CNAE() const
{
    // A CNAE may be stored with the mask's punctuation or without it (as "0000000" at creation): the
    // reference rules get its digits either way.
    return platform::digitsOnly(MaskEdBoxCNAE_->Text());
}

void ctl_Contribuinte::setCNAE(const QString& cnae)
{
    MaskEdBoxCNAE_->setText(cnae);
    gravaCampo(static_cast<int>(F::CNAE), MaskEdBoxCNAE_->Text());
}

QString ctl_Contribuinte::EndereçoX() const
{
    return txtLocalização_->text();
}

QString ctl_Contribuinte::MunicípioX() const
{
    return ComboMunicípio_->currentText();
}

QString ctl_Contribuinte::UFX() const
{
    return Fenlow::UFSede;
}

QString ctl_Contribuinte::TelefoneX() const
{
    return txtTelefone_->text();
}

void ctl_Contribuinte::selecionaInternamente(const QString& ie)
{
    if (!GlobalContrib::shared().carrega(ie)) {
        return;
    }
    PreencheCampos();
    emit MudouContribuinte();
}

void ctl_Contribuinte::SelecionarContribuinteInternamente()
{
    selecionaInternamente(txtIE_->text());
}

void ctl_Contribuinte::SelecionaContribuinteConsisteLote(QString& ie)
{
    selecionaInternamente(ie);
}

namespace {

// The number of taxpayers of the current file; tells the user when there is none.
bool háContribuintes()
{
    Fenlow::Contribuintes contribuintes;
    contribuintes.DBIndex(GlobalContrib::shared().CaminhoBancoAtual());
    contribuintes.Fetch();
    if (contribuintes.Count() > 0) {
        return true;
    }
    platform::msgBox(QStringLiteral("Não existe nenhum contribuinte cadastrado!\r\n"
                                    "Por favor, cadastre ao menos um contribuinte antes de executar esta "
                                    "operação."),
                     platform::Buttons::Ok, platform::Icon::None, Atencao);
    GlobalContrib::shared().FlagCancelado = true;
    return false;
}

} // namespace

void ctl_Contribuinte::SelecionarContribuinte()
{
    GlobalContrib& global = GlobalContrib::shared();
    // Without a file there is nothing to choose: the host must not show a taxpayer of an earlier choice.
    if (platform::Settings::read(platform::context::DbAtual).isEmpty() || !global.bind()) {
        global.FlagCancelado = true;
        return;
    }
    if (!háContribuintes()) {
        return;
    }
    frmtbl_SelecionaContribuinte(this).exec();
    if (!global.FlagCancelado) {
        CarregaListaMunicipios();
        PreencheCampos();
    }
}

void ctl_Contribuinte::ExcluirContribuinte()
{
    GlobalContrib& global = GlobalContrib::shared();
    if (!global.bind()) {
        global.FlagCancelado = true;
        return;
    }
    EsvaziaCampos();
    if (háContribuintes()) {
        frmtbl_ExcluiContribuinte(this).exec();
    }
}

void ctl_Contribuinte::NovoContribuinte()
{
    GlobalContrib& global = GlobalContrib::shared();
    if (!global.bind()) {
        global.FlagCancelado = true;
        return;
    }
    frmtbl_CriaContribuinte(this).exec();
    if (!global.FlagCancelado) {
        PreencheCampos();
    }
}

void ctl_Contribuinte::readProperties(const QVariantMap& stored)
{
    setIE(stored.value(QStringLiteral("IE"), IE()).toString());
    setRS(stored.value(QStringLiteral("RS"), RS()).toString());
    setCNPJ(stored.value(QStringLiteral("CNPJ"), CNPJ()).toString());
    setCNAE(stored.value(QStringLiteral("CNAE"), CNAE()).toString());
    setCancelado(stored.value(QStringLiteral("Cancelado"), Cancelado()).toBool());
}

QVariantMap ctl_Contribuinte::writeProperties() const
{
    return {{QStringLiteral("IE"), IE()},
            {QStringLiteral("RS"), RS()},
            {QStringLiteral("CNPJ"), CNPJ()},
            {QStringLiteral("CNAE"), CNAE()},
            {QStringLiteral("Cancelado"), Cancelado()}};
}

bool ctl_Contribuinte::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextPrevChild(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ctl_Contribuinte::focusNextPrevChild(bool next)
{
    const QWidget* atual = QApplication::focusWidget();
    // Tab keeps to the page: after the notes it comes back to the company name, before which it stays.
    if (next && atual == txtObservação_) {
        txtRS_->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (!next && atual == txtRS_) {
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void ctl_Contribuinte::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (txtLocalização_->isVisible()) {
        txtLocalização_->setFocus(event->reason());
    }
}

} // namespace Vendrasc
