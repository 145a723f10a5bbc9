/*
 * Builds the main window's menu bar once, in the constructor, and later switches its actions as
 * the database opens and closes. The public calls turn the file mode and the open or closed state
 * into one of four states, and a single table says what each state does to each group of actions.
 * Entries may leave an action alone, so the result can depend on what was set before, including
 * changes made by MenuReferencia and MenuContribuinte through the same public pointers. Nothing is
 * connected here; the actions only get captions, names and a shortcut.
 */
#include "shell/Menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <array>
#include <vector>

namespace QOR {

namespace {

// Hands back two things: the menu, to be filled, and through the reference its menuAction, which
// the class keeps because showing, hiding and enabling a whole menu goes through that action.
QMenu* submenu(QMenuBar* bar, const QString& caption, const char* name, QAction*& action)
{
    QMenu* menu = bar->addMenu(caption);
    action = menu->menuAction();
    action->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The name is decoded as UTF-8 because one of them, "mnConfigurações", has letters outside ASCII.
QAction* item(QMenu* menu, const QString& caption, const char* name)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

// What a state does to an item: enable or disable it, show or hide it, or leave it.
enum Mudanca : unsigned { Mantem = 0, Liga = 1, Desliga = 2, Mostra = 4, Oculta = 8 };

// Each bit is tested on its own, so flags combine: Oculta | Desliga is 8 + 2 = 10 and both
// disables and hides. Mantem is 0 and touches nothing. Enabling and visibility are independent, so
// Mostra alone does not enable an item.
void mudar(QAction* action, unsigned mudanca)
{
    if (mudanca & Liga) {
        action->setEnabled(true);
    }
    if (mudanca & Desliga) {
        action->setEnabled(false);
    }
    if (mudanca & Mostra) {
        action->setVisible(true);
    }
    if (mudanca & Oculta) {
        action->setVisible(false);
    }
}

} // namespace

// The window becomes the QObject parent and deletes this object with itself. The actions belong to
// their menus, so the pointers are valid only while the menu bar lives.
Menus::Menus(QMainWindow* window)
    : QObject(window)
{
    QMenuBar* bar = window->menuBar();

    QMenu* arquivo = submenu(bar, QStringLiteral("&Arquivo"), "mnArquivo", mnArquivo);
    mnNovoArquivo = item(arquivo, QStringLiteral("&Novo..."), "mnNovoArquivo");
    mnAbrir = item(arquivo, QStringLiteral("&Abrir..."), "mnAbrir");
    mnFechar = item(arquivo, QStringLiteral("&Fechar"), "mnFechar");
    arquivo->addSeparator();
    mnSalvar = item(arquivo, QStringLiteral("Sa&lvar"), "mnSalvar");
    mnSalvarComo = item(arquivo, QStringLiteral("Salvar &como..."), "mnSalvarComo");
    arquivo->addSeparator();
    QMenu* importar = arquivo->addMenu(QStringLiteral("&Importar"));
    // Importing is a submenu, so its own menuAction is kept: enabling or disabling that one action
    // governs access to the three entries below it.
    mnImportarContribuinte = importar->menuAction();
    mnImportarContribuinte->setObjectName(QStringLiteral("mnImportarContribuinte"));
    mnImportarQORS = item(importar, QStringLiteral("&QORs"), "mnImportarQORS");
    mnImportarPreFormatado = item(importar, QStringLiteral("&Pré-formatado"), "mnImportarPreFormatado");
    mnImportarCadastroDaQOR40 =
        item(importar, QStringLiteral("&Cadastro da QOR40"), "mnImportarCadastroDaQOR40");
    mnExportarQORs = item(arquivo, QStringLiteral("&Exportar QORs"), "mnExportarQORs");
    mnTransmitir = item(arquivo, QStringLiteral("&Gerar QORs"), "mnTransmitir");
    arquivo->addSeparator();
    mnImprimir = item(arquivo, QStringLiteral("Im&primir"), "mnImprimir");
    mnImprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    arquivo->addSeparator();
    mnSair = item(arquivo, QStringLiteral("&Sair"), "mnSair");

    QMenu* contribuinte = submenu(bar, QStringLiteral("&Contribuinte"), "mnContribuinte", mnContribuinte);
    mnNovoContribuinte = item(contribuinte, QStringLiteral("&Novo"), "mnNovoContribuinte");
    mnSelecionarContribuinte = item(contribuinte, QStringLiteral("&Selecionar"), "mnSelecionarContribuinte");
    mnExcluirContribuinte = item(contribuinte, QStringLiteral("E&xcluir"), "mnExcluirContribuinte");

    QMenu* referencia = submenu(bar, QStringLiteral("&Referência"), "mnReferencia", mnReferencia);
    mnNovaReferencia = item(referencia, QStringLiteral("&Nova"), "mnNovaReferencia");
    mnSelecionarReferencia = item(referencia, QStringLiteral("&Selecionar"), "mnSelecionarReferencia");
    mnExcluirReferencia = item(referencia, QStringLiteral("&Excluir"), "mnExcluirReferencia");
    referencia->addSeparator();
    mnConsistir = item(referencia, QStringLiteral("&Consistir"), "mnConsistir");
    referencia->addSeparator();
    mnNormal = item(referencia, QStringLiteral("N&ormal"), "mnNormal");
    mnSubstitutiva = item(referencia, QStringLiteral("S&ubstitutiva"), "mnSubstitutiva");
    mnColigida = item(referencia, QStringLiteral("Co&ligida"), "mnColigida");
    // No action group ties the three together here, so checking one does not uncheck the others;
    // code that marks a type has to clear the other two.
    for (QAction* tipo : {mnNormal, mnSubstitutiva, mnColigida}) {
        tipo->setCheckable(true);
    }

    QMenu* ajuda = submenu(bar, QStringLiteral("Aj&uda"), "mnAjuda", mnAjuda);
    // The object name carries accents that the member name lacks, so a lookup by name must use the
    // accented spelling.
    mnConfiguracoes = item(ajuda, QStringLiteral("&Configurações"), "mnConfigurações");
    mnSobre = item(ajuda, QStringLiteral("&Sobre"), "mnSobre");
}

// In single-file mode new, open, close and save-as are off with or without an open file, since the
// database is fixed; in multiple-file mode they change with the state.
void Menus::MenuSemArquivo(bool multiplosArquivos)
{
    aplicar(multiplosArquivos ? SemArquivoMultiplos : SemArquivoUnico);
}

void Menus::MenuArquivoAberto(bool multiplosArquivos)
{
    aplicar(multiplosArquivos ? AbertoMultiplos : AbertoUnico);
}

void Menus::aplicar(Estado estado)
{
    struct Regra {
        std::vector<QAction*> itens;
        // The four positions follow the order of the Estado enumerators, which index this array
        // directly. Reordering one without the other would apply the wrong column.
        std::array<unsigned, 4> estados; // no file (multiple, single), file open (multiple, single)
    };
    // Each action appears in one row only, so row order has no effect. For example mnImprimir is
    // disabled with no file and kept when one opens, so it stays off until HabilitarAbas enables
    // it.
    const std::vector<Regra> regras = {
        {{mnArquivo}, {Liga, Mostra, Liga, Mostra}},
        {{mnNovoArquivo}, {Liga, Desliga, Desliga, Desliga}},
        {{mnAbrir}, {Liga, Desliga, Desliga, Desliga}},
        {{mnFechar}, {Desliga, Desliga, Liga, Desliga}},
        {{mnSalvar}, {Desliga, Mantem, Liga, Liga}},
        {{mnSalvarComo}, {Desliga, Desliga, Liga, Desliga}},
        {{mnSair}, {Liga, Mantem, Liga, Mantem}},
        {{mnContribuinte}, {Oculta | Desliga, Mostra | Liga, Mostra | Liga, Liga}},
        {{mnNovoContribuinte, mnSelecionarContribuinte, mnExcluirContribuinte}, {Desliga, Liga, Liga, Liga}},
        {{mnImportarContribuinte}, {Desliga, Liga, Liga, Liga}},
        {{mnExportarQORs}, {Desliga, Liga, Liga, Liga}},
        {{mnReferencia}, {Oculta | Desliga, Oculta | Desliga, Oculta | Desliga, Mantem}},
        {{mnAjuda}, {Mostra, Mostra, Mostra | Liga, Mantem}},
        {{mnImprimir}, {Desliga, Desliga, Mantem, Mantem}},
        {{mnTransmitir}, {Desliga, Liga, Liga, Mantem}},
        {{mnConsistir}, {Desliga, Desliga, Desliga, Mantem}},
        {{mnNormal, mnSubstitutiva, mnColigida}, {Desliga, Desliga, Mantem, Mantem}},
    };
    for (const Regra& regra : regras) {
        for (QAction* action : regra.itens) {
            // AbertoUnico is 3 and picks the fourth entry: mnFechar gets Desliga, while
            // mnReferencia gets Mantem and keeps its visibility.
            mudar(action, regra.estados[estado]);
        }
    }
}

} // namespace QOR
