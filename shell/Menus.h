#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;

namespace QOR {

// The main window's menu tree, one action per item, each with the item's name as its object name, and the
// two menu states that follow the database state (no file, file open) in each file mode.
class Menus : public QObject {
    Q_OBJECT

public:
    explicit Menus(QMainWindow* window);

    QAction* mnArquivo;
    QAction* mnNovoArquivo;
    QAction* mnAbrir;
    QAction* mnFechar;
    QAction* mnSalvar;
    QAction* mnSalvarComo;
    QAction* mnImportarContribuinte;
    QAction* mnImportarQORS;
    QAction* mnImportarPreFormatado;
    QAction* mnImportarCadastroDaQOR40;
    QAction* mnExportarQORs;
    QAction* mnTransmitir;
    QAction* mnImprimir;
    QAction* mnSair;
    QAction* mnContribuinte;
    QAction* mnNovoContribuinte;
    QAction* mnSelecionarContribuinte;
    QAction* mnExcluirContribuinte;
    QAction* mnReferencia;
    QAction* mnNovaReferencia;
    QAction* mnSelecionarReferencia;
    QAction* mnExcluirReferencia;
    QAction* mnConsistir;
    QAction* mnNormal;
    QAction* mnSubstitutiva;
    QAction* mnColigida;
    QAction* mnAjuda;
    QAction* mnConfiguracoes;
    QAction* mnSobre;

    // TratarMenu.MenuSemArquivo and TratarMenu.MenuArquivoAberto.
    void MenuSemArquivo(bool multiplosArquivos);
    void MenuArquivoAberto(bool multiplosArquivos);

private:
    enum Estado { SemArquivoMultiplos, SemArquivoUnico, AbertoMultiplos, AbertoUnico };
    void aplicar(Estado estado);
};

} // namespace QOR
