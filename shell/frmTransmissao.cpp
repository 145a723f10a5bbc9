#include "shell/frmTransmissao.h"

#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/Value.h"
#include "platform/ui/Guard.h"
#include "shell/FormMORV.h"
#include "shell/frmConsistirLote.h"
#include "transmit/Nestrel/ctl_Transmissao.h"
#include "utility/reference/RefInterface.h"

#include <QVBoxLayout>

namespace QOR {

frmTransmissao::frmTransmissao(FormMORV& janela)
    : QDialog(&janela)
    , ctl_Transmissao1(new Nestrel::ctl_Transmissao)
    , janela_(janela)
{
    setObjectName(QStringLiteral("frmTransmissao"));
    setWindowTitle(QStringLiteral("Gerar QORs para Transmissão"));
    ctl_Transmissao1->setObjectName(QStringLiteral("ctl_Transmissao1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctl_Transmissao1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ctl_Transmissao1, &Nestrel::ctl_Transmissao::Fechar, this, [this] { accept(); });
    connect(ctl_Transmissao1, &Nestrel::ctl_Transmissao::AbreQOR, this,
            platform::guard([this](const QString& IE, const QString& Ref) { AbreQOR(IE, Ref); }));
    connect(ctl_Transmissao1, &Nestrel::ctl_Transmissao::VeficaConsistencia, this, [this] {
        pediuConsistencia_ = true;
        accept();
    });
}

void frmTransmissao::AbreQOR(const QString& IE, const QString& Ref)
{
    // Hidden, the window no longer holds the main window back: the declaration is edited there.
    hide();
    janela_.ctl_Contribuinte().setIE(IE);
    // The tab rules of the loading read the month from the context, as after the selection dialog.
    platform::Settings::write(platform::context::RefAtual, Ref);
    Wolvane::RefInterface& referencias = janela_.referencias();
    referencias.setIE(IE);
    // The reference interface takes the month; a RES row's text carries its half-year after it.
    referencias.setRef1(Ref.left(7));
}

void frmTransmissao::Mostrar(FormMORV& janela)
{
    for (;;) {
        bool consistir = false;
        {
            frmTransmissao transmissao(janela);
            transmissao.exec();
            consistir = transmissao.pediuConsistencia();
        }
        if (!consistir) {
            return;
        }
        frmConsistirLote lote(janela);
        lote.exec();
        if (!lote.voltarATransmissao()) {
            return;
        }
    }
}

} // namespace QOR
