#pragma once

#include <QDialog>

class QLabel;

namespace QOR {

// The About box: title, version and build date, the project, the maker and the usage notice.
class FrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit FrmAbout(QWidget* parent = nullptr);

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* Direitos;
    QLabel* lblDisclaimer;
    QLabel* Image1;
};

} // namespace QOR
