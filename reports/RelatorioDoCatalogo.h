#pragma once

#include "reports/Compartilhado.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
}

namespace RELATORIOS_NAMESPACE {

// A report as the catalogue uses it: built for one declaration, then shown in its preview, hidden or
// printed without the options window.
class RelatorioDoCatalogo {
public:
    virtual ~RelatorioDoCatalogo() = default;
    virtual void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                           std::int32_t NumeroQOR) = 0;
    virtual void Exibir() = 0;
    virtual void Ocultar() = 0;
    virtual void Imprimir() = 0;
};

// Any report class with those four members, as the catalogue holds it; it stays that report, so its
// document can be reached. The taxpayer registration depends on no declaration, so it is built from the
// taxpayer alone; a report of a declaration alone (the QV reports) from its number.
template <typename R> class NoCatalogo final : public RelatorioDoCatalogo, public R {
public:
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR) override
    {
        if constexpr (requires(R & r) { r.Construir(BancoDados, IE, NumeroQOR); }) {
            R::Construir(BancoDados, IE, NumeroQOR);
        } else if constexpr (requires(R & r) { r.Construir(BancoDados, IE); }) {
            R::Construir(BancoDados, IE);
        } else {
            R::Construir(BancoDados, NumeroQOR);
        }
    }
    void Exibir() override { R::Exibir(); }
    void Ocultar() override { R::Ocultar(); }
    void Imprimir() override { R::Imprimir(); }
};

} // namespace RELATORIOS_NAMESPACE
