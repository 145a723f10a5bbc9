#pragma once

#include "reports/engine/DispositivoImpressao.h"
#include "reports/engine/PainterSurface.h"
#include "reports/engine/core/Documento.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace Pradlin {

// A system printer; each job carries the document's print-queue title.
class ImpressoraQt final : public DispositivoImpressao {
public:
    ImpressoraQt(const QPrinterInfo& impressora, const Documento& documento);

    bool iniciar() override;
    Surface& superficie() override { return *superficie_; }
    bool novaPagina() override;
    bool terminar() override;
    void abandonar() override;

private:
    const Documento& documento_;
    QPrinter printer_;
    QPainter painter_;
    std::optional<PainterSurface> superficie_;
};

} // namespace Pradlin
