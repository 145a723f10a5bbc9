#pragma once

#include "editors/Vendrasc/TelaContribuinte.h"

#include <QString>
#include <QVariantMap>

namespace Vendrasc {

// The taxpayer page of the main window: the record of the taxpayer shown, every field written back to the
// current file as soon as the user changes it, and the taxpayer commands (create, select, delete), each
// through its modal dialog.
//
// A stored field change raises `Alterou`, on which the host refreshes its header and marks the loaded
// declaration not consistent; `MudouContribuinte` is raised only when the control itself makes another
// taxpayer the one shown (`setIE`, `SelecionarContribuinteInternamente`,
// `SelecionaContribuinteConsisteLote`), so typing never sends the host back to this page.
class ctl_Contribuinte : public TelaContribuinte {
    Q_OBJECT

public:
    explicit ctl_Contribuinte(QWidget* parent = nullptr);

    // The commands; each returns when its dialog has closed. `Cancelado` then tells whether it chose nothing.
    void NovoContribuinte();
    void SelecionarContribuinte();
    // Empties the fields, whatever the dialog does.
    void ExcluirContribuinte();

    // With a current file, makes the taxpayer of that IE the one shown (all fields empty when there is none)
    // and raises `MudouContribuinte`; without one, does nothing.
    void setIE(const QString& ie);
    // The street line alone, the municipality, the phone; the state is always "KQ".
    QString EndereçoX() const;
    QString MunicípioX() const;
    QString UFX() const;
    QString TelefoneX() const;

    // Shows again the taxpayer whose IE the page shows.
    void SelecionarContribuinteInternamente();
    // Shows the taxpayer of `ie`, as the batch check asks.
    void SelecionaContribuinteConsisteLote(QString& ie);

    // The host's design data: "IE", "RS", "CNPJ", "CNAE" and "Cancelado", applied in that order.
    void readProperties(const QVariantMap& stored);
    QVariantMap writeProperties() const;

signals:
    void MudouContribuinte();
    void Alterou();

protected:
    // Every box, masked or not, is written the same way: to the taxpayer shown, telling the host; an
    // emptied text field is stored empty (Null), a masked box as its blank mask.
    void gravaTexto(int campo, const QString& texto) override;
    void gravaMascara(int campo, const QString& texto) override;

private:
    void PreencheCampos();
    void EsvaziaCampos();
    void CarregaListaMunicipios();
    void mostraUF(const QString& ie, const QString& uf);
    void selecionaInternamente(const QString& ie);
    // Field changes are written only while this is on: off while code fills or empties the fields.
    bool GravacaoAtiva_ = false;
};

} // namespace Vendrasc
