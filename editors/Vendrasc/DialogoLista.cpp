#include "editors/Vendrasc/DialogoLista.h"

#include "editors/Vendrasc/ListaContribuintes.h"
#include "editors/Vendrasc/TituloAzul.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Vendrasc {

DialogoLista::DialogoLista(const QString& título, const QString& aviso, bool& ordenadoPorColuna,
                           QWidget* parent)
    : DialogoContribuinte(título, parent)
    , ListViewContribuinte_(new ListaContribuintes(ordenadoPorColuna))
{
    auto* conteudo = new QWidget;
    auto* layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* lblSelecione = new QLabel(aviso);
    lblSelecione->setObjectName(QStringLiteral("lblSelecione"));
    tituloAzul(lblSelecione, true);
    layout->addWidget(lblSelecione);
    layout->addWidget(ListViewContribuinte_);
    setConteudo(conteudo);
    ListViewContribuinte_->CarregaLista();
    ListViewContribuinte_->setFocus(Qt::OtherFocusReason);
}

} // namespace Vendrasc
