/*
 * Collects four fields, validates them and stores a new taxpayer. Leaving the IE box looks the IE
 * up at once, while OK or Enter runs cmdOK_Click, which checks all the boxes through confere,
 * repeats the lookup and only then writes the row. The row is built in the shared taxpayer of
 * Global, so a successful OK replaces the one held there. A refused OK leaves the dialog open with
 * the focus on the box to correct.
 */
#include "second/editors/Dulmeno/frmtbl_CriaContribuinte.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "data/objects/EstadoSede.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "second/editors/Dulmeno/Global.h"
#include "second/editors/Dulmeno/Mascaras.h"
#include "utility/validation/Nurvalo.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace Dulmeno {

namespace {

using F = Marsolt::Contribuinte::Field;

void avisa(const QString& texto)
{
    platform::msgBox(texto, platform::Buttons::Ok, platform::Icon::Exclamation, Atencao);
}

} // namespace

frmtbl_CriaContribuinte::frmtbl_CriaContribuinte(QWidget* parent)
    : DialogoContribuinte(QStringLiteral("Cria novo Contribuinte"), parent)
    , MaskEdBoxIE_(caixaComMascara("MaskEdBoxIE", MascaraIE))
    , txtRS_(new QLineEdit)
    , MaskEdBoxCNPJ_(caixaComMascara("MaskEdBoxCNPJ", MascaraCNPJ))
    , MaskEdBoxCNAE_(caixaComMascara("MaskEdBoxCNAE", MascaraCNAE))
{
    setObjectName(QStringLiteral("frmtbl_CriaContribuinte"));
    txtRS_->setObjectName(QStringLiteral("txtRS"));
    txtRS_->setMaxLength(73);
    txtRS_->setMinimumWidth(txtRS_->fontMetrics().averageCharWidth() * 55);

    auto* quadro = new QGroupBox(QStringLiteral(" Contribuinte "));
    quadro->setObjectName(QStringLiteral("Contribuinte"));
    auto* campos = new QFormLayout(quadro);
    campos->addRow(QStringLiteral("Inscrição Estadual"), MaskEdBoxIE_);
    campos->addRow(QStringLiteral("Razão Social"), txtRS_);
    campos->addRow(QStringLiteral("CNPJ"), MaskEdBoxCNPJ_);
    campos->addRow(QStringLiteral("CNAE"), MaskEdBoxCNAE_);
    setConteudo(quadro);

    setTabOrder(MaskEdBoxIE_, txtRS_);
    setTabOrder(txtRS_, MaskEdBoxCNPJ_);
    setTabOrder(MaskEdBoxCNPJ_, MaskEdBoxCNAE_);
    setTabOrder(MaskEdBoxCNAE_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancelar_);

    connect(MaskEdBoxIE_, &Dresmond::qvCtlMask::LostFocus, this, platform::guard([this] { jáCadastrado(); }));
    // The dialog sees each key before its boxes, so that Enter in any of them acts as OK.
    for (QWidget* campo : findChildren<QWidget*>()) {
        // findChildren descends the whole widget tree, so this has to run after the boxes are
        // placed in the dialog. A widget added later would not be filtered.
        campo->installEventFilter(this);
    }
    MaskEdBoxIE_->setFocus(Qt::OtherFocusReason);
}

bool frmtbl_CriaContribuinte::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main Enter key and Key_Enter the one on the keypad. Returning true
        // stops the event here, so neither the box nor the dialog's default button acts on the
        // same key press.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            platform::guarded([this] { cmdOK_Click(); });
            return true;
        }
    }
    return DialogoContribuinte::eventFilter(watched, event);
}

bool frmtbl_CriaContribuinte::jáCadastrado()
{
    // The lookup uses its own object, because fetching into the shared one would replace the
    // taxpayer shown even if this dialog is later cancelled. An IE still empty after Fetch is
    // taken as not stored.
    Marsolt::Contribuinte existente;
    existente.DBIndex(Global::shared().caminho());
    existente.Fetch(MaskEdBoxIE_->Text());
    if (existente.get(F::IE).textOrEmpty().isEmpty()) {
        return false;
    }
    avisa(QStringLiteral("Contribuinte já cadastrado!\r\n"
                         "Para selecionar este contribuinte, cancele esta operação "
                         "e vá para a opção Selecionar do menu Contribuinte."
                         " Caso contrário, digite uma outra Inscrição Estadual ainda não cadastrada."));
    MaskEdBoxIE_->setText(QStringLiteral("___.___.___.___"));
    MaskEdBoxIE_->setFocus(Qt::OtherFocusReason);
    return true;
}

// Runs the boxes in reverse tab order, each failure overwriting the one before, so the message
// left at the end belongs to the first failing box. With both the CNAE and the company name empty,
// the CNAE message is set first and then replaced by the one for the company name, and campo ends
// as txtRS_. When all pass, the message is empty and campo is left untouched.
QString frmtbl_CriaContribuinte::confere(QWidget*& campo) const
{
    const Nurvalo::Classe classe;
    QString mensagem;
    const auto falha = [&](const QString& texto, QWidget* caixa) {
        mensagem = texto;
        campo = caixa;
    };
    // The checks read ClipText, whereas the lookup and the stored row use Text. The two forms must
    // not be mixed, or jáCadastrado would search for an IE in another form than the one saved.
    if (const QString cnae = MaskEdBoxCNAE_->ClipText(); cnae.isEmpty()) {
        falha(QStringLiteral("Preencha o CNAE!"), MaskEdBoxCNAE_);
    } else if (!classe.Calc_CNAE(cnae)) {
        falha(QStringLiteral("O CNAE digitado não está correto!"), MaskEdBoxCNAE_);
    }
    if (const QString cnpj = MaskEdBoxCNPJ_->ClipText(); cnpj.isEmpty()) {
        falha(QStringLiteral("Preencha o CNPJ!"), MaskEdBoxCNPJ_);
    } else if (!classe.verifica_cgc(cnpj)) {
        falha(QStringLiteral("O CNPJ digitado não está correto!"), MaskEdBoxCNPJ_);
    }
    if (txtRS_->text().isEmpty()) {
        falha(QStringLiteral("Preencha a Razão Social!"), txtRS_);
    }
    if (const QString ie = MaskEdBoxIE_->ClipText(); ie.isEmpty()) {
        falha(QStringLiteral("Preencha a Inscrição Estadual!"), MaskEdBoxIE_);
    } else if (!classe.calcula_dc_inscricao(ie)) {
        // Reached only when the check digits are right: an otherwise correct IE beginning with 8
        // is still refused.
        falha(QStringLiteral("A Inscrição Estadual não está correta!"), MaskEdBoxIE_);
    } else if (ie.startsWith(u'8')) {
        falha(QStringLiteral("A Inscrição Estadual da QOR-ST-Nacional não é válida para este programa!"),
              MaskEdBoxIE_);
    }
    return mensagem;
}

void frmtbl_CriaContribuinte::cmdOK_Click()
{
    QWidget* campo = nullptr;
    if (const QString mensagem = confere(campo); !mensagem.isEmpty()) {
        avisa(mensagem);
        // The lambda in confere sets message and box together, so campo is not null whenever there
        // is a message.
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Enter in the IE box reaches here before the box is left: a stored taxpayer is refused here too.
    if (jáCadastrado()) {
        return;
    }
    const QString ie = MaskEdBoxIE_->Text();
    Global& global = Global::shared();
    Marsolt::Contribuinte& novo = global.contribuinte();
    novo.DBIndex(global.caminho());
    // The shared object may still hold the taxpayer shown before, so it is cleared before the new
    // fields are set; otherwise fields this dialog does not fill could carry over.
    novo.Clear();
    novo.set(F::UF, Fenlow::UFSede);
    novo.set(F::IE, ie);
    novo.set(F::RS, txtRS_->text());
    novo.set(F::CNPJ, MaskEdBoxCNPJ_->Text());
    novo.set(F::CNAE, MaskEdBoxCNAE_->Text());
    novo.set(F::DataCadastro, QDate::currentDate());
    novo.Create();
    // Reads the row back by the same IE text it was stored under, so the shared taxpayer reflects
    // the stored record.
    novo.Fetch(ie);
    global.Cancelado = false;
    platform::Settings::write(platform::context::QvIEAtual, ie);
    platform::Settings::write(platform::context::QvCNAEAtual, MaskEdBoxCNAE_->Text());
    fecha();
}

} // namespace Dulmeno
