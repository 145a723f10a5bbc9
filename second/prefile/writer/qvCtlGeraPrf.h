#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class AtomicFile;
}

namespace Yeltrav {

// Writes a QV pre-formatted declaration file from the current QV database (the one QV/DB/DbAtual names
// at each call, open in the workspace): the master record 01, then, one call per declaration, its record
// 55 and every record below it. It only reads the database.
//
//   Yeltrav::qvCtlGeraPrf writer;
//   writer.GravaCR01(path, numbers.size(), false);
//   for (const std::int32_t number : numbers) {
//       writer.GravaCR55(number, false);
//   }
//   writer.close(); // only now is the file at `path`: certify it after this
//
// Each object owns its file, so two writers never touch each other's. The records go to a scratch file
// beside `path`, which `close()` puts in its place once it holds the declarations announced; until then,
// and after any failure, nothing is at `path` (an older file of that name stays until it is replaced).
// Destroying an object that was not closed closes it, and drops the file when that fails.
//
// A declaration goes in whole or not at all: it is read and formatted before a byte of it is written, and
// every count is the number of records written from the same selection (months, entries whose values are
// not all 0, exits, interstate lines of a known state, municipal-share values that are not 0). Interstate
// lines stand by state code and municipal-share values by code and municipality code, both by their
// numeric value.
//
// In authentication mode (for the declaration's internal key) the date and time are zeros and the
// internal key 32 zeros; everything else is as in an ordinary file.
//
// Errors (platform::Error, source "Yeltrav.qvCtlGeraPrf"; those of a declaration name it, and a field
// error names the field and its record):
//   5     a declaration past those announced, a mode other than the file's, or `close()` with a count
//         other than the declarations written
//   6     a value its field cannot carry: money from 10.000.000.000.000,00 on, a count past 9999, a code or
//         digits longer than the field, a negative code
//   52    GravaCR55 without an open file
//   55    GravaCR01 while a file is open
//   75    the file cannot be written
//   91    no current QV database open
//   94    a value the file needs is missing (IE, CNPJ, CNAE, Exercício, DeAcordo, Tipo, RegTrib, the
//         internal key in an ordinary file)
//   3021  no declaration of that number, or no taxpayer of its IE
// and those of the database.
class qvCtlGeraPrf {
public:
    // `now` gives the date and time of an ordinary file.
    explicit qvCtlGeraPrf(std::function<QDateTime()> now = &QDateTime::currentDateTime);
    ~qvCtlGeraPrf();
    qvCtlGeraPrf(const qvCtlGeraPrf&) = delete;
    qvCtlGeraPrf& operator=(const qvCtlGeraPrf&) = delete;

    // Starts the file `NomeArq` announcing `QtdDocFiscal` declarations (0 to 9999).
    void GravaCR01(const QString& NomeArq, std::int32_t QtdDocFiscal, bool Autenticação);
    // Appends declaration `prmDeclaração`, in the mode the file was started with.
    void GravaCR55(std::int32_t prmDeclaração, bool Autenticação);
    // Completes the file and puts it at its name. Nothing to do when no file is open.
    void close();

private:
    [[noreturn]] void drop(int number, const QString& message);

    std::function<QDateTime()> now_;
    std::unique_ptr<platform::AtomicFile> file_;
    QString path_;
    std::int32_t announced_ = 0;
    std::int32_t written_ = 0;
    bool authentication_ = false;
    bool failed_ = false;
};

} // namespace Yeltrav
