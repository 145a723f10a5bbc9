#pragma once

#include "reports/RelatorioApuracao.h"

namespace Pelmar {

// "10 - Apuração do ICMS sobre Operações Próprias": the fields 051 to 067 of the taxpayer's own
// operations, with the own-operations occurrences listed under the lines they make up, and the closing
// lines of the declaration's regime (RPA, RES, Dispensado; any other regime has no deductions).
class RelatorioApuracaoOpProp : public RelatorioApuracao {
public:
    RelatorioApuracaoOpProp();

private:
    void Gerar(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t NumeroQOR) override;
    // Rewrites tblApuraçãoOperaçõesPróprias with the declaration's lines in one transaction; a
    // declaration without its tblQOR row raises 3021 and leaves the table as it was.
    void GerarApuracaoOpProp(const std::shared_ptr<platform::db::Database>& BancoDados,
                             std::int32_t NumeroQOR);
};

} // namespace Pelmar
