/*
 * Takes one fixed-width text file through its checks and into an encrypted scratch database.
 * Monitora drives the run: VerificaTamanhoRegistros and CompararTotais work on the raw bytes
 * before a database exists, then criaBancoTemp opens one and ler and campo feed the checking pass
 * from arquivo_ and posicao_. Check methods answer true for "stop", so a finding travels up to
 * Monitora through plain returns, while thrown failures end in falhou. ErroSair, pergunta and
 * falhou close the database themselves, so a caller has only to pass the true on.
 */
#include "prefile/reader/ConsistePrefor.h"

#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/TextLines.h"
#include "platform/Texts.h"
#include "platform/db/CipherKey.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "prefile/layout/RecordLayout.h"
#include "prefile/reader/FieldTests.h"
#include "prefile/reader/FixedLookups.h"
#include "prefile/reader/ScratchRows.h"
#include "utility/validation/Pavrolt.h"
#include "utility/validation/VistoEletronico.h"

#include <QFile>
#include <QStringLiteral>
#include <map>

namespace Grasko {

namespace {

constexpr int EstiloInformacao = 64;
constexpr int EstiloCritico = 16;
constexpr int ReadPastEnd = 62;
const QString Fonte = QStringLiteral("Grasko.ConsistePrefor");
const QString Titulo = QStringLiteral("Atenção");
const QString TituloPrescan = QStringLiteral("Mensagem...");

using platform::s;

// A style other than 16 or 64 gives a box without an icon. That includes 0, the value estiloMsg_
// holds until ValidaRegistroMestre sets it.
platform::Icon iconOf(int estilo)
{
    switch (estilo) {
    case EstiloCritico:
        return platform::Icon::Critical;
    case EstiloInformacao:
        return platform::Icon::Information;
    default:
        return platform::Icon::None;
    }
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::Error(platform::errc::FileNotFound, Fonte,
                              QStringLiteral("Arquivo não encontrado: %1").arg(path));
    }
    return file.readAll();
}

// The codes the recount keeps pairs of, in the order its report lists them.
const QList<QByteArray>& childCodes()
{
    static const QList<QByteArray> codes{"05", "07", "10", "14", "18", "20", "25", "26", "27", "28", "30", "31"};
    return codes;
}

} // namespace

// The dialogs are held by reference, so they must outlive the reader.
ConsistePrefor::ConsistePrefor(platform::Dialogs& dialogs, QObject* parent)
    : QObject(parent)
    , dialogs_(dialogs)
    , fixas_(std::make_unique<FixedLookups>())
    , vistos_(std::make_unique<Pavrolt::VistosDeUmaLeitura>())
{}

// Defined here, where the types the header only forward-declares are complete, as unique_ptr needs
// to delete them. A database still open at this point is undone and closed; after a successful run
// banco_ is already null and nothing happens.
ConsistePrefor::~ConsistePrefor()
{
    fechaBancoTemp();
}

// A finding sets bolRetMonitora and returns at once. Failures to open the file are reported on the
// spot, and any other standard exception goes to falhou.
void ConsistePrefor::Monitora(const QString& NArq)
{
    const QString path = NArq;
    try {
        // Read once: the three passes look at the same bytes.
        try {
            arquivo_ = readWhole(path);
        } catch (const platform::Error& error) {
            mostra(QStringLiteral("Erro %1 -  %2").arg(error.number()).arg(error.message()), TituloPrescan,
                   EstiloCritico);
            bolRetMonitora = true;
            return;
        }
        // The order matters: the recount runs only on a file whose line codes and lengths passed,
        // because || stops at the first true.
        if (VerificaTamanhoRegistros(arquivo_) || CompararTotais(arquivo_)) {
            bolRetMonitora = true;
            return;
        }
        // The recount has advanced this counter through the whole file, so it starts again for the
        // checking pass, where the master record becomes 1.
        contadorLinha_ = 0;

        if (caminhoBDTemp_.isEmpty()) {
            caminhoBDTemp_ = platform::Paths::scratchFile(QStringLiteral("BDTempPrf.fix"));
        }
        // QFile::copy in criaBancoTemp refuses to overwrite, so a file left at this path would
        // make the copy fail.
        if (QFile::exists(caminhoBDTemp_)) {
            QFile::remove(caminhoBDTemp_);
        }
        if (!bancoTemp_) {
            bancoTemp_ = std::make_unique<Fenlow::MantemDB>();
        }
        // Stays at -1 if criaBancoTemp throws, and becomes 1 only once the database is open.
        idxBanco = -1;
        criaBancoTemp();
        idxBanco = 1;
        database_name = platform::Settings::read(platform::context::DbAtual);
        // Begun only after criaBancoTemp has changed the key, so that everything the checking pass
        // stores falls within one transaction.
        transacao_ = std::make_unique<platform::db::Transaction>(*banco_);
        rows_ = std::make_unique<ScratchRows>(*banco_);

        posicao_ = 0;

        // Raised before the read, so that a message about this record carries its own number and
        // not the one before.
        ++contadorLinha_;
        cr01_ = ler(u"01").bytes;
        if (ValidaRegistroMestre()) {
            bolRetMonitora = true;
            return;
        }
        // Each turn starts at a declaration's record 05. ProcessaDeclaracao has to leave posicao_
        // just after that declaration's last record, or the next turn would take a detail record
        // for a 05.
        for (;;) {
            if (posicao_ >= arquivo_.size()) {
                break;
            }
            ++contadorLinha_;
            cr05_ = ler(u"05").bytes;
            ++qtdDeclaracoes_;
            if (ProcessaDeclaracao()) {
                bolRetMonitora = true;
                return;
            }
        }
        // If the master record announces 3 declarations and the loop met 2, the run is refused.
        // The database is closed before the box appears, so the rows are already undone while the
        // user reads it.
        if (qtdDeclaracoes_ != q05_) {
            fechaBancoTemp();
            mostra(s(u"Tabela 01, CR=01, Campo - Q05\r\nInconsistente, Posição 27"), Titulo, EstiloInformacao);
            bolRetMonitora = true;
            return;
        }
        // Rows and transaction both work on *banco_, so they go before it is closed. Success is
        // announced last: a commit that throws lands in falhou instead.
        rows_.reset();
        transacao_->commit();
        transacao_.reset();
        banco_->close();
        banco_.reset();
        mostra(s(u"A importação foi concluída com sucesso!"), s(u"Arquivo Pré-Formatado"), EstiloInformacao);
    } catch (const std::exception& failure) {
        falhou(failure);
    }
}

// Needs bancoTemp_ to exist and the path in caminhoBDTemp_ to be free. On return banco_ is open
// and chaveBDTemp_ holds the key the file now has.
void ConsistePrefor::criaBancoTemp()
{
    // An empty declaration file is built once per process, under a raw key of the process's own, and
    // copied for every reading: the copy is the same file, and building the schema anew would cost more
    // than many a reading. The copy is then encrypted anew with a key of this run alone. Neither key is
    // derived from a password, so opening costs no derivation; both files are encrypted all the same.
    static QString modelo;
    static QString chaveDoModelo;
    // The template is a file on disk and may have been deleted since the last reading, so its path
    // alone is not enough.
    if (modelo.isEmpty() || !QFile::exists(modelo)) {
        const QString chave = platform::db::CipherKey::fresh();
        const QString novo = bancoTemp_->NovoArquivo(chave);
        const QString destino = platform::Paths::scratchFile(QStringLiteral("BDTempModelo.fix"));
        if (!QFile::rename(novo, destino)) {
            QFile::remove(novo);
            throw platform::Error(platform::errc::PathFileAccess, Fonte,
                                  QStringLiteral("Não foi possível preparar o banco de dados temporário."));
        }
        // Path and key are remembered together and only after the rename worked. A failed attempt
        // therefore leaves no half-set pair, and the next reading builds a template again.
        modelo = destino;
        chaveDoModelo = chave;
    }
    if (!QFile::copy(modelo, caminhoBDTemp_) ||
        !QFile::setPermissions(caminhoBDTemp_, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        throw platform::Error(platform::errc::PathFileAccess, Fonte,
                              QStringLiteral("Não foi possível preparar o banco de dados temporário."));
    }
    // The reader's own connection: the file was made here in the current format, so the checks of a
    // user's file at opening have nothing to do; the import dialog opens it through MantemDB later.
    banco_ = platform::db::Database::open(caminhoBDTemp_, chaveDoModelo);
    chaveBDTemp_ = platform::db::CipherKey::fresh();
    platform::db::CipherKey::rekey(*banco_, chaveBDTemp_);
}

// Closes the database before reporting, so the rows are undone before the box waits for the user.
// ErroSair closes it a second time, which does nothing.
void ConsistePrefor::falhou(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const platform::Error*>(&failure)) {
        mensagem_ = QString::number(error->number()) + QStringLiteral(" - ") + error->message();
    } else {
        mensagem_ = QStringLiteral("5 - ") + QString::fromUtf8(failure.what());
    }
    fechaBancoTemp();
    bolRetMonitora = true;
    ErroSair();
}

// Stops at the first bad line and answers true. Lengths are compared without the line end, which
// CompararTotais and ler add as two more bytes.
bool ConsistePrefor::VerificaTamanhoRegistros(const QByteArray& bytes)
{
    // Looked at in place: the pre-scan keeps no line.
    const QList<QByteArrayView> lines = platform::lineViews(bytes);
    std::int32_t numero = 0;
    for (const QByteArrayView line : lines) {
        ++numero;
        // A line shorter than two bytes gives a shorter code, which the size test below turns into
        // an invalid-code report.
        const QByteArrayView code = line.first(std::min<qsizetype>(2, line.size()));
        // The code as Latin-1 letters, without a text made for each line.
        char16_t letters[2] = {};
        for (qsizetype i = 0; i < code.size(); ++i) {
            // Where char is signed, a byte such as 0xE7 would widen to 0xFFE7; going through uchar
            // keeps it 0x00E7.
            letters[i] = static_cast<uchar>(code[i]);
        }
        const prefile::RecordLayout* layout = prefile::findLayout(QStringView(letters, code.size()));
        QString texto;
        if (code.size() == 2 && layout) {
            if (line.size() != layout->length) {
                texto = s(u"Tamanho do registro inválido.  CR = ") + QString::fromLatin1(code) +
                        QStringLiteral("  -  Linha ") + QString::number(numero);
            }
        } else {
            // An unknown code can hold any bytes, so it is decoded as Windows text for the
            // message, whereas a known code is plain digits.
            texto = s(u"Código de Registro inválido! CR = ") + platform::fromCp1252(code.toByteArray()) +
                    QStringLiteral("  -  Linha ") + QString::number(numero);
        }
        if (!texto.isEmpty()) {
            mostra(texto, TituloPrescan, EstiloCritico);
            return true;
        }
    }
    if (lines.isEmpty()) {
        mostra(s(u"Arquivo vazio ou inválido !"), TituloPrescan, EstiloCritico);
        return true;
    }
    return false;
}

// Keeps one open tally per child code and settles it when the next parent of that kind begins. If
// a record 10 announces 0002 records 14 and one follows, the next record 10 finds 2 against 1,
// marks "14" as diverging and starts again from zero. A truncated file throws, which Monitora
// catches; a direct caller must do so itself.
bool ConsistePrefor::CompararTotais(const QByteArray& bytes)
{
    emit Progresso();
    std::map<QByteArray, std::int64_t> anunciados;
    std::map<QByteArray, std::int64_t> contados;
    std::map<QByteArray, bool> divergentes;
    // Settles one code. A code not met so far reads as 0 on both sides, because the map's
    // operator[] inserts a zero, and so agrees.
    const auto compara = [&](const QByteArray& code) {
        if (anunciados[code] != contados[code]) {
            divergentes[code] = true;
            anunciados[code] = 0;
            contados[code] = 0;
        } else if (contados[code] > 0) {
            anunciados[code] = 0;
            contados[code] = 0;
        }
    };
    const auto anuncia = [&](const QByteArray& code, const QByteArray& line, int position) {
        // Positions count from 1, as in the messages, and mid counts from 0. The four characters
        // are added rather than assigned, so announcements of 3 and 2 records 31 by two
        // declarations make 5.
        anunciados[code] += leadingNumberOf(line.mid(position - 1, 4));
    };

    std::int32_t mestres = 0;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        // The record code, then the rest of the record and its line end.
        const QByteArray code = bytes.mid(pos, 2);
        if (code.size() < 2) {
            throw platform::Error(ReadPastEnd, Fonte, s(u"Leitura após o final do arquivo."));
        }
        const prefile::RecordLayout* layout = prefile::findLayout(QString::fromLatin1(code));
        ++contadorLinha_;
        if (!layout) {
            mensagem_ = QStringLiteral("CR = ") + platform::fromCp1252(code) +
                        s(u" Inconsistente, Posição 1");
            ErroSair();
            return true;
        }
        // Even the last record needs its two line-end bytes; a file that ends right after the last
        // field is refused here.
        if (pos + layout->length + 2 > bytes.size()) {
            throw platform::Error(ReadPastEnd, Fonte, s(u"Leitura após o final do arquivo."));
        }
        const QByteArray line = bytes.mid(pos, layout->length + 2);
        pos += layout->length + 2;

        if (code == "01") {
            if (++mestres > 1) {
                mostra(QStringLiteral("Informado mais de um Registro mestre CR=01"), Titulo, EstiloCritico);
                return true;
            }
            anuncia("05", line, 27);
        } else if (code == "05") {
            // Closes the previous declaration before its successor's counts are added. Code 31 is
            // left out here, as it is compared once over the whole file. At the first record 05
            // both sides are zero and nothing is marked.
            for (const char* child : {"07", "10", "20", "30"}) {
                compara(child);
            }
            ++contados["05"];
            anuncia("07", line, 146);
            anuncia("10", line, 150);
            anuncia("20", line, 154);
            anuncia("30", line, 158);
            anuncia("31", line, 162);
        } else if (code == "10") {
            // The same settling one level down: a record 10 closes the records 14 of the one
            // before it, and a record 14 closes its predecessor's records 18.
            compara("14");
            ++contados["10"];
            anuncia("14", line, 144);
        } else if (code == "14") {
            compara("18");
            ++contados["14"];
            anuncia("18", line, 141);
        } else if (code == "20") {
            for (const char* child : {"25", "26", "27", "28"}) {
                compara(child);
            }
            ++contados["20"];
            anuncia("25", line, 424);
            anuncia("26", line, 428);
            anuncia("27", line, 432);
            anuncia("28", line, 436);
        } else {
            // Codes without children here, such as 07, 18 or 31, are only counted.
            ++contados[code];
        }
    }
    // The last parent of each kind has no successor to close it, so its tallies are settled here,
    // along with the master record's count of records 05.
    for (const QByteArray& code : childCodes()) {
        if (code != "31") {
            compara(code);
        }
    }
    if (anunciados["31"] != contados["31"]) {
        divergentes["31"] = true;
    }
    QString texto;
    // A code is listed once, however many parents disagreed, and all diverging codes share one
    // message.
    for (const QByteArray& code : childCodes()) {
        if (divergentes[code]) {
            texto += QStringLiteral("Quantidade de registros CR=") + QString::fromLatin1(code) +
                     QStringLiteral(" informado diverge do apurado.\r\n");
        }
    }
    if (!texto.isEmpty()) {
        mostra(texto, Titulo, EstiloCritico);
    }
    emit Progresso();
    return !texto.isEmpty();
}

// Checks the fields in file order and stops at the first finding. A true from LefRigNumChr,
// DataInvalida or HoraInvalida counts as a refusal.
bool ConsistePrefor::ValidaRegistroMestre()
{
    // Set before the first check, because ErroSair takes the icon and title from these members.
    estiloMsg_ = EstiloInformacao;
    tituloMsg_ = Titulo;
    const auto f = [this](const char16_t* name) { return campo(u"01", name); };
    const auto falha = [this](const char16_t* field, const char16_t* segunda) {
        return erro(s(u"Tabela 01, CR=01, Campo - ") + s(field), s(segunda));
    };
    if (LefRigNumChr(f(u"CR")) || f(u"CR") != "01") {
        return falha(u"CR", u"Inválido ou incompatível com a quantidade, Posição 1");
    }
    if (LefRigNumChr(f(u"TipoDocto")) || f(u"TipoDocto") != "01") {
        return falha(u"TipoDocto", u"Inconsistente, Posição 3 ");
    }
    if (LefRigNumChr(f(u"DataGeração"), true) || DataInvalida(f(u"DataGeração"))) {
        return falha(u"DataGeração", u"Inconsistente, Posição 5 ");
    }
    if (LefRigNumChr(f(u"HoraGeração")) || HoraInvalida(f(u"HoraGeração"))) {
        return falha(u"HoraGeração", u"Inconsistente, Posição 13 ");
    }
    if (LefRigNumChr(f(u"VersãoFrontEnd")) || f(u"VersãoFrontEnd") != "0000") {
        return falha(u"VersãoFrontEnd", u"Inconsistente, Posição 19");
    }
    if (LefRigNumChr(f(u"VersãoPref")) || f(u"VersãoPref") != "0210") {
        return falha(u"VersãoPref", u"Inconsistente, Posição 23");
    }
    if (LefRigNumChr(f(u"Q05"), true)) {
        return falha(u"Q05", u"Inconsistente, Posição 27");
    }
    // cr01_ includes the line end, since ler reads two bytes past the layout. Offset 30 is
    // position 31, right after the four characters of Q05 at 27 to 30.
    if (cr01_.mid(30, 2) != "\r\n") {
        return falha(u"Separadores", u"Inconsistente, Posição 31");
    }
    // Taken only once every check has passed; Monitora compares it with the number of declarations
    // it read.
    q05_ = static_cast<std::int32_t>(numberOf(f(u"Q05")));
    return false;
}

// Checks and stores the record 05 first, then reads its details in the order 07, 10, 20, 30, 31. A
// group whose count is zero is skipped without reading, so the counts must belong to the current
// record 05 by the time the first group is tested.
bool ConsistePrefor::ProcessaDeclaracao()
{
    limpaTotaisDeclaracao();
    emit Progresso();
    if (ValidaCamposCR05()) {
        return true;
    }
    emit Progresso();
    if (ValidaRegrasCR05()) {
        return true;
    }
    emit Progresso();
    if (GravaDeclaracao()) {
        return true;
    }
    // Taxpayer field and reference joined from the record just stored, ready before any detail is
    // processed.
    chaveDeclaracao_ = QString::fromLatin1(campo(u"05", u"IE") + ref());
    emit Progresso();
    if (q07_ > 0) {
        emit Progresso();
        if (ProcessaPagamentos()) {
            return true;
        }
    }
    if (q10_ > 0) {
        emit Progresso();
        if (ProcessaCFOPs()) {
            return true;
        }
    }
    q10_ = 0;
    emit Progresso();
    if (q20_ > 0) {
        emit Progresso();
        if (ProcessaCR20()) {
            return true;
        }
        q20_ = 0;
    }
    if (q30_ > 0) {
        if (ProcessaCR30()) {
            return true;
        }
        q30_ = 0;
    }
    if (q31_ > 0) {
        if (ProcessaRegistrosExp()) {
            return true;
        }
        q31_ = 0;
    }
    return false;
}

// These flags and sums build up over one declaration, so without the reset the next one would
// start with its predecessor's amounts.
void ConsistePrefor::limpaTotaisDeclaracao()
{
    atividadeTransportes_ = atividadeComunicacoes_ = atividadeEnergiaEletrica_ = false;
    somaEntradas_ = somaSaidas_ = somaTransporte_ = somaComunicacoes_ = somaEnergia_ = 0;
    somaCodigo23_ = somaCodigo24_ = somaCodigo25_ = 0;
}

// Created on first use, so a file that never needs it does not pay for it.
Pavrolt::Classe& ConsistePrefor::classe()
{
    if (!classe_) {
        classe_ = std::make_unique<Pavrolt::Classe>();
    }
    return *classe_;
}

QString ConsistePrefor::textoDoArquivo(const QByteArray& bytes)
{
    return platform::fromCp1252(bytes);
}

// Does not look at the code in the file: the bytes are taken as the record asked for, and the
// caller has to check the CR field, as ValidaRegistroMestre does.
ConsistePrefor::Leitura ConsistePrefor::ler(QStringView code)
{
    const prefile::RecordLayout& layout = prefile::layoutOf(code);
    const qsizetype tamanho = layout.length + 2;
    Leitura leitura;
    leitura.bytes = arquivo_.mid(posicao_, tamanho);
    // Near the end of the file mid returns fewer bytes instead of failing. Advancing by what was
    // really read keeps posicao_ from passing the end, where the loop in Monitora stops.
    leitura.fim = leitura.bytes.size() < tamanho;
    posicao_ += leitura.bytes.size();
    return leitura;
}

// Finds the buffer by the index of the code's layout, so this array must follow the order of
// recordLayouts(). A new layout needs its buffer at the same place, or later codes would read the
// wrong record.
QByteArray ConsistePrefor::campo(QStringView code, QStringView field) const
{
    const QByteArray* const records[] = {&cr01_, &cr05_, &cr07_, &cr10_, &cr14_, &cr18_, &cr20_,
                                         &cr25_, &cr26_, &cr27_, &cr28_, &cr30_, &cr31_};
    const QList<prefile::RecordLayout>& layouts = prefile::recordLayouts();
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        if (layouts[i].code == code) {
            return prefile::fieldOf(*records[i], layouts[i].field(field));
        }
    }
    // Not a platform::Error, so during a run falhou reports it with the prefix "5 - ".
    throw std::logic_error("no buffer for that record code");
}

std::int64_t ConsistePrefor::valor(QStringView code, QStringView field) const
{
    return numberOf(campo(code, field));
}

QByteArray ConsistePrefor::ref() const
{
    return campo(u"05", u"Ref");
}

bool ConsistePrefor::erro(const QString& primeira, const QString& segunda)
{
    return erro(primeira + QStringLiteral("\r\n") + segunda);
}

// The constant true lets a check report and stop in one statement, as in "return erro(...)".
bool ConsistePrefor::erro(const QString& unica)
{
    mensagem_ = unica;
    ErroSair();
    return true;
}

// The answer is turned round to fit the other checks: Yes gives false and the run goes on, while
// anything else gives true and stops it. Stopping undoes the stored rows here, without another box
// and without Fechar.
bool ConsistePrefor::pergunta(const QString& primeira, const QString& segunda, std::int32_t linhaNo)
{
    mensagem_ = s(u"Sr(a) usuário(a), entre em contato com a empresa\r\n"
                  u"responsável pela geração do arquivo Pré-Formatado\r\n"
                  u"e informe a mensagem abaixo : \r\n\r\n") +
                primeira + QStringLiteral("\r\n") + segunda + QString::number(linhaNo) +
                s(u"\r\nDeseja continuar Sim/Não ? ");
    const platform::Answer answer = dialogs_.message(
        {mensagem_, Titulo, platform::Buttons::YesNo, platform::Icon::Information, 2});
    if (answer == platform::Answer::Yes) {
        return false;
    }
    fechaBancoTemp();
    return true;
}

// Uses the current contadorLinha_, so it must be called before another record is counted.
void ConsistePrefor::ErroSair()
{
    const QString texto = s(u"Sr(a) usuário(a), entre em contato com a empresa\r\n"
                            u"responsável pela geração do arquivo Pré-Formatado\r\n"
                            u"e informe a mensagem abaixo : \r\n\r\n") +
                          mensagem_ + s(u"\r\nLinha nº ") + QString::number(contadorLinha_);
    mostra(texto, tituloMsg_, estiloMsg_);
    emit Fechar();
    fechaBancoTemp();
}

void ConsistePrefor::mostra(const QString& texto, const QString& titulo, int estilo)
{
    dialogs_.message({texto, titulo, platform::Buttons::Ok, iconOf(estilo), 1});
}

// May be called at any time and more than once, since resetting an empty pointer does nothing.
// Rows and transaction go first because both were built on *banco_.
void ConsistePrefor::fechaBancoTemp()
{
    // Nothing of a refused file stays: the pass is undone before the scratch file is closed.
    rows_.reset();
    transacao_.reset();
    if (banco_) {
        banco_->close();
        banco_.reset();
    }
}

} // namespace Grasko
