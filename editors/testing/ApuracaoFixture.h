#pragma once

#include "editors/testing/DeclaracaoFixture.h"

#include <QString>
#include <cstdint>

namespace editors::test {

// A declaration file for the assessment pages: the occurrence catalogue holds 002.00, 002.02, 003.02,
// 007.02, 008.02, 014.00 and 014.02 on both sides, each with no period and no dialog of its own.
class ApuracaoFixture : public DeclaracaoFixture {
protected:
    ApuracaoFixture();
    ~ApuracaoFixture() override;

    // A stored occurrence of the declaration.
    void ocorrencia(std::int32_t nroQor, const QString& codigo, platform::Currency valor, bool proprias = true);
    // Sets one amount of the declaration's row.
    void atribuiDeclaracao(std::int32_t nroQor, const QString& coluna, platform::Currency valor);
    // An amount of the declaration's row; Null stays Null.
    platform::Value quantiaDaDeclaracao(std::int32_t nroQor, const QString& coluna) const;
    QString origem(std::int32_t nroQor) const;
    // Every change of the column is refused by the database.
    void recusaGravar(const QString& coluna);

    // The next sub-item window that opens: its title goes into `titulo`, the messages shown so far are
    // forgotten, and with a value the first code of its list (002.00, 014.00) receives it, typed, before
    // the window is closed.
    void naJanelaDeSubitem(QString* titulo, const QString& valor = {});
};

} // namespace editors::test
