#pragma once

#include "shell/EstadoShell.h"

#include <QMainWindow>
#include <memory>

class QTabWidget;

namespace QOR {

class MenuArquivo;
class Menus;
class QuadroFixo;

// The main window and the program's run: its load sets the run up, its first activation shows the
// opening screen, closing it ends the run.
class FormMORV : public QMainWindow {
    Q_OBJECT

public:
    explicit FormMORV(QWidget* parent = nullptr);
    ~FormMORV() override;

    static constexpr int NumeroAbas = 9;

    EstadoShell& estado() { return estado_; }
    Menus& menus() { return *menus_; }
    QuadroFixo& quadro() { return *quadro_; }
    MenuArquivo& arquivo() { return *arquivo_; }
    QTabWidget& Pastas() { return *pastas_; }
    // The page hosting the editor of tab `aba` (0 to 8).
    QWidget* pagina(int aba) const;

    // The load steps: run at start and again by the close-file command to return to the start state.
    void carregar();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ativar();
    void descarregar();
    void mostrarTelaAbertura();
    void ligarMenus();

    EstadoShell estado_;
    Menus* menus_;
    QuadroFixo* quadro_;
    QTabWidget* pastas_;
    std::unique_ptr<MenuArquivo> arquivo_;
    bool telaAberturaMostrada_ = false;
    bool descarregado_ = false;
};

} // namespace QOR
