#include "shell/FormMORV.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QOR::FormMORV janela;
    janela.show();
    return application.exec();
}
