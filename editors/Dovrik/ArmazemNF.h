#pragma once

#include "platform/Currency.h"
#include "platform/Value.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

namespace Dovrik {

namespace detalhe {
struct ChaveNF;
}

// The stored rows behind one occurrence that an invoice dialog lists: a registration (IE, as shown with its
// points) and an invoice number each, with a value and, for the substitute taxpayers, the period's first
// and last month. A row is named by its IE and number. Every call binds to the database of `caminho`
// afresh; database failures reach the caller. Writes that name a row the occurrence does not hold, or that
// would give a row the key of another, write nothing and say so, instead of raising.
class ArmazemNF {
public:
    struct Linha {
        QString ie;
        QString nf;
        platform::Value inicio;
        platform::Value fim;
        platform::Currency valor;
    };

    virtual ~ArmazemNF() = default;

    // The occurrence's rows in ascending order of IE.
    virtual std::vector<Linha> linhas(const QString& caminho, const platform::Value& código) = 0;
    // A new row of value 0 and no period; false, storing nothing, when the key is already there.
    virtual bool cria(const QString& caminho, const platform::Value& código, const detalhe::ChaveNF& chave) = 0;
    // The row of `de` takes the IE `ie` (`trocaIE`) or the number `nf` (`trocaNF`), the rest kept.
    virtual bool trocaIE(const QString& caminho, const platform::Value& código, const detalhe::ChaveNF& de,
                         const QString& ie) = 0;
    virtual bool trocaNF(const QString& caminho, const platform::Value& código, const detalhe::ChaveNF& de,
                         const QString& nf) = 0;
    virtual bool gravaValor(const QString& caminho, const platform::Value& código, const detalhe::ChaveNF& chave,
                            platform::Currency valor) = 0;
    // The period's first month (`inicio`) or last, as the day `mes`.
    virtual bool gravaMes(const QString& caminho, const platform::Value& código, const detalhe::ChaveNF& chave,
                          bool inicio, const QDate& mes) = 0;
    virtual bool apaga(const QString& caminho, const platform::Value& código, const detalhe::ChaveNF& chave) = 0;

    // The substitute taxpayers' table (`tblIESubstituto`) and the substituted taxpayers' (`tblIESubstituido`,
    // which has no period).
    static std::unique_ptr<ArmazemNF> substitutos();
    static std::unique_ptr<ArmazemNF> substituidos();
};

} // namespace Dovrik
