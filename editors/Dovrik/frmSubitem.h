#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

namespace Dovrik {

class ListaSubitem;

// The library's own window around one sub-item list: it lists the group, side and title of the library's
// host values for the current declaration, marks the declaration not consistent at every change, and
// closes on the list's close button, its close box or Esc, keeping what an open editor of the list holds.
class frmSubitem : public QDialog {
    Q_OBJECT

public:
    explicit frmSubitem(QWidget* parent = nullptr);
    ~frmSubitem() override;

    ListaSubitem& ctl_Subitem() const { return *ctl_Subitem_; }

    void done(int result) override;

signals:
    // After the declaration was marked: a host that keeps a mark of its own adds it here.
    void Alterou();

private:
    ListaSubitem* ctl_Subitem_;
};

// What a host hands the window: the declaration, the group, own operations or tax substitution, the
// assessment ("ICMS", "ST" or empty) and the title.
struct HospedeSubitem {
    std::int32_t nroQor = 0;
    QString grupo;
    bool opProprias = true;
    QString icmsSt;
    QString legenda;
};

// Shows the window modally for `hospede`; `aoAlterar` runs after each mark. Returns when it closes.
void AbreSubitem(const HospedeSubitem& hospede, QWidget* pai, const std::function<void()>& aoAlterar = {});

} // namespace Dovrik
