/*
 * Builds a declaration file in memory and passes it on to be written once the announced number of
 * declarations has been read. Starting fixes the count, the mode and the time stamp; each
 * declaration is then read from the current database and inserted at its sorted place. The master
 * record is made last because in authentication mode its versions depend on the declaration read.
 * The in-memory route shares the same steps but returns the bytes instead of writing them.
 */
#include "prefile/writer/GeraPrf.h"

#include "platform/Dates.h"
#include "platform/Error.h"
#include "prefile/layout/Record.h"
#include "prefile/writer/DeclarationRecords.h"
#include "prefile/writer/WholeFile.h"

#include <algorithm>

namespace Ivrandel {

namespace {

using platform::Error;

// The old run time's numbers for what a file number allows.
constexpr int InvalidCall = 5;
constexpr int BadFileNumber = 52;
constexpr int FileAlreadyOpen = 55;
// "Object variable not set": no declaration file is open.
constexpr int NoDatabase = 91;

constexpr std::int32_t MostDeclarations = 9999;

// The authentication codes of declarations up to this reference were computed over the earlier versions.
const QDate LastEarlierVersionReference(2002, 12, 20);

} // namespace

GeraPrf::GeraPrf(std::function<QDateTime()> now)
    : now_(std::move(now))
{}

GeraPrf::~GeraPrf() = default;

void GeraPrf::GravaRegistroMestre(const QString& NomeArq, std::int32_t QtdDocFiscal, bool Autenticação)
{
    // Checked ahead of the name and before path_ changes, so a refused second start leaves the
    // file in progress with its own path.
    refuseStart(QtdDocFiscal, Autenticação);
    if (NomeArq.isEmpty()) {
        throw Error(platform::errc::PathFileAccess, errorSource(),
                    QStringLiteral("Falta o nome do arquivo pré-formatado."));
    }
    path_ = NomeArq;
    start(QtdDocFiscal, Autenticação);
}

void GeraPrf::GravaDocFiscal(const QString& IE, QDate Ref, bool Autenticação)
{
    // A failing add throws, so the write is reached only after a declaration went in and completed
    // the count; with 2 announced, the first call gets false and writes nothing.
    if (add(IE, Ref, Autenticação)) {
        writeWholeFile(path_, bytes());
    }
}

QByteArray GeraPrf::ArquivoAutenticacao(const QString& IE, QDate Ref, std::optional<std::int32_t> NroQOR)
{
    refuseStart(1, true);
    start(1, true);
    // With one declaration announced, add either completes the set or throws, so its result needs
    // no test.
    add(IE, Ref, true, NroQOR);
    return bytes();
}

void GeraPrf::refuseStart(std::int32_t QtdDocFiscal, bool Autenticação) const
{
    if (started_) {
        throw Error(FileAlreadyOpen, errorSource(),
                    QStringLiteral("O arquivo pré-formatado já foi iniciado."));
    }
    // The reader refuses a file without declarations; the count field holds four digits.
    if (QtdDocFiscal < 1 || QtdDocFiscal > MostDeclarations) {
        throw Error(InvalidCall, errorSource(),
                    QStringLiteral("O arquivo pré-formatado leva de 1 a %1 declarações, não %2.")
                        .arg(MostDeclarations)
                        .arg(QtdDocFiscal));
    }
    if (Autenticação && QtdDocFiscal != 1) {
        throw Error(InvalidCall, errorSource(),
                    QStringLiteral("O arquivo pré-formatado de autenticação leva uma única declaração."));
    }
}

void GeraPrf::start(std::int32_t QtdDocFiscal, bool Autenticação)
{
    announced_ = QtdDocFiscal;
    authentication_ = Autenticação;
    // Taken once here, so a normal file bears the moment of its start, however long the reading
    // takes.
    startedAt_ = now_();
    started_ = true;
}

bool GeraPrf::add(const QString& IE, QDate Ref, bool Autenticação, std::optional<std::int32_t> NroQOR)
{
    if (!started_) {
        throw Error(BadFileNumber, errorSource(),
                    QStringLiteral("O registro mestre do arquivo pré-formatado ainda não foi gravado."));
    }
    if (declarations_.size() == announced_) {
        throw Error(
            InvalidCall, errorSource(),
            QStringLiteral("O arquivo pré-formatado já tem as %1 declarações anunciadas.").arg(announced_));
    }
    const auto db = morv_db();
    if (db == nullptr) {
        throw Error(NoDatabase, errorSource(),
                    QStringLiteral("Nenhum banco de dados de declarações está aberto."));
    }
    const QString declaration =
        QStringLiteral("Declaração de IE %1, referência %2").arg(IE, platform::formatMonthYear(Ref));
    Declaration read;
    try {
        DeclarationRecords records = readDeclaration(db, IE, Ref, Autenticação, NroQOR);
        read = {records.key, records.ref1, records.lines};
    } catch (const Error& e) {
        // The number is kept so that callers can tell the cases apart; the message gains the IE
        // and month, which readDeclaration leaves out.
        throw Error(e.number(), errorSource(), declaration + QStringLiteral(": ") + e.message());
    }
    // The reader takes declarations in ascending order of IE and reference, each once.
    const auto at = std::lower_bound(declarations_.begin(), declarations_.end(), read.key,
                                     [](const Declaration& d, const QByteArray& key) { return d.key < key; });
    // lower_bound gives the first key not less than the new one: with keys 10 and 30 held, 20
    // lands before 30, while a second 30 lands on the held one and is caught here.
    if (at != declarations_.end() && at->key == read.key) {
        throw Error(InvalidCall, errorSource(),
                    declaration + QStringLiteral(": já está no arquivo pré-formatado."));
    }
    // Reached only after the reading and the duplicate test succeed, so a refused declaration uses
    // up no place in the announced count.
    declarations_.insert(at, read);
    return declarations_.size() == announced_;
}

std::shared_ptr<platform::db::Database> GeraPrf::morv_db() const
{
    return existe_.morv_db();
}

QByteArray GeraPrf::masterRecord() const
{
    prefile::Record master(u"01");
    // This branch reads the first declaration, so one must be in the list already; both callers of
    // bytes add one beforehand. A Ref1 of 20/12/2002 itself still counts as earlier.
    if (authentication_) {
        master.setZeros(u"DataGeração");
        master.setZeros(u"HoraGeração");
        // The reference of the declaration being authenticated chooses the versions its code was made with.
        const bool later = declarations_.first().ref1 > LastEarlierVersionReference;
        master.setText(u"VersãoFrontEnd", later ? QStringLiteral("0000") : QStringLiteral("0710"));
        master.setText(u"VersãoPref", later ? QStringLiteral("0000") : QStringLiteral("0201"));
    } else {
        master.setDate(u"DataGeração", startedAt_.date());
        master.setTime(u"HoraGeração", startedAt_.time());
        master.setText(u"VersãoFrontEnd", QStringLiteral("0800"));
        master.setText(u"VersãoPref", QStringLiteral("0210"));
    }
    master.setNumber(u"Q05", announced_);
    return master.line();
}

QByteArray GeraPrf::bytes() const
{
    QByteArray bytes = masterRecord();
    for (const Declaration& declaration : declarations_) {
        bytes += declaration.lines;
    }
    return bytes;
}

} // namespace Ivrandel
