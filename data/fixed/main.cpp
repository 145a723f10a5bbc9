// Build-time generator of the fixed-table files: qor_fixed_tables <output file> <table source>...
#include "data/fixed/FixedTableFile.h"
#include "data/fixed/TableSource.h"
#include "platform/Error.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Returns 2 for a wrong command line, 1 for a source or output that is refused, and 0 once the
// file is in place.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name counts as an argument, so three means an output and at least one
    // source.
    if (arguments.size() < 3) {
        std::fputs("uso: qor_fixed_tables <arquivo gerado> <tabela.tsv>...\n", stderr);
        return 2;
    }
    try {
        QList<FixedTables::TableSource> tables;
        // All the sources are read before the writer starts, so a malformed one ends the run with
        // the output untouched.
        for (qsizetype i = 2; i < arguments.size(); ++i)
            tables.append(FixedTables::TableSource::read(arguments[i]));
        FixedTables::FixedTableFile::write(arguments[1], tables);
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "qor_fixed_tables: %s\n", error.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
