#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform {
class Dialogs;
enum class Icon;
} // namespace platform
namespace platform::db {
class Database;
class Transaction;
} // namespace platform::db

namespace Marsolt {
class Contribuinte;
class declaracao;
class Entrada;
class Interestadual;
class Referencia;
class Saida;
class TORLU;
} // namespace Marsolt

namespace Tarvello {

class TabelasFixas;

// Reads one QV pre-formatted declaration file made by other accounting software, checks it field by field
// and loads its declarations, with their taxpayers and all their rows, into the scratch QV database that
// the import window made and opened under `nomeBDprf`.
//
//   Tarvello::consistirPrf reader(platform::Dialogs::current());
//   connect(&reader, &Tarvello::consistirPrf::Progresso, ...);
//   reader.Monitora(path, scratchDatabase);
//   if (!reader.bolRetMonitora) { /* list the scratch database's declarations */ }
//
// A reading first counts the file's records line by line against the counts that announce them (a line
// ends at CR LF or a lone CR), then reads it again record by record as fixed-length blocks, in the nesting
// the counts give: 01; per declaration 55, its months 58 with their 60 (and 65) and 70 (and 75), then its
// 80. The first refusal ends the reading with one message box naming the layout table, record and field,
// the verdict and position, and the file's line; `Fechar` follows the box.
//
// The scratch database gets the whole file or nothing: the block pass is one transaction, undone at a
// refusal and at any failure (a row the database refuses, a file that cannot be read, a fixed table that
// cannot be read), which shows "Open Monitora " with the failure's number and text and ends the reading
// as failed. The fixed tables come from the file QV/DB/tblFixas names, read-only, one connection per
// reading. An object serves one reading.
class consistirPrf : public QObject {
    Q_OBJECT

public:
    explicit consistirPrf(platform::Dialogs& dialogs, QObject* parent = nullptr);
    ~consistirPrf() override;

    // The scratch database's name (its path), set by Monitora.
    QString Nomedb;
    // True once a reading stopped on an error; never set back.
    bool bolRetMonitora = false;

    // The count pre-scan; true when the reading must stop (the user has been told).
    bool CompararTotais(const QString& TextLine);
    // Shows the current message with the line number, then raises Fechar.
    void ErroSair();
    // Reads, checks and imports the file `NArq` into the open scratch database `nomeBDprf`.
    void Monitora(const QString& NArq, const QString& nomeBDprf);

    std::int32_t linha() const { return 0; }
    const QString& Mensagem() const { return mensagem_; }
    std::int32_t NroLinha() const { return nroLinha_; }

signals:
    void Progresso();
    void Fechar();

private:
    // Reading.
    void leituraDeBlocos(const QString& NArq, const QString& nomeBDprf);
    // The next block of `length` bytes into `buffer`; false when the file ended first.
    bool ler(QByteArray& buffer, int length);
    // A field of the record in `buffer`, valid until the buffer is read into again.
    QByteArrayView campo(const QByteArray& buffer, QStringView code, QStringView field) const;
    std::int64_t valor(const QByteArray& buffer, QStringView code, QStringView field) const;
    // Sets the message, shows it and ends the reading: always true, the stop flag.
    bool para(const QString& primeira, const QString& segunda);
    bool para(const char16_t* primeira, const char16_t* segunda);
    void mostra(const QString& texto, platform::Icon icone, const QString& titulo);
    void falhou(int numero, const QString& descricao);

    // Header records.
    bool ValidaRegistroMestre();
    bool ProcessaDeclaracao();
    bool ConsistirRegistro55();
    bool ConsistirRegras55();
    void GravarDeclaracao();

    // Months.
    bool LerRegistros58();
    bool ConsistirRegistro58();
    bool ConsistirMovimento58();
    void GravarReferencia();
    // Empties the month's rows of entries and exits under the declaration and the month of its record 58.
    void IniciaMes();
    bool LerRegistros60();
    bool LerRegistros70();
    bool ConsistirRegistro60();
    bool ConsistirRegistro70();
    bool ConsistirRegras60();
    bool ConsistirRegras70();
    void GravarEntrada();
    void GravarSaida();
    // Stores the month's rows of entries and exits once its records 60 and 70 are read.
    void GravarMes();

    // Interstate lines.
    bool LerRegistros65();
    bool LerRegistros75();
    bool ConsistirRegistro65();
    bool ConsistirRegistro75();
    bool ConsistirUF(QStringView code);
    void GravarInterestadual(QStringView code);

    // Municipal shares.
    bool LerRegistros80();
    bool ConsistirRegistro80();
    void GravarTORLU();

    std::int32_t declaracaoAtual() const;
    std::int64_t exercicio() const;
    QByteArrayView regTrib() const;

    platform::Dialogs& dialogs_;
    std::unique_ptr<TabelasFixas> fixas_;
    std::shared_ptr<platform::db::Database> banco_;
    std::unique_ptr<platform::db::Transaction> transacao_;

    QByteArray arquivo_;
    qsizetype posicao_ = 0;

    std::int32_t nroLinha_ = 0;
    QString mensagem_;
    // The stop box: no icon and no title until the master record is checked.
    platform::Icon estiloMensagem_{};
    QString tituloMensagem_;

    QByteArray r01_, r55_, r58_, r60_, r65_, r70_, r75_, r80_;
    std::int32_t qtdDeclaracoes_ = 0;
    std::int32_t q55_ = 0, q58_ = 0, q80_ = 0, q60_ = 0, q70_ = 0, q65_ = 0, q75_ = 0;
    QByteArray chaveAnterior55_;
    std::unique_ptr<Marsolt::Contribuinte> contribuinte_;
    std::unique_ptr<Marsolt::declaracao> declaracao_;
    // The current month's rows, filled by its records 60 and 70: a month with either has both, the other
    // with zero amounts.
    std::unique_ptr<Marsolt::Entrada> entrada_;
    std::unique_ptr<Marsolt::Saida> saida_;
    bool mesComRegistros_ = false;
    // The other rows' objects, kept for the reading so that each finds its columns once.
    std::unique_ptr<Marsolt::Referencia> referencia_;
    std::unique_ptr<Marsolt::Interestadual> interestadual_;
    std::unique_ptr<Marsolt::TORLU> torlu_;

    // Sums in cents.
    std::int64_t refAnterior_ = 0;
    std::int64_t ufAnterior_ = 0;
    std::int64_t somaInterEntradas_ = 0, somaInterSaidas_ = 0;
    std::int64_t totalEntradaInterna_ = 0, totalSaidas_ = 0;
};

} // namespace Tarvello
