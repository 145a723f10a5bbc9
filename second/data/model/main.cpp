// Build-time generator of the QV model database: qv_model <output file>
#include "platform/Error.h"
#include "second/data/database/ModelSchema.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Exits with 2 for a wrong number of arguments, 1 when writing raises a platform::Error and 0 on
// success.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The list includes the program's name, so one output path makes two.
    if (arguments.size() != 2) {
        std::fputs("uso: qv_model <arquivo gerado>\n", stderr);
        return 2;
    }
    try {
        Marsolt::ModelSchema::writeModel(arguments[1]);
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "qv_model: %s\n", error.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
