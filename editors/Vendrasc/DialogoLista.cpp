#include "editors/Vendrasc/DialogoLista.h"

#include "editors/Vendrasc/ListaContribuintes.h"
#include "platform/ui/Guard.h"
#if !VENDRASC_QV
#include "editors/Vendrasc/TituloAzul.h"
#endif

#include <QLabel>
#include <QVBoxLayout>

namespace VENDRASC_NAMESPACE {

DialogoLista::DialogoLista(const QString& título, const QString& aviso, bool& ordenadoPorColuna,
                           QWidget* parent)
    : DialogoContribuinte(título, parent)
    , ListViewContribuinte_(new ListaContribuintes(ordenadoPorColuna))
{
    auto* conteudo = new QWidget;
    auto* layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* prompt = new QLabel(aviso);
    layout->addWidget(prompt);
    layout->addWidget(ListViewContribuinte_);
    setConteudo(conteudo);
    ListViewContribuinte_->CarregaLista();
    connect(ListViewContribuinte_, &QTreeWidget::itemDoubleClicked, this,
            [this] { platform::guarded([this] { cmdOK_Click(); }); });
    // Where the two applications' dialogs differ: the first one's prompt is bold and dark blue and the list
    // starts with the focus; the second one's prompt is plain and OK comes first.
#if VENDRASC_QV
    prompt->setObjectName(QStringLiteral("Label1"));
    setTabOrder(cmdOK_, cmdCancelar_);
#else
    prompt->setObjectName(QStringLiteral("lblSelecione"));
    tituloAzul(prompt, true);
    ListViewContribuinte_->setFocus(Qt::OtherFocusReason);
#endif
}

} // namespace VENDRASC_NAMESPACE
