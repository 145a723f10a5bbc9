#pragma once

#include "reports/DocumentoRelatorio.h"

#include <QString>
#include <memory>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace Pelmar {

// The state payment slip (VUNE): one A4 page holding the same slip twice, the taxpayer's copy above and
// the bank's below, each ending in a dotted cut line. Every value comes, as the caller stored it, from the
// first row of tblVUNE of the payment-slip scratch database. The ICMS, ICMS-ST and payment pages create
// it and show the slip; it is printed from the preview.
class RelatorioVUNE : public DocumentoRelatorio {
public:
    // Rebuilds the document from the first row of tblVUNE; an empty table leaves it without a page.
    // Everything is read before it returns, so the caller may close the database at once. Database errors
    // reach the caller, with what was drawn so far left in the document.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados);

private:
    void DesenharVia(double X, double Y, const QString& via, const platform::db::Recordset& guia);
    void DesenharNumeroCampo(double X, double Y, double Largura, double Altura, const QString& numero);
    void DesenharCampoEsquerda(double X, double Y, double Largura, double Altura, const QString& rotulo,
                               const QString& valor);
    void DesenharCampoDireita(double X, double Y, double Largura, double Altura, const QString& rotulo,
                              const QString& valor);
    void rotulo(double X, double Y, double Largura, double Altura, const QString& texto,
                Pradlin::AlinhamentoHorizontal_Constantes alinhamento,
                Pradlin::AlinhamentoVertical_Constantes vertical);
    void caixa(double X, double Y, double Largura, double Altura, bool preenchida, Pradlin::ValorCor cor,
               Pradlin::ValorCor preenchimento);
    void linha(double X, double Y, double Largura, double Altura, int estilo = 0);
};

} // namespace Pelmar
