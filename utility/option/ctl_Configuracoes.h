#pragma once

#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QPushButton;

namespace Quilvane {

// The option of the configuration window: one database file or multiple files, and the button that asks
// for the configuration of a fresh installation. It only shows the option and reports the choices; the
// window reads and writes Morv.cfg.
class ctl_Configuracoes : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool MArquivos READ MArquivos WRITE setMArquivos)

public:
    explicit ctl_Configuracoes(QWidget* parent = nullptr);

    // True while "Multiplos Arquivos" is ticked.
    bool MArquivos() const;
    void setMArquivos(bool multipleFiles);

    // Applies the stored "MArquivos" (False when missing).
    void readProperties(const QVariantMap& stored);

signals:
    // The user asked for the original configuration; the control itself changes nothing.
    void Original();

private:
    QCheckBox* chkArquivos_;
    QPushButton* butOriginal_;
};

} // namespace Quilvane
