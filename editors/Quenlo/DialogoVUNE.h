#pragma once

#include "editors/Quenlo/GuiaVUNE.h"

class QWidget;

namespace Quenlo {

// The slip routines' dialog: a modal frmVUNE, filled before and read after it is shown.
class DialogoVUNE : public PerguntaVUNE {
public:
    explicit DialogoVUNE(QWidget* janela = nullptr)
        : janela_(janela)
    {}
    std::optional<ValoresAdicionais> pergunta(const std::optional<ValoresAdicionais>& iniciais,
                                              const QString& dataFixa) override;

private:
    QWidget* janela_;
};

} // namespace Quenlo
