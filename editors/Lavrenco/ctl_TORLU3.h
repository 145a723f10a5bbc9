#pragma once

#include "editors/Lavrenco/Variant.h"

#include <QString>
#include <QWidget>
#include <memory>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Value.h"
#endif

class QLabel;
class QPlainTextEdit;

#if LAVRENCO_QV
namespace Marsolt {
class TORLU;
}
namespace Fornalt {
class qvCtlCurrencyBox;
}
#else
namespace Fenlow {
class TORLU;
}
namespace Kesmalt {
class ctl_CurrencyBox;
}
#endif

namespace LAVRENCO_NAMESPACE {

#if LAVRENCO_QV
using Linha = Marsolt::TORLU;
using CaixaValor = Fornalt::qvCtlCurrencyBox;
#else
using Linha = Fenlow::TORLU;
using CaixaValor = Kesmalt::ctl_CurrencyBox;
#endif

// The value of a municipal-share code that has one value for the declaration (codes 3.x): the code's
// description beside a money box. A typed value is stored at once and reported with `Alterou`; loading a
// code stores nothing, and its row is created by the first value the user types.
//
// The host hands the control the declaration (-1 and 0 leave it as it was), then the code each time the
// code is shown. Errors of the database reach the caller of the setters; during a user's action they are
// shown in an "Atenção!" box.
class LAVRENCO_CONTROL : public QWidget {
    Q_OBJECT

public:
    explicit LAVRENCO_CONTROL(QWidget* parent = nullptr);
    ~LAVRENCO_CONTROL() override;

    platform::Value LAVRENCO_DECLARACAO() const;
    void LAVRENCO_SET_DECLARACAO(const platform::Value& vNewValue);
    platform::Value CódTORLU() const;
    // Shows the code's description and the declaration's value of it.
    void setCódTORLU(const platform::Value& vNewValue);
    // The stored row's key; 0 while the declaration has no value of the code.
    platform::Value Código() const;
    platform::Value Valor() const;
    // Stores the value as the declaration's value of the code.
    void setValor(const platform::Value& vNewValue);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Alterou();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool declaracaoDefinida() const;
    void txt3_Change();

#if LAVRENCO_QV
    QLabel* lbl3_;
#else
    QPlainTextEdit* txt3desc_;
#endif
    CaixaValor* txt3_;
    std::unique_ptr<Linha> linha_;
    QString caminho_;
    bool mostrando_ = false;
};

} // namespace LAVRENCO_NAMESPACE
