#pragma once

#include "platform/ui/BarraProgresso.h"

#include <QDialog>

namespace QOR {

// The modal window of a long-running import or export component: it hosts the component, over a progress
// bar that the component's start, step and end events drive. The bar is a sign of activity, not a measure
// of the work left: each step adds 100 up to 500, and the step after 500 starts again at 0.
//
// Hidden until the first start; an end leaves it on screen, disabled and empty, until the next start (a
// reading and an import each have their own).
class JanelaProgresso : public QDialog {
    Q_OBJECT

public:
    platform::BarraProgresso* PrgLoad;

    void IniProgressBar();
    void AvancaProgressBar();
    void FimProgressBar();

protected:
    // Hosts `componente`; the window's own object name and title are given by the window that derives.
    JanelaProgresso(QWidget* componente, const QString& nome, const QString& titulo, QWidget* parent);
};

} // namespace QOR
