#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace platform {
class Dialogs;
}
namespace platform::db {
class Database;
class Transaction;
}
namespace Fenlow {
class MantemDB;
}
namespace Pavrolt {
class Classe;
class VistosDeUmaLeitura;
} // namespace Pavrolt

namespace Grasko {

class FixedLookups;
class ScratchRows;

// Reads one pre-formatted declaration file, checks it record by record and, when the whole file is sound,
// leaves its declarations in a scratch declaration file from which the import dialog copies them.
//
// How to use
//   Grasko::ConsistePrefor reader(platform::Dialogs::current());
//   connect(&reader, &Grasko::ConsistePrefor::Progresso, bar, ...);
//   reader.Monitora(path);
//   if (!reader.bolRetMonitora) { /* open reader.CaminhoBDTemp() and list its declarations */ }
//
// A run reads the file once and looks at it three times: a pre-scan of the line lengths and codes, a recount of the records of
// each code against the counts their parents announce, and the pass that checks and stores every record.
// The first finding ends the run with a message box: the layout table, record code and field on one line,
// the verdict and the position on the next, and the record's number in the file ("Linha nº 7", the master
// record being 1). The CFOP lines' cross-checks alone ask whether to go on.
//
// The scratch file holds all the declarations of a sound file or none: the checking pass is one
// transaction, undone at its first finding, at any failure (a value the file cannot hold, a row the
// scratch file refuses) and when the number of declarations differs from the master record's. A run never
// reports success with a row missing.
//
// An instance serves one run: the dialog creates it, calls Monitora once and reads bolRetMonitora.
class ConsistePrefor : public QObject {
    Q_OBJECT

public:
    explicit ConsistePrefor(platform::Dialogs& dialogs, QObject* parent = nullptr);
    ~ConsistePrefor() override;

    // True once a run stopped at an error of any kind; never set back.
    bool bolRetMonitora = false;
    // What opening the scratch file gave (-1: it did not open).
    std::int16_t idxBanco = 0;
    // The user's current declaration file (NovaQor/DB/DbAtual), read at the start of the run.
    QString database_name;

    // One complete run over the file at `NArq`.
    void Monitora(const QString& NArq);
    // The recount of the file's bytes; true when a count disagrees or the file is malformed (already
    // reported).
    bool CompararTotais(const QByteArray& bytes);
    // The error report: the contact text, `Mensagem` and the record's number; then Fechar; then the
    // scratch file is closed.
    void ErroSair();

    QString Mensagem() const { return mensagem_; }
    QString linha() const { return {}; }
    std::int32_t NroLinha() const { return contadorLinha_; }
    // The scratch declaration file of the last run.
    QString CaminhoBDTemp() const { return caminhoBDTemp_; }
    // The key of that file: a raw key of that run alone (CipherKey::fresh), never the installation's
    // password, kept in memory only. Whoever opens the file takes the key from here.
    QString ChaveBDTemp() const { return chaveBDTemp_; }

signals:
    // A step of work is done.
    void Progresso();
    // A reading error has been reported; the import is over.
    void Fechar();

private:
    // One fixed record read at the current position: its bytes, and whether the file ended before all of
    // them were there.
    struct Leitura {
        QByteArray bytes;
        bool fim = false;
    };

    bool VerificaTamanhoRegistros(const QByteArray& bytes);
    bool ValidaRegistroMestre();
    bool ProcessaDeclaracao();

    // Record 05.
    bool ValidaCamposCR05();
    bool ValidaRegrasCR05();
    bool GravaDeclaracao();
    // Records 07.
    bool ProcessaPagamentos();
    bool ValidaCamposPagamento();
    void GravaPagamento();
    // Records 10 and their cross-checks.
    bool ProcessaCFOPs();
    bool ValidaCamposCFOP();
    bool ValidaCruzamentosCFOP();
    bool GravaCFOP();
    bool ConfrontaTotaisCR14();
    QString ConsultaQuadroCFOPs(const QString& cfop, const QString& conjunto);
    // Records 14 and 18.
    bool ProcessaCR14();
    bool ProcessaCR14Registros();
    bool ValidaCamposCR14();
    bool ValidaRegrasCR14();
    void ArmazenaInterestadual();
    bool ProcessaRegistros18();
    bool ValidaCamposCR18();
    void ArmazenaCR18();
    bool ConfrontaSomaCR18();
    // Records 20 and their details.
    bool ProcessaCR20();
    bool RegrasReferenciaCR20();
    bool RegrasDetalhesCR20();
    bool ValidaCamposCR20();
    bool ValidaOcorrenciaCR20();
    void ArmazenaOcorrencia();
    bool ProcessaCR25();
    bool ProcessaCR26();
    bool ProcessaCR27();
    bool ProcessaCR28();
    // True when the authorisation code of the current record 28 is not genuine for its value, the current
    // occurrence's sub-item and the declaration's taxpayer.
    bool Validar_Cod_CredAcumulado();
    // Records 30 and 31.
    bool ProcessaCR30();
    bool ProcessaRegistrosExp();

    Pavrolt::Classe& classe();
    static QString textoDoArquivo(const QByteArray& bytes);

    // The next record of that code at the current position of the file.
    Leitura ler(QStringView code);
    // The characters of a field of the current record of its code.
    QByteArray campo(QStringView code, QStringView field) const;
    // Sets `Mensagem` to the two lines, reports through ErroSair and answers true.
    bool erro(const QString& primeira, const QString& segunda);
    bool erro(const QString& unica);
    // Asks the cross-check question; true when the user answers No.
    bool pergunta(const QString& primeira, const QString& segunda, std::int32_t linhaNo);
    void mostra(const QString& texto, const QString& titulo, int icone);
    void criaBancoTemp();
    void fechaBancoTemp();
    void falhou(const std::exception& failure);
    QByteArray ref() const;
    std::int64_t valor(QStringView code, QStringView field) const;
    void limpaTotaisDeclaracao();

    platform::Dialogs& dialogs_;
    std::unique_ptr<FixedLookups> fixas_;
    std::unique_ptr<Fenlow::MantemDB> bancoTemp_;
    std::unique_ptr<Pavrolt::Classe> classe_;
    std::unique_ptr<Pavrolt::VistosDeUmaLeitura> vistos_;
    std::shared_ptr<platform::db::Database> banco_;
    std::unique_ptr<platform::db::Transaction> transacao_;
    std::unique_ptr<ScratchRows> rows_;

    QByteArray arquivo_;
    qsizetype posicao_ = 0;

    std::int32_t contadorLinha_ = 0;
    QString mensagem_;
    int estiloMsg_ = 0;
    QString tituloMsg_;
    QString caminhoBDTemp_;
    QString chaveBDTemp_;

    // The current record of each code.
    QByteArray cr01_, cr05_, cr07_, cr10_, cr14_, cr18_, cr20_, cr25_, cr26_, cr27_, cr28_, cr30_, cr31_;

    std::int32_t q05_ = 0;
    std::int32_t qtdDeclaracoes_ = 0;
    std::int32_t q07_ = 0, q10_ = 0, q20_ = 0, q30_ = 0, q31_ = 0;
    std::int32_t q14_ = 0, q18_ = 0, q25_ = 0, q26_ = 0, q27_ = 0, q28_ = 0;
    QString chaveDeclaracao_;
    QString contribuinteGravado_;
    std::int32_t nroQORAtual_ = 0;

    // Per declaration.
    bool atividadeTransportes_ = false;
    bool atividadeComunicacoes_ = false;
    bool atividadeEnergiaEletrica_ = false;
    std::int64_t somaEntradas_ = 0, somaSaidas_ = 0, somaTransporte_ = 0, somaComunicacoes_ = 0,
                 somaEnergia_ = 0;

    // CFOP lines.
    std::int64_t ultimoCFOP_ = 0;
    std::int32_t linhaCFOP_ = 0;
    QString cfopAtual_;
    // The totals of the records 14 of the current record 10, in cents.
    struct TotaisCR14 {
        std::int64_t valorContabil1 = 0, baseCalculo1 = 0, valorContabil2 = 0, baseCalculo2 = 0, imposto = 0,
                     outras = 0, icmsCobradoST = 0, petroleoEnergia = 0, outrosProdutos = 0;
    } totaisCR14_;
    std::int64_t ultimaUF_ = 0;
    std::int64_t totalValorCR18_ = 0;

    // Occurrences.
    QByteArray ultimoSubItem_;
    bool lido218_ = false, lido219_ = false, lido729_ = false, lido730_ = false;
    std::int32_t codigoOcorrenciaAtual_ = 0;
    std::int64_t somaDetalhes_ = 0, somaAutorizacoes_ = 0;
    QByteArray ultimoIERemetente_, ultimoIESubstituto_, ultimoIESubstituido_, ultimoCodAutorizacao_;

    // Municipal shares and export registrations.
    std::int64_t ultimoTORLU_ = 0;
    std::int64_t somaCodigos11e13_ = 0, somaCodigos22a26_ = 0, somaCodigo23_ = 0, somaCodigo24_ = 0, somaCodigo25_ = 0;
    QByteArray ultimoRE_;
};

} // namespace Grasko
