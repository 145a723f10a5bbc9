#pragma once

#include "platform/Currency.h"
#include "reports/DocumentoRelatorio.h"
#include "reports/MolduraRelatorio.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace Pelmar {

// The municipal-share values of code group 1 or 2 of one declaration: one line per value, by
// municipality name (Portuguese order) and code, a "Subtotal" after each municipality and a "Total" at
// the end, 28 lines to a page from 8.2 cm under the group's heading. Values of a municipality the fixed
// table does not know are left out.
class RelatorioTORLUB : public RelatorioImprimivel {
public:
    // Without the taxpayer or the declaration the document keeps no page; database errors reach the
    // caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR);

protected:
    // `grupo` is '1' or '2'.
    explicit RelatorioTORLUB(char16_t grupo);

private:
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao,
                           const QString& cabecalho);
    void DesenharValorMunicipio(double X, double Y, const platform::db::Recordset& valores);
    void DesenharSubtotal(double X, double Y, platform::Currency subtotal);
    void DesenharTotal(double X, double Y, platform::Currency total);
    void DesenharCelulaDupla(double X, double Y, double Largura, double Altura, const QString& TextoEsquerda,
                             const QString& TextoDireita);

    QString grupo_;
    MolduraRelatorio moldura_;
};

// "07 - Informações Adicionais para TORLU-B - Código 1".
class RelatorioTORLUBCodigo1 : public RelatorioTORLUB {
public:
    RelatorioTORLUBCodigo1()
        : RelatorioTORLUB(u'1')
    {}
};

// "08 - Informações Adicionais para TORLU-B - Código 2".
class RelatorioTORLUBCodigo2 : public RelatorioTORLUB {
public:
    RelatorioTORLUBCodigo2()
        : RelatorioTORLUB(u'2')
    {}
};

} // namespace Pelmar
