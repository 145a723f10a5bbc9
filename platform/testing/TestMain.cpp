// The main of every test program: an offscreen application with the programs' font, so that widget and
// core tests run alike.
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // What Qt keeps between runs (the file dialogs' columns and folders) goes to a folder of this run, not
    // to the user's settings: no test sees what another run left, nor changes the user's own.
    const QTemporaryDir configuracao;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
    QApplication application(argc, argv);
    // Windows under test look as the users see them.
    platform::applyProgramFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
