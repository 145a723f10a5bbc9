#pragma once

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#include "platform/Value.h"
#endif

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QPushButton;

namespace platform::db {
class Database;
}
namespace Quenlo {
class ExibeGuia;
class PerguntaVUNE;
} // namespace Quenlo

namespace Alverno {
class ctl_Debito;
}
namespace Tobrelin {
class ctl_ApuracaoRES;
}
namespace Wexmoor {
class ctl_ApuracaoRPA;
}
namespace Xandrel {
class ctl_Credito;
}

namespace Nobrelt {

// The own-operations assessment of one declaration: the debits block, the credits block and the panel of
// the declaration's regime (RES for "02", RPA for every other), each block's change carried into the panel
// at once. Every time the focus comes into the page from outside it, the page shows the declaration afresh.
class ctl_ICMS : public QWidget {
    Q_OBJECT

public:
    explicit ctl_ICMS(QWidget* parent = nullptr);
    ~ctl_ICMS() override;

    // The position of the text's first carriage return plus 4, 0 without one: where the user's own remarks
    // start after their heading line and two line breaks.
    static std::int16_t PrimeiroCrLf(const QString& texto);

    std::int32_t NroQOR() const { return nroQor_; }
    // Hands the number to the blocks and panels; recomputes nothing.
    void setNroQOR(std::int32_t numero);

    QString RegTrib() const { return regTrib_; }
    // Keeps the regime and shows its panel.
    void setRegTrib(const QString& regime);

    // Fields 064 and 063 of the RPA panel, whatever the regime.
    platform::Currency Deducoes() const;
    platform::Currency SaldoDevedor() const;

    bool OpProprias() const { return opProprias_; }
    void setOpProprias(bool proprias) { opProprias_ = proprias; }

    // Field 065 as the panel gave it after the last recalculation.
    platform::Currency ImpostoARecolher() const { return impostoARecolher_; }
    // The reference month of the declaration, taken when the page was last shown afresh.
    const platform::Value& Referencia() const { return referencia_; }

    // Shows the declaration afresh, as when the focus comes into the page.
    void RecebeFoco();

    Alverno::ctl_Debito& ctl_Debito() const { return *ctl_Debito_; }
    Xandrel::ctl_Credito& ctl_Credito() const { return *ctl_Credito_; }
    Wexmoor::ctl_ApuracaoRPA& ctl_ApuracaoRPA() const { return *ctl_ApuracaoRPA_; }
    Tobrelin::ctl_ApuracaoRES& ctl_ApuracaoRES() const { return *ctl_ApuracaoRES_; }
    QPushButton& butVUNE() const { return *butVUNE_; }

    // The button's payment slip of the whole tax to pay (field 065) of a consistent declaration; a
    // declaration with payments opens its payments window instead.
    void ImprimeVUNE();
    // The dialog of the slip's extra values and what shows the slip (by default the page's own slip
    // report); for tests.
    void setPergunta(std::unique_ptr<Quenlo::PerguntaVUNE> pergunta);
    void setExibir(std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir);

private:
    void dispor();
    bool regimeRES() const;
    void RecalculaApuracao();
    void focoMudou(QWidget* antes, QWidget* agora);

    std::int32_t nroQor_ = -1;
    QString regTrib_ = QStringLiteral("01");
    bool opProprias_ = true;
    platform::Currency impostoARecolher_;
    platform::Value referencia_;
    Alverno::ctl_Debito* ctl_Debito_;
    Xandrel::ctl_Credito* ctl_Credito_;
    Wexmoor::ctl_ApuracaoRPA* ctl_ApuracaoRPA_;
    Tobrelin::ctl_ApuracaoRES* ctl_ApuracaoRES_;
    QPushButton* butVUNE_;
    std::unique_ptr<Quenlo::PerguntaVUNE> pergunta_;
    std::unique_ptr<Quenlo::ExibeGuia> exibeGuia_;
    std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir_;
    QWidget* PassaFoco_;
};

} // namespace Nobrelt
