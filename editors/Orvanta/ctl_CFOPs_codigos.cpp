// The code of a new line of the CFOP lines page: the catalogue the combo box offers, the codes refused by
// month, regime or catalogue, and the line created for an accepted code.
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/objects/CFOP.h"
#include "data/objects/CFOPs.h"
#include "editors/Orvanta/CatalogoCFOP.h"
#include "editors/Orvanta/ListaLinhas.h"
#include "editors/Orvanta/RegrasCFOP.h"
#include "editors/Orvanta/ctl_CFOPs.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace Orvanta {

namespace {

using F = Fenlow::CFOP::Field;

// The refusals of a code, in a box that names no title of its own: it shows the library's name.
void mostra(const QString& mensagem)
{
    platform::msgBox(mensagem, platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Orvanta"));
}

} // namespace

// The month is read before the catalogue is built, because CarregaCatalogo chooses the codes by
// ReferenciaAtual_. Clearing TeclaCombo_ keeps an Escape of an earlier entry from discarding this
// one when the box is left.
void ctl_CFOPs::cmbCFOPCampo_GotFocus()
{
    ReferenciaAtual_ = platform::Settings::read(platform::context::RefAtual, QStringLiteral(" "));
    CarregaCatalogo();
    TeclaCombo_ = 0;
}

void ctl_CFOPs::CarregaCatalogo()
{
    if (semDeclaracao()) {
        return;
    }
    // The typed text is kept aside and put back last: clear() empties the edit field too, and
    // filling an empty combo box selects its first item.
    const QString digitado = cmbCFOPCampo_->currentText();
    cmbCFOPCampo_->clear();
    if (BancoAtual_) {
        const platform::db::Recordset declaracao = platform::db::Recordset::matching(
            BancoAtual_, QStringLiteral("tblQOR"), {{QStringLiteral("NroQOR"), NroQORAtual_}});
        RegimeAtual_ =
            declaracao.eof() ? QString() : declaracao.field(QStringLiteral("RegTrib")).textOrEmpty();
        // ValidaCFOP takes the regime from this setting and not from the member, so it has to be
        // written before a code is checked. A declaration that is not found leaves it empty.
        platform::Settings::write(platform::context::RegTribAtual, RegimeAtual_);
        if (const auto mes = anoMesDe(ReferenciaAtual_)) {
            cmbCFOPCampo_->addItems(CatalogoCFOP::Codigos(BancoAtual_, nroQor(), *mes, RegimeAtual_));
        }
    }
    cmbCFOPCampo_->setEditText(digitado);
}

// Gives an empty text when the code, the month or the database is missing, and also when the
// catalogue has no description for the code.
QString ctl_CFOPs::DescricaoCFOP(const QString& codigo)
{
    ReferenciaAtual_ = platform::Settings::read(platform::context::RefAtual, QStringLiteral(" "));
    const auto mes = anoMesDe(ReferenciaAtual_);
    if (codigo.isEmpty() || !mes || !BancoAtual_) {
        return {};
    }
    // The oldest descriptions stop at the code's group: "1.99.1" is told as "1.99".
    const QString procurado = faixaDe(*mes) == Faixa::A ? codigo.left(4) : codigo;
    return CatalogoCFOP::Descricao(BancoAtual_, *mes, procurado).value_or(QString());
}

void ctl_CFOPs::AjustaRotulosImposto(const QString& codigo)
{
    AjustaEntrada(codigo);
    const CatalogoCFOP::Rotulos rotulos = CatalogoCFOP::RotulosImposto(codigo);
    lblOpDebImp_->setText(rotulos.comImposto);
    lblOpSemDebImp_->setText(rotulos.semImposto);
    lblImp_->setText(rotulos.imposto);
    // Blocking comes after AjustaEntrada, so that it has the last word when there is no code.
    if (codigo.isEmpty()) {
        BloqueiaEntrada();
    }
}

// Checks a chosen code against the month rules only; catalogue, regime and duplicates wait for
// cmbCFOPCampo_LostFocus. The first rule that refuses ends the loop, so one choice shows at most
// one box.
void ctl_CFOPs::cmbCFOPCampo_Click()
{
    const QString texto = cmbCFOPCampo_->currentText();
    const auto mes = anoMesDe(ReferenciaAtual_);
    for (const auto regra :
         {RegrasCFOP::Regra::R1, RegrasCFOP::Regra::R2, RegrasCFOP::Regra::R3, RegrasCFOP::Regra::R4}) {
        // The local name hides the method `recusa`: the message is shown and the text emptied, but
        // the blank row stays and another code can be chosen.
        if (const auto recusa = RegrasCFOP::recusaPorMes(regra, texto, mes)) {
            mostra(*recusa);
            conecta();
            cmbCFOPCampo_->setEditText(QString());
            break;
        }
    }
    // Read again because a refusal has emptied the text; the labels and the description then
    // follow the empty code.
    const QString codigo = cmbCFOPCampo_->currentText();
    AjustaRotulosImposto(codigo);
    mostraDescricao(codigo);
}

// Ends the entry of a refused code. The reason is cleared so that it cannot explain a later
// refusal, and the blank row is removed before fimDaEntrada asks whether the list has lines.
void ctl_CFOPs::recusa(const QString& mensagem)
{
    mostra(mensagem);
    conecta();
    cmbCFOPCampo_->setEditText(QString());
    TeclaCombo_ = 0;
    MotivoRecusa_.clear();
    // The blank row of the refused line goes, as when the line is given up: the list holds lines only.
    ExcluiCFOP(QString());
    fimDaEntrada();
}

// Decides what becomes of the new line: given up without a message, refused through `recusa`, or
// stored by AceitaCFOP. Some month rules look at the text as typed, the others at what ValidaCFOP
// returned, so the two loops cannot be merged.
void ctl_CFOPs::cmbCFOPCampo_LostFocus()
{
    const QString digitado = cmbCFOPCampo_->currentText();
    if (digitado.isEmpty() || TeclaCombo_ == platform::vk::Escape) {
        cmbCFOPCampo_->setEditText(QString());
        ExcluiCFOP(QString());
        fimDaEntrada();
        return;
    }
    const auto mes = anoMesDe(platform::Settings::read(platform::context::RefAtual));
    for (const auto regra : {RegrasCFOP::Regra::R4, RegrasCFOP::Regra::R2, RegrasCFOP::Regra::R3}) {
        if (const auto mensagem = RegrasCFOP::recusaPorMes(regra, digitado, mes)) {
            recusa(*mensagem);
            return;
        }
    }
    // Both spellings are compared because the text has not been formatted yet. Dividing the month
    // by 100 leaves the year: 200512 gives 2005 and the second message, 200601 gives 2006 and the
    // first. A missing month also gets the second.
    if (digitado == u"5.606" || digitado == u"5606") {
        recusa(mes && *mes / 100 >= 2006
                   ? QStringLiteral("O CFOP 5.606 está desabilitado no programa da QOR.")
                   : QStringLiteral("O CFOP inválido"));
        return;
    }
    // ValidaCFOP rewrites its argument, so it works on a copy. What counts afterwards is its
    // result: the formatted code, an empty text for a refusal, or "1" for a duplicate.
    QString codigo = digitado;
    cmbCFOPCampo_->setEditText(ValidaCFOP(codigo));
    const QString validado = cmbCFOPCampo_->currentText();
    for (const auto regra : {RegrasCFOP::Regra::R1, RegrasCFOP::Regra::R5, RegrasCFOP::Regra::R6}) {
        if (const auto mensagem = RegrasCFOP::recusaPorMes(regra, validado, mes)) {
            recusa(*mensagem);
            return;
        }
    }
    if (validado.isEmpty()) {
        recusa(RegrasCFOP::mensagemDoMotivo(MotivoRecusa_));
        return;
    }
    if (validado == u"1") {
        recusa(QStringLiteral("CFOP já existe! Não pode haver duplicidade de CFOPs."));
        return;
    }
    AceitaCFOP(validado);
}

// Common end of an entry that was given up or refused; an accepted code is finished by AceitaCFOP
// itself. Remover_ and Consistir_ are enabled only when lines remain, while a new line can be
// inserted in either case.
void ctl_CFOPs::fimDaEntrada()
{
    cmbCFOPCampo_->setEnabled(false);
    if (LV_->isVisible()) {
        LV_->setFocus(Qt::OtherFocusReason);
    }
    Inserir_->setEnabled(true);
    if (temLinhas()) {
        Remover_->setEnabled(true);
        Consistir_->setEnabled(true);
    }
    TeclaCombo_ = 0;
    AjustaLarguraLista();
}

// Returns the formatted code when it may be added, an empty text when it is refused and "1" when
// the declaration already has it. MotivoRecusa_ is set only for a disabled code or one not on
// offer.
QString ctl_CFOPs::ValidaCFOP(QString& codigo)
{
    ReferenciaAtual_ = platform::Settings::read(platform::context::RefAtual, QStringLiteral(" "));
    RegimeAtual_ = platform::Settings::read(platform::context::RegTribAtual, QStringLiteral(" "));
    const auto mes = anoMesDe(ReferenciaAtual_);
    if (!mes) {
        return {};
    }
    const bool vardenoST = RegimeAtual_.trimmed() == u"04";
    // Lifts the lock of an earlier code from the two retained-tax boxes; HabilitaCamposST then
    // decides for the new code, so it must run later.
    const auto liberaRetido = [this] {
        txtCampo_[6]->setEnabled(true);
        txtCampo_[7]->setEnabled(true);
        STBloqueado_ = false;
    };
    if (usaCodigosAntigos(faixaDe(*mes))) {
        codigo = RegrasCFOP::FormataCFOPAntigo(codigo);
        if (codigo.isEmpty() || codigo.endsWith(u'0')) {
            return {};
        }
        liberaRetido();
        // From January 2001 a bare "1.99" is refused here, while "1.99.1" passes because it does
        // not end in 99.
        if (*mes >= 200101 && codigo.endsWith(QStringLiteral("99"))) {
            return {};
        }
        for (const char16_t* recusado : {u"1.85", u"2.85", u"5.85", u"6.85"}) {
            if (codigo == QString::fromUtf16(recusado)) {
                return {};
            }
        }
        if (vardenoST && !RegrasCFOP::permitidoVardenoSTAntigo(codigo)) {
            return {};
        }
    } else {
        codigo = RegrasCFOP::FormataCFOP(codigo);
        // Asked before the test of the codes on offer, so that a disabled code is told with its
        // own reason.
        if (const QString motivo = RegrasCFOP::motivoDesabilitado(codigo); !motivo.isEmpty()) {
            MotivoRecusa_ = motivo;
            return {};
        }
        // A code the declaration has already is no longer on offer; it is told as a duplicate below.
        if (!CFOPNaLista(codigo) && LinhaDoCFOP(codigo) == 0) {
            // This "1" is a reason for mensagemDoMotivo, not the duplicate mark returned at the
            // end.
            MotivoRecusa_ = QStringLiteral("1");
            return {};
        }
        if (codigo.isEmpty() || codigo.endsWith(QStringLiteral("00")) ||
            codigo.endsWith(QStringLiteral("50"))) {
            return {};
        }
        liberaRetido();
        if (vardenoST && !RegrasCFOP::permitidoVardenoST(codigo, *mes)) {
            return {};
        }
    }
    HabilitaCamposST(codigo);
    if (!BancoAtual_ || !CatalogoCFOP::Descricao(BancoAtual_, *mes, codigo)) {
        return {};
    }
    // The stored lines decide on duplicates: if 5.101 is already stored for this declaration,
    // Count() is not 0 and "1" is returned.
    Fenlow::CFOPs linhas;
    linhas.DBIndex(CaminhoBanco_);
    linhas.Fetch(NroQORAtual_, codigo);
    return linhas.Count() == 0 ? codigo : QStringLiteral("1");
}

bool ctl_CFOPs::CFOPNaLista(const QString& codigo) const
{
    return cmbCFOPCampo_->findText(codigo, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

// Counts rows from 1, so that 0 can mean "not found": a code in the second row gives 2.
int ctl_CFOPs::LinhaDoCFOP(const QString& codigo) const
{
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        if (LV_->topLevelItem(i)->text(0) == codigo) {
            return i + 1;
        }
    }
    return 0;
}

// Expects the blank row of the new line at the top of the list. Sorting may move it, so it is
// looked up again by its code before it is selected.
void ctl_CFOPs::AceitaCFOP(const QString& codigo)
{
    LV_->topLevelItem(0)->setText(0, codigo);
    OrdenaLista();
    QTreeWidgetItem* nova = nullptr;
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        if (LV_->topLevelItem(i)->text(0) == codigo) {
            nova = LV_->topLevelItem(i);
        }
    }
    LV_->setCurrentItem(nova);
    LV_->scrollToItem(nova);
    LV_->setFocus(Qt::OtherFocusReason);

    Fenlow::CFOP& cfop = linha();
    // Emptied first, so that no value of the line held before is stored with the new one.
    cfop.Clear();
    cfop.set(F::NroQOR, NroQORAtual_);
    cfop.set(F::CFOP, codigo);
    cfop.Create();
    emit Alterou();

    cmbCFOPCampo_->setEnabled(false);
    Consistir_->setEnabled(true);
    Inserir_->setEnabled(true);
    if (codigo.startsWith(u'2')) {
        emit AletaEntradasInterestaduais(true);
    } else if (codigo.startsWith(u'6')) {
        emit AletaSaidasInterestaduais(true);
    }
    TeclaCombo_ = 0;
    txtCampo_[1]->setFocus(Qt::OtherFocusReason);
    DesligaOrdenacao();
    AjustaLarguraLista();
}

} // namespace Orvanta
