#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <memory>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#include "platform/Value.h"
#endif

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Calvetro {
class ctl_MASK;
}
namespace Fenlow {
class DetalheZFMALC;
}
namespace Kesmalt {
class ctl_CurrencyBox;
}
namespace platform::db {
class Database;
}

namespace Yarrenx {

// The free-zone page of the main window: the invoices of the exempt exits to the Manaus free zone and the
// free-trade areas, by exit CFOP. Only the CFOPs of group 6 whose line has exempt values and interstate
// lines to the free-zone states are offered, each with the accounting value of those lines. An invoice is
// stored as soon as it is inserted and each field as it is typed; the check button warns about the invoice
// shown (`ConsisteNota`) and refuses nothing. A stored change is reported with `Alterou`.
//
// The page reloads everything each time it is shown. Errors of the database reach the caller of the
// public members; during a user's action they are shown in an "Atenção!" box, except where the invoice
// shown or deleted fails, which ends that step quietly.
class ctl_ZFMALC : public QWidget {
    Q_OBJECT

public:
    explicit ctl_ZFMALC(QWidget* parent = nullptr);
    ~ctl_ZFMALC() override;

    platform::Value NroQOR() const { return NroQORAtual_; }
    // Binds the page to the declaration; -1 is ignored.
    void setNroQOR(const platform::Value& vNewValue);
    // The months "mm/yyyy" and the regime code the check holds the issue date against.
    void setReferencia(const platform::Value& vNewValue);
    void setReferenciaInicial(const platform::Value& vNewValue);
    void setRegTrib(const platform::Value& vNewValue);

    // Stores a blank invoice for the current CFOP and selects its row.
    void InsNF();
    // Deletes the invoice of the selected row and reloads the list.
    void DelZFMALCSel();
    // Empties the input row.
    void InicializaCampos();

    // The host's design data: "NroQOR" (-1 when missing), "Referência", "ReferênciaInicial", "RegTrib".
    void readProperties(const QVariantMap& stored);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Alterou();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void montaTela();
    void ligaEventos();
    void conecta(bool abrindo);
    Fenlow::DetalheZFMALC& nota();
    bool semDeclaracao() const;

    void Recarrega();
    void CarregaCFOP();
    void EscolheCFOP();
    void CarregaMunicipios();
    void CarregaNotas();
    void LinhaVazia();
    void AjustaLargura();
    void MostraSelecionada();
    void HabilitaCampos();
    void Colore();
    std::int32_t QtdNotas() const;
    QTreeWidgetItem* selecionada() const;
    static bool vazia(const QTreeWidgetItem* linha);

    void Inserir_Click();
    void Remover_Click();
    void Consistir_Click();
    void cmbMunicipio_LostFocus();
    void txtNF_Change();
    void txtNF_LostFocus();
    void txtData_Change();
    void txtValor_Change();
    void txtCNPJDest_Change();
    // Sets one field of the invoice of the selected row, stores it and reads it back.
    template <typename Field> void grava(Field campo, const platform::Value& valor);
    void AjustaTotal(platform::Currency antigo, platform::Currency novo);
    bool teclaDaPagina(QObject* watched, const QString& texto);

    QGroupBox* Frame_;
    QComboBox* cmbCFOP_;
    QLabel* lblIsentasNTrib_;
    QTreeWidget* ListaNF_;
    QComboBox* cmbMunicipio_;
    QLineEdit* txtNF_;
    Calvetro::ctl_MASK* txtData_;
    Kesmalt::ctl_CurrencyBox* txtValor_;
    Calvetro::ctl_MASK* txtCNPJDest_;
    QLabel* txtTotal_;
    QPushButton* Inserir_;
    QPushButton* Remover_;
    QPushButton* Consistir_;
    QWidget* InicFocus_;
    QWidget* PassaFoco_;

    platform::Value NroQORAtual_;
    QString Referencia_;
    QString ReferenciaInicial_;
    QString RegTrib_;
    QString CaminhoBanco_;
    std::shared_ptr<platform::db::Database> BancoAtual_;
    QString CFOPAtual_;
    // Entry i of the CFOP box and of the municipality box.
    QList<platform::Currency> ValoresCFOP_;
    QStringList UFsMunicipio_;
    int PosicaoCFOP_ = 0;
    platform::Currency TotalNotas_;
    bool inserindo_ = false;
    bool saindoDoMunicipio_ = false;
    // On while the page writes the input row itself.
    bool mostrando_ = false;
    std::unique_ptr<Fenlow::DetalheZFMALC> NotaAtual_;
};

} // namespace Yarrenx
