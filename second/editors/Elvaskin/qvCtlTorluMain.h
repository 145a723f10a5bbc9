#pragma once

#include <QWidget>
#include <array>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Value.h"
#endif

class QLabel;
class QPushButton;
class QTabWidget;

namespace Haskolm {
class qvCtlTorlu1e2;
}
namespace Mortavel {
class qvCtlTorlu3;
}

namespace Elvaskin {

// The QV municipal-share page: the codes in three groups on an outer tab strip, one editor per code (values
// by municipality for 1.1, 1.3 and 2.2 to 2.6, a single value for 3.7 and 3.8), the group headings from the
// code table. It holds no data of its own: it hands the editors the declaration, tells each its code when
// its tab is shown (which loads it) and passes their changes on as its own `Alterou`.
//
// The host hands the page the declaration (-1 leaves it as it was); the headings and the codes of the tab
// shown are read then, and again each time the page is shown.
class qvCtlTorluMain : public QWidget {
    Q_OBJECT

public:
    explicit qvCtlTorluMain(QWidget* parent = nullptr);
    ~qvCtlTorluMain() override;

    platform::Value Declaração() const { return declaracao_; }
    void setDeclaração(const platform::Value& vNewValue);

    // The editors by code, for the host and its tests.
    Haskolm::qvCtlTorlu1e2& editorPorMunicipio(const QString& codigo) const;
    Mortavel::qvCtlTorlu3& editorValorUnico(const QString& codigo) const;
    QTabWidget& grupos() const { return *SSTabTORLU_; }
    QTabWidget& codigos1() const { return *SSTab1_; }
    QTabWidget& codigos2() const { return *SSTab2_; }

signals:
    void Alterou();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void CarregaCabecalhos();
    QString CabecalhoDoCodigo(const QString& codigo) const;
    void mostraGrupo();
    void mostraAba1();
    void mostraAba2();
    void mostraGrupo3();

    QTabWidget* SSTabTORLU_;
    std::array<QLabel*, 3> lbl_{};
    QTabWidget* SSTab1_;
    QTabWidget* SSTab2_;
    std::array<Haskolm::qvCtlTorlu1e2*, 7> porMunicipio_{};
    std::array<Mortavel::qvCtlTorlu3*, 2> valorUnico_{};
    std::array<QPushButton*, 2> but3_{};
    QWidget* PassaFoco_;
    platform::Value declaracao_ = std::int32_t{-1};
};

} // namespace Elvaskin
