#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

// moc cannot read the C++20 library headers behind platform/Currency.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#endif

class QComboBox;
class QLabel;
class QPushButton;

namespace Fornalt {
class qvCtlCurrencyBox;
}

namespace QvTelas {

// A heading of a monthly screen: its name, caption and cell in the grid of headings (the month column is
// grid column 0, the regime column 1, amount column c is grid column c + 2).
struct Cabecalho {
    const char* nome;
    const char16_t* texto;
    int linha;
    int coluna;
    int linhas = 1;
    int colunas = 1;
};

// The months of the current declaration, one row per month with its regime list and its amounts, each change
// written at once: the design the monthly entries and monthly exits screens share. `Tela` describes the
// screen (see MesesEntradas and MesesSaidas): its row of amounts, its columns, headings and warnings.
//
// A month exists once a regime is chosen for it: that stores its reference row and an empty row of entries
// and one of exits. Choosing another regime for a month with data, or "Excluir", first asks, listing what
// goes; the month is then deleted (with all its rows) and, for a new regime, made again, in one transaction.
//
// The screen reads the database when it is shown (which is also when its tab is chosen), when `Recarregar`
// is called and after it changed a month's regime; never while painting. Showing it stores nothing, but for
// the one rule of the exits: an "ME" month has no taxed exits, and a load writes them to zero when they are
// not (raising `Alterou`).
template <typename Tela> class TelaMensal : public QWidget {
public:
    static constexpr int Colunas = Tela::Colunas;

    explicit TelaMensal(QWidget* parent = nullptr);
    ~TelaMensal() override;

    std::int32_t Declaração() const { return declaracao_; }
    // Stores the number, raises `PastaInterestadual` and focuses January's list; loads when shown.
    void setDeclaração(std::int32_t declaracao);
    // Whether the host should enable its interstate tab of this screen's direction.
    bool habilitaPasta();
    // Clears the selection of the month's list; stores nothing.
    void Excluir(std::uint8_t Ref);
    // Reads the months again, as when the screen is shown.
    void Recarregar();

    // The children, for the host's tests.
    QComboBox* lista(int mes) const { return listas_[static_cast<std::size_t>(mes - 1)]; }
    Fornalt::qvCtlCurrencyBox* caixa(int mes, int coluna) const;
    QLabel* mensagem() const { return lblMsg_; }

protected:
    virtual void emiteAlterou() = 0;
    virtual void emitePastaInterestadual(bool* habilita) = 0;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    bool semBanco() const;
    void CarregaMeses();
    void CarregaValores(int mes);
    void ZeraValores(int mes);
    void HabilitaValores(int mes, bool habilita);
    void ZeraTributadasME(int mes);
    void MostraObservacao(int mes);
    QString ObservacaoMes(int mes) const;
    void AtualizaPastaInterestadual();
    void SelecionaRegime(int mes);
    void TrocaRegime(int mes, int antigo, int novo);
    void ValorAlterado(int indice);
    void MudaReferencia(int mes);
    void FocaMes(int mes);

    std::array<QComboBox*, 12> listas_{};
    std::array<QLabel*, 12> meses_{};
    std::vector<Fornalt::qvCtlCurrencyBox*> valor_;
    QLabel* lblMsg_ = nullptr;
    QPushButton* EntraFoco_ = nullptr;
    QPushButton* SaiFoco_ = nullptr;

    std::int32_t declaracao_ = 0;
    // The regime each month's list shows as stored (-1 none): where a cancelled change goes back to.
    std::array<int, 12> posicao_{};
    bool carregando_ = true;
    bool zerando_ = false;
    platform::Currency valorAnterior_;
};

} // namespace QvTelas
