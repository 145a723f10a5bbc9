#pragma once

#include "editors/Dovrik/DialogoDetalhe.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Settings.h"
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

class ArmazemNF;

namespace detalhe {
struct ChaveNF;
}

// What sets one invoice dialog apart from the others: its table, its texts, its places (twips), whether its
// rows carry a number and a period, and which IEs it refuses.
struct FormaDetalheNF {
    QString legenda;
    // An invoice number column and box; without them an IE is listed once and its row keeps the number it
    // was stored under ("0" for a new one).
    bool numero = true;
    bool periodo = false;         // first and last month of the period, before the value
    bool valorVazioGrava = false; // an emptied value box stores 0 and leaves its cell empty
    bool recusaIniciado8 = false;
    // Where the invoice test writes the row count that `ExisteNF` scans.
    platform::SettingKey linhasContadas;
    // What a new row shows in its number column.
    QString nfDaLinhaNova;
    // The number a new row is stored under until one is typed.
    QString nfGravadaNova = QStringLiteral("000000000");
    int largura = 0, altura = 0; // client area
    bool tamanhoFixo = true;
    int larguraLarga = 0; // the list's width from 5 rows on
    std::vector<int> colunas;
    struct Cabecalho {
        QString nome;
        QString texto;
    };
    // The headings over the list, one per column, in their row; each spans its column.
    std::vector<Cabecalho> cabecalhos;
    int topoCabecalhos = 0, alturaCabecalhos = 240;
    struct Rotulo {
        QString nome;
        QString texto;
        QRect onde;
    };
    std::vector<Rotulo> rotulos; // the labels beside the boxes
    QRect frame, obs, lista, total;
    // The boxes: IE, number, (first month, last month,) value.
    std::vector<QRect> caixas;
    QRect sair, remover, inserir, focoInic, focoFim;
    // The buttons' places in the Tab order after the value box: `Inserir`, end trap, `Sair`, `Remover`; or
    // `Sair`, `Remover`, `Inserir`, end trap.
    bool sairPorUltimo = true;
};

// The frame of the detail dialogs that list invoices behind one occurrence: one row per IE and invoice
// number (nine digits; a dialog without numbers lists each IE once), each with its value (and, for some,
// the period it covers), stored in that dialog's table. A row is stored once its IE is acceptable (number
// "000000000" until one is typed); each later change of the IE, the number, a month or the value rewrites
// that row's own stored row, found by the key it was stored under, never another row the screen happens to
// name. A row with no number, a repeated number, a zero value or a wrong period is red and keeps the dialog
// open. The stored sum goes back to the list when it closes.
class DetalheNF : public DialogoDetalhe {
    Q_OBJECT

public:
    ~DetalheNF() override;

    std::uint8_t Estado() const { return estado_; }
    void setEstado(std::uint8_t estado) override;
    void InsLinha();
    void DelLinhaSel(const QString& IE);
    // The sum of the values at the last load.
    platform::Currency ValorTotal() const { return valorTotal_; }
    // The rows among the first that the invoice test last counted whose IE and number equal these.
    std::int16_t ExisteNF(const QString& IE, const QString& NF) const;
    // The number of rows whose IE equals `IE`.
    std::int16_t ExisteIER(const QString& IE) const;

protected:
    DetalheNF(const platform::Value& código, FormaDetalheNF forma, std::unique_ptr<ArmazemNF> armazem,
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
    bool ValidaNF();
    bool ValidaValor();
    bool ValidaInicio();
    bool ValidaFim();
    void PintaLinha();
    void VerificaSair();
    void AjustaLargura();
    void txtIE_Change();
    void txtIE_LostFocus();
    void NroNF_Change();
    void NroNF_LostFocus();
    bool gravaLinhaRecusada(QTreeWidgetItem& item, const detalhe::ChaveNF& chave);
    void mes_Change(QLineEdit* caixa, int coluna);
    void txtValor_Change();
    void Remover_Click();
    void poe(QLineEdit& caixa, const QString& texto, const QString& mascara);
    QString textoIE() const;
    QTreeWidgetItem* selecionada() const;
    QString caminho() const;
    // The boxes the states lock and free, the IE box first.
    std::vector<QWidget*> caixas() const;
    // The list's columns after the IE; -1 for one the dialog lacks.
    int colunaNF() const { return forma_.numero ? 1 : -1; }
    int colunaInicio() const { return forma_.periodo ? colunaNF() + (forma_.numero ? 1 : 2) : -1; }
    int colunaFim() const { return forma_.periodo ? colunaInicio() + 1 : -1; }
    int colunaValor() const { return 1 + (forma_.numero ? 1 : 0) + (forma_.periodo ? 2 : 0); }

    FormaDetalheNF forma_;
    std::unique_ptr<ArmazemNF> armazem_;

    QGroupBox* Frame1_;
    QLabel* lblObs_;
    QTreeWidget* LV_;
    QLabel* txtValorTotal_;
    QLineEdit* txtIE_;
    QLineEdit* NroNF_ = nullptr;
    QLineEdit* DtInic_ = nullptr;
    QLineEdit* DtFim_ = nullptr;
    Kesmalt::ctl_CurrencyBox* txtValor_;
    QPushButton* Sair_;
    QPushButton* Remover_;
    QPushButton* Inserir_;
    QPushButton* focoInic_;
    QPushButton* focoFim_;

    std::uint8_t estado_ = 0;
    int ocupado_ = 0;
    QString proprioIE_;
    platform::Currency valorTotal_;
};

} // namespace Dovrik
