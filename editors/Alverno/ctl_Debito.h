#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;

namespace platform::db {
class Database;
}

namespace Alverno {

// The debit half of the own-operations assessment of one declaration: the tax of the exits (051), the
// other debits (052, group 002), the credit reversals (053, group 003) and their total (055). It edits
// nothing itself; its two buttons open the groups' occurrences.
class ctl_Debito : public QWidget {
    Q_OBJECT

public:
    explicit ctl_Debito(QWidget* parent = nullptr);
    ~ctl_Debito() override;

    // Recomputes and shows every field, then raises Recalcular.
    void Mostrar();

    std::int32_t NroQOR() const { return nroQor_; }
    // Binds the current database and keeps the number; shows nothing until Mostrar.
    void setNroQOR(std::int32_t numero);

    // Field 055 as shown, its leading blank included.
    QString Campos55() const;

signals:
    void Recalcular();

private:
    void abreGrupo(bool outrosDebitos);
    QString campo055() const;
    std::shared_ptr<platform::db::Database> banco() const;

    std::int32_t nroQor_ = -1;
    // The database the number was given with, found again at every reading.
    QString caminho_;
    QLabel* txt051_;
    QLabel* txt052_;
    QLabel* txt053_;
    QLabel* txt055_;
};

} // namespace Alverno
