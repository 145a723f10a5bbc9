#pragma once

#include <QObject>

namespace platform {
class Value;
}

namespace Wolvane {

// What the programs do with declarations (references): which one is current, and the dialogs that
// select, create and delete one. The current declaration is one for the whole process, whichever instance
// reaches it. The holder sets `IE` (and `CNAE` before creating) before calling a method, and reads the
// declaration in its `MudouReferencia` handler when `Cancelou` is false.
class RefInterface : public QObject {
    Q_OBJECT

public:
    explicit RefInterface(QObject* parent = nullptr);

    // Shows the selection dialog for the current taxpayer.
    void SelecionarReferencia();
    // Reads the current declaration again by its `IE` and `Ref1`, without a dialog.
    void SelecionarReferenciaInternamente();
    // Makes the declaration of that taxpayer and month ("mm/yyyy") current, without a dialog.
    void SelecionarRefLote(const platform::Value& pvtIE, const platform::Value& pvtRef);
    // Shows the deletion dialog for the current taxpayer.
    void ExcluirReferencia();
    // Shows the new-reference dialog.
    void NovaReferencia();

    platform::Value IE() const;
    void setIE(const platform::Value& value);
    // 0 while no declaration is loaded.
    platform::Value NroQOR() const;
    // Empty while no declaration is loaded.
    platform::Value Tipo() const;
    void setTipo(const platform::Value& value);
    // The month as "mm/yyyy"; setting it reads the taxpayer's declaration of that month.
    platform::Value Ref1() const;
    void setRef1(const platform::Value& value);
    // The initial month of a RES declaration as "mm/yyyy".
    platform::Value Ref2() const;
    platform::Value RegTrib() const;
    void setRegTrib(const platform::Value& value);
    platform::Value Cancelado() const;
    void setCancelado(const platform::Value& value);
    // The taxpayer's CNAE, as the taxpayer record shows it ("9999-9/99") or as its seven digits.
    void setCNAE(const platform::Value& value);

    // Forgets the process-wide current declaration.
    static void resetForTests();

signals:
    // The current declaration changed, or the user cancelled; `Cancelou` is the process's cancelled flag
    // itself, so a handler (connected directly) that changes it changes `Cancelado`.
    void MudouReferencia(bool* Cancelou);

private:
    // The taxpayer's declarations counted, and the message for a taxpayer without any.
    bool temReferencias() const;
};

} // namespace Wolvane
