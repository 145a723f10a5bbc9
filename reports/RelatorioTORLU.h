#pragma once

#include "platform/Currency.h"
#include "reports/DocumentoRelatorio.h"
#include "reports/MolduraDoPrograma.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace RELATORIOS_NAMESPACE {

// What the three municipal-share reports share: the header of their code group (the group's heading from
// tblCódigosTORLU under the title, the taxpayer block below it) and the group's value rows. Both programs
// build them from this source; what tells them apart stands together at the top of RelatorioTORLU.cpp.
class RelatorioTORLU : public RelatorioImprimivel {
public:
    // Rebuilds the document; without the taxpayer or the declaration it keeps no page. Database errors
    // reach the caller.
#ifdef QOR_JOSTRA
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t Declaracao);
#else
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR);
#endif

protected:
    explicit RelatorioTORLU(char16_t grupo);

    void DesenharCabecalho(double X, double Y);
    // Closes the page and starts a new one under a full header.
    void NovaPaginaComCabecalho();

    MolduraRelatorio moldura_;
    platform::Currency TotalGeral;
    QString grupo_;

private:
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                   const platform::db::Recordset& declaracao, std::int32_t numero);
    // The group's value rows of the declaration `numero` in the report's order, and the body drawn from
    // them.
    virtual platform::db::Recordset Linhas(const std::shared_ptr<platform::db::Database>& BancoDados,
                                           std::int32_t numero) const = 0;
    virtual void DesenharCorpo(platform::db::Recordset& linhas) = 0;

    const platform::db::Recordset* declaracao_ = nullptr;
    QString cabecalho_;
};

// Codes 1 and 2: a line per value row, by municipality name (Portuguese order) and code, with a
// "Subtotal" after each municipality and a "Total"; 28 lines to a portrait page from 8.2 cm. Values of a
// municipality the fixed table does not know are left out.
class RelatorioTORLUMunicipios : public RelatorioTORLU {
protected:
    explicit RelatorioTORLUMunicipios(char16_t grupo);

private:
    platform::db::Recordset Linhas(const std::shared_ptr<platform::db::Database>& BancoDados,
                                   std::int32_t numero) const override;
    void DesenharCorpo(platform::db::Recordset& linhas) override;
    void DesenharCelulaDupla(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                             const QString& Valor);

    platform::Currency SubtotalMunicipio;
    QString MunicipioAtual;
};

// QOR "07 - Informações Adicionais para TORLU-B - Código 1", QV "6 - Informações para a TORLU - Código 1".
class RelatorioTORLUCodigo1 : public RelatorioTORLUMunicipios {
public:
    RelatorioTORLUCodigo1();
};

// QOR "08 - ... TORLU-B - Código 2", QV "7 - Informações para a TORLU - Código 2".
class RelatorioTORLUCodigo2 : public RelatorioTORLUMunicipios {
public:
    RelatorioTORLUCodigo2();
};

// QOR "09 - ... TORLU-B - Código 3", QV "8 - Informações para a TORLU - Código 3": a boxed entry per value
// row with its code, the code's description and the value, in the order the rows were stored, seven to a
// page, and the "Total" after the last. Values of a code the fixed table does not know are left out.
class RelatorioTORLUCodigo3 : public RelatorioTORLU {
public:
    RelatorioTORLUCodigo3();

private:
    platform::db::Recordset Linhas(const std::shared_ptr<platform::db::Database>& BancoDados,
                                   std::int32_t numero) const override;
    void DesenharCorpo(platform::db::Recordset& linhas) override;
};

#ifndef QOR_JOSTRA
// QOR's catalogue names them after the TORLU-B form it prints.
using RelatorioTORLUBCodigo1 = RelatorioTORLUCodigo1;
using RelatorioTORLUBCodigo2 = RelatorioTORLUCodigo2;
using RelatorioTORLUBCodigo3 = RelatorioTORLUCodigo3;
#endif

} // namespace RELATORIOS_NAMESPACE
