#pragma once

#include "reports/engine/DispositivoImpressao.h"
#include "reports/engine/core/Documento.h"

#include <QStringList>
#include <vector>

namespace Pradlin {

class frmImpressao;

// One print run: copies as the outer loop, each copy one job of the pages from `primeira` to `ultima`,
// with the progress window telling which page and copy is printing. A cancel takes effect before the next
// page and drops the job in progress; copies already ended stay printed. Printer failures are told to the
// user, who may try again or give up; giving up ends the run without an error. The run prints its own copy
// of the pages: events run between pages, and the report may be rebuilt meanwhile.
class ExecucaoImpressao {
public:
    struct Intervalo {
        int primeira = 1;
        int ultima = 1;
        int copias = 1;

        // The range the print options ask for, on a document of `paginas` pages: an empty first box
        // starts at page 1, an empty or too large last box ends at the last page, and a first page past the
        // end is bounded to it.
        static Intervalo escolhido(int paginas, bool imprimirIntervalo, int de, int ate, int copias);
    };

    ExecucaoImpressao(const Documento& documento, DispositivoImpressao& dispositivo, frmImpressao& progresso);

    void executar(const Intervalo& intervalo);

    // Every message the progress window showed, for whoever wants to know how far the run got.
    const QStringList& mensagens() const { return mensagens_; }

private:
    // Prints one copy; false when the run must stop.
    bool imprimirCopia(const Intervalo& intervalo, int copia);
    void mostrar(const QString& mensagem);

    std::vector<Pagina> paginas_;
    InformacoesExibicao informacoes_;
    DispositivoImpressao& dispositivo_;
    frmImpressao& progresso_;
    QStringList mensagens_;
};

} // namespace Pradlin
