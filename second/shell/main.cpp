#include "second/shell/FrmPrincipal.h"
#include "second/shell/ModGeral.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QV::prepararAplicacao();
    const std::unique_ptr<QV::FrmPrincipal> janela = QV::Main();
    return janela ? application.exec() : 0;
}
