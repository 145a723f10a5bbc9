#include "reports/engine/ImpressoraPdf.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

namespace Pradlin {

namespace {

// Puts a copy of `origem` at `destino` in one step: `destino` is then the whole copy or what it was. A new
// file gets the user's usual permissions, a replaced one keeps its own. Every write is checked, and so
// are the flush and the commit.
bool gravarInteiro(const QString& origem, const QString& destino)
{
    QFile entrada(origem);
    QSaveFile saida(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly)) {
        return false;
    }
    while (!entrada.atEnd()) {
        const QByteArray bloco = entrada.read(1 << 20);
        if (bloco.isEmpty() || saida.write(bloco) != bloco.size()) {
            saida.cancelWriting();
            return false;
        }
    }
    if (entrada.error() != QFileDevice::NoError || !saida.flush()) {
        saida.cancelWriting();
        return false;
    }
    return saida.commit();
}

} // namespace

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
    abandonar();
    QFile::remove(rascunho_);
}

bool ImpressoraPdf::terminar()
{
    return ImpressoraQt::terminar() && QFileInfo(rascunho_).size() > 0 && gravarInteiro(rascunho_, destino_);
}

} // namespace Pradlin
