#pragma once

#include "platform/Currency.h"
#include "reports/DocumentoRelatorio.h"
#include "second/reports/MolduraRelatorio.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace Jostra {

// What the three municipal-share reports share: the header of their code group (the group's heading from
// tblCódigosTORLU under the title, the taxpayer block below it) and the group's value rows. A row whose
// code has no row in tblCódigosTORLU is neither printed nor summed.
class RelatorioTORLU : public RelatorioImprimivel {
public:
    // Rebuilds the document; a declaration without its row or its taxpayer's leaves it without a page.
    // Database errors reach the caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t Declaracao);

protected:
    explicit RelatorioTORLU(char16_t grupo);

    void DesenharCabecalho(double X, double Y, const std::shared_ptr<platform::db::Database>& BancoDados);
    // Starts a new page under a full header.
    void NovaPaginaComCabecalho(const std::shared_ptr<platform::db::Database>& BancoDados);

    MolduraRelatorio moldura_;
    const platform::db::Recordset* declaracao_ = nullptr;
    platform::Currency TotalGeral;
    QString grupo_;

private:
    // The group's value rows in the report's order, and the body drawn from them.
    virtual platform::db::Recordset Linhas(const std::shared_ptr<platform::db::Database>& BancoDados,
                                           std::int32_t Declaracao) const = 0;
    virtual void DesenharCorpo(const std::shared_ptr<platform::db::Database>& BancoDados,
                               platform::db::Recordset& linhas) = 0;
};

// Codes 1 and 2: a line per value row, grouped by municipality name with a subtotal after each
// municipality, and a total; portrait pages of 28 lines.
class RelatorioTORLUMunicipios : public RelatorioTORLU {
protected:
    explicit RelatorioTORLUMunicipios(char16_t grupo);

private:
    platform::db::Recordset Linhas(const std::shared_ptr<platform::db::Database>& BancoDados,
                                   std::int32_t Declaracao) const override;
    void DesenharCorpo(const std::shared_ptr<platform::db::Database>& BancoDados,
                       platform::db::Recordset& linhas) override;
    void DesenharCelulaDupla(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                             const QString& Valor);

    platform::Currency SubtotalMunicipio;
    QString MunicipioAtual;
};

// "6 - Informações para a TORLU - Código 1".
class RelatorioTORLUCodigo1 : public RelatorioTORLUMunicipios {
public:
    RelatorioTORLUCodigo1();
};

// "7 - Informações para a TORLU - Código 2".
class RelatorioTORLUCodigo2 : public RelatorioTORLUMunicipios {
public:
    RelatorioTORLUCodigo2();
};

// "8 - Informações para a TORLU - Código 3": a boxed entry per value row with its code, description and
// value, in the order the rows were stored, seven to a page, and a total.
class RelatorioTORLUCodigo3 : public RelatorioTORLU {
public:
    RelatorioTORLUCodigo3();

private:
    platform::db::Recordset Linhas(const std::shared_ptr<platform::db::Database>& BancoDados,
                                   std::int32_t Declaracao) const override;
    void DesenharCorpo(const std::shared_ptr<platform::db::Database>& BancoDados,
                       platform::db::Recordset& linhas) override;
    void DesenharCampoTotal(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                            const QString& Valor);
};

} // namespace Jostra
