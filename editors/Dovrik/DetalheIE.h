#pragma once

#include "editors/Dovrik/DialogoDetalhe.h"

#include <QRect>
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

namespace Kesmalt {
class ctl_CurrencyBox;
}

namespace Dovrik {

class ArmazemIE;

// What sets one registration dialog apart from the others: its table, its texts, its sizes (twips) and
// which IEs it refuses.
struct FormaDetalheIE {
    // The window's title; empty: the sub-item code the list wrote before opening it.
    QString legenda;
    QString tituloIE;    // over the list's IE column
    QString tituloValor; // over its value column
    QString rotuloIE;    // beside the IE box
    QString rotuloValor; // beside the value box
    // The removal question, followed by the IE and "?".
    QString pergunta;
    bool recusaProprioIE = false;
    bool umaLinhaCentralizador = false; // one row only for 002.18, 007.29 and 002.26
    bool focoEmInserirSemLinhas = false;
    bool selecionaIEAoEntrar = false; // entering the IE box selects its whole text
    // The buttons' places in the Tab order after the value box: the senders' and recipients' `Remover`,
    // `Inserir`, end trap, `Sair`; the substituted taxpayers' `Sair`, `Inserir`, end trap, `Remover`; the
    // centralising establishments' `Inserir`, end trap, `Sair`, `Remover`.
    enum class Ordem { RemoverInserir, SairInserir, Inserir };
    Ordem ordem = Ordem::RemoverInserir;
    int largura = 6060, altura = 2535; // client area
    // Where the controls sit: the senders' and recipients' layout unless a dialog sets its own.
    QRect frame{60, 30, 2505, 2445};
    QRect obs{120, 240, 2295, 2085}; // inside the frame
    QRect lista{2600, 390, 3100, 910};
    int larguraLarga = 3356; // the list's width from 5 rows on
    int colunaIE = 1440, colunaValor = 1600;
    // The headings' row over the list; each heading spans its column.
    int topoTitulos = 120, alturaTitulos = 270;
    // The rows of the total, the IE box and the value box: captions from `esquerdaRotulos` to the fields.
    int esquerdaRotulos = 2595, esquerdaCampos = 4080, larguraCampos = 1605, alturaLinha = 255;
    int topoTotal = 1305, topoIE = 1560, topoValor = 1815;
    QRect sair{2580, 2190, 735, 300}, remover{3315, 2190, 1230, 300}, inserir{4545, 2190, 1170, 300};
};

// The frame of the detail dialogs that list registrations (IE) behind one occurrence, each with a value:
// a list, an input row of an IE box and a value box, `Sair`, `Remover` and `Inserir`, an observation line
// and the total. A new row is stored as soon as its IE is acceptable and its value on every change; a
// removal at once; nothing when the dialog closes. A row worth 0 is red and keeps the dialog open: neither
// `Sair`, Esc nor the close box leaves it while a row is red. What goes back to the list (`ValorRetornado`)
// is the sum of the rows stored when the dialog closes.
class DetalheIE : public DialogoDetalhe {
    Q_OBJECT

public:
    ~DetalheIE() override;

    std::uint8_t Estado() const { return estado_; }
    void setEstado(std::uint8_t estado) override;
    void InsLinha();
    void DelLinhaSel(const QString& IE);
    // The sum of the values at the last load.
    platform::Currency ValorTotal() const { return valorTotal_; }
    // The number of rows whose IE equals `IE`.
    std::int16_t ExisteIER(const QString& IE) const;

protected:
    DetalheIE(const platform::Value& código, FormaDetalheIE forma, std::unique_ptr<ArmazemIE> armazem,
              QWidget* pai);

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
    void PintaLinha();
    void VerificaSair();
    void AjustaLargura();
    void AtualizaTotal(const QString& novo, const QString& antigo);
    void txtIE_Change();
    void txtIE_LostFocus();
    void txtValor_Change();
    void Remover_Click();
    void Inserir_Click();
    void poeIE(const QString& ie);
    void poeValor(const QString& valor);
    QString textoIE() const;
    QTreeWidgetItem* selecionada() const;
    // The IE under which the selected row is stored: the one the new row last stored, or the listed one.
    std::optional<QString> chaveDaLinha() const;
    bool limiteDeUmaLinha() const;
    void marca();

    FormaDetalheIE forma_;
    std::unique_ptr<ArmazemIE> armazem_;

    QGroupBox* Frame1_;
    QLabel* lblObs_;
    QLabel* lblLvIE_;
    QLabel* lblLvValor_;
    QTreeWidget* LV_;
    QLabel* LblValorTotal_;
    QLabel* txtValorTotal_;
    QLabel* lblIE_;
    QLineEdit* txtIE_;
    QLabel* lblValor_;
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
    QString subitem_;
    platform::Currency valorTotal_;
    // The IE the row being inserted stored, while it is being typed.
    std::optional<QString> gravadaNaInsercao_;
};

} // namespace Dovrik
