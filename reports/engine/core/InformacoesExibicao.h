#pragma once

#include <QDateTime>

namespace Pradlin {

// What the text elements need to know of the document while a page is drawn: the stamp of the document's
// creation and the page numbers, the sources of the text macros.
struct InformacoesExibicao {
    QDateTime DataHoraCriacao;
    int NumeroPagina = 0;
    int QuantidadePaginas = 0;
};

} // namespace Pradlin
