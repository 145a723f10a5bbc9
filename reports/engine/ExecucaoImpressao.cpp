/*
 * Prints a range of pages as one device job per copy. executar sizes the progress bar and loops
 * over the copies; imprimirCopia opens the job, draws the pages in range and ends the job with the
 * last one, asking the user through ErrosImpressora when a step fails. A false from imprimirCopia
 * stops the remaining copies. Events run between the steps, which is how a cancel gets in.
 */
#include "reports/engine/ExecucaoImpressao.h"

#include "reports/engine/ErrosImpressora.h"
#include "reports/engine/core/Funcoes.h"
#include "reports/engine/frmImpressao.h"

#include <QCoreApplication>
#include <algorithm>

namespace Pradlin {

ExecucaoImpressao::ExecucaoImpressao(const Documento& documento, DispositivoImpressao& dispositivo,
                                     frmImpressao& progresso)
    : paginas_(documento.paginas())
    , informacoes_(documento.informacoes())
    , dispositivo_(dispositivo)
    , progresso_(progresso)
{}

// With 10 pages, an empty first box (-1) and a last box of 50 give 1 to 10. Boxes of 12 and 3 give
// 10 to 3, a reversed range that executar treats as nothing to print.
ExecucaoImpressao::Intervalo ExecucaoImpressao::Intervalo::escolhido(int paginas, bool imprimirIntervalo,
                                                                     int de, int ate, int copias)
{
    Intervalo intervalo{1, paginas, copias};
    if (imprimirIntervalo) {
        intervalo.primeira = de == -1 ? 1 : std::min(de, paginas);
        intervalo.ultima = ate == -1 || ate > paginas ? paginas : ate;
    }
    return intervalo;
}

void ExecucaoImpressao::mostrar(const QString& mensagem)
{
    progresso_.definirMensagem(mensagem);
    mensagens_.append(mensagem);
}

void ExecucaoImpressao::executar(const Intervalo& intervalo)
{
    const int porCopia = intervalo.ultima - intervalo.primeira + 1;
    if (porCopia <= 0 || intervalo.copias <= 0) {
        return; // nothing to print
    }
    progresso_.definirMaximo(intervalo.copias * porCopia);
    progresso_.show();
    QCoreApplication::processEvents();
    try {
        for (int copia = 1; copia <= intervalo.copias; ++copia) {
            if (!imprimirCopia(intervalo, copia)) {
                return;
            }
        }
    } catch (...) {
        // A failure of the drawing itself must not leave half a job to print.
        dispositivo_.abandonar();
        throw;
    }
}

bool ExecucaoImpressao::imprimirCopia(const Intervalo& intervalo, int copia)
{
    const int porCopia = intervalo.ultima - intervalo.primeira + 1;
    QCoreApplication::processEvents();
    if (!ErrosImpressora::tentar(erroImpressora::Indisponivel, [this] { return dispositivo_.iniciar(); })) {
        return false;
    }
    int impressas = 0;
    for (const Pagina& pagina : paginas_) {
        const int numero = pagina.numero();
        if (numero < intervalo.primeira || numero > intervalo.ultima) {
            continue;
        }
        ++impressas;
        QString mensagem = QStringLiteral("Imprimindo página ") + formatarInteiro(impressas) +
                           QStringLiteral(" de ") + formatarInteiro(porCopia);
        if (intervalo.copias > 1) {
            mensagem += QStringLiteral(", cópia ") + formatarInteiro(copia) + QStringLiteral(" de ") +
                        formatarInteiro(intervalo.copias);
        }
        mostrar(mensagem);
        QCoreApplication::processEvents();
        // Leaves the loop before this page is drawn; the check after the loop drops the job.
        if (progresso_.Cancelado()) {
            break;
        }
        Documento::desenhar(pagina, dispositivo_.superficie(), informacoes_);
        // The last page ends the job instead of asking for a new page, which would add a blank
        // sheet.
        const bool ok =
            numero == intervalo.ultima
                ? ErrosImpressora::tentar(erroImpressora::Geral, [this] { return dispositivo_.terminar(); })
                : ErrosImpressora::tentar(erroImpressora::Geral,
                                          [this] { return dispositivo_.novaPagina(); });
        if (!ok) {
            dispositivo_.abandonar();
            return false;
        }
        // Counts pages across copies: page 3 of copy 2, with 5 pages per copy, gives (2 - 1) * 5 +
        // 3 = 8.
        progresso_.definirValor((copia - 1) * porCopia + impressas);
        QCoreApplication::processEvents();
    }
    // Also catches a cancel that came with the events after the last page: that copy has ended,
    // but the next one must not start.
    if (progresso_.Cancelado()) {
        dispositivo_.abandonar();
        return false;
    }
    return true;
}

} // namespace Pradlin
