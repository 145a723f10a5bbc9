// The least a Qt program with a main window does to show it: the window, a menu and one command.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow janela;
    janela.menuBar()->addMenu(QStringLiteral("&Arquivo"))->addAction(QStringLiteral("&Sair"), &application,
                                                                      &QApplication::quit);
    janela.setWindowTitle(QStringLiteral("Janela"));
    janela.show();
    return application.exec();
}
