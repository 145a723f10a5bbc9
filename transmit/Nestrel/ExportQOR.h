#pragma once

#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
class Statement;
class Transaction;
} // namespace platform::db
namespace Fenlow {
class CopiaFilhas;
}

namespace Nestrel {

// The declaration file the user works on (NovaQor/DB/DbAtual), opened first when it is not open yet;
// nullptr when no file is named or it does not open, the user then told why (once for a path and a
// reason). Never raises.
std::shared_ptr<platform::db::Database> BancoAtual();

// Copies whole declarations from one declaration file into a new one of the same layout (as
// Fenlow::MantemDB::NovoArquivo makes it): each declaration with its taxpayer, its CFOP and interstate
// lines, free-zone invoices, occurrences with their four detail lists, municipal share and export
// registrations. The target numbers the copied rows with its own keys and the copy carries them down to the
// children; payments, assessment statements and CFOP summaries are not copied, nor ChaveInterna.
//
// A run (ExportaVersao, ExportaDeclaracao for each declaration, Conclui) is one transaction of the target: a
// run that fails, or ends without Conclui, leaves the target as it was. The source is only read. Each
// taxpayer is written once per run, whatever order its declarations come in. Database errors go to the
// caller: 3021 for a declaration or a taxpayer that is not in the source, or a target without its version
// row; the engine's errors for a row the target refuses.
class ExportQOR {
public:
    ExportQOR();
    // Undoes a run not concluded.
    ~ExportQOR();
    ExportQOR(const ExportQOR&) = delete;
    ExportQOR& operator=(const ExportQOR&) = delete;

    // Starts a run from `origem` into `destino` (open for writing): the target's version row takes the
    // source's Versão and Observação.
    void ExportaVersao(std::shared_ptr<platform::db::Database> origem,
                       std::shared_ptr<platform::db::Database> destino);
    // Copies the source's declaration of that number; gives the number the target gave it.
    std::int32_t ExportaDeclaracao(std::int32_t nroQOR);
    // Keeps what the run wrote.
    void Conclui();

private:
    void ExportaContribuinte(const QString& ie);

    std::shared_ptr<platform::db::Database> BancoOrigem;
    std::shared_ptr<platform::db::Database> BancoDestino;
    std::unique_ptr<platform::db::Transaction> transacao_;
    // The taxpayers written in this run.
    QSet<QString> IEsGravados;
    // The run's statements, on both files.
    std::unique_ptr<platform::db::Statement> declaracao_;
    std::unique_ptr<platform::db::Statement> insereQOR_;
    std::unique_ptr<platform::db::Statement> contribuinte_;
    std::unique_ptr<platform::db::Statement> insereContribuinte_;
    std::unique_ptr<Fenlow::CopiaFilhas> filhas_;
};

} // namespace Nestrel
