#pragma once

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#endif

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;

namespace platform::db {
class Database;
}
namespace Kesmalt {
class ctl_CurrencyBox;
}

namespace Tobrelin {

// The closing lines of the own-operations assessment under the RES regime: the debit balance (063), the
// deductions (064) made of the fixed tax of the period, which the user types and the panel stores as it is
// typed, and the other deductions of group 014; the tax to pay (065), the tax fixed above the balance (067)
// and the credit to carry forward (066).
// Not a PainelSaldos variant: the typed and stored fixed tax, line 067 and no payments button are its own.
class ctl_ApuracaoRES : public QWidget {
    Q_OBJECT

public:
    explicit ctl_ApuracaoRES(QWidget* parent = nullptr);
    ~ctl_ApuracaoRES() override;

    void Mostrar();

    std::int32_t NroQOR() const { return nroQor_; }
    void setNroQOR(std::int32_t numero);

    platform::Currency Campo55() const { return campo55_; }
    void setCampo55(platform::Currency valor) { campo55_ = valor; }
    platform::Currency Campo62() const { return campo62_; }
    void setCampo62(platform::Currency valor) { campo62_ = valor; }
    // The texts of 063, 064 and 065 as shown.
    QString Campo63() const;
    QString Campo64() const;
    QString Campo65() const;

    Kesmalt::ctl_CurrencyBox& txt064a() const { return *txt064a_; }

signals:
    void HabilitaBotVUNE(bool habilita);

private:
    std::shared_ptr<platform::db::Database> banco() const;
    void abreOutras();
    QString le(const QString& coluna) const;
    void recalcula();
    void mudouFixado();
    void mostraOutras(const QString& texto);

    std::int32_t nroQor_ = -1;
    QString caminho_;
    platform::Currency campo55_;
    platform::Currency campo62_;
    bool carregando_ = true;
    platform::Currency valorAoFocar_;
    QLabel* txt063_;
    Kesmalt::ctl_CurrencyBox* txt064a_;
    QLabel* txt064b_;
    QLabel* txt064_;
    QLabel* txt065_;
    QLabel* txt067_;
    QLabel* txt066_;
};

} // namespace Tobrelin
