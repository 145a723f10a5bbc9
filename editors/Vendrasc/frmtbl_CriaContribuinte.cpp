#include "editors/Vendrasc/frmtbl_CriaContribuinte.h"

#include "controls/Calvetro/CaixaComMascara.h"
#include "data/objects/Contribuinte.h"
#include "data/objects/EstadoSede.h"
#include "editors/Vendrasc/GlobalContrib.h"
#include "editors/Vendrasc/TituloAzul.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "utility/validation/Pavrolt.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Vendrasc {

namespace {

using Calvetro::caixaComMascara;
using F = Fenlow::Contribuinte::Field;

const QString Atencao = QStringLiteral("Atenção!");

void avisa(const QString& texto)
{
    platform::msgBox(texto, platform::Buttons::Ok, platform::Icon::Exclamation, Atencao);
}

} // namespace

frmtbl_CriaContribuinte::frmtbl_CriaContribuinte(QWidget* parent)
    : DialogoContribuinte(QStringLiteral("Cria novo Contribuinte"), parent)
    , MaskEdBoxIE_(caixaComMascara("MaskEdBoxIE", QStringLiteral("999.999.999.999")))
    , txtRS_(new QLineEdit)
    , MaskEdBoxCNPJ_(caixaComMascara("MaskEdBoxCNPJ", QStringLiteral("99.999.999/9999-99")))
    , MaskEdBoxCNAE_(caixaComMascara("MaskEdBoxCNAE", QStringLiteral("9999-9/99")))
{
    setObjectName(QStringLiteral("frmtbl_CriaContribuinte"));
    txtRS_->setObjectName(QStringLiteral("txtRS"));
    txtRS_->setMaxLength(73);
    // Room in the dialog's font for a company name as it is usually written; a longer one scrolls.
    txtRS_->setMinimumWidth(txtRS_->fontMetrics().averageCharWidth() * 55);

    auto* quadro = new QGroupBox(QStringLiteral(" Contribuinte "));
    quadro->setObjectName(QStringLiteral("fraContribuinte"));
    tituloAzul(quadro, true);
    auto* campos = new QFormLayout(quadro);
    campos->addRow(QStringLiteral("Inscrição Estadual"), MaskEdBoxIE_);
    campos->addRow(QStringLiteral("Razão Social"), txtRS_);
    campos->addRow(QStringLiteral("CNPJ"), MaskEdBoxCNPJ_);
    campos->addRow(QStringLiteral("CNAE"), MaskEdBoxCNAE_);
    // The CNAE is not asked for here: a new taxpayer's is stored as zeros.
    campos->setRowVisible(MaskEdBoxCNAE_, false);
    setConteudo(quadro);

    setTabOrder(MaskEdBoxIE_, txtRS_);
    setTabOrder(txtRS_, MaskEdBoxCNPJ_);
    setTabOrder(MaskEdBoxCNPJ_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancelar_);

    connect(MaskEdBoxIE_, &Calvetro::ctl_MASK::LostFocus, this,
            [this] { platform::guarded([this] { MaskEdBoxIE_LostFocus(); }); });
    // The dialog sees each key before its fields, so that Enter in any of them acts as OK.
    for (QWidget* campo : findChildren<QWidget*>()) {
        campo->installEventFilter(this);
    }
    MaskEdBoxIE_->setFocus(Qt::OtherFocusReason);
}

bool frmtbl_CriaContribuinte::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            platform::guarded([this] { cmdOK_Click(); });
            return true;
        }
    }
    return DialogoContribuinte::eventFilter(watched, event);
}

bool frmtbl_CriaContribuinte::jáCadastrado(const QString& ie) const
{
    Fenlow::Contribuinte existente;
    existente.DBIndex(GlobalContrib::shared().CaminhoBancoAtual());
    existente.Fetch(ie);
    if (existente.get(F::IE).textOrEmpty().isEmpty()) {
        return false;
    }
    avisa(QStringLiteral("Contribuinte já cadastrado!\r\n"
                         "Para selecionar este contribuinte, cancele esta operação "
                         "e vá para a opção Selecionar do menu Contribuinte."
                         " Caso contrário, digite uma outra Inscrição Estadual ainda não cadastrada."));
    return true;
}

void frmtbl_CriaContribuinte::MaskEdBoxIE_LostFocus()
{
    if (jáCadastrado(MaskEdBoxIE_->Text())) {
        MaskEdBoxIE_->setText(QStringLiteral("___.___.___.___"));
        MaskEdBoxIE_->setFocus(Qt::OtherFocusReason);
    }
}

QString frmtbl_CriaContribuinte::confere(QWidget*& campo) const
{
    const Pavrolt::Classe classe;
    QString mensagem;
    if (MaskEdBoxCNPJ_->ClipText().isEmpty()) {
        mensagem = QStringLiteral("Preencha o CNPJ!");
        campo = MaskEdBoxCNPJ_;
    } else if (!classe.verifica_cgc(MaskEdBoxCNPJ_->ClipText())) {
        mensagem = QStringLiteral("O CNPJ digitado não está correto!");
        campo = MaskEdBoxCNPJ_;
    }
    if (txtRS_->text().isEmpty()) {
        mensagem = QStringLiteral("Preencha a Razão Social!");
        campo = txtRS_;
    }
    if (MaskEdBoxIE_->ClipText().isEmpty()) {
        mensagem = QStringLiteral("Preencha a Inscrição Estadual!");
        campo = MaskEdBoxIE_;
    } else if (!classe.calcula_dc_inscricao(MaskEdBoxIE_->ClipText())) {
        mensagem = QStringLiteral("A Inscrição Estadual não está correta!");
        campo = MaskEdBoxIE_;
    }
    return mensagem;
}

void frmtbl_CriaContribuinte::cmdOK_Click()
{
    QWidget* campo = nullptr;
    if (const QString mensagem = confere(campo); !mensagem.isEmpty()) {
        avisa(mensagem);
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString ie = MaskEdBoxIE_->Text();
    // The IE may not have been left yet: a stored taxpayer is refused here too, and what was typed stays.
    if (jáCadastrado(ie)) {
        MaskEdBoxIE_->setFocus(Qt::OtherFocusReason);
        return;
    }
    GlobalContrib& global = GlobalContrib::shared();
    // Built apart, so that a refused row leaves the taxpayer shown as it was.
    Fenlow::Contribuinte novo;
    novo.DBIndex(global.CaminhoBancoAtual());
    novo.Clear();
    novo.set(F::UF, Fenlow::semEstadoProprio(ie) ? QString() : Fenlow::UFSede);
    novo.set(F::IE, ie);
    novo.set(F::RS, txtRS_->text());
    novo.set(F::CNPJ, MaskEdBoxCNPJ_->Text());
    novo.set(F::CNAE, QStringLiteral("0000000"));
    novo.set(F::DataCadastro, QDate::currentDate());
    novo.Create();
    novo.Fetch(ie);
    global.ContribuinteAtual() = novo;
    global.FlagCancelado = false;
    platform::Settings::write(platform::context::IEAtual, ie);
    fecha();
}

} // namespace Vendrasc
