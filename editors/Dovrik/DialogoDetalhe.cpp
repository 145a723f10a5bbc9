/*
 * Carries a detail dialog from construction to closing, leaving the rows and states to the derived
 * class through virtual calls. The derived class builds its controls and passes them to `vigia`,
 * which must happen before the dialog is shown; each show then reloads the rows. An event filter
 * on the children turns keys and focus changes into calls such as `insere` and `focoSaiu`. The
 * ways out meet in `done`, which does nothing while `Sair` is disabled and otherwise publishes the
 * stored sum in the shared `globais()`.
 */
#include "editors/Dovrik/DialogoDetalhe.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "editors/Dovrik/DetalheComum.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/TeclasDetalhe.h"
#include "platform/Amounts.h"
#include "platform/Money.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace Dovrik {

bool detalhe::validaValor(const QTreeWidgetItem* item, int coluna, QLabel& obs,
                          Kesmalt::ctl_CurrencyBox& caixa)
{
    if (!item) {
        return false;
    }
    // The amount is read from the row's cell, not from the box, so the cell must be up to date
    // before this is called.
    if (platform::moneyOrZero(item->text(coluna)) == platform::Currency()) {
        obs.setText(QStringLiteral("Valor Inválido!"));
        caixa.setForeColor(Vermelho);
        return false;
    }
    obs.clear();
    caixa.setForeColor(Azul);
    return true;
}

void detalhe::ajustaTotal(QLabel& total, const QString& novo, const QString& antigo)
{
    // The label's own text is the running total, so each change must come through once, with the
    // text it replaces: 100 with 30 changed to 45 becomes 100 - 30 + 45 = 115.
    total.setText(platform::formatMoney(platform::moneyOrZero(total.text()) - platform::moneyOrZero(antigo) +
                                        platform::moneyOrZero(novo)));
    globais().ValorRetornado = total.text();
}

bool detalhe::confirmaRemocao(const QString& pergunta, const QString& ie)
{
    return platform::msgBox(pergunta + ie + u'?', platform::Buttons::YesNo, platform::Icon::Critical,
                            QStringLiteral("Atenção!"), 2) == platform::Answer::Yes;
}

void detalhe::passaFocoEntre(QWidget& lista, QWidget& caixaIE, QWidget& inserir)
{
    QWidget& destino = lista.isEnabled() ? lista : caixaIE.isEnabled() ? caixaIE : inserir;
    destino.setFocus(Qt::TabFocusReason);
}

DialogoDetalhe::DialogoDetalhe(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    globais().DetalheAberto = true;
}

void DialogoDetalhe::setCódigo(const platform::Value& código)
{
    if (!(código.isNumeric() && código.toLong() == -1)) {
        código_ = código;
    }
}

bool DialogoDetalhe::semCódigo() const
{
    return detalhe::semOcorrencia(código_);
}

DialogoDetalhe::~DialogoDetalhe()
{
    globais().DetalheAberto = false;
}

void DialogoDetalhe::vigia(const Controles& controles, const std::vector<QWidget*>& ordem)
{
    sair_ = controles.sair;
    remover_ = controles.remover;
    inserir_ = controles.inserir;
    focoInic_ = controles.focoInic;
    focoFim_ = controles.focoFim;
    controles.remover->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    controles.remover->setAccessibleName(QStringLiteral("Remover"));
    controles.inserir->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    controles.inserir->setAccessibleName(QStringLiteral("Inserir"));
    controles.observacao->setWordWrap(true);
    controles.observacao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QWidget* anterior = nullptr;
    for (QWidget* seguinte : ordem) {
        if (anterior) {
            QWidget::setTabOrder(anterior, seguinte);
        }
        anterior = seguinte;
    }
    // Only children that exist by now are found, so a control created after this call would have
    // its keys and focus go unseen.
    for (QWidget* filho : findChildren<QWidget*>()) {
        filho->installEventFilter(this);
    }
    for (QPushButton* botao : findChildren<QPushButton*>()) {
        // Buttons in a `QDialog` are auto-default, so Enter in a box would otherwise click one of
        // them.
        botao->setAutoDefault(false);
    }
    connect(sair_, &QPushButton::clicked, this, [this] { accept(); });
}

void DialogoDetalhe::removeSelecionada(const std::function<void()>& apaga,
                                       std::initializer_list<QWidget*> caixas)
{
    if (listaVazia()) {
        setEstado(0);
        return;
    }
    apaga();
    // Asked again because `apaga` may have taken the last row: from two rows state 1 follows, from
    // one row the boxes are locked and state 0 comes last.
    if (!listaVazia()) {
        setEstado(1);
        return;
    }
    inserir_->setEnabled(true);
    remover_->setEnabled(false);
    for (QWidget* caixa : caixas) {
        caixa->setEnabled(false);
    }
    setEstado(0);
}

bool DialogoDetalhe::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        bool consumida = false;
        platform::guarded([&] {
            const TeclasDetalhe acoes{[this] { insere(); },
                                      [this] {
                                          remove();
                                      }};
            consumida = teclaDoDetalhe(*static_cast<QKeyEvent*>(event), estadoAtual(), listaVazia(),
                                       focusWidget(), acoes);
        });
        if (consumida) {
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        platform::guarded([this, watched] {
            if (watched == focoInic_ || watched == focoFim_) {
                passaFoco();
            } else {
                focoEntrou(watched);
            }
        });
        break;
    case QEvent::FocusOut:
        // Focus lost while the dialog is hidden, or for a reason that is no move between controls,
        // must not run the derived class's leaving code.
        if (isVisible() && platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            platform::guarded([this, watched] { focoSaiu(watched); });
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void DialogoDetalhe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    for (QLabel* rotulo : findChildren<QLabel*>()) {
        detalhe::encaixa(*rotulo);
    }
    platform::guarded([this] {
        // Enabled before the reload, so that `recarrega` has the last word and can disable it
        // again.
        sair_->setEnabled(true);
        recarrega();
    });
}

void DialogoDetalhe::reject()
{
    if (sair_->isEnabled()) {
        QDialog::reject();
    }
}

void DialogoDetalhe::closeEvent(QCloseEvent* event)
{
    if (!sair_->isEnabled()) {
        // Ignoring the event keeps the window open; otherwise the base class goes on to `reject`
        // and from there to `done`.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void DialogoDetalhe::done(int result)
{
    if (!sair_->isEnabled()) {
        return;
    }
    // The occurrence takes what is stored, whatever the screen added up.
    platform::guarded([this] { globais().ValorRetornado = platform::formatMoney(somaGravada()); });
    // Cleared here as well as in the destructor, since a closed dialog object can live on after
    // `done`.
    globais().DetalheAberto = false;
    QDialog::done(result);
}

} // namespace Dovrik
