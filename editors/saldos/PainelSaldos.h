#pragma once

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#endif

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;

namespace Fenlow {
class ICMS;
}

namespace editors::saldos {

// What tells one assessment panel from the other (PainelSaldos.cpp holds both).
struct Variante;
// The panel of own operations under the periodic regime (ctl_ApuracaoRPA).
extern const Variante proprias;
// The panel of tax substitution (ctl_ApuracaoST).
extern const Variante substituicao;

// The closing lines of an assessment: the debit balance (063), the deductions of group 014 (064), the tax
// to pay (065) and the credit to carry forward (066), from the page's 055 and 062.
class PainelSaldos : public QWidget {
    Q_OBJECT

public:
    ~PainelSaldos() override;

    void Mostrar();

    std::int32_t NroQOR() const { return nroQor_; }
    void setNroQOR(std::int32_t numero);

    platform::Currency Campo55() const { return campo55_; }
    void setCampo55(platform::Currency valor) { campo55_ = valor; }
    platform::Currency Campo62() const { return campo62_; }
    void setCampo62(platform::Currency valor) { campo62_ = valor; }
    // The shown 063, 064 and 065, as its variant gives them.
    QString Campo63() const;
    QString Campo64() const;
    QString Campo65() const;

    // What a click on the payments button does.
    void exibePagamento();

signals:
    void HabilitaBotVUNE(bool habilita);

protected:
    PainelSaldos(const Variante& variante, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    QString campo(const QLabel* texto) const;
    void abreDeducoes();
    void mostra064(const QString& texto);
    bool grava064(const QString& texto);
    void habilitaPagamento();

    const Variante& variante_;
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

} // namespace editors::saldos
