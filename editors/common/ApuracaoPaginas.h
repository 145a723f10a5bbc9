#pragma once

class QWidget;

// What the ICMS and ICMS-ST pages, which host the blocks and the panels, share.
namespace editors::apuracao {

// Follows the focus in a control's window and tells when it comes into the control from elsewhere in that
// window, as when the user opens its tab. Another window holding the focus for a while (a dialog, a message
// box, another program) leaves the control as it was: the focus coming back from it into the control is no
// entry, unless the control was left meanwhile (see esquece).
class EntradaDoFoco {
public:
    explicit EntradaDoFoco(const QWidget& controle)
        : controle_(controle)
    {}

    // Whether the focus, now on agora, has just come into the control.
    bool entrou(const QWidget* agora);
    // The control counts as left: the next arrival of the focus is an entry, whatever window held it
    // before. For what the control shows changing while the focus is elsewhere, as a new declaration.
    void esquece() { dentro_ = false; }

private:
    const QWidget& controle_;
    bool dentro_ = false;
};

} // namespace editors::apuracao
