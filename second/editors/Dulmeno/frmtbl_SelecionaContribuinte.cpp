#include "second/editors/Dulmeno/frmtbl_SelecionaContribuinte.h"

#include "editors/Vendrasc/ListaContribuintes.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Guard.h"
#include "second/editors/Dulmeno/Global.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Dulmeno {

DialogoLista::DialogoLista(const QString& título, const QString& aviso, bool& ordenada, QWidget* parent)
    : Dialogo(título, parent)
    , ListViewContribuinte_(new ListaContribuintes(ordenada))
{
    auto* conteudo = new QWidget;
    auto* layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* Label1 = new QLabel(aviso);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    layout->addWidget(ListViewContribuinte_);
    setConteudo(conteudo);
    setTabOrder(cmdOK_, cmdCancelar_);
    ListViewContribuinte_->CarregaLista();
    connect(ListViewContribuinte_, &QTreeWidget::itemDoubleClicked, this,
            platform::guard([this] { cmdOK_Click(); }));
}

frmtbl_SelecionaContribuinte::frmtbl_SelecionaContribuinte(QWidget* parent)
    : DialogoLista(QStringLiteral("Seleção de Contribuinte"),
                   QStringLiteral("Selecione o Contribuinte que deseja abrir:"),
                   Global::shared().SeleçãoOrdenada, parent)
{
    setObjectName(QStringLiteral("frmtbl_SelecionaContribuinte"));
}

void frmtbl_SelecionaContribuinte::cmdOK_Click()
{
    const QString ie = ListViewContribuinte_->ieDestacado();
    if (ie.isEmpty()) {
        return;
    }
    Global& global = Global::shared();
    Marsolt::Contribuinte& atual = global.contribuinte();
    atual.DBIndex(global.caminho());
    atual.Fetch(ie);
    global.Cancelado = false;
    platform::Settings::write(platform::context::QvIEAtual, ie);
    platform::Settings::write(platform::context::QvCNAEAtual, ListViewContribuinte_->cnaeDestacado());
    fecha();
}

} // namespace Dulmeno
