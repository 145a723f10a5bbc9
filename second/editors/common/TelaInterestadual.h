#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// moc cannot read the C++20 library headers behind platform/Currency.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#endif

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Fornalt {
class qvCtlCurrencyBox;
}
namespace Marsolt {
class Interestadual;
}

namespace QvTelas {

// A heading over the list of states: grid column 0 is the state's letters, column k amount k.
struct CabecalhoLista {
    const char* nome;
    const char16_t* texto;
    int linha;
    int coluna;
    int colunas = 1;
};

// A line of the edit panel: a label, beside amount box `caixa` (1 to N) or alone (0) over a group of them.
struct LinhaEdicao {
    const char* nome;
    const char16_t* texto;
    int caixa;
};

// Where a total stands under the list: its first column and how many it spans.
struct ColunaTotal {
    int coluna;
    int colunas;
};

// One month of the declaration and the amount its interstate operations are to be detailed from.
struct ValorDoMes {
    int mes;
    platform::Currency valor;
};

// The interstate operations of one month broken down by state, each change written at once: the design the
// interstate entries and exits screens share. `Tela` describes the screen (see the two libraries): its
// direction, its N amounts, where their totals stand, its texts and the month's amount to be detailed.
//
// The user picks a month (only "EPPA" and "EPPB" months with an amount or with states are offered), sees
// its states with their amounts and totals, adds a state (Novo: its letters typed or picked; the home state
// and states already listed are refused), types its amounts, checks them (Verificar) and removes a state
// (Excluir, after a question). Creating a state, each amount written and each removal raise `Alterou`. The
// rows' observations and the totals' colours inform and never refuse anything.
//
// The screen reads the database when it is shown (also when its tab is chosen), when `Recarregar` is called
// and after it removed a state; never while painting. Showing it stores nothing.
template <typename Tela> class TelaInterestadual : public QWidget {
public:
    static constexpr int N = Tela::Valores;

    explicit TelaInterestadual(QWidget* parent = nullptr);
    ~TelaInterestadual() override;

    std::int32_t Declaração() const { return declaracao_; }
    // 0 changes nothing; another number binds the screen to that declaration and shows January, read when
    // the screen is shown.
    void setDeclaração(std::int32_t declaracao);
    // Puts the placeholder of a new state at the top of the list, unless it is there.
    void InsSigla();
    // Removes the state of the current month and reads the list again; an empty text only reads it again.
    void DelInterestadual(const QString& sSigla);
    // 0 while the placeholder is first; else the 1-based row of the state, -1 when it is not listed.
    std::int16_t ExisteSigla(const QString& sSigla) const;
    // The month emptied and its amount at zero.
    void LimpaCampos();
    // Reads everything again, as when the screen is shown.
    void Recarregar();

    // The children, for the host's tests.
    QComboBox* meses() const { return cmb_; }
    QComboBox* siglas() const { return cmbSigla_; }
    QTreeWidget* lista() const { return LV_; }
    QLineEdit* valorDoMes() const { return txtDetVC_; }
    Fornalt::qvCtlCurrencyBox* caixa(int k) const { return valor_[static_cast<std::size_t>(k)]; }
    QLabel* total(int i) const { return txtValor0_[static_cast<std::size_t>(i)]; }
    QLabel* mensagem() const { return lblMsg_; }
    QPushButton* Inserir() const { return Inserir_; }
    QPushButton* Remover() const { return Remover_; }
    QPushButton* Consistir() const { return Consistir_; }

protected:
    virtual void emiteAlterou() = 0;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    bool semBanco() const;
    int mesSelecionado() const;
    void SelecionaMes(int mes);
    void CarregaMeses();
    void EscolheMes();
    void CarregaUFs();
    void CarregaLista();
    void AdicionaLinhaVazia();
    bool primeiraLinhaVazia() const;
    int linhaSelecionada() const;
    void OrdenaLista();
    void AjustaLargura();
    void MostraLinha(int linha);
    void LimpaEdicao();
    void AtualizaEdicao();
    void HabilitaEdicao();
    void DesabilitaEdicao();
    void ZeraTotais();
    void ConfereTotal(QLabel* label, const QString& esperado);
    void AtualizaTotal(QLabel* label, QString novo, QString antigo, const QString* esperado);
    void ConsisteLinha(int linha);
    void Verificar();
    void Inserir_Click();
    void Remover_Click();
    void cmbSigla_LostFocus();
    void ValorAlterado(int k);
    void ListaClicada(QTreeWidgetItem* item);
    QString ValidaSigla(const QString& texto) const;
    bool SiglaListada(const QString& sigla) const;
    Marsolt::Interestadual& linhaUF();

    QComboBox* cmb_ = nullptr;
    QLineEdit* txtDetVC_ = nullptr;
    QTreeWidget* LV_ = nullptr;
    std::array<QLabel*, 6> txtValor0_{};
    QComboBox* cmbSigla_ = nullptr;
    QLabel* lblSigla_ = nullptr;
    std::array<Fornalt::qvCtlCurrencyBox*, N + 1> valor_{};
    QLabel* lblMsg_ = nullptr;
    QPushButton* Inserir_ = nullptr;
    QPushButton* Remover_ = nullptr;
    QPushButton* Consistir_ = nullptr;
    QPushButton* inicFoco_ = nullptr;
    QPushButton* passaFoco_ = nullptr;

    std::int32_t declaracao_ = 0;
    std::unique_ptr<Marsolt::Interestadual> linha_;
    platform::Currency valorAnterior_;
    int ultimaTecla_ = 0;
    bool colunasMontadas_ = false;
    bool saindoDoCombo_ = false;
    bool mostrando_ = false;
};

} // namespace QvTelas
