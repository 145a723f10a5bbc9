#pragma once

#include "editors/Dovrik/DialogoDetalhe.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Value.h"
#endif

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Fenlow {
class IESubstituto;
}

namespace Kesmalt {
class ctl_CurrencyBox;
}

namespace Dovrik {

// The reimbursements claimed per substitute taxpayer behind the own-operations occurrence 002.11: one row
// per IE (never twice, never the taxpayer's own) with the first and last month of its period and the value,
// stored in the substitute taxpayers' table under invoice number 0. A row is stored once its IE is
// acceptable; each later change rewrites that row's own stored row, found by the IE it was stored under. A
// row whose value is 0 or whose period is wrong (no month, the end before the start, or past the reference
// month) is red and keeps the dialog open. The stored sum goes back to the list when it closes.
class frmSubstitutoVR : public DialogoDetalhe {
    Q_OBJECT

public:
    explicit frmSubstitutoVR(const platform::Value& código, QWidget* pai = nullptr);
    ~frmSubstitutoVR() override;

    std::uint8_t Estado() const { return estado_; }
    void setEstado(std::uint8_t estado) override;
    void InsLinha();
    void DelLinhaSel(const QString& IE);
    // The sum of the values at the last load.
    platform::Currency ValorTotal() const { return valorTotal_; }
    // The number of rows whose IE equals `IE`.
    std::int16_t ExisteIER(const QString& IE) const;

protected:
    std::uint8_t estadoAtual() const override { return estado_; }
    bool listaVazia() const override;
    void insere() override;
    void remove() override { Remover_Click(); }
    void passaFoco() override;
    void recarrega() override;
    platform::Currency somaGravada() override;
    void focoEntrou(QObject* controle) override;
    void focoSaiu(QObject* controle) override;

private:
    void CarregaLista();
    void selecionaLinha();
    bool ValidaIE() const;
    bool ValidaValor();
    bool ValidaInicio();
    bool ValidaFim();
    bool validaMes(bool inicio);
    void PintaLinha();
    void VerificaSair();
    void AjustaLargura();
    void txtIE_Change();
    void txtIE_LostFocus();
    void mes_Change(QLineEdit* caixa, int coluna);
    void txtValor_Change();
    void Remover_Click();
    void poe(QLineEdit& caixa, const QString& texto, const QString& mascara);
    QString textoIE() const;
    QTreeWidgetItem* selecionada() const;
    static std::optional<QString> chaveDe(const QTreeWidgetItem* item);
    // Loads the stored row of that IE; false when there is none.
    bool busca(const QString& ie);
    QTreeWidgetItem* novoItem(const QStringList& textos);

    QGroupBox* Frame1_;
    QLabel* lblObs_;
    QTreeWidget* LV_;
    QLabel* txtValorTotal_;
    QLineEdit* txtIE_;
    QLineEdit* DtInic_;
    QLineEdit* DtFim_;
    Kesmalt::ctl_CurrencyBox* txtValor_;
    QPushButton* Sair_;
    QPushButton* Remover_;
    QPushButton* Inserir_;
    QPushButton* focoInic_;
    QPushButton* focoFim_;

    std::uint8_t estado_ = 0;
    int ocupado_ = 0;
    QString caminho_;
    QString proprioIE_;
    platform::Currency valorTotal_;
    std::unique_ptr<Fenlow::IESubstituto> linha_;
};

} // namespace Dovrik
