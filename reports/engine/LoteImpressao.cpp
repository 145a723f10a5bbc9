/*
 * Holds the PDF folder of a batch in one process-wide string, filled by the constructor and
 * cleared by the destructor.
 */
#include "reports/engine/LoteImpressao.h"

#include "platform/ui/Dialogs.h"
#include "reports/engine/ImpressoraAtual.h"

#include <QStandardPaths>

namespace Pradlin {

namespace {

QString& pastaDoLote()
{
    static QString pasta;
    return pasta;
}

} // namespace

LoteImpressao::LoteImpressao(qsizetype relatorios)
{
    // A single report or a system printer asks nothing: aceito_ stays true and the folder empty.
    if (relatorios < 2 || !ImpressoraAtual::emPdf()) {
        return;
    }
    platform::FileRequest pedido;
    pedido.title = ImpressoraAtual::nomePdf();
    pedido.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const auto pasta = platform::Dialogs::current().folderName(pedido);
    // A cancel gives no value: aceito_ turns false and the folder stays empty.
    aceito_ = pasta.has_value();
    pastaDoLote() = pasta.value_or(QString());
}

LoteImpressao::~LoteImpressao()
{
    pastaDoLote().clear();
}

QString LoteImpressao::pasta()
{
    return pastaDoLote();
}

} // namespace Pradlin
