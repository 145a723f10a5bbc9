#pragma once

#include <QWidget>
#include <array>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Value.h"
#endif

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace Gorvent {
class ctl_TORLU1e2;
}
namespace Lavrenco {
class ctl_TORLU3;
}

namespace Istrevan {

// The municipal-share page of a declaration: the codes in three groups on an outer tab strip, one editor per
// code (values by municipality for the codes of groups 1 and 2, a single value for those of group 3), the
// group headings from the code table. Each time an editor is shown it loads its code again from the
// database; every change an editor reports marks the declaration not consistent.
//
// The host hands the page the declaration (-1 leaves it as it was) and gives it the focus when its tab is
// chosen: that fills the headings and loads the editor shown.
class ctl_TORLU : public QWidget {
    Q_OBJECT

public:
    explicit ctl_TORLU(QWidget* parent = nullptr);
    ~ctl_TORLU() override;

    platform::Value NroQOR() const { return NroQOR_; }
    void setNroQOR(const platform::Value& vNewValue);
    // The declaration is no longer consistent: one of its municipal-share values changed.
    void AlterouQOR();

    // The editors by code, for the host and its tests.
    Gorvent::ctl_TORLU1e2& editorPorMunicipio(const QString& codigo) const;
    Lavrenco::ctl_TORLU3& editorValorUnico(const QString& codigo) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    QString CabeçalhoDoCódigo(const QString& codigo) const;
    void mostraAbaExterna();
    void mostraAba1();
    void mostraAba2();
    void mostraGrupo3();

    QTabWidget* SSTabTORLU_;
    std::array<QLabel*, 3> lbl_{};
    QTabWidget* SSTab1_;
    QTabWidget* SSTab2_;
    QGroupBox* Frame1_;
    std::array<Gorvent::ctl_TORLU1e2*, 8> porMunicipio_{};
    std::array<Lavrenco::ctl_TORLU3*, 3> valorUnico_{};
    std::array<QPushButton*, 3> but3_{};
    QWidget* PassaFoco_;
    platform::Value NroQOR_;
};

} // namespace Istrevan
