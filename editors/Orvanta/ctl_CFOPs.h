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
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

namespace Fenlow {
class CFOP;
}
namespace Kesmalt {
class ctl_CurrencyBox;
}
namespace platform::db {
class Database;
}

namespace Orvanta {

class ListaLinhas;

// The CFOP lines page of the main window: the lines of one declaration, one per operation code, with their
// values and the totals of the entry and of the exit lines. A line is started with the insert button and
// its code chosen or typed in the combo box; the code is checked against the catalogue of the declaration's
// month and regime. Every change of a value is stored at once and reported with `Alterou`; the page-enabling
// events tell the host whether the interstate and free-zone pages have anything to show.
//
// The host hands the page a declaration with `setReferencia` (its month, "mm/yyyy") and then `setNroQOR`;
// -1 leaves either as it was. Errors of the database reach the caller of those two; during a user's action
// they are shown in an "Atenção!" box. The page reads its database again when it is shown, when the list
// gets the focus and after each of its dialogs, never while it is painted.
class ctl_CFOPs : public QWidget {
    Q_OBJECT

public:
    explicit ctl_CFOPs(QWidget* parent = nullptr);
    ~ctl_CFOPs() override;

    platform::Value NroQOR() const { return NroQORAtual_; }
    // Loads the declaration's lines and raises the three page-enabling events with what it has.
    void setNroQOR(const platform::Value& vNewValue);
    // Keeps the month and makes it the current reference of the context.
    void setReferencia(const platform::Value& vNewValue);
    // 1, 2 or 0 as the current reference lies before, after or in the cut-over month; 0 when either month
    // is missing.
    std::int16_t RefData() const;

    // The host's design data: "NroQOR", then "Referencia", each -1 when missing.
    void readProperties(const QVariantMap& stored);

    // The size of the page's frame, which its controls fill at fixed places.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // moc reads only ASCII names: the exits' event is spelt without its accent.
    void AletaEntradasInterestaduais(bool Habilita);
    void AletaSaidasInterestaduais(bool Habilita);
    void AletaFMALC(bool Habilita);
    void Alterou();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum Lado { Entradas, Saidas };

    void montaTela();
    void ligaEventos();
    void InicializaPropriedades();
    void DispoeRetido();
    void AjustaLarguraLista();
    void larguraDaLista(int twips);

    // The open database of the current file, read again from the context.
    void conecta();
    // The same; a file that is not open yet is opened.
    void conectaAbrindo();
    Fenlow::CFOP& linha();
    bool semDeclaracao() const;
    std::int32_t nroQor() const;

    // Loading, rows and totals.
    void CarregaLinhas();
    void ZeraTotais();
    void mostraTotal(Lado lado, int coluna);
    void MostraLinha(int linha);
    void MostraValores(int linha);
    void mostraDescricao(const QString& codigo);
    void AjustaEntrada(const QString& codigo);
    void LiberaEntrada();
    void BloqueiaEntrada();
    void LimpaEntrada();
    void AtualizaTotal(int coluna, platform::Currency novo, platform::Currency antigo);
    void LV_GotFocus();
    void LV_ItemClick(QTreeWidgetItem* item);
    bool temLinhas() const;

    // Inserting and removing.
    void Inserir_Click();
    void Remover_Click();
    void ExcluiCFOP(const QString& codigo);
    void OrdenaLista();
    void DesligaOrdenacao();
    void PreparaLinhaNova();
    void larguraAposMudanca();

    // The retained-tax boxes.
    void HabilitaCamposST(const QString& codigo);

    // The code of a new line.
    void cmbCFOPCampo_GotFocus();
    void cmbCFOPCampo_Click();
    void cmbCFOPCampo_LostFocus();
    void CarregaCatalogo();
    QString DescricaoCFOP(const QString& codigo);
    void AjustaRotulosImposto(const QString& codigo);
    QString ValidaCFOP(QString& codigo);
    bool CFOPNaLista(const QString& codigo) const;
    int LinhaDoCFOP(const QString& codigo) const;
    void AceitaCFOP(const QString& codigo);
    void fimDaEntrada();
    void recusa(const QString& mensagem);

    // The values of a line and its check.
    void txtCampo_Change(int indice);
    bool confirmaZerarIsentas(platform::Currency antigo, platform::Currency novo);
    void Consistir_Click();
    platform::Currency valorDoCampo(int indice) const;

    void focoMudou(QWidget* agora);

    QGroupBox* Frame1_;
    QWidget* InicFoco_;
    ListaLinhas* LV_;
    std::array<QLabel*, 8> lblEntrada_{};
    std::array<QLabel*, 8> lblSaída_{};
    QPlainTextEdit* txtDescriçãoCFOPs_;
    QComboBox* cmbCFOPCampo_;
    std::array<Kesmalt::ctl_CurrencyBox*, 9> txtCampo_{};
    QLabel* lblImp_;
    QLabel* lblOpDebImp_;
    QLabel* lblOpSemDebImp_;
    QLabel* Label4_;
    QLabel* lblImpRetSubTrib_;
    QLabel* lblsubstituido_;
    QLabel* lblOutrosImp_;
    QPushButton* Consistir_;
    QPushButton* Remover_;
    QPushButton* Inserir_;
    QWidget* PassaFoco_;

    platform::Value NroQORAtual_;
    QString ReferenciaAtual_;
    QString RegimeAtual_;
    QString CFOPSelecionado_;
    std::unique_ptr<Fenlow::CFOP> CFOPAtual_;
    std::shared_ptr<platform::db::Database> BancoAtual_;
    QString CaminhoBanco_;
    // Per value column 1 to 7 (index 0 unused).
    std::array<std::array<platform::Currency, 8>, 2> Totais_{};
    QString MotivoRecusa_;
    QString GrupoAtual_;
    int TeclaCombo_ = 0;
    bool STBloqueado_ = false;
    int LarguraLista_ = 0;
    // The combo box's leaving runs once, also when its own steps move the focus again.
    bool saindoDoCombo_ = false;
    platform::TeclasDaPagina teclas_;
    // On while the page writes the boxes itself.
    bool mostrando_ = false;
    bool focoDentro_ = false;
};

} // namespace Orvanta
