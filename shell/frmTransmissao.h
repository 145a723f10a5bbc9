#pragma once

#include <QDialog>

namespace Nestrel {
class ctl_Transmissao;
}

namespace QOR {

class FormMORV;

// The transmission window: hosts the transmission screen, closes when it asks (Fechar), hands a declaration
// it opens to the main window (AbreQOR, after hiding itself) and gives way to the batch check
// (VeficaConsistencia).
class frmTransmissao : public QDialog {
    Q_OBJECT

public:
    explicit frmTransmissao(FormMORV& janela);

    // Arquivo > Gerar QORs: the transmission window, and the batch check and the transmission window again
    // for as long as the user goes from one to the other.
    static void Mostrar(FormMORV& janela);

    // The screen asked for the batch check.
    bool pediuConsistencia() const { return pediuConsistencia_; }

    Nestrel::ctl_Transmissao* ctl_Transmissao1;

private:
    void AbreQOR(const QString& IE, const QString& Ref);

    FormMORV& janela_;
    bool pediuConsistencia_ = false;
};

} // namespace QOR
