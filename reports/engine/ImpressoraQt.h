#pragma once

#include "reports/engine/DispositivoImpressao.h"
#include "reports/engine/PainterSurface.h"
#include "reports/engine/core/Documento.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace Pradlin {

// A printer of Qt's print support, a system printer or a file; each job carries the document's print-queue
// title.
class ImpressoraQt : public DispositivoImpressao {
public:
    ImpressoraQt(const QPrinterInfo& impressora, const Documento& documento);

    bool iniciar() override;
    Surface& superficie() override { return *superficie_; }
    bool novaPagina() override;
    bool terminar() override;
    void abandonar() override;

protected:
    QPrinter printer_;

private:
    const Documento& documento_;
    QPainter painter_;
    std::optional<PainterSurface> superficie_;
};

} // namespace Pradlin
