#include "second/editors/Dulmeno/qvCtlContribuinte.h"

#include "data/objects/EstadoSede.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "second/data/database/BancoAtual.h"
#include "second/data/objects/Contribuintes.h"
#include "second/editors/Dulmeno/Global.h"
#include "second/editors/Dulmeno/Mascaras.h"
#include "second/editors/Dulmeno/frmtbl_CriaContribuinte.h"
#include "second/editors/Dulmeno/frmtbl_ExcluiContribuinte.h"
#include "second/editors/Dulmeno/frmtbl_SelecionaContribuinte.h"
#include "utility/validation/Nurvalo.h"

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

namespace Dulmeno {

namespace {

using F = Marsolt::Contribuinte::Field;

QLineEdit* campoTexto(const QString& nome, int limite)
{
    auto* campo = new QLineEdit;
    campo->setObjectName(nome);
    if (limite > 0) {
        campo->setMaxLength(limite);
    }
    return campo;
}

QGroupBox* quadro(const QString& título, const char* nome)
{
    auto* moldura = new QGroupBox(título);
    moldura->setObjectName(QString::fromLatin1(nome));
    return moldura;
}

// Notes keep the line breaks of the old files.
QString paraTela(const QString& notas)
{
    return QString(notas).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
QString paraArquivo(const QString& notas)
{
    return QString(notas).replace(u'\n', QStringLiteral("\r\n"));
}

// Whether there is any taxpayer; tells the user when there is none.
bool háContribuintes()
{
    Marsolt::Contribuintes contribuintes;
    contribuintes.DBIndex(Global::shared().caminho());
    contribuintes.Fetch();
    if (contribuintes.Count() > 0) {
        return true;
    }
    platform::msgBox(QStringLiteral("Não existe nenhum contribuinte cadastrado!\r\n"
                                    "Por favor, cadastre ao menos um contribuinte antes de executar esta "
                                    "operação."),
                     platform::Buttons::Ok, platform::Icon::None, Atencao);
    Global::shared().Cancelado = true;
    return false;
}

} // namespace

qvCtlContribuinte::qvCtlContribuinte(QWidget* parent)
    : QWidget(parent)
    , txtRS_(campoTexto(QStringLiteral("txtRS"), 73))
    , txtIE_(campoTexto(QStringLiteral("txtIE"), 0))
    , MaskEdBoxCNPJ_(caixaComMascara("MaskEdBoxCNPJ", MascaraCNPJ))
    , MaskEdBoxCNAE_(caixaComMascara("MaskEdBoxCNAE", MascaraCNAE))
    , txtLocalização_(campoTexto(QStringLiteral("txtLocalização"), 100))
    , txtNúmero_(campoTexto(QStringLiteral("txtNúmero"), 10))
    , txtComplemento_(campoTexto(QStringLiteral("txtComplemento"), 50))
    , txtBairro_(campoTexto(QStringLiteral("txtBairro"), 50))
    , MaskEdBoxCEP_(caixaComMascara("MaskEdBoxCEP", MascaraCEP))
    , ComboMunicípio_(new QComboBox)
    , txtUF_(campoTexto(QStringLiteral("txtUF"), 2))
    , txtTelefone_(campoTexto(QStringLiteral("txtTelefone"), 20))
    , txtHomePage_(campoTexto(QStringLiteral("txtHomePage"), 100))
    , txtFAX_(campoTexto(QStringLiteral("txtFAX"), 20))
    , txtContato_(campoTexto(QStringLiteral("txtContato"), 50))
    , txtEmail_(campoTexto(QStringLiteral("txtEmail"), 0))
    , txtObservação_(new QPlainTextEdit)
    , MensagemContribuinte_(new QLabel)
{
    setObjectName(QStringLiteral("qvCtlContribuinte"));
    Global::shared(); // the library binds to the current database at its first use
    montarTela();
    ligarCampos();
    MensagemContribuinte_->setText(
        QStringLiteral("As informações de contribuinte contidas ") +
        QStringLiteral("neste formulário servem apenas para auxiliar o declarante. ") +
        QStringLiteral("Assim, estas informações são armazenadas localmente, não sendo ") +
        QStringLiteral("consideradas como informações de atualização na ROVA."));
    LimparTela();
}

void qvCtlContribuinte::montarTela()
{
    ComboMunicípio_->setObjectName(QStringLiteral("ComboMunicípio"));
    ComboMunicípio_->setEditable(true);
    ComboMunicípio_->setInsertPolicy(QComboBox::NoInsert);
    ComboMunicípio_->lineEdit()->setMaxLength(50);
    txtObservação_->setObjectName(QStringLiteral("txtObservação"));
    txtObservação_->setTabChangesFocus(true);
    for (QLineEdit* fixo : {txtIE_, txtUF_}) {
        fixo->setEnabled(false);
        fixo->setFocusPolicy(Qt::NoFocus);
        fixo->setAlignment(Qt::AlignHCenter);
    }
    MensagemContribuinte_->setObjectName(QStringLiteral("MensagemContribuinte"));
    MensagemContribuinte_->setWordWrap(true);
    MensagemContribuinte_->setAlignment(Qt::AlignCenter);

    auto* identificação = quadro(QStringLiteral("Identificação"), "fraIdentificacao");
    // Each caption beside its box, and the address beside the notes: the page fits the smallest screen.
    auto* ident = new QGridLayout(identificação);
    ident->setVerticalSpacing(2);
    ident->addWidget(new QLabel(QStringLiteral("Razão Social")), 0, 0);
    ident->addWidget(txtRS_, 0, 1, 1, 5);
    ident->addWidget(new QLabel(QStringLiteral("Inscrição Estadual")), 1, 0);
    ident->addWidget(txtIE_, 1, 1);
    ident->addWidget(new QLabel(QStringLiteral("CNPJ")), 1, 2);
    ident->addWidget(MaskEdBoxCNPJ_, 1, 3);
    ident->addWidget(new QLabel(QStringLiteral("CNAE")), 1, 4);
    ident->addWidget(MaskEdBoxCNAE_, 1, 5);
    ident->setColumnStretch(1, 1);

    auto* endereço = quadro(QStringLiteral(" Endereço"), "fraEndereco");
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

    auto* aviso = quadro(QString(), "fraMensagem");
    (new QVBoxLayout(aviso))->addWidget(MensagemContribuinte_);
    auto* observação = quadro(QStringLiteral("Observação"), "fraObservacao");
    (new QVBoxLayout(observação))->addWidget(txtObservação_);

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
    const QList<QWidget*> ordem{txtRS_,         MaskEdBoxCNPJ_, MaskEdBoxCNAE_,  txtLocalização_, txtNúmero_,
                                txtComplemento_, txtBairro_,     MaskEdBoxCEP_,   ComboMunicípio_, txtTelefone_,
                                txtHomePage_,    txtFAX_,        txtContato_,     txtEmail_,       txtObservação_};
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        setTabOrder(ordem[i - 1], ordem[i]);
    }
    // Enter moves on from every box but the notes, where it starts a new line; the masked boxes do it
    // themselves.
    for (QWidget* campo :
         std::initializer_list<QWidget*>{txtRS_, txtLocalização_, txtNúmero_, txtComplemento_, txtBairro_,
                                         ComboMunicípio_, ComboMunicípio_->lineEdit(), txtTelefone_,
                                         txtHomePage_, txtFAX_, txtContato_, txtEmail_}) {
        campo->installEventFilter(this);
    }
}

void qvCtlContribuinte::ligarCampos()
{
    const auto texto = [this](QLineEdit* campo, F propriedade) {
        connect(campo, &QLineEdit::textChanged, this, platform::guard([this, propriedade](const QString& valor) {
                    gravaTexto(static_cast<int>(propriedade), valor);
                }));
    };
    texto(txtRS_, F::RS);
    texto(txtLocalização_, F::Localização);
    texto(txtNúmero_, F::Número);
    texto(txtComplemento_, F::Complemento);
    texto(txtBairro_, F::Bairro);
    texto(txtTelefone_, F::Telefone);
    texto(txtHomePage_, F::HomePage);
    texto(txtFAX_, F::FAX);
    texto(txtContato_, F::Contato);
    texto(txtEmail_, F::Email);
    connect(ComboMunicípio_, &QComboBox::editTextChanged, this, platform::guard([this](const QString& valor) {
                gravaTexto(static_cast<int>(F::Município), valor);
            }));
    connect(txtObservação_, &QPlainTextEdit::textChanged, this, platform::guard([this] {
                gravaTexto(static_cast<int>(F::Observação), paraArquivo(txtObservação_->toPlainText()));
            }));
    const auto mascarada = [this](Dresmond::qvCtlMask* caixa, F propriedade) {
        connect(caixa, &Dresmond::qvCtlMask::Change, this, platform::guard([this, caixa, propriedade] {
                    gravaMascara(static_cast<int>(propriedade), caixa->Text());
                }));
    };
    mascarada(MaskEdBoxCNPJ_, F::CNPJ);
    mascarada(MaskEdBoxCNAE_, F::CNAE);
    mascarada(MaskEdBoxCEP_, F::CEP);
    connect(MaskEdBoxCNPJ_, &Dresmond::qvCtlMask::LostFocus, this, platform::guard([this] { confereCNPJ(); }));
    connect(MaskEdBoxCNAE_, &Dresmond::qvCtlMask::LostFocus, this, [this] {
        try {
            confereCNAE();
        } catch (const platform::Error&) {
            // The check could not run: the box may be left without a word.
        }
    });
}

Marsolt::Contribuinte* qvCtlContribuinte::linhaMostrada()
{
    if (!Carregado_) {
        return nullptr;
    }
    Marsolt::Contribuinte& atual = Global::shared().contribuinte();
    // With no taxpayer shown there is no row to write to, and nothing is said; the shared row is written
    // only while it is the one the screen shows.
    const QString ie = atual.isBound() ? atual.get(F::IE).textOrEmpty() : QString();
    return ie.isEmpty() || ie != txtIE_->text() ? nullptr : &atual;
}

void qvCtlContribuinte::gravaTexto(int campo, const QString& texto)
{
    Marsolt::Contribuinte* linha = linhaMostrada();
    if (!linha) {
        return;
    }
    Marsolt::Contribuinte& atual = *linha;
    // The database takes no zero-length text: an emptied box is stored as no value.
    atual.set(static_cast<F>(campo), texto.isEmpty() ? platform::Value::null() : platform::Value(texto));
    atual.Update();
    if (static_cast<F>(campo) == F::RS) {
        emit MudouRS();
    }
}

void qvCtlContribuinte::gravaMascara(int campo, const QString& texto)
{
    // Written as the other boxes are, however the taxpayer came to be shown (a dialog, the host, a
    // declaration reopened): a value the screen shows is never one the file lacks.
    Marsolt::Contribuinte* linha = linhaMostrada();
    if (!linha) {
        return;
    }
    Marsolt::Contribuinte& atual = *linha;
    atual.set(static_cast<F>(campo), texto);
    atual.Update();
    if (static_cast<F>(campo) != F::CEP) {
        emit Alterou();
    }
}

void qvCtlContribuinte::confereCNPJ()
{
    if (!Nurvalo::Classe().verifica_cgc(MaskEdBoxCNPJ_->ClipText())) {
        platform::msgBox(QStringLiteral("O CNPJ digitado está incorreto!"), platform::Buttons::Ok,
                         platform::Icon::Critical, Atencao);
    }
}

void qvCtlContribuinte::confereCNAE()
{
    if (!Nurvalo::Classe().Calc_CNAE(MaskEdBoxCNAE_->ClipText())) {
        platform::msgBox(QStringLiteral("O CNAE digitado está incorreto!"), platform::Buttons::Ok,
                         platform::Icon::Critical, Atencao);
        MaskEdBoxCNAE_->setFocus(Qt::OtherFocusReason);
    }
}

void qvCtlContribuinte::PreencherCampos()
{
    Global& global = Global::shared();
    if (!global.bound()) {
        return;
    }
    Carregado_ = false;
    const Marsolt::Contribuinte& atual = global.contribuinte();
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
    txtTelefone_->setText(valor(F::Telefone));
    txtHomePage_->setText(valor(F::HomePage));
    txtFAX_->setText(valor(F::FAX));
    txtContato_->setText(valor(F::Contato));
    txtEmail_->setText(valor(F::Email));
    txtObservação_->setPlainText(paraTela(valor(F::Observação)));
    txtUF_->setText(Fenlow::UFSede);
    Carregado_ = true;
}

void qvCtlContribuinte::LimparTela()
{
    Carregado_ = false;
    for (QLineEdit* campo : {txtRS_, txtIE_, txtLocalização_, txtNúmero_, txtComplemento_, txtBairro_,
                             txtTelefone_, txtHomePage_, txtFAX_, txtContato_, txtEmail_}) {
        campo->clear();
    }
    ComboMunicípio_->setEditText(QString());
    txtObservação_->clear();
    MaskEdBoxCNPJ_->setText(semMascara(MascaraCNPJ));
    MaskEdBoxCNAE_->setText(semMascara(MascaraCNAE));
    MaskEdBoxCEP_->setText(semMascara(MascaraCEP));
    txtUF_->setText(Fenlow::UFSede);
    Carregado_ = true;
}

void qvCtlContribuinte::CarregarMunicipios()
{
    const Marsolt::BancoAtual& atual = Marsolt::AbreBancoAtual();
    if (ComboMunicípio_->count() > 0 || !Global::shared().bound()) {
        return;
    }
    QStringList nomes;
    platform::db::Recordset municípios = platform::db::Recordset::snapshot(
        atual.banco, QStringLiteral("SELECT \"Município\" FROM \"tblMunicípios\""));
    for (; !municípios.eof(); municípios.moveNext()) {
        nomes << municípios.field(0).textOrEmpty();
    }
    // Filling the list is no change of the taxpayer's municipality.
    const QSignalBlocker bloqueio(ComboMunicípio_);
    const QString digitado = ComboMunicípio_->currentText();
    ComboMunicípio_->addItems(nomes);
    ComboMunicípio_->setEditText(digitado);
}

void qvCtlContribuinte::NovoContribuinte()
{
    Global& global = Global::shared();
    if (!global.bound()) {
        return;
    }
    frmtbl_CriaContribuinte(this).exec();
    if (!global.Cancelado) {
        CarregarMunicipios();
        PreencherCampos();
    }
}

void qvCtlContribuinte::SelecionarContribuinte()
{
    Global& global = Global::shared();
    // Without the database there is no list to choose from: the command chose nothing.
    if (!global.bound()) {
        global.Cancelado = true;
        return;
    }
    if (!háContribuintes()) {
        platform::Settings::write(platform::context::QvIEAtual, QString());
        platform::Settings::write(platform::context::QvCNAEAtual, QString());
        return;
    }
    frmtbl_SelecionaContribuinte(this).exec();
    if (!global.Cancelado) {
        CarregarMunicipios();
        PreencherCampos();
    }
}

void qvCtlContribuinte::ExcluirContribuinte()
{
    Global& global = Global::shared();
    if (!global.bound() || !háContribuintes()) {
        return;
    }
    frmtbl_ExcluiContribuinte(this).exec();
    if (!global.Cancelado) {
        LimparTela();
        SelecionarContribuinteInternamente();
    }
}

void qvCtlContribuinte::carregar(const QString& ie)
{
    Global& global = Global::shared();
    if (!global.bound()) {
        return;
    }
    Marsolt::Contribuinte& atual = global.contribuinte();
    atual.DBIndex(global.caminho());
    atual.Fetch(ie);
    global.Cancelado = false;
    PreencherCampos();
}

void qvCtlContribuinte::SelecionarContribuinteInternamente()
{
    carregar(txtIE_->text());
}

void qvCtlContribuinte::SelecionaContribuinteConsisteLote(const QString& pvtIE)
{
    carregar(pvtIE);
}

QString qvCtlContribuinte::IE() const
{
    return txtIE_->text();
}

void qvCtlContribuinte::setIE(const QString& ie)
{
    txtIE_->setText(ie);
    SelecionarContribuinteInternamente();
}

QString qvCtlContribuinte::RS() const
{
    return txtRS_->text();
}

void qvCtlContribuinte::setRS(const QString& rs)
{
    txtRS_->setText(rs);
}

QString qvCtlContribuinte::CNPJ() const
{
    return MaskEdBoxCNPJ_->Text();
}

void qvCtlContribuinte::setCNPJ(const QString& cnpj)
{
    MaskEdBoxCNPJ_->setText(cnpj);
    gravaMascara(static_cast<int>(F::CNPJ), MaskEdBoxCNPJ_->Text());
}

QString qvCtlContribuinte::CNAE() const
{
    return MaskEdBoxCNAE_->Text();
}

void qvCtlContribuinte::setCNAE(const QString& cnae)
{
    MaskEdBoxCNAE_->setText(cnae);
    gravaMascara(static_cast<int>(F::CNAE), MaskEdBoxCNAE_->Text());
}

bool qvCtlContribuinte::Cancelado() const
{
    return Global::shared().Cancelado;
}

void qvCtlContribuinte::setCancelado(bool cancelado)
{
    Global::shared().Cancelado = cancelado;
}

bool qvCtlContribuinte::eventFilter(QObject* watched, QEvent* event)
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

bool qvCtlContribuinte::focusNextPrevChild(bool next)
{
    // Tab keeps to the screen: after the notes it comes back to the company name.
    if (next && QApplication::focusWidget() == txtObservação_) {
        txtRS_->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void qvCtlContribuinte::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (txtLocalização_->isVisible()) {
        txtLocalização_->setFocus(event->reason());
    }
}

void qvCtlContribuinte::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The screen comes up at the company name.
    txtRS_->setFocus(Qt::OtherFocusReason);
}

} // namespace Dulmeno
