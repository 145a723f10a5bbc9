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
class IESubstituido;
}

namespace Kesmalt {
class ctl_CurrencyBox;
}

namespace Dovrik {

namespace detalhe {
struct ChaveNF;
}

// The substituted taxpayers' invoices behind the tax-substitution occurrence 007.01: one row per IE and
// invoice number (nine digits), each with the invoice's value, stored in the substituted taxpayers' table.
// A row is stored once its IE is acceptable (number "000000000" until one is typed); each later change of
// the IE, the number or the value rewrites that row's own stored row, found by the key it was stored
// under, never another row the screen happens to name. A row with no number, a repeated number or a zero
// value is red and keeps the dialog open. The stored sum goes back to the list when it closes.
class frmSubstituidoNroNF : public DialogoDetalhe {
    Q_OBJECT

public:
    explicit frmSubstituidoNroNF(const platform::Value& código, QWidget* pai = nullptr);
    ~frmSubstituidoNroNF() override;

    std::uint8_t Estado() const { return estado_; }
    void setEstado(std::uint8_t estado) override;
    void InsLinha();
    void DelLinhaSel(const QString& IE);
    platform::Currency ValorTotal() const { return valorTotal_; }
    // The rows among the first `NovaQor/LV/idx701` whose IE and number equal these.
    std::int16_t ExisteNF(const QString& IE, const QString& NF) const;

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
    bool ValidaNF();
    bool ValidaValor();
    void MarcaLinha();
    void HabilitaSair();
    void AjustaLargura();
    void AtualizaTotal(const QString& novo, const QString& antigo);
    void txtIE_Change();
    void txtIE_LostFocus();
    void NroNF_Change();
    void NroNF_LostFocus();
    void txtValor_Change();
    void Remover_Click();
    void poeIE(const QString& ie);
    QString textoIE() const;
    QTreeWidgetItem* selecionada() const;
    // Loads the stored row of that key; false when there is none.
    bool busca(const detalhe::ChaveNF& chave);
    QTreeWidgetItem* novoItem(const QString& ie, const QString& nf, const QString& valor);

    QGroupBox* Frame1_;
    QLabel* lblObs_;
    QTreeWidget* LV_;
    QLabel* txtValorTotal_;
    QLineEdit* txtIE_;
    QLineEdit* NroNF_;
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
    std::unique_ptr<Fenlow::IESubstituido> linha_;
};

} // namespace Dovrik
