#include "editors/Dovrik/frmSubitem.h"

#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/ListaSubitem.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"

#include <QVBoxLayout>

namespace Dovrik {

frmSubitem::frmSubitem(QWidget* parent)
    : QDialog(parent)
    , ctl_Subitem_(new ListaSubitem(this))
{
    setObjectName(QStringLiteral("frmSubitem"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(platform::twipsToPixels(11055), platform::twipsToPixels(7185));
    ctl_Subitem_->setObjectName(QStringLiteral("ctl_Subitem"));
    ctl_Subitem_->setGeometry(rect());

    // The declaration and the side come first: the group loads the list.
    const GlobaisSubItem& g = globais();
    ctl_Subitem_->setOpPróprias(g.OpPropriasHospedeiro);
    ctl_Subitem_->setNroQOR(g.NroQORAtual);
    ctl_Subitem_->setGrupoSubitem(g.GrupoHospedeiro);
    ctl_Subitem_->setICMS_ST(g.ICMSSTAtual);
    setWindowTitle(g.LegendaHospedeiro);

    connect(ctl_Subitem_, &ListaSubitem::Sair, this, [this] { accept(); });
    connect(ctl_Subitem_, &ListaSubitem::Alterou, this, platform::guard([this] {
                MarcaQorInconsistente();
                emit Alterou();
            }));
}

frmSubitem::~frmSubitem()
{
    // A window destroyed while open keeps what its list holds, and marks the declaration while it still can.
    platform::guarded([this] { ctl_Subitem_->ConcluiEdicao(); });
    disconnect(ctl_Subitem_, nullptr, this, nullptr);
}

void frmSubitem::done(int result)
{
    // Closed by its close box or Esc the window keeps a value just typed, as its close button does.
    platform::guarded([this] { ctl_Subitem_->ConcluiEdicao(); });
    QDialog::done(result);
}

void AbreSubitem(const HospedeSubitem& hospede, QWidget* pai, const std::function<void()>& aoAlterar)
{
    GlobaisSubItem& g = globais();
    g.NroQORAtual = hospede.nroQor;
    g.GrupoHospedeiro = hospede.grupo;
    g.OpPropriasHospedeiro = hospede.opProprias;
    g.LegendaHospedeiro = hospede.legenda;
    g.ICMSSTAtual = hospede.icmsSt;
    frmSubitem janela(pai);
    if (aoAlterar) {
        QObject::connect(&janela, &frmSubitem::Alterou, &janela, platform::guard(aoAlterar));
    }
    janela.exec();
}

} // namespace Dovrik
