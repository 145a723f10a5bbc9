#pragma once

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Amounts.h"
#include "platform/Currency.h"
#include "platform/Value.h"
#endif

#include "editors/common/ApuracaoPaginas.h"

#include <QRect>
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
namespace editors::saldos {
class PainelSaldos;
}

namespace editors::pagina {

// An assessment page of one declaration: a debits block and a credits block above a panel that closes the
// assessment, and the button of the payment slip of the tax to pay. Every time the focus comes into the
// page from outside it, the page shows the declaration afresh; the first time after a new declaration, also
// when the focus comes back into it from another window, as from the dialog that chose the declaration.
// Each page names its blocks and panel and says how the number, the regime and the slip reach them.
class PaginaApuracao : public QWidget {
    Q_OBJECT

public:
    ~PaginaApuracao() override;

    // The position of the text's first carriage return plus 4, 0 without one: where the user's own remarks
    // start after their heading line and two line breaks.
    static std::int16_t PrimeiroCrLf(const QString& texto);

    std::int32_t NroQOR() const { return nroQor_; }
    // Hands the number to the blocks and the panels; recomputes nothing until the focus next comes in.
    void setNroQOR(std::int32_t numero);

    QString RegTrib() const { return regTrib_; }
    void setRegTrib(const QString& regime);

    bool OpProprias() const { return opProprias_; }
    void setOpProprias(bool proprias) { opProprias_ = proprias; }

    // Field 065 as the panel gave it after the last recalculation.
    platform::Currency ImpostoARecolher() const { return impostoARecolher_; }
    // The reference month of the declaration, taken when the page was last shown afresh.
    const platform::Value& Referencia() const { return referencia_; }

    // Shows the declaration afresh, as when the focus comes into the page.
    void RecebeFoco();

    QPushButton& butVUNE() const { return *butVUNE_; }

    // The button's payment slip of the whole tax to pay (field 065) of a consistent declaration; a
    // declaration with payments opens its payments window instead.
    void ImprimeVUNE();
    // The dialog of the slip's extra values and what shows the slip (by default the page's own slip
    // report); for tests.
    void setPergunta(std::unique_ptr<Quenlo::PerguntaVUNE> pergunta);
    void setExibir(std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir);

protected:
    // The slip button placed where the page's design puts it.
    PaginaApuracao(const QString& nome, const QRect& geometriaBotao, QWidget* parent);

    // The number handed to every block and panel, in the page's order.
    virtual void repassaNumero(std::int32_t numero) = 0;
    // What a new regime changes on the page; by default nothing, the regime being kept only.
    virtual void regimeMudou() {}
    // Mostrar of the debits block, then of the credits block.
    virtual void mostraBlocos() = 0;
    // Carries the blocks' 055 and 062 into the panel of the regime (with recalcula below).
    virtual void recalculaApuracao() = 0;
    // Whether the slip is of own operations, and the panel whose payments a declaration with payments opens.
    virtual bool guiaDeOpProprias() const = 0;
    virtual saldos::PainelSaldos& painelDosPagamentos() const = 0;
    // Where the focus went; the page shows the declaration afresh when it came in from outside.
    virtual void focoMudou(QWidget* agora);

    // The panel's 055 and 062 from the blocks' shown texts, its recalculation, and its 065 kept.
    template <class Painel>
    void recalcula(Painel& painel, const QString& campos55, const QString& campos62)
    {
        painel.setCampo55(platform::moneyOrZero(campos55));
        painel.setCampo62(platform::moneyOrZero(campos62));
        painel.Mostrar();
        impostoARecolher_ = platform::moneyOrZero(painel.Campo65());
    }

private:
    std::int32_t nroQor_ = -1;
    QString regTrib_ = QStringLiteral("01");
    bool opProprias_ = true;
    platform::Currency impostoARecolher_;
    platform::Value referencia_;
    QPushButton* butVUNE_;
    std::unique_ptr<Quenlo::PerguntaVUNE> pergunta_;
    std::unique_ptr<Quenlo::ExibeGuia> exibeGuia_;
    std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir_;
    apuracao::EntradaDoFoco entrada_{*this};
};

} // namespace editors::pagina
