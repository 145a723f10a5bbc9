// The destination states of the interstate exits page: the state combo, adding a state and removing one.
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/objects/Interestadual.h"
#include "data/objects/EstadoSede.h"
#include "editors/Restova/ListaUFs.h"
#include "editors/Restova/ctl_CFOPSaida.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListaRelatorio.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace Restova {

namespace {

using F = Fenlow::Interestadual::Field;

// The home state: never a destination.

} // namespace

// Only the list changes here; the database gets its row later, when `aceitaSigla` accepts the
// letters. Calling this twice in a row leaves a single placeholder.
void ctl_CFOPSaida::InsSigla()
{
    if (LV_->primeiraLinhaVazia()) {
        return;
    }
    IncluiLinhaVazia();
    OrdenaLista();
}

// The placeholder test comes first, so while a new state is being added the answer is 0 even for a
// state further down the list. Otherwise the match is exact, including case: a state on the third
// row is found at `i` = 2 and gives 3.
std::int16_t ctl_CFOPSaida::ExisteSigla(const platform::Value& sSigla) const
{
    if (LV_->primeiraLinhaVazia()) {
        return 0;
    }
    const QString sigla = sSigla.textOrEmpty();
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        if (LV_->topLevelItem(i)->text(0) == sigla) {
            return static_cast<std::int16_t>(i + 1);
        }
    }
    return -1;
}

void ctl_CFOPSaida::InicializaCampos()
{
    cmbSigla_->setEditText(QString());
    lblSigla_->clear();
    // The boxes are numbered from 1, so entry 0 of the eight-entry array is left out.
    for (int i = 1; i <= 7; ++i) {
        txtValor_[i]->setText(QStringLiteral("0,00"));
    }
}

// `cancelaInsercao` passes an empty text to drop the placeholder: it was never stored, so
// rebuilding the list from the database removes it. In that case nothing is deleted and `Alterou`
// stays silent.
void ctl_CFOPSaida::DelInterSel(const platform::Value& sSigla)
{
    IndiceAtual_ = platform::Settings::read(platform::context::IndiceSaidas).toInt();
    const QString sigla = sSigla.textOrEmpty();
    if (!sigla.isEmpty()) {
        if (LV_->topLevelItemCount() == 0) {
            IncluiLinhaVazia();
            OrdenaLista();
            InicializaCampos();
        }
        // The schema takes the state's free-zone invoices of this CFOP with its row.
        Fenlow::Interestadual& linha = linhaUF();
        // The row is fetched by declaration, CFOP and state first, so that `Delete` acts on this
        // state and not on whatever the shared row object held before.
        linha.Fetch(nroQor(), CFOP(), sigla);
        linha.Delete();
        emit Alterou();
    }
    DesordenaLista();
    CarregaLista();
    MostraLinha(LV_->linhaSelecionada());
    // `MostraNomeUF` works from the combo's text, so it comes after the selected row has been
    // shown.
    MostraNomeUF();
    platform::Settings::write(platform::context::IndiceSaidas, QStringLiteral("1"));
}

// Offers the states that can still be added: the home state is left out, and so are those already
// stored for this declaration and CFOP. Without a database the combo just stays empty.
void ctl_CFOPSaida::CarregaUFsDisponiveis()
{
    cmbSigla_->clear();
    if (semBanco()) {
        return;
    }
    auto estados = platform::db::Recordset::snapshot(
        BancoAtual_, QStringLiteral(R"(SELECT "Sigla", "Estado", "Código" FROM "tblEstados"
            WHERE "Sigla" <> ? COLLATE PTBR
            AND NOT EXISTS (SELECT 1 FROM "tblDetalhesInterUFs" AS i WHERE i."UF" = "tblEstados"."Código"
                            AND i."NroQOR" = ? AND i."CFOP" = ?)
            ORDER BY "Sigla")"),
        {Fenlow::UFSede, nroQor(), CFOP()});
    for (; !estados.eof(); estados.moveNext()) {
        cmbSigla_->addItem(estados.field(QStringLiteral("Sigla")).textOrEmpty());
    }
    // Qt makes the first item current when it is added to an empty combo. Clearing the choice
    // keeps a state the user never picked from being taken when the combo loses the focus.
    cmbSigla_->setCurrentIndex(-1);
    cmbSigla_->setEditText(QString());
}

bool ctl_CFOPSaida::SiglaNaLista(const QString& sigla) const
{
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        if (LV_->topLevelItem(i)->text(0) == sigla) {
            return true;
        }
    }
    return false;
}

// Gives the letters in upper case when they may be added, or an empty text when they are refused;
// "rj" becomes "RJ" if that state exists, is not listed yet and is not the home state. The checks
// that need no query run first.
QString ctl_CFOPSaida::ValidaSigla(const QString& sigla)
{
    const QString codigo = sigla.toUpper();
    if (SiglaNaLista(codigo) || semBanco() || codigo == u"-1" || codigo.isEmpty() ||
        codigo == Fenlow::UFSede) {
        return {};
    }
    const auto estado = platform::db::Recordset::snapshot(
        BancoAtual_, QStringLiteral(R"(SELECT "Sigla" FROM "tblEstados" WHERE "Sigla" = ? COLLATE PTBR)"),
        {codigo});
    return estado.recordCount() > 0 ? codigo : QString();
}

void ctl_CFOPSaida::MostraNomeUF()
{
    const QString sigla = cmbSigla_->currentText();
    if (sigla.isEmpty()) {
        lblSigla_->clear();
        Remover_->setEnabled(false);
        Consistir_->setEnabled(false);
    } else {
        // A disabled combo means that a stored state is being shown, which can be removed or
        // checked. While it is enabled the state is still being typed, so both buttons are left as
        // they are.
        if (!cmbSigla_->isEnabled()) {
            Remover_->setEnabled(true);
            Consistir_->setEnabled(true);
        }
        HabilitaValores();
        HabilitaPorCFOP();
    }
    if (sigla.isEmpty() || sigla == u"-1" || semBanco()) {
        return;
    }
    const auto estado = platform::db::Recordset::snapshot(
        BancoAtual_, QStringLiteral(R"(SELECT "Estado" FROM "tblEstados" WHERE "Sigla" = ? COLLATE PTBR)"),
        {sigla});
    if (estado.recordCount() > 0) {
        lblSigla_->setText(estado.field(QStringLiteral("Estado")).textOrEmpty());
    }
}

// Reloading also empties the text, so each entry into the combo starts blank, and the key
// remembered from the previous visit is forgotten.
void ctl_CFOPSaida::cmbSigla_GotFocus()
{
    CarregaUFsDisponiveis();
    TeclaCombo_ = 0;
}

// Leaving the combo ends in one of three ways: an empty text or Escape gives the insertion up,
// refused letters bring the user back, and accepted ones go on to `aceitaSigla`. Escape wins even
// when valid letters were typed.
void ctl_CFOPSaida::cmbSigla_LostFocus()
{
    if (cmbSigla_->currentText().isEmpty() || TeclaCombo_ == platform::vk::Escape) {
        cancelaInsercao();
        return;
    }
    const QString sigla = ValidaSigla(cmbSigla_->currentText().toUpper());
    cmbSigla_->setEditText(sigla);
    if (sigla.isEmpty()) {
        platform::msgBox(QStringLiteral("UF Inválida ou já existente!"), platform::Buttons::Ok,
                         platform::Icon::Critical, QStringLiteral("Atenção!"));
        conecta();
        TeclaCombo_ = 0;
        // The combo, now empty, keeps the focus: leaving it again gives the new state up.
        cmbSigla_->setFocus(Qt::OtherFocusReason);
        return;
    }
    aceitaSigla(sigla);
}

void ctl_CFOPSaida::cancelaInsercao()
{
    cmbSigla_->setEditText(QString());
    DelInterSel(QString());
    cmbSigla_->setEnabled(false);
    if (LV_->isVisible()) {
        LV_->setFocus(Qt::OtherFocusReason);
    }
    Inserir_->setEnabled(true);
    // Removing and checking need a real state, so both stay as they were when the reloaded list is
    // empty.
    if (LV_->topLevelItemCount() > 0 && !LV_->primeiraLinhaVazia()) {
        Remover_->setEnabled(true);
        Consistir_->setEnabled(true);
    }
    TeclaCombo_ = 0;
    platform::Settings::write(platform::context::IndiceSaidas, QStringLiteral("1"));
}

void ctl_CFOPSaida::aceitaSigla(const QString& sigla)
{
    // The context counts rows from 1, so "1" means item 0. A missing row, or one that already
    // holds a state, is not overwritten: the placeholder at the top is used, or a new empty row if
    // there is none.
    const int indice = platform::Settings::read(platform::context::IndiceSaidas).toInt();
    QTreeWidgetItem* vaga = LV_->topLevelItem(indice - 1);
    if (vaga == nullptr || !vaga->text(0).isEmpty()) {
        vaga =
            LV_->primeiraLinhaVazia() ? LV_->topLevelItem(0) : LV_->incluiLinhaVazia(LV_->columnCount() - 1);
    }
    vaga->setText(0, sigla);
    OrdenaLista();
    // Sorting may have moved the row, but the item pointer still refers to it, so it is selected
    // by pointer and not by its old index.
    platform::poeItemAtual(*LV_, vaga);
    LV_->scrollToItem(vaga);
    LV_->setFocus(Qt::OtherFocusReason);

    Fenlow::Interestadual& linha = linhaUF();
    // The row object is shared with the other actions; clearing it keeps the amounts of a
    // previously fetched state out of the new row.
    linha.Clear();
    linha.set(F::NroQOR, nroQor());
    linha.set(F::CFOP, CFOP());
    linha.set(F::Sigla, sigla);
    linha.Create();
    emit Alterou();

    cmbSigla_->setEnabled(false);
    Remover_->setEnabled(true);
    Consistir_->setEnabled(true);
    Inserir_->setEnabled(true);
    // Raised after `Create`, when the new state is already in the database.
    avisaZFMALC();
    TeclaCombo_ = 0;
    DesordenaLista();
    HabilitaValores();
    txtValor_[1]->setFocus(Qt::OtherFocusReason);
}

} // namespace Restova
