#pragma once

#include "second/shell/ListaTransferencia.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace platform {
class BarraProgresso;
}
namespace platform::db {
class Database;
}
namespace Vorlaine {
class ImportaExporta;
}

namespace QV {

// Moves whole declarations, each with its taxpayer and all its rows, between QV databases. "Exportar"
// lists the current database's declarations and copies the chosen ones into a new file the user names;
// "Importar" lists those of a file the user opens and copies the chosen ones into the current database.
//
// The current database is known by its file, however its name is spelled: it is refused as the file to
// import from and as the file to export to. A transfer copies from the file that was listed, opened again
// when an earlier transfer closed it. An export is built beside its target and takes its place only when
// done, so a file answered Yes is lost only to its replacement, and a file open in the workspace is never
// replaced. Only rows copied or declined leave the list; a failed copy is named, and no success is shown.
class FrmImportExport : public QDialog {
    Q_OBJECT

public:
    // `NomeFrm`: "Importar", or the export for any other value.
    explicit FrmImportExport(const QString& NomeFrm, QWidget* parent = nullptr);
    ~FrmImportExport() override;

    const QString& NomeFrm() const { return NomeFrm_; }

    void IniProgressBar();
    void FimProgressBar();

    QLabel* Label1;
    QLineEdit* txtNmArqImport;
    QPushButton* butSelecionarArquivo;
    QLabel* LblReferencia;
    QLineEdit* txtExer;
    ListaTransferencia* LV;
    platform::BarraProgresso* PrgLoad;
    QPushButton* butImportar;
    QPushButton* Fechar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // How opening a file to import from ended: its declarations listed; not opened as a database (told);
    // opened but holding no QV database (told: the open dialog offers another).
    enum class Abertura { Listado, NaoAbriu, Recusado };

    bool importar() const { return NomeFrm_ == QStringLiteral("Importar"); }
    void MudouExercicio();
    void CarregarListaDeclaracoes();
    // The database the list was filled from, opened again when it was closed; null when there is none.
    std::shared_ptr<platform::db::Database> bancoListado();

    void txtNmArqImport_Enter();
    void butSelecionarArquivo_Click();
    Abertura AbrirArquivo(const QString& nome);
    void butImportar_Click();
    void Importar(const QList<QTreeWidgetItem*>& escolhidas);
    void Exportar(const QList<QTreeWidgetItem*>& escolhidas);
    // The success message, or the one naming the declarations left in the list.
    void informar(const ListaTransferencia::Resultado& feito, const QString& acao, const QString& sucesso);
    // The file to export to, after the questions on it; empty when the user gave up.
    QString ArquivoDeExportacao();
    // The save and open dialogs; empty when cancelled.
    QString EscolherArquivoDestino();
    QString EscolherArquivoOrigem();
    QString escolherArquivo(bool salvar);
    // The program's database path.
    QString bancoAtual() const;
    void avisar(const QString& texto);

    QString NomeFrm_;
    std::shared_ptr<platform::db::Database> atual_;
    // The file whose declarations the list shows, in import mode; empty before one is opened.
    QString listado_;
    std::unique_ptr<Vorlaine::ImportaExporta> copia_;
};

} // namespace QV
