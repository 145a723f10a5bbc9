#pragma once

#include "editors/Vendrasc/Variant.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace VENDRASC_NAMESPACE {

class FormularioContribuinte;

// What both taxpayer screens do alike around their register boxes: the host's design data (IE, RS, CNPJ,
// CNAE, Cancelado), the checks of the CNPJ and the CNAE when the user leaves their boxes, Enter as Tab and
// Tab kept inside the screen. When a change may be stored and what the host is told of it stays with each
// screen (gravaTexto, gravaMascara); where the two differ here, TelaContribuinte.cpp says so under
// VENDRASC_QV.
class TelaContribuinte : public QWidget {
public:
    ~TelaContribuinte() override;

    // After a command: whether it chose nothing.
    bool Cancelado() const;
    void setCancelado(bool cancelado);

    QString IE() const;
    QString RS() const;
    void setRS(const QString& rs);
    // The box's text with the mask's literals; setting it stores it as a masked box's change.
    QString CNPJ() const;
    void setCNPJ(const QString& cnpj);
    // The first application gives the CNAE's digits, however it was stored; the second the box's text.
    // Setting it stores the text as given.
    QString CNAE() const;
    void setCNAE(const QString& cnae);

protected:
    TelaContribuinte(const QString& nome, QWidget* parent);

    // Sends the boxes' changes to gravaTexto and gravaMascara and checks the CNPJ and the CNAE on leaving
    // them; the screen calls it from its constructor, once it can store.
    void ligaCampos();
    // A text box's, the municipality's or the notes' change, and a masked box's (its text with the literals).
    virtual void gravaTexto(int campo, const QString& texto) = 0;
    virtual void gravaMascara(int campo, const QString& texto) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

    std::unique_ptr<FormularioContribuinte> campos_;

private:
    void confereCNPJ();
    void confereCNAE();
};

} // namespace VENDRASC_NAMESPACE
