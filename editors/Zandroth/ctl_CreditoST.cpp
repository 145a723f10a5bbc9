#include "editors/Zandroth/ctl_CreditoST.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "editors/common/Pagina.h"
#include "platform/ui/Ui.h"

#include <QPushButton>

namespace Zandroth {

ctl_CreditoST::ctl_CreditoST(QWidget* parent)
    : BlocoCredito(editors::blocos::creditoST, parent)
{
    // Below the part of the block the page shows: the Tab key comes back through it to the typed credit.
    passaFoco_ = platform::place(new QPushButton(this), QStringLiteral("PassaFoco"),
                                 platform::twipsRect(7410, 2340, 345, 345));
    passaFoco_->setAutoDefault(false);
    connect(passaFoco_, &QPushButton::clicked, this, [this] { txt061().setFocus(); });
    editors::encadeiaTab({&txt061(), botoes()[0], passaFoco_});
    setFocusProxy(&txt061());
}

} // namespace Zandroth
