#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Value.h"
#endif
#include "platform/ui/TeclasDaPagina.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace Fenlow {
class CFOPs;
class Interestadual;
} // namespace Fenlow
namespace Kesmalt {
class ctl_CurrencyBox;
}
namespace platform::db {
class Database;
}

namespace Restova {

class ListaUFs;

// The interstate exits page of the main window: for one interstate exit CFOP line of the declaration
// (codes "6…"), chosen in the CFOP combo, the line's own amounts, one list row per destination state with
// that state's share, and the sums of the listed states, each in red while it differs from the line. A state
// is added with the insert button and its letters typed or picked in the state combo; its amounts are typed
// in the seven boxes and stored at once, each change reported with `Alterou`. `AletaZFMALC` tells the host
// whether the free-zone invoices page has anything to show.
//
// The host binds the page with `setNroQOR` (-1 leaves it as it was) and writes "0" to the PaintSaida key of
// the context when the reference changes. The page reads its database again each time it is shown (its tab
// chosen), rebuilding its columns for the reference's period when that key says so; never while painted.
// Errors of the database reach the caller of the public members; during a user's action they are shown in
// an "Atenção!" box.
class ctl_CFOPSaida : public QWidget {
    Q_OBJECT

public:
    explicit ctl_CFOPSaida(QWidget* parent = nullptr);
    ~ctl_CFOPSaida() override;

    platform::Value NroQOR() const { return NroQORAtual_; }
    // Binds the page to the declaration and raises `AletaZFMALC`; the list follows when the page is shown.
    void setNroQOR(const platform::Value& vNewValue);
    // Starts a new state: the placeholder row at the top of the list, unless it is there already.
    void InsSigla();
    // Deletes the state's row of the current CFOP with its free-zone invoices and reloads the list; an
    // empty `sSigla` only reloads.
    void DelInterSel(const platform::Value& sSigla);
    // 0 while the first row is the placeholder; else the 1-based row of the state, -1 when it is not listed.
    std::int16_t ExisteSigla(const platform::Value& sSigla) const;
    // The state combo and its name emptied, the seven boxes at zero.
    void InicializaCampos();
    // The CFOP combo emptied and the line's boxes at zero; raises `SelecionouCFOP`.
    void LimpaCampos();
    // "Entrada" or "Saída" is kept and given back; anything else changes nothing and gives Empty.
    platform::Value Tipo(const platform::Value& vNewValue);
    platform::Value CFOP() const;
    void setCFOP(const platform::Value& vNewValue);
    // 1, 2 or 0 as the current reference lies before, after or in the cut-over month; 0 when either month
    // is missing.
    std::int16_t RefData() const;

    // The host's design data: "NroQOR", -1 when missing.
    void readProperties(const QVariantMap& stored);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void AletaZFMALC(bool Habilita);
    void Alterou();
    void SelecionouCFOP(const QString& pCFOP);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void montaTela();
    void ligaEventos();
    void Recarrega();
    void conecta();
    bool semBanco() const { return BancoAtual_ == nullptr; }
    std::int32_t nroQor() const;
    Fenlow::Interestadual& linhaUF();
    void avisaZFMALC();

    // Columns, loading and totals.
    bool antesDoCorte() const { return RefData() == 1; }
    int valoresPorLinha() const;
    void MontaColunas();
    void PosicionaCampos();
    void IncluiLinhaVazia();
    void AjustaLargura();
    void CarregaLista();
    void ZeraTotais();
    void ComparaTotal(QLabel* lbl, const QString& texto);

    // The CFOP, the row shown and the values.
    void CarregaCFOPs();
    void cmbCFOP_Click();
    void MostraLinha(int indice);
    void LV_GotFocus();
    void LV_ItemClick(QTreeWidgetItem* item);
    void txtValor_Change(int indice);
    void txtValor_LostFocus(int indice);
    void AtualizaTotal(QLabel* lbl, const QString& novo, const QString& antigo, const QString& alvo);
    void DesabilitaEdicao();
    void HabilitaValores();
    void HabilitaPorCFOP();
    void OrdenaLista();
    void DesordenaLista();
    int celulaDoCampo(int indice) const;

    // The buttons.
    void Inserir_Click();
    void Remover_Click();
    void Consistir_Click();

    // The states.
    void CarregaUFsDisponiveis();
    bool SiglaNaLista(const QString& sigla) const;
    QString ValidaSigla(const QString& sigla);
    void MostraNomeUF();
    void cmbSigla_GotFocus();
    void cmbSigla_LostFocus();
    void cancelaInsercao();
    void aceitaSigla(const QString& sigla);

    QGroupBox* Frame1_;
    QGroupBox* Frame2_;
    QWidget* InicFoco_;
    QWidget* PassaFoco_;
    QComboBox* cmbCFOP_;
    std::array<QLabel*, 6> lblDet_{};
    std::array<QLineEdit*, 6> txtDet_{};
    std::array<QLabel*, 8> lbl_{};
    ListaUFs* LV_;
    std::array<QLabel*, 6> lblValor_{};
    QLabel* lblSigla_;
    QComboBox* cmbSigla_;
    std::array<QLabel*, 8> lblCampo_{};
    std::array<Kesmalt::ctl_CurrencyBox*, 8> txtValor_{};
    QPushButton* Consistir_;
    QPushButton* Remover_;
    QPushButton* Inserir_;

    platform::Value NroQORAtual_;
    platform::Value TipoAtual_;
    int IndiceAtual_ = 1;
    std::unique_ptr<Fenlow::Interestadual> Interestadual_;
    std::unique_ptr<Fenlow::CFOPs> CFOPs_;
    std::shared_ptr<platform::db::Database> BancoAtual_;
    QString CaminhoBanco_;
    int TeclaCombo_ = 0;
    int LarguraLista_ = 10970;
    int LarguraColuna_ = 0;
    // On while the page fills the boxes itself.
    bool mostrando_ = false;
    // The state combo's leaving runs once, also when its own steps move the focus again.
    bool saindoDoCombo_ = false;
    platform::TeclasDaPagina teclas_;
};

} // namespace Restova
