#pragma once

#include "editors/Quenlo/GuiaVUNE.h"

namespace editors::test {

// The slip's dialog as a user who confirms it with a due date only.
class DialogoVUNEConfirmado : public Quenlo::PerguntaVUNE {
public:
    explicit DialogoVUNEConfirmado(QString vencimento)
        : vencimento_(std::move(vencimento))
    {}

    std::optional<Quenlo::ValoresAdicionais> pergunta(const std::optional<Quenlo::ValoresAdicionais>&,
                                                      const QString&) override
    {
        return Quenlo::ValoresAdicionais{vencimento_};
    }

private:
    QString vencimento_;
};

} // namespace editors::test
