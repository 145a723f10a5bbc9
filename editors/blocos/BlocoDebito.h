#pragma once

#include "editors/blocos/Bloco.h"

#include <QString>
#include <array>

class QLabel;

namespace editors::blocos {

// The block of own operations (ctl_Debito).
extern const Variante debitoProprio;
// The block of tax substitution (ctl_DebitoST).
extern const Variante debitoST;

// The debit half of an assessment of one declaration: the tax of the exits (051), the other debits (052,
// group 002), the credit reversals (053, group 003) and their total (055). It edits nothing itself; its two
// buttons open the groups' occurrences.
class BlocoDebito : public Bloco {
    Q_OBJECT

public:
    ~BlocoDebito() override;

    // Recomputes and shows every field, then raises Recalcular.
    void Mostrar();

    // Field 055 as shown, its leading blank included.
    QString Campos55() const;

protected:
    BlocoDebito(const Variante& variante, QWidget* parent);

private:
    void grupoFechou(const Grupo& grupo) override;
    // The row's amount as "#,##0.00".
    QString campo(std::size_t linha) const;

    // 051, 052, 053 and 055.
    std::array<QLabel*, 4> txt_{};
};

} // namespace editors::blocos
