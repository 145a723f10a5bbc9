#pragma once

#include "reports/RelatorioApuracao.h"

namespace Pelmar {

// "14 - Apuração do ICMS por Substituição Tributária": the tax-substitution fields 051 to 066 with the
// tax-substitution occurrences listed under the lines they make up; the same lines for every regime.
class RelatorioApuracaoSubTrib : public RelatorioApuracao {
public:
    RelatorioApuracaoSubTrib();

    // The fields of the declaration as "1.234,56" texts: "0,00" when nothing (or only Nulls) adds up, ""
    // without a database. 051 and 056 add the withheld tax of both kinds of the exits (CFOP 5…) and the
    // entries (CFOP 1…) within the state; the others the tax-substitution occurrences of groups 002, 003,
    // 007 and 008.
    QString Campo051st(const std::shared_ptr<platform::db::Database>& morv_db, std::int32_t NroQOR) const;
    QString Campo052st(const std::shared_ptr<platform::db::Database>& morv_db, std::int32_t NroQOR) const;
    QString Campo053st(const std::shared_ptr<platform::db::Database>& morv_db, std::int32_t NroQOR) const;
    QString Campo056st(const std::shared_ptr<platform::db::Database>& morv_db, std::int32_t NroQOR) const;
    QString Campo057st(const std::shared_ptr<platform::db::Database>& morv_db, std::int32_t NroQOR) const;
    QString Campo058st(const std::shared_ptr<platform::db::Database>& morv_db, std::int32_t NroQOR) const;

private:
    void Gerar(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t NumeroQOR) override;
    // Rewrites tblApuraçãoSubstituiçãoTributária with the declaration's lines in one transaction; a
    // declaration without its tblQOR row raises 3021 and leaves the table as it was.
    void GerarApuracaoSubTrib(const std::shared_ptr<platform::db::Database>& BancoDados,
                              std::int32_t NumeroQOR);
};

} // namespace Pelmar
