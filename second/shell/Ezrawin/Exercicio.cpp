/*
 * Runs the select, delete and create dialogs modally and reports how each ended. A dialog leaves
 * its outcome in the shared Global, and the command returns that flag once exec() comes back, so
 * true means nothing was done. Selecting and deleting first check that the current taxpayer has a
 * declaration and open no dialog when there is none; creating needs no such check.
 */
#include "second/shell/Ezrawin/Exercicio.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "second/data/objects/declaracoes.h"
#include "second/shell/Ezrawin/Global.h"
#include "second/shell/Ezrawin/frmCriar.h"
#include "second/shell/Ezrawin/frmExcluir.h"
#include "second/shell/Ezrawin/frmSelecionar.h"

namespace Ezrawin {

using F = Marsolt::declaracao::Field;

Exercicio::Exercicio(QWidget* owner)
    : owner_(owner)
{
    // Touches the shared state so that it exists before a command uses it.
    Global::shared();
}

bool Exercicio::háDeclarações() const
{
    Marsolt::declaracoes lista;
    // The path is set before Fetch, which then loads the rows of the taxpayer named in the
    // settings.
    lista.DBIndex(Global::shared().caminho());
    lista.Fetch(platform::Settings::read(platform::context::QvIEAtual));
    if (lista.Count() != 0) {
        return true;
    }
    platform::msgBox(QStringLiteral("Não existe nenhuma declaração cadastrada!\r\n"
                                    "Por favor, cadastre ao menos uma declaração antes de executar esta "
                                    "operação."),
                     platform::Buttons::Ok, platform::Icon::None, QStringLiteral("Atenção!"));
    // Keeps the shared flag in step with the true that Selecionar and Excluir return without
    // opening a dialog.
    Global::shared().ExercicioCancelado = true;
    return false;
}

bool Exercicio::Selecionar()
{
    if (!háDeclarações()) {
        // Empties the year alone; the type and number settings are not written here.
        platform::Settings::write(platform::context::QvExercicioAtual, QString());
        return true;
    }
    frmSelecionar(owner_).exec();
    return Global::shared().ExercicioCancelado;
}

bool Exercicio::Excluir()
{
    if (!háDeclarações()) {
        Global::shared().liberaDeclaracao();
        return true;
    }
    frmExcluir(owner_).exec();
    return Global::shared().ExercicioCancelado;
}

bool Exercicio::Novo()
{
    frmCriar(owner_).exec();
    return Global::shared().ExercicioCancelado;
}

void Exercicio::SelecionarInternamente()
{
    Global& global = Global::shared();
    Marsolt::declaracao& atual = global.declaracao();
    const platform::Value numero = atual.get(F::Declaração);
    // A null, empty or zero number counts as no declaration held, so nothing is read again and the
    // flag keeps its value.
    if (!global.bound() || numero.isNull() || numero.isEmpty() || numero.toLong() == 0) {
        return;
    }
    atual.Fetch(atual.get(F::IE), atual.get(F::Exercício));
    global.ExercicioCancelado = false;
}

QString Exercicio::declaração() const
{
    return platform::Settings::read(platform::context::QvDeclaracaoAtual);
}

void Exercicio::setDeclaração(const QString& numero)
{
    Global& global = Global::shared();
    if (global.bound()) {
        // Text that is no number becomes 0, which SelecionarInternamente then treats as no
        // declaration.
        global.declaracao().set(F::Declaração, numero.toInt());
    }
}

} // namespace Ezrawin
