/*
 * Writes a pre-formatted file in a fixed sequence of calls: GravaCR01 opens it with record 01 and
 * the number of declarations to come, GravaCR55 appends one declaration per call, and close
 * completes it. The object remembers the announced and written counts, the mode and whether a
 * write failed. From these close decides whether to commit the AtomicFile or cancel it, so a file
 * short of declarations is not kept.
 */
#include "second/prefile/writer/qvCtlGeraPrf.h"

#include "data/objects/BoundDatabase.h"
#include "platform/AtomicFile.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "prefile/layout/Record.h"
#include "second/prefile/layout/QvLayout.h"
#include "second/prefile/writer/DeclaracaoPrf.h"

#include <QDir>

namespace Yeltrav {

namespace {

using platform::Error;

// The run time's numbers for a call out of order, a file that is not open or already open, and a missing
// database object.
constexpr int OutOfOrder = 5;
constexpr int NotOpen = 52;
constexpr int AlreadyOpen = 55;
constexpr int NoDatabase = 91;

} // namespace

qvCtlGeraPrf::qvCtlGeraPrf(std::function<QDateTime()> now)
    : now_(std::move(now))
{}

qvCtlGeraPrf::~qvCtlGeraPrf()
{
    // An exception leaving a destructor would end the program, so an Error from close() stops
    // here.
    try {
        close();
    } catch (const Error&) {
        // An unclosed writer that cannot complete its file leaves none; whoever needed it called close().
    }
}

void qvCtlGeraPrf::GravaCR01(const QString& NomeArq, std::int32_t QtdDocFiscal, bool Autenticação)
{
    if (file_) {
        throw Error(AlreadyOpen, errorSource(),
                    QStringLiteral("O arquivo pré-formatado %1 já está aberto.")
                        .arg(QDir::toNativeSeparators(path_)));
    }
    if (NomeArq.isEmpty()) {
        throw Error(platform::errc::PathFileAccess, errorSource(),
                    QStringLiteral("Falta o nome do arquivo pré-formatado."));
    }
    // The record is filled before the file is opened, so a count it cannot hold raises an error
    // with no file started.
    prefile::Record master(prefile::qv::layoutOf(u"01"));
    if (Autenticação) {
        master.setZeros(u"DataGeração");
        master.setZeros(u"HoraGeração");
    } else {
        // The clock is read once, so that date and time belong to the same instant even around
        // midnight.
        const QDateTime now = now_();
        master.setDate(u"DataGeração", now.date());
        master.setTime(u"HoraGeração", now.time());
    }
    try {
        master.setNumber(u"Q55", QtdDocFiscal);
    } catch (const Error& e) {
        throw Error(e.number(), errorSource(),
                    QStringLiteral("O arquivo pré-formatado leva de 0 a 9999 declarações, não %1.")
                        .arg(QtdDocFiscal));
    }
    // The file stays in a local until record 01 is written. If that fails the members are
    // unchanged, and GravaCR01 can be called again.
    auto file = std::make_unique<platform::AtomicFile>(NomeArq);
    if (!file->open() || !file->write(master.line())) {
        throw Error(platform::errc::PathFileAccess, errorSource(),
                    QStringLiteral("Não foi possível gravar o arquivo pré-formatado %1.")
                        .arg(QDir::toNativeSeparators(NomeArq)));
    }
    file_ = std::move(file);
    path_ = NomeArq;
    announced_ = QtdDocFiscal;
    written_ = 0;
    authentication_ = Autenticação;
    failed_ = false;
}

void qvCtlGeraPrf::GravaCR55(std::int32_t prmDeclaração, bool Autenticação)
{
    if (!file_) {
        throw Error(NotOpen, errorSource(), QStringLiteral("O arquivo pré-formatado não está aberto."));
    }
    // With 2 declarations announced the third call is refused; with 0 announced, the first.
    if (written_ == announced_) {
        throw Error(
            OutOfOrder, errorSource(),
            QStringLiteral("O arquivo pré-formatado já tem as %1 declarações anunciadas.").arg(announced_));
    }
    if (Autenticação != authentication_) {
        throw Error(OutOfOrder, errorSource(),
                    QStringLiteral("A declaração %1 não pode ser gravada %2 num arquivo pré-formatado %3.")
                        .arg(prmDeclaração)
                        .arg(Autenticação ? QStringLiteral("para autenticação") : QStringLiteral("comum"),
                             authentication_ ? QStringLiteral("de autenticação") : QStringLiteral("comum")));
    }
    // The current database is looked up anew on each call, not kept from GravaCR01.
    const QString banco = platform::Settings::read(platform::context::QvDbAtual);
    if (!Fenlow::BoundDatabase::findIfOpen(banco)) {
        throw Error(NoDatabase, errorSource(), QStringLiteral("Nenhum banco de dados do QV está aberto."));
    }
    // This prefix gains the IE and year once the declaration is read, so formatting errors carry
    // them while reading errors show the number alone.
    QString declaration = QStringLiteral("Declaração %1").arg(prmDeclaração);
    QByteArray lines;
    try {
        const DeclaracaoPrf lida = leDeclaracaoPrf(banco, prmDeclaração);
        using F = Marsolt::declaracao::Field;
        declaration += QStringLiteral(" (IE %1, exercício %2)")
                           .arg(lida.declaracao.get(F::IE).textOrEmpty(),
                                lida.declaracao.get(F::Exercício).textOrEmpty());
        // All lines are built before any is written. A declaration that fails here adds nothing to
        // the file or to the count, and the writer stays usable.
        lines = linhasDaDeclaracao(lida, Autenticação);
    } catch (const Error& e) {
        throw Error(e.number(), errorSource(), declaration + QStringLiteral(": ") + e.message());
    }
    if (!file_->write(lines)) {
        // Part of the lines may already be in the file, so it can no longer be completed; the flag
        // makes close() cancel it.
        failed_ = true;
        throw Error(platform::errc::PathFileAccess, errorSource(),
                    QStringLiteral("Não foi possível gravar o arquivo pré-formatado %1.")
                        .arg(QDir::toNativeSeparators(path_)));
    }
    ++written_;
}

void qvCtlGeraPrf::close()
{
    if (!file_) {
        return;
    }
    const QString path = QDir::toNativeSeparators(path_);
    // Tested before the counts, because a failed write also leaves `written_` short and would be
    // reported as a missing declaration. drop() throws, so neither branch runs on into the commit.
    if (failed_) {
        drop(platform::errc::PathFileAccess,
             QStringLiteral("Não foi possível gravar o arquivo pré-formatado %1.").arg(path));
    }
    if (written_ != announced_) {
        drop(OutOfOrder,
             QStringLiteral("O arquivo pré-formatado %1 anuncia %2 declarações mas tem %3; ele não "
                            "foi gravado.")
                 .arg(path)
                 .arg(announced_)
                 .arg(written_));
    }
    // The member is emptied before the commit, so even if that fails the writer is closed: a
    // second close() does nothing and GravaCR01 may start another file.
    const std::unique_ptr<platform::AtomicFile> file = std::move(file_);
    if (!file->commit()) {
        throw Error(platform::errc::PathFileAccess, errorSource(),
                    QStringLiteral("Não foi possível gravar o arquivo pré-formatado %1.").arg(path));
    }
}

void qvCtlGeraPrf::drop(int number, const QString& message)
{
    // The file is cancelled and released before the throw, which leaves the writer closed for
    // whoever catches the error.
    file_->cancel();
    file_.reset();
    throw Error(number, errorSource(), message);
}

} // namespace Yeltrav
