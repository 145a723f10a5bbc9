/*
 * Picks the next file name from a monthly counter, prepares folders, copies files, vets a
 * configured web address and delivers files together with their database marks. Naming and the
 * address check report a refusal as text in the returned struct, while the folder and file steps
 * throw through falha. deliver is the outer step: marcaEPoe does the work inside a transaction,
 * and deliver takes the copied files out again if that throws. Reading a name does not advance the
 * counter; that takes a separate writeCounter.
 */
#include "platform/db/Transmission.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/db/Database.h"
#include "platform/db/OutputNote.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace platform::db::transmission {

namespace {

const QString Origem = QStringLiteral("platform.transmission");
const QString NadaGerado = QStringLiteral(" Nenhum arquivo foi gerado.");

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

[[noreturn]] void falha(const QString& mensagem)
{
    throw Error(errc::PathFileAccess, Origem, mensagem);
}

// Cuts at whichever of CR or LF comes first, so "G0503001\r\n" gives "G0503001". Content with no
// line break is taken whole.
QString primeiraLinha(const QByteArray& conteudo)
{
    qsizetype fim = conteudo.size();
    for (const char quebra : {'\r', '\n'}) {
        const qsizetype onde = conteudo.indexOf(quebra);
        if (onde >= 0 && onde < fim) {
            fim = onde;
        }
    }
    return fromCp1252(conteudo.left(fim));
}

bool terminaEmTresAlgarismos(const QString& linha)
{
    if (linha.size() < 3) {
        return false;
    }
    for (const QChar c : linha.right(3)) {
        // Only ASCII digits pass, so the toInt in nameAfter cannot fail on these three characters.
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

} // namespace

NextName nameAfter(const QString& code, QDate today, const std::optional<QByteArray>& content,
                   const QString& counter)
{
    const QString mes = today.toString(QStringLiteral("yyMM"));
    if (!content) {
        return {code + mes + QStringLiteral("001"), {}};
    }
    const QString ultimo = primeiraLinha(*content);
    // An empty counter file is refused here too; only a missing one starts at "001".
    if (!terminaEmTresAlgarismos(ultimo)) {
        return {{},
                QStringLiteral("O arquivo %1 não termina com os três algarismos do último arquivo gerado. "
                               "Corrija-o ou apague-o para gerar o arquivo.")
                        .arg(nativo(counter)) +
                    NadaGerado,
                errc::TypeMismatch};
    }
    // The month is read right after the code's length: with code "G", "G0503001" gives "0503". A
    // different month, earlier or later, or a line too short to hold one, restarts the sequence.
    if (ultimo.mid(code.size(), 4) != mes) {
        return {code + mes + QStringLiteral("001"), {}};
    }
    const int sequencia = ultimo.right(3).toInt() + 1;
    // "998" still leads to 999; "999" gives 1000 and is refused.
    if (sequencia > 999) {
        return {{},
                QStringLiteral("Já foram gerados 999 arquivos deste tipo neste mês (%1): não é possível gerar "
                               "outro antes do próximo mês.")
                        .arg(nativo(counter)) +
                    NadaGerado,
                errc::Overflow};
    }
    // Padded to three digits: after "G0503001" in the same month comes 2, written "002", hence
    // "G0503002".
    return {code + mes + QStringLiteral("%1").arg(sequencia, 3, 10, QLatin1Char('0')), {}};
}

NextName nextName(const QString& code, QDate today, const QString& counter)
{
    QFile arquivo(counter);
    if (!arquivo.exists()) {
        return nameAfter(code, today, std::nullopt, counter);
    }
    // A file that exists but does not open must not pass for a missing one, which would restart
    // the month at "001".
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return {{}, QStringLiteral("Não foi possível ler o arquivo %1.").arg(nativo(counter)) + NadaGerado,
                errc::PathFileAccess};
    }
    return nameAfter(code, today, arquivo.readAll(), counter);
}

void writeCounter(const QString& counter, const QString& name)
{
    // The encoding matches the one primeiraLinha reads back.
    if (!AtomicFile::writeWhole(counter, toCp1252(name))) {
        falha(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(nativo(counter)) + NadaGerado);
    }
}

void makeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(nativo(folder)) + NadaGerado);
    }
}

void emptyFolder(const QString& folder)
{
    const QDir pasta(folder);
    // entryList leaves hidden and system files out unless asked for them. Subfolders are not
    // touched, and a failure leaves the files before it already removed.
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!QFile::remove(pasta.filePath(nome))) {
            falha(QStringLiteral("Não foi possível apagar o arquivo %1 da pasta %2.").arg(nome, nativo(folder)) +
                  NadaGerado);
        }
    }
}

void removeFile(const QString& file)
{
    if (QFileInfo::exists(file) && !QFile::remove(file)) {
        falha(QStringLiteral("Não foi possível apagar o arquivo %1.").arg(nativo(file)));
    }
}

void copyOver(const QString& origin, const QString& target)
{
    if (Paths::sameFile(origin, target)) {
        return;
    }
    if (!AtomicFile::copy(origin, target)) {
        // The text does not say whether anything was generated; during a delivery, deliver adds
        // what became of the folder.
        falha(QStringLiteral("Não foi possível copiar o arquivo %1 para %2.").arg(nativo(origin), nativo(target)));
    }
}

bool portalAllowed(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty()) {
        return false;
    }
    // QUrl gives the scheme in lower case, so "HTTPS" in the setting passes as well.
    if (address.scheme() == u"https") {
        return true;
    }
    // Matches numeric hosts only, so the name "localhost" is refused. The anchors keep out longer
    // host names that merely begin like a loopback address.
    static const QRegularExpression loopback(QStringLiteral(R"(^(127(\.\d{1,3}){3}|::1)$)"));
    return address.scheme() == u"http" && loopback.match(address.host()).hasMatch();
}

Portal portal(QStringView key)
{
    Portal pagina;
    try {
        // An Error raised by the lookup counts as not configured.
        pagina.address = Installation::value(key);
    } catch (const Error&) {
        pagina.refusal = QStringLiteral("O endereço da página de transmissão não está configurado nesta "
                                        "instalação. Transmita o arquivo pela página da Secretaria da Fazenda.");
        return pagina;
    }
    // Strict parsing makes a malformed address invalid instead of repairing it. Both address and
    // url stay filled after a refusal, so check allowed() before opening.
    pagina.url = QUrl(pagina.address, QUrl::StrictMode);
    if (!portalAllowed(pagina.url)) {
        pagina.refusal = QStringLiteral("O endereço da página de transmissão configurado nesta instalação (%1) "
                                        "não é um endereço seguro (https) e não será aberto.")
                             .arg(pagina.address);
    }
    return pagina;
}

namespace {

// The marks and the files, committed together; raises with the transaction rolled back. `postos` gets
// each target before its copy: one that fails after its rename (the folder's flush) has put the file
// there. The folder was emptied, so nothing else of that name is taken out.
void marcaEPoe(Database& banco, const Delivery& entrega, const std::function<QList<std::int32_t>()>& marca,
               QStringList& postos)
{
    // Opened before mark() so that its changes belong to this transaction; an exception below
    // rolls them back in the destructor. Under an outer Transaction the commit would only release
    // a savepoint, leaving the marks dependent on the outer one after the note is gone.
    Transaction transacao(banco);
    const QList<std::int32_t> marcadas = marca();
    QStringList destinos;
    for (const auto& arquivo : entrega.files) {
        destinos.append(arquivo.second);
    }
    // A program stopped from here to the commit leaves the note, which its next start carries out.
    OutputNote::write(entrega.workFolder, {banco.path(), entrega.table, entrega.key, entrega.field, entrega.time,
                                           marcadas, destinos});
    for (const auto& [origem, destino] : entrega.files) {
        postos.append(destino);
        copyOver(origem, destino);
    }
    transacao.commit();
    // Removed only after the commit: a stop between the two still leaves the note to settle from.
    OutputNote::remove(entrega.workFolder);
}

} // namespace

void deliver(Database& database, const Delivery& delivery, const std::function<QList<std::int32_t>()>& mark)
{
    // Declared outside the try so that the list of targets survives the exception.
    QStringList postos;
    try {
        marcaEPoe(database, delivery, mark, postos);
    } catch (const Error& erro) {
        QStringList ficaram;
        for (const QString& arquivo : postos) {
            // A target listed but never created also makes remove fail; the isFile check keeps it
            // out of the leftovers.
            if (!QFile::remove(arquivo) && QFileInfo(arquivo).isFile()) {
                ficaram.append(nativo(arquivo));
            }
        }
        // Files that stay are taken out by the next start, which finds the note and no marks.
        if (ficaram.isEmpty()) {
            OutputNote::remove(delivery.workFolder);
        }
        const QString saida = nativo(delivery.outputFolder);
        const QString estado =
            ficaram.isEmpty()
                ? QStringLiteral("Nenhum arquivo ficou na pasta %1 e nenhuma declaração foi marcada como gerada.")
                      .arg(saida)
                : QStringLiteral("Nenhuma declaração foi marcada como gerada, mas não foi possível retirar da "
                                 "pasta %1 o arquivo %2: apague-o, ele não deve ser transmitido.")
                      .arg(saida, ficaram.join(QStringLiteral(", ")));
        // Number and source are kept, so callers can still tell the causes apart; only the message
        // grows.
        throw Error(erro.number(), erro.source(), erro.message() + QStringLiteral("\r\n\r\n") + estado);
    }
}

} // namespace platform::db::transmission
