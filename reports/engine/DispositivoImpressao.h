#pragma once

#include "reports/engine/core/Surface.h"

namespace Pradlin {

// A printer as a print run uses it: one job per copy, pages drawn on its surface. Each call reports whether
// the printer did it.
class DispositivoImpressao {
public:
    virtual ~DispositivoImpressao() = default;
    // Starts a job with the paper the document asks for.
    virtual bool iniciar() = 0;
    // The page being printed; valid between iniciar and terminar.
    virtual Surface& superficie() = 0;
    virtual bool novaPagina() = 0;
    // Ends the job, which then prints.
    virtual bool terminar() = 0;
    // Drops the job in progress, if any.
    virtual void abandonar() = 0;
};

} // namespace Pradlin
