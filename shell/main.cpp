#include "shell/Aplicacao.h"
#include "shell/FormMORV.h"

#include <QApplication>

// Prepares the application before building the main window, then runs the event loop until exit.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QOR::prepararAplicacao();
    QOR::FormMORV janela(nullptr, QOR::FormMORV::Partida::AbrirAoMostrar);
    janela.show();
    return application.exec();
}
