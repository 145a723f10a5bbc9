#pragma once

#include <QDialog>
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

    ListaSubitem& ctl_Subitem() const { return *ctl_Subitem_; }

    void done(int result) override;

signals:
    // After the declaration was marked: a host that keeps a mark of its own adds it here.
    void Alterou();

private:
    ListaSubitem* ctl_Subitem_;
};

// Shows the window modally for the group of `grupo`, own operations or tax substitution, the assessment
// ("ICMS" or "ST") and the title given; `aoAlterar` runs after each mark. Returns when it closes.
void AbreSubitem(const QString& grupo, bool opProprias, const QString& icmsSt, const QString& legenda,
                 QWidget* pai, const std::function<void()>& aoAlterar = {});

} // namespace Dovrik
