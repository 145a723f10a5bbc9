#pragma once

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#endif

#include <QString>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;

namespace Fenlow {
class ICMS;
}

namespace Wexmoor {

// The closing lines of the own-operations assessment under the periodic regime: the debit balance (063),
// the deductions of group 014 (064), stored in the declaration as they are shown, the tax to pay (065) and
// the credit to carry forward (066).
class ctl_ApuracaoRPA : public QWidget {
    Q_OBJECT

public:
    explicit ctl_ApuracaoRPA(QWidget* parent = nullptr);
    ~ctl_ApuracaoRPA() override;

    void Mostrar();

    std::int32_t NroQOR() const { return nroQor_; }
    void setNroQOR(std::int32_t numero);

    platform::Currency Campo55() const { return campo55_; }
    void setCampo55(platform::Currency valor) { campo55_ = valor; }
    platform::Currency Campo62() const { return campo62_; }
    void setCampo62(platform::Currency valor) { campo62_ = valor; }
    // The shown 063, 064 and 065 as "#,##0.00".
    QString Campo63() const;
    QString Campo64() const;
    QString Campo65() const;

    // What a click on the payments button does.
    void exibirPagamento();

signals:
    void HabilitaBotVUNE(bool habilita);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void abreDeducoes();
    void mostra064(const QString& texto);
    void habilitaPagamento();

    std::int32_t nroQor_ = -1;
    platform::Currency campo55_;
    platform::Currency campo62_;
    std::unique_ptr<Fenlow::ICMS> livro_;
    QLabel* txt063_;
    QLabel* txt064_;
    QLabel* txt065_;
    QLabel* txt066_;
    QPushButton* butPagamento_;
    QPointer<QDialog> pagamento_;
};

} // namespace Wexmoor
