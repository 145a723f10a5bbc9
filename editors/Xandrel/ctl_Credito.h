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

namespace Xandrel {

// The credit half of the own-operations assessment of one declaration: the tax of the entries (056), the
// other credits (057, group 007), the debit reversals (058, group 008), their subtotal (060), the credit
// carried from the previous period (061), which the user types and the block stores as it is typed, and
// the total (062).
class ctl_Credito : public QWidget {
    Q_OBJECT

public:
    explicit ctl_Credito(QWidget* parent = nullptr);
    ~ctl_Credito() override;

    // Recomputes and shows every field, then raises Recalcular.
    void Mostrar();

    std::int32_t NroQOR() const { return nroQor_; }
    // Binds the current database and keeps the number; shows nothing until Mostrar.
    void setNroQOR(std::int32_t numero);

    // Field 062 as shown, its leading blank included.
    QString Campos62() const;

    Kesmalt::ctl_CurrencyBox& txt061() const { return *txt061_; }

signals:
    void Recalcular();

private:
    std::shared_ptr<platform::db::Database> banco() const;
    void abreGrupo(bool outrosCreditos);
    QString campo060() const;
    QString campo062() const;
    QString le061() const;
    void grava061();
    void mostra061();
    void mudou061();

    std::int32_t nroQor_ = -1;
    QString caminho_;
    platform::Currency ultimo061_;
    bool carregando_ = false;
    QLabel* txt056_;
    QLabel* txt057_;
    QLabel* txt058_;
    QLabel* txt060_;
    Kesmalt::ctl_CurrencyBox* txt061_;
    QLabel* txt062_;
};

} // namespace Xandrel
