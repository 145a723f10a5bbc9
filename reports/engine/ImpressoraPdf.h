#pragma once

#include "reports/engine/ImpressoraQt.h"

#include <QString>

namespace Pradlin {

// The PDF printer: each job writes a PDF file of the document's paper size to a scratch file of this
// process, and `destino` gets it in one step once the job ends, so it is the whole new file or what it was.
// Every copy writes the same file again.
class ImpressoraPdf final : public ImpressoraQt {
public:
    ImpressoraPdf(QString destino, const Documento& documento);
    ~ImpressoraPdf() override;
    ImpressoraPdf(const ImpressoraPdf&) = delete;
    ImpressoraPdf& operator=(const ImpressoraPdf&) = delete;

    bool terminar() override;

private:
    const QString destino_;
    const QString rascunho_;
};

} // namespace Pradlin
