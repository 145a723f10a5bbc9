/*
 * Carries changes made in the main window into the stored declaration. Each operation first has
 * `busca` fetch the row for the IE and year in the header, then sets a field and calls Update.
 * DeAcordoCarregado_ keeps answers being shown from being stored as if they were clicks.
 */
#include "second/shell/Declaracao.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "second/shell/FrmPrincipal.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

namespace QV {

using F = Marsolt::declaracao::Field;

Declaracao::Declaracao(FrmPrincipal& janela)
    : janela_(janela)
{
}

bool Declaracao::busca()
{
    const QString banco = platform::Settings::read(platform::context::QvDbAtual);
    if (banco.isEmpty()) {
        return false;
    }
    declaracao_.DBIndex(banco);
    declaracao_.Fetch(janela_.IESel->text(), static_cast<std::int16_t>(janela_.exercicioSel->text().toInt()));
    return true;
}

void Declaracao::MarcarAlterada()
{
    if (platform::Settings::read(platform::context::QvDbAtual).isEmpty() || janela_.exercicioSel->text().isEmpty()) {
        return;
    }
    busca();
    // Null and empty values are ruled out before the conversion; only a true value leads to a
    // write.
    if (const platform::Value consistente = declaracao_.get(F::Consistente);
        !consistente.isNull() && !consistente.isEmpty() && consistente.toBool()) {
        declaracao_.set(F::Consistente, false);
        declaracao_.Update();
    }
}

void Declaracao::GravarDeAcordo(std::int16_t index)
{
    if (!DeAcordoCarregado_ || !busca()) {
        return;
    }
    declaracao_.set(F::DeAcordo, static_cast<std::int16_t>(index == 0 ? 1 : 0));
    declaracao_.Update();
    // This comes after Update because it fetches the row again.
    MarcarAlterada();
}

void Declaracao::MostrarDeAcordo()
{
    DeAcordoCarregado_ = false;
    busca();
    const platform::Value resposta = declaracao_.get(F::DeAcordo);
    // The answer is either given or not: an empty field is unanswered, as the check counts it.
    const bool respondida = !resposta.isNull() && !resposta.isEmpty() && resposta.toLong() != -1;
    QButtonGroup* grupo = janela_.OptDeclaro[0]->group();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while both may have to be cleared.
    grupo->setExclusive(false);
    janela_.OptDeclaro[0]->setChecked(respondida && resposta.toLong() != 0);
    janela_.OptDeclaro[1]->setChecked(respondida && resposta.toLong() == 0);
    grupo->setExclusive(true);
    DeAcordoCarregado_ = true;
}

void Declaracao::GravarTipo(std::uint8_t tipo)
{
    if (!busca()) {
        return;
    }
    declaracao_.set(F::Tipo, static_cast<std::int16_t>(tipo));
    declaracao_.Update();
}

} // namespace QV
