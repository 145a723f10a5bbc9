#pragma once

#include "transmit/troca/ListaTroca.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace platform::db {
class Database;
}
namespace Calvetro {
class ctl_MASK;
}

namespace Bexolan {

// The import of declarations from an exchange file, a declaration file that the export wrote under the
// same key. The user names the file, typing its path and pressing Enter or through the open dialog; the
// control repairs and opens it, lists its declarations with their taxpayer (all, or those of the month
// typed in the reference box), and copies the selected ones into the current file in the order of their
// taxpayer's IE, asking before it overwrites a taxpayer or replaces a declaration of the same taxpayer and
// month (Corvilt::CopiaDeclaracoes, for an exchange file).
//
// Events: InicioLeitura, NoMeio four times and FimLeitura around the opening of a file; InicioImportacao,
// NoMeio before each step of each declaration and FimImportacao around an import. A failed opening, an
// import with nothing selected and one stopped by Cancel or a failure raise no end. Fechar asks the host
// to close.
//
// A file open in the workspace (the current file among them, under whatever path) is refused. The exchange
// file is opened once, and closed when another one is opened or the control goes; a file that does not
// open leaves the list empty and "Importar" off, and the user is told why. The set-up (list columns once,
// filter, fill) runs when the control is shown and after each import, never on a repaint: a run's
// selection is read before its dialogs open.
class ctl_ImportarQORs : public QWidget {
    Q_OBJECT

public:
    // The four columns of the exchange lists.
    enum Coluna { ColIE, ColRazaoSocial, ColReferencia, ColNroQOR, Colunas };

    explicit ctl_ImportarQORs(QWidget* parent = nullptr);
    ~ctl_ImportarQORs() override;

    void Inicializa();

    QLabel* Label1;
    QLineEdit* txtNomeArquivo;
    QPushButton* butSelecionarArquivo;
    QLabel* LblReferência;
    Calvetro::ctl_MASK* txtRef;
    QTreeWidget* ListViewQORs;
    QPushButton* butImportar;
    QPushButton* ButFechar;

signals:
    void Fechar();
    void InicioLeitura();
    void FimLeitura();
    void InicioImportacao();
    void NoMeio();
    void FimImportacao();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // How an opening ended: opened; refused, the user told why; or a file that is no exchange file.
    enum class Abertura { Aberta, Recusada, NaoImportavel };

    void ConfiguraLista();
    void AjustaColunaRazaoSocial();
    void PreencheLista();
    // The chosen path, or empty text when the dialog was cancelled.
    QString EscolheArquivo();
    // The selected declarations, by their taxpayer's IE (rows of one taxpayer in the list's order).
    QList<std::int32_t> CopiaSelecionados() const;
    void OrdenaPorReferencia();

    void abreDigitado();
    void abreEscolhido();
    // The checks before a file named either way is opened: false after telling the user.
    bool podeAbrir(const QString& nome, const QString& inexistente);
    Abertura abre(const QString& nome);
    // A file that does not open: nothing listed, nothing to import, and why.
    void recusa(const QString& motivo);
    void fechaTroca();
    void referenciaEntrou();
    void referenciaSaiu();
    // Takes the typed month as the filter; true when it changed.
    bool aplicaReferencia();
    void cabecalhoClicado(int coluna);
    void importa();

    std::shared_ptr<platform::db::Database> troca_;
    QString caminhoTroca_;
    Troca::FiltroReferencia filtro_;
    // A heading click sorts the list, the next one brings back the file's order.
    bool ordenada_ = false;
};

} // namespace Bexolan
