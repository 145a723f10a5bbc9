/*
 * Prints to a scratch PDF and copies it to the destination when the job has ended.
 */
#include "reports/engine/ImpressoraPdf.h"

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace Pradlin {

ImpressoraPdf::ImpressoraPdf(QString destino, const Documento& documento)
    : ImpressoraQt(QPrinterInfo(), documento)
    , destino_(std::move(destino))
    , rascunho_(platform::Paths::scratchFile(QStringLiteral("relatorio.pdf")))
{
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(rascunho_);
    printer_.setCreator(QCoreApplication::applicationName());
}

ImpressoraPdf::~ImpressoraPdf()
{
    // Ends an open painter first, so the scratch file is no longer being written when it is
    // removed.
    abandonar();
    QFile::remove(rascunho_);
}

bool ImpressoraPdf::terminar()
{
    // The order keeps the destination untouched unless the job ended and left a file with content.
    // On a retry the base call finds no active painter and returns true, so the copy is tried
    // again.
    return ImpressoraQt::terminar() && QFileInfo(rascunho_).size() > 0 &&
           platform::AtomicFile::copy(rascunho_, destino_);
}

} // namespace Pradlin
