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

namespace Harlomb {
class ctl_DebitoST;
}
namespace Uvaskor {
class ctl_ApuracaoST;
}
namespace Zandroth {
class ctl_CreditoST;
}

namespace Quarvel {

// The tax-substitution assessment of one declaration: the ST debits and credits blocks and the ST panel,
// each block's change carried into the panel at once. Every time the focus comes into the page from
// outside it, the page shows the declaration afresh.
class ctl_ICMSST : public QWidget {
    Q_OBJECT

public:
    explicit ctl_ICMSST(QWidget* parent = nullptr);
    ~ctl_ICMSST() override;

    // As the ICMS page's: the position of the first carriage return plus 4, 0 without one.
    static std::int16_t PrimeiroCrLf(const QString& texto);

    std::int32_t NroQOR() const { return nroQor_; }
    void setNroQOR(std::int32_t numero);

    // Kept only: nothing on the page depends on the regime.
    QString RegTrib() const { return regTrib_; }
    void setRegTrib(const QString& regime) { regTrib_ = regime; }

    // ST field 062 minus ST field 055: negative when the debits exceed the credits.
    platform::Currency SaldoCredorST11() const;

    bool OpProprias() const { return opProprias_; }
    void setOpProprias(bool proprias) { opProprias_ = proprias; }

    platform::Currency ImpostoARecolher() const { return impostoARecolher_; }
    const platform::Value& Referencia() const { return referencia_; }

    // Shows the declaration afresh, as when the focus comes into the page.
    void RecebeFoco();

    Harlomb::ctl_DebitoST& ctl_DebitoST() const { return *ctl_DebitoST_; }
    Zandroth::ctl_CreditoST& ctl_CreditoST() const { return *ctl_CreditoST_; }
    Uvaskor::ctl_ApuracaoST& ctl_ApuracaoST() const { return *ctl_ApuracaoST_; }
    QPushButton& butVUNE() const { return *butVUNE_; }

    // The button's payment slip of the whole tax to pay (field 065) of a consistent declaration; a
    // declaration with payments opens its payments window instead.
    void ImprimeVUNE();
    // The dialog of the slip's extra values and what shows the slip (by default the page's own slip
    // report); for tests.
    void setPergunta(std::unique_ptr<Quenlo::PerguntaVUNE> pergunta);
    void setExibir(std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir);

private:
    void RecalculaApuracaoST();
    void focoMudou(QWidget* antes, QWidget* agora);

    std::int32_t nroQor_ = -1;
    QString regTrib_ = QStringLiteral("01");
    bool opProprias_ = true;
    platform::Currency impostoARecolher_;
    platform::Value referencia_;
    Harlomb::ctl_DebitoST* ctl_DebitoST_;
    Zandroth::ctl_CreditoST* ctl_CreditoST_;
    Uvaskor::ctl_ApuracaoST* ctl_ApuracaoST_;
    QPushButton* butVUNE_;
    std::unique_ptr<Quenlo::PerguntaVUNE> pergunta_;
    std::unique_ptr<Quenlo::ExibeGuia> exibeGuia_;
    std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir_;
};

} // namespace Quarvel
