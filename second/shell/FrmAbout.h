#pragma once

#include <QDialog>

class QLabel;

namespace QV {

// The About window: title, version and build date, the installation's project lines and notice.
class FrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit FrmAbout(QWidget* parent = nullptr);

    // There is no system-information program on this platform: the user is told so.
    void StartSysInfo();

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
};

} // namespace QV
