#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Tarvello {
class consistirPrf;
}
namespace Vorlaine {
class ImportaExporta;
}

namespace platform {
class BarraProgresso;
}

namespace QV {

class ListaTransferencia;

// Brings declarations of a pre-formatted file made by other software into the current database in two
// stages: the reader loads the whole file into a scratch database, whose declarations are listed; then the
// rows the user selects are copied, each with its taxpayer and all its rows. Nothing of the file reaches
// the current database before the user asks for it. Not modal: the main window stays usable meanwhile.
class FrmImpPrf : public QWidget {
    Q_OBJECT

public:
    explicit FrmImpPrf(QWidget* parent = nullptr);
    ~FrmImpPrf() override;

    void IniProgressBar();
    void FimProgressBar();

    // The scratch database the file is read into: one per process, in its scratch folder.
    static QString bancoTemporario();

    QLineEdit* txtArqPre;
    QPushButton* butSelecionarArquivo;
    QLineEdit* txtExer;
    ListaTransferencia* LV;
    platform::BarraProgresso* PrgLoad;
    QPushButton* butImportar;
    QPushButton* cmdFim;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString EscolherArquivoPrf();
    void CarregarListaDeclaracoes();

    void SelecionarArquivo();
    void MudouExercicio();
    void Importar();
    // Deletes and makes again the empty scratch database and opens it; false, after telling the user,
    // when it cannot be made.
    bool PrepararBancoTemporario();

    std::unique_ptr<Tarvello::consistirPrf> ConsPre;
    std::unique_ptr<Vorlaine::ImportaExporta> copia_;
    QString bancoPrf_;
    QString chavePrf_; // bancoPrf_'s key, of this window alone
};

} // namespace QV
