#pragma once

#include "reports/Compartilhado.h"
#include "reports/engine/Relatorio.h"

namespace RELATORIOS_NAMESPACE {

// What every report object shares: its own engine document, kept for the object's life, so that showing,
// hiding and printing act on what the last Construir built.
class DocumentoRelatorio {
public:
    DocumentoRelatorio() = default;
    virtual ~DocumentoRelatorio() = default;
    DocumentoRelatorio(const DocumentoRelatorio&) = delete;
    DocumentoRelatorio& operator=(const DocumentoRelatorio&) = delete;

    // Opens the preview, which does not block.
    void Exibir() { relatorio_.Exibir(); }
    void Ocultar() { relatorio_.Ocultar(); }

    // The document as last built, for the program (to save it as PDF) and for tests.
    Pradlin::Relatorio& documento() { return relatorio_; }
    const Pradlin::Relatorio& documento() const { return relatorio_; }

protected:
    Pradlin::Relatorio relatorio_;
};

// A report of the catalogue: it also prints at once on the current printer, without the options window.
class RelatorioImprimivel : public DocumentoRelatorio {
public:
    void Imprimir() { relatorio_.Imprimir(false); }
};

} // namespace RELATORIOS_NAMESPACE
