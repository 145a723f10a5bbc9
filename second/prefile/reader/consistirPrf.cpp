/*
 * Drives the import in two passes over the same file, the second starting only if the first finds
 * the record counts consistent. The steps return true to stop, and each caller passes that up
 * until Monitora sets the public flag; exceptions end there too. The block pass keeps its place in
 * posicao_ and the current records in one buffer per type, so the steps must run in file order,
 * each consuming exactly its own records. The rows they store stay provisional until the
 * declarations read match the count in the master record.
 */
#include "second/prefile/reader/consistirPrf.h"

#include "platform/Error.h"
#include "platform/TextLines.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "prefile/fields/FieldChecks.h"
#include "second/data/database/MantemDB.h"
#include "second/data/objects/Contribuinte.h"
#include "second/data/objects/Entrada.h"
#include "second/data/objects/Interestadual.h"
#include "second/data/objects/Referencia.h"
#include "second/data/objects/Saida.h"
#include "second/data/objects/TORLU.h"
#include "second/data/objects/declaracao.h"
#include "second/prefile/layout/QvLayout.h"
#include "second/prefile/reader/TabelasFixas.h"

#include <QFile>
#include <array>
#include <exception>

namespace Tarvello {

namespace {

constexpr int TypeMismatch = 13;
constexpr int ObjectNotSet = 91;
const QString Fonte = QStringLiteral("Tarvello.consistirPrf");

using platform::s;

// The number a field of the pre-scan denotes; a field that is not one ends the reading as a failure.
std::int64_t numeroDoCampo(QByteArrayView field)
{
    if (const auto number = prefile::digitsValue(field)) {
        return *number;
    }
    throw platform::Error(TypeMismatch, Fonte, QStringLiteral("Tipos incompatíveis"));
}

// A count between blanks still counts here; the block pass refuses it with the count's own message.
std::int64_t contagem(QByteArrayView field)
{
    return numeroDoCampo(field.trimmed());
}

} // namespace

consistirPrf::consistirPrf(platform::Dialogs& dialogs, QObject* parent)
    : QObject(parent)
    , dialogs_(dialogs)
    , fixas_(std::make_unique<TabelasFixas>())
    , contribuinte_(std::make_unique<Marsolt::Contribuinte>())
    , declaracao_(std::make_unique<Marsolt::declaracao>())
    , entrada_(std::make_unique<Marsolt::Entrada>())
    , saida_(std::make_unique<Marsolt::Saida>())
    , referencia_(std::make_unique<Marsolt::Referencia>())
    , interestadual_(std::make_unique<Marsolt::Interestadual>())
    , torlu_(std::make_unique<Marsolt::TORLU>())
{}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
consistirPrf::~consistirPrf() = default;

void consistirPrf::mostra(const QString& texto, platform::Icon icone, const QString& titulo)
{
    dialogs_.message({.text = texto, .title = titulo, .buttons = platform::Buttons::Ok, .icon = icone});
}

// Relies on mensagem_ and nroLinha_ being set beforehand; it changes neither, so both can still be
// read through their accessors after the box.
void consistirPrf::ErroSair()
{
    mostra(s(u"Sr(a) usuário(a), entre em contato com a empresa\r\n"
             u"responsável pela geração do arquivo Pré-Formatado\r\n"
             u"e informe a mensagem abaixo : \r\n\r\n") +
               mensagem_ + s(u"\r\nLinha nº ") + QString::number(nroLinha_),
           estiloMensagem_, tituloMensagem_);
    emit Fechar();
}

// The constant true lets a check end with "return para(...)", giving the message and the stop flag
// in one statement.
bool consistirPrf::para(const QString& primeira, const QString& segunda)
{
    mensagem_ = primeira + QStringLiteral("\r\n") + segunda;
    ErroSair();
    // Nothing of a refused file stays in the scratch database.
    transacao_.reset();
    arquivo_.clear();
    return true;
}

bool consistirPrf::para(const char16_t* primeira, const char16_t* segunda)
{
    return para(s(primeira), s(segunda));
}

void consistirPrf::falhou(int numero, const QString& descricao)
{
    // The rollback precedes both boxes, so no transaction stays open while they wait for the user.
    // If the failure came in the pre-scan there is no transaction yet and the reset does nothing.
    transacao_.reset();
    arquivo_.clear();
    mostra(QStringLiteral("Open Monitora ") + QString::number(numero) + descricao, platform::Icon::None,
           QStringLiteral("QV"));
    bolRetMonitora = true;
    mensagem_ = QStringLiteral("Inconsistente");
    ErroSair();
}

bool consistirPrf::ler(QByteArray& buffer, int length)
{
    // At the end of the file mid gives what is left: with 10 bytes remaining and 112 asked for,
    // the buffer holds 10, the position moves to the end and the result is false. The position
    // therefore never passes the end.
    buffer = arquivo_.mid(posicao_, length);
    posicao_ += buffer.size();
    return buffer.size() == length;
}

QByteArrayView consistirPrf::campo(const QByteArray& buffer, QStringView code, QStringView field) const
{
    return prefile::fieldViewOf(buffer, prefile::qv::layoutOf(code).field(field));
}

// A field that is not a number gives 0, the same as a real zero, so a check that must tell them
// apart has to look at the field itself.
std::int64_t consistirPrf::valor(const QByteArray& buffer, QStringView code, QStringView field) const
{
    const auto number = prefile::digitsValue(campo(buffer, code, field));
    return number ? *number : 0;
}

void consistirPrf::Monitora(const QString& NArq, const QString& nomeBDprf)
{
    try {
        if (CompararTotais(NArq)) {
            bolRetMonitora = true;
            return;
        }
        leituraDeBlocos(NArq, nomeBDprf);
    } catch (const platform::Error& e) {
        falhou(e.number(), e.message());
    } catch (const std::exception& e) {
        falhou(0, QString::fromLocal8Bit(e.what()));
    }
}

void consistirPrf::leituraDeBlocos(const QString& NArq, const QString& nomeBDprf)
{
    // The pre-scan left the line counter at its last line. It stays 0 during the preparation, so a
    // failure there is not blamed on a line of the file, and becomes 1 with the master record.
    nroLinha_ = 0;
    Nomedb = nomeBDprf;
    banco_ = Marsolt::ObtemBancoAberto(Nomedb);
    if (!banco_) {
        throw platform::Error(ObjectNotSet, Fonte,
                              QStringLiteral("O banco de dados %1 não está aberto.").arg(Nomedb));
    }
    QFile file(NArq);
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::Error(platform::errc::FileNotFound, Fonte,
                              QStringLiteral("Arquivo não encontrado: %1").arg(NArq));
    }
    arquivo_ = file.readAll();
    posicao_ = 0;
    // A new object starts with no codes loaded, so this reading takes them from the file at its
    // first look-up.
    fixas_ = std::make_unique<TabelasFixas>();
    // The transaction begins before any record is checked or stored. It works on *banco_, which
    // the shared pointer keeps alive for as long as the transaction needs it.
    transacao_ = std::make_unique<platform::db::Transaction>(*banco_);
    contribuinte_->DBIndex(Nomedb);
    contribuinte_->Clear();
    declaracao_->DBIndex(Nomedb);
    entrada_->DBIndex(Nomedb);
    saida_->DBIndex(Nomedb);
    referencia_->DBIndex(Nomedb);
    interestadual_->DBIndex(Nomedb);
    torlu_->DBIndex(Nomedb);

    nroLinha_ = 1;
    qtdDeclaracoes_ = 0;
    ler(r01_, 32);
    if (ValidaRegistroMestre()) {
        bolRetMonitora = true;
        return;
    }
    for (;;) {
        // Counted before the read, so that a refusal of the record names its own line.
        ++nroLinha_;
        // A declaration is expected right here because ProcessaDeclaracao has moved the position
        // past the months and shares of the previous one. Fewer than 112 bytes end the loop, and a
        // cut-off declaration is then missed by the count below: 3 announced and 2 complete is a
        // refusal.
        if (!ler(r55_, 112)) {
            break;
        }
        ++qtdDeclaracoes_;
        if (ProcessaDeclaracao()) {
            bolRetMonitora = true;
            return;
        }
    }
    arquivo_.clear();
    if (qtdDeclaracoes_ != q55_) {
        transacao_.reset();
        mostra(s(u"Tabela 1, Registro01, Campo - Q55\r\nInconsistente, Posição 27"),
               platform::Icon::Information, s(u"Atenção"));
        bolRetMonitora = true;
        return;
    }
    // If the commit throws, the next line is not reached and falhou drops the transaction instead.
    transacao_->commit();
    transacao_.reset();
}

bool consistirPrf::CompararTotais(const QString& TextLine)
{
    emit Progresso();
    QFile file(TextLine);
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::Error(platform::errc::FileNotFound, Fonte,
                              QStringLiteral("Arquivo não encontrado: %1").arg(TextLine));
    }
    const QList<QByteArray> lines = platform::splitLines(file.readAll());
    file.close();

    // Per type 55, 58, 60, 65, 70, 75, 80: records met, records announced, and whether they disagreed.
    static constexpr std::array<int, 7> types{55, 58, 60, 65, 70, 75, 80};
    std::array<std::int64_t, 7> counted{};
    std::array<std::int64_t, 7> announced{};
    std::array<bool, 7> wrong{};
    // Gives the index of a type in the arrays, 2 for type 60. It must be called only with a type
    // from the list, since another would give 7, one past their end.
    auto at = [](int type) {
        return std::find(types.begin(), types.end(), type) - types.begin();
    };
    bool result = false;
    // Closes the count of one parent's children when the next parent begins. Comparing parent by
    // parent matters: two months announcing 2 records each but holding 1 and 3 agree in total, yet
    // both are wrong. Before the first parent both sides are 0 and nothing is reported.
    auto settle = [&](int type) {
        const auto i = at(type);
        if (counted[i] != announced[i]) {
            wrong[i] = true;
            result = true;
        }
        counted[i] = 0;
        announced[i] = 0;
    };
    auto announce = [&](int type, const QByteArray& line, int position) {
        // Positions count from 1, and each count takes four characters.
        announced[at(type)] += contagem(prefile::charactersOf(line, position, 4));
    };
    int masters = 0;
    for (const QByteArray& line : lines) {
        ++nroLinha_;
        // The code as the line carries it: " 1" is no record 01.
        const std::int64_t code = numeroDoCampo(prefile::charactersOf(line, 1, 2));
        switch (code) {
        case 1:
            if (++masters > 1) {
                mostra(s(u"Informado mais de um Registro mestre CR01"), platform::Icon::Critical,
                       s(u"Atenção"));
                return true;
            }
            announce(55, line, 27);
            break;
        case 55:
            // A new declaration closes the months and shares of the one before. The records 60 and
            // 70 of its last month stay open until the next record 58 or the end of the file.
            settle(58);
            settle(80);
            ++counted[at(55)];
            announce(58, line, 103);
            announce(80, line, 107);
            break;
        case 58:
            settle(60);
            settle(70);
            ++counted[at(58)];
            announce(60, line, 8);
            announce(70, line, 12);
            break;
        case 60:
            settle(65);
            ++counted[at(60)];
            announce(65, line, 48);
            break;
        case 70:
            settle(75);
            ++counted[at(70)];
            announce(75, line, 93);
            break;
        case 65:
        case 75:
        case 80:
            ++counted[at(static_cast<int>(code))];
            break;
        // Reached by a numeric code outside the layout, such as 99; a code that is not a number
        // has already thrown above.
        default:
            mensagem_ = QStringLiteral("CR = ") + QString::fromLatin1(line.left(2)) +
                        QStringLiteral(". Inconsistente, Posição 1");
            ErroSair();
            return true;
        }
    }
    QString text;
    // The last parent of each type has no successor to settle it, and type 55 is never settled in
    // the loop, so both are compared here. The wrong flags bring in earlier disagreements, and
    // each type is named once however many parents differed.
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (counted[i] != announced[i]) {
            wrong[i] = true;
            result = true;
        }
        if (wrong[i]) {
            text +=
                QStringLiteral("Quantidade de registros CR%1 informado diverge do apurado\r\n").arg(types[i]);
        }
    }
    if (!text.isEmpty()) {
        mostra(text, platform::Icon::Critical, s(u"Atenção"));
    }
    emit Progresso();
    return result;
}

bool consistirPrf::ProcessaDeclaracao()
{
    // The totals belong to one declaration and would otherwise carry over from the previous one.
    totalEntradaInterna_ = 0;
    totalSaidas_ = 0;
    if (ConsistirRegistro55()) {
        return true;
    }
    emit Progresso();
    if (ConsistirRegras55()) {
        return true;
    }
    emit Progresso();
    // The declaration is stored before its months and shares are read, because their rows are
    // filed under it.
    GravarDeclaracao();
    if (q58_ > 0 && LerRegistros58()) {
        return true;
    }
    // Cleared even when there were no months, so the count cannot reach the next declaration. A
    // count of zero also means that no bytes are consumed, and the position already stands at the
    // records 80.
    q58_ = 0;
    if (q80_ > 0 && LerRegistros80()) {
        return true;
    }
    q80_ = 0;
    return false;
}

std::int32_t consistirPrf::declaracaoAtual() const
{
    return declaracao_->get(Marsolt::declaracao::Field::Declaração).toLong();
}

std::int64_t consistirPrf::exercicio() const
{
    return valor(r55_, u"55", u"Exercício");
}

// Answers for whichever month was last read into r58_, so it is meaningful only while that month
// is being processed.
QByteArrayView consistirPrf::regTrib() const
{
    return campo(r58_, u"58", u"RegTrib");
}

} // namespace Tarvello
