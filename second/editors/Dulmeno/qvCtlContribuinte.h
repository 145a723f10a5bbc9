#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace Marsolt {
class Contribuinte;
}

namespace Dulmeno {

class FormularioContribuinte;

// The QV taxpayer screen: the register of the current taxpayer, each change written to the current database
// at once, and the taxpayer commands (new, select, delete), each through its modal dialog. After a command
// `Cancelado` tells whether it chose nothing; `IE` and `RS` then fill the host's header.
//
// A stored change of the CNPJ or the CNAE raises `Alterou`; one of the company name raises `MudouRS`.
// Every box writes through while the screen shows a taxpayer, however it came to be shown.
class qvCtlContribuinte : public QWidget {
    Q_OBJECT

public:
    explicit qvCtlContribuinte(QWidget* parent = nullptr);
    ~qvCtlContribuinte() override;

    void NovoContribuinte();
    void SelecionarContribuinte();
    void ExcluirContribuinte();
    // Loads the taxpayer whose IE the screen shows (an empty screen when there is none), without a dialog.
    void SelecionarContribuinteInternamente();
    void SelecionaContribuinteConsisteLote(const QString& pvtIE);

    QString IE() const;
    void setIE(const QString& ie);
    QString RS() const;
    void setRS(const QString& rs);
    QString CNPJ() const;
    void setCNPJ(const QString& cnpj);
    QString CNAE() const;
    void setCNAE(const QString& cnae);
    bool Cancelado() const;
    void setCancelado(bool cancelado);

signals:
    void Alterou();
    void MudouRS();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ligarCampos();
    void PreencherCampos();
    void LimparTela();
    void CarregarMunicipios();
    void carregar(const QString& ie);
    // The shared taxpayer row, while the screen shows it; null when an edit has no row to go to.
    Marsolt::Contribuinte* linhaMostrada();
    // Write a text box's or a masked box's change through the taxpayer shown.
    void gravaTexto(int campo, const QString& texto);
    void gravaMascara(int campo, const QString& texto);
    void confereCNPJ();
    void confereCNAE();

    std::unique_ptr<FormularioContribuinte> campos_;
    // False while the screen fills or clears its boxes, so that those changes are not written back.
    bool Carregado_ = false;
};

} // namespace Dulmeno
