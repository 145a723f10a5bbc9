// A child of the fault tests: runs one operation on the files of a folder with the preloaded shim armed
// (which may kill it midway), or holds a database open as a second program would.
//
//   fault_scenario <operation> <folder>    prints "SUCESSO" or "ERRO <number>"
//   fault_scenario abrir <path>            opens the file as the program's start does, prints "ABERTO",
//                                          then saves rows until its input ends, and prints "FIM"; a
//                                          file the start does not open prints "RECUSADO"
//   fault_scenario ler <path>              opens the file and holds it until its input ends
//   fault_scenario bloquear <path>         holds the file as a compaction does, prints "BLOQUEADO" ...
// A failure prints "ERRO <number>".
#include "data/database/CorrigeConverteDB.h"
#include "data/database/MantemDB.h"
#include "faults/Operations.h"
#include "faults/Shim.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/FileLock.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {

void say(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Whether the parent has closed our input (it then wants us gone).
bool inputEnded(int timeoutMs)
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, timeoutMs) <= 0) {
        return false;
    }
    char byte;
    return ::read(STDIN_FILENO, &byte, 1) <= 0;
}

int hold(const QString& mode, const QString& path)
{
    try {
        std::unique_ptr<platform::db::FileLock> lock;
        std::shared_ptr<platform::db::Database> db;
        if (mode == u"bloquear") {
            lock = platform::db::FileLock::acquire(path, platform::db::FileLock::Mode::Exclusive);
            say("BLOQUEADO");
        } else if (mode == u"ler") {
            db = platform::db::Database::open(path, Fenlow::MantemDB::databasePassword());
            say("ABERTO");
        } else {
            // As the program starts on its file: repaired (compacted), then opened; a file that cannot
            // be repaired is not opened ("... não pode ser aberto!").
            if (!Fenlow::CorrigeConverteDB().Corrige(path)) {
                say("RECUSADO");
                return 1;
            }
            if (Fenlow::MantemDB().Db_Open(path) < 1) {
                say("ERRO -1");
                return 1;
            }
            say("ABERTO");
            // Then saves declarations until told to stop, as a user at work.
            const auto open = Fenlow::MantemDB().morvDB(path);
            while (!inputEnded(20)) {
                platform::db::Transaction transaction(*open);
                for (int row = 0; row < 20; ++row) {
                    open->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE") VALUES ('111'))"));
                }
                transaction.commit();
            }
            say("FIM");
            return 0;
        }
        while (!inputEnded(-1)) {
        }
        say("FIM");
        return 0;
    } catch (const platform::Error& error) {
        std::printf("ERRO %d\n", error.number());
        std::fflush(stdout);
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        return 2;
    }
    if (arguments[1] == u"abrir" || arguments[1] == u"bloquear" || arguments[1] == u"ler") {
        return hold(arguments[1], arguments[2]);
    }
    const auto operation = faults::operationNamed(arguments[1]);
    if (!operation) {
        return 2;
    }
    const faults::Outcome outcome = faults::run(*operation, arguments[2]);
    if (outcome.succeeded) {
        say("SUCESSO");
    } else {
        std::printf("ERRO %d\n", outcome.errorNumber);
    }
    std::printf("CHAMADAS %ld\n", faults::Shim::calls());
    return 0;
}
