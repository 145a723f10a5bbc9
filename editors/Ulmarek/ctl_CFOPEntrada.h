#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#include "platform/Value.h"
#endif
#include "platform/ui/TeclasDaPagina.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Fenlow {
class Interestadual;
}
namespace Kesmalt {
class ctl_CurrencyBox;
}
namespace platform::db {
class Database;
}

namespace Ulmarek {

// The interstate entries page of the main window: each entry CFOP of a declaration (group 2) broken down
// by state of origin, one row of `tblDetalhesInterUFs` per state. The user chooses the CFOP, sees its own
// values and, under the list of states, the column totals (red while a total differs from the CFOP's
// value), adds a state with the insert button, types its values and removes it. Every accepted change is
// stored at once and reported with `Alterou`.
//
// References before the cut-over month (`Data/DataLimite`) have no tax column: five value columns instead
// of six. The page reloads its lists each time it is shown; the host sets `NroQOR` after it loads a
// reference. Errors of the database reach the caller of the public members; during a user's action they
// are shown in an "Atenção!" box.
class ctl_CFOPEntrada : public QWidget {
    Q_OBJECT

public:
    explicit ctl_CFOPEntrada(QWidget* parent = nullptr);
    ~ctl_CFOPEntrada() override;

    platform::Value NroQOR() const { return NroQORAtual_; }
    // Binds the page to the declaration (-1 is ignored) and raises `AletaZFMALC`; the next show loads it.
    void setNroQOR(const platform::Value& vNewValue);
    // Adds the blank row of a new state at the top of the list, unless it is there already.
    void InsSigla();
    // Removes the state's row of the current CFOP and reloads the list.
    void DelInterSel(const platform::Value& sSigla);
    // 0 while only the blank row is listed, else the 1-based position of the state's row, else -1.
    std::int16_t ExisteSigla(const platform::Value& sSigla) const;
    // Empties the CFOP choice and its values and raises `SelecionouCFOP`.
    void LimpaCampos();
    // "Entrada" or "Saída" is given back; any other value gives Empty. The list is that of group 2 always.
    platform::Value Tipo(const platform::Value& vNewValue);
    QString CFOP() const;
    void setCFOP(const platform::Value& vNewValue);
    // 1, 2 or 0 as the current reference lies before, after or in the cut-over month; 0 when either is
    // missing. 1 selects the layout without the tax column.
    std::int16_t RefData() const;

    // The host's design data: "NroQOR", -1 when missing.
    void readProperties(const QVariantMap& stored);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Whether the declaration has an exempt exit to a free-zone state; the handler may change the answer.
    void AletaZFMALC(bool* Habilita);
    void Alterou();
    void SelecionouCFOP(QString* pCFOP);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void montaTela();
    void ligaEventos();

    void conecta();
    bool temBanco() const { return BancoAtual_ != nullptr; }
    Fenlow::Interestadual& entidade();
    bool anterior() const { return RefData() == 1; }
    int colunas() const { return anterior() ? 6 : 7; }

    // The steps of a show.
    void Pintar();
    void MontaColunas();
    void Dispoe();
    void LinhaVazia();
    void AjustaLargura();
    void PreencheCFOP();
    void EscolheCFOP();
    void PreencheSiglas();
    void CarregaLinhas();
    void Colore(int total);
    void MostraLinha(QTreeWidgetItem* item);
    void MostraSelecionada();
    void AtualizaSigla();
    void Bloqueia();
    void LiberaValores(bool liberar);

    // The user's actions.
    void Inserir_Click();
    void Remover_Click();
    void Consistir_Click();
    void LV_ItemClick(QTreeWidgetItem* item);
    void cmbSigla_GotFocus();
    void cmbSigla_LostFocus();
    void CancelaNovaSigla();
    void AceitaSigla(const QString& sigla);
    bool SiglaValida(const QString& sigla) const;
    void txtValor_Change(int k);

    // The list column of box k, 0 when the layout has none.
    int subitemDaCaixa(int k) const;
    int totalDaCaixa(int k) const { return k < 5 ? k : 5; }
    platform::Currency valorDaCaixa(int k) const;
    QTreeWidgetItem* selecionada() const;
    int indiceAtual() const;
    void gravaIndice(int indice);

    QGroupBox* Frame1_;
    QComboBox* cmbCFOP_;
    std::array<QLabel*, 7> lblDet_{};
    std::array<QLineEdit*, 6> txtdet_{};
    std::array<QLabel*, 7> lbl_{};
    QTreeWidget* LV_;
    std::array<QLabel*, 6> lblValor_{};
    std::array<QLabel*, 7> lblCampo_{};
    QComboBox* cmbSigla_;
    QLabel* lblSigla_;
    std::array<Kesmalt::ctl_CurrencyBox*, 7> txtValor_{};
    QLabel* lblImpCobradoST_;
    QPushButton* Inserir_;
    QPushButton* Remover_;
    QPushButton* Consistir_;
    QWidget* InicFoco_;
    QWidget* PassaFoco_;

    platform::Value NroQORAtual_;
    QString CaminhoBanco_;
    std::shared_ptr<platform::db::Database> BancoAtual_;
    std::unique_ptr<Fenlow::Interestadual> InterAtual_;
    // Per value box 1 to 6 (index 0 unused).
    std::array<platform::Currency, 7> Totais_{};
    int LarguraColuna_ = 1740;
    int LarguraLista_ = 10900;
    // While a new state is being named: from the insert button until its box is left.
    bool nomeando_ = false;
    bool escapou_ = false;
    bool saindoDaSigla_ = false;
    platform::TeclasDaPagina teclas_;
    // On while the page writes the boxes itself.
    bool mostrando_ = false;
};

} // namespace Ulmarek
