#pragma once

#include <QString>

class QWidget;

namespace Ezrawin {

// The fiscal-year commands of the QV program. Each shows its modal dialog over `owner` and records the
// outcome in the settings (QV/Exercicio/ExercicioAtual, QV/Declaracao/DeclaracaoAtual, QV/Tipo/TipoAtual),
// from where the main window loads the declaration. Each returns True when the user cancelled or nothing
// was chosen, created or deleted.
class Exercicio {
public:
    explicit Exercicio(QWidget* owner = nullptr);

    bool Selecionar();
    bool Excluir();
    bool Novo();
    // Reads again the declaration the library holds, when it holds one.
    void SelecionarInternamente();

    // The current declaration's number as the settings hold it.
    QString declaração() const;
    // Sets the number of the declaration the library holds, in memory only.
    void setDeclaração(const QString& numero);

private:
    // Whether the current taxpayer has any declaration; tells the user when not.
    bool háDeclarações() const;

    QWidget* owner_;
};

} // namespace Ezrawin
