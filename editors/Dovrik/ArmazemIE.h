#pragma once

#include "platform/Currency.h"
#include "platform/Value.h"

#include <QString>
#include <memory>
#include <vector>

namespace Dovrik {

// The stored rows behind one occurrence that a registration dialog lists: one registration (IE, as shown
// with its points) and one value each. Every call binds to the database of `caminho` afresh; database
// failures reach the caller. Writes that name a registration the occurrence does not hold write nothing
// and say so, instead of raising.
class ArmazemIE {
public:
    struct Linha {
        QString ie;
        platform::Currency valor;
    };

    virtual ~ArmazemIE() = default;

    // The occurrence's rows in ascending order of IE.
    virtual std::vector<Linha> linhas(const QString& caminho, const platform::Value& código) = 0;
    // A new row of value 0; false, storing nothing, when the IE is already there.
    virtual bool cria(const QString& caminho, const platform::Value& código, const QString& ie) = 0;
    virtual bool gravaValor(const QString& caminho, const platform::Value& código, const QString& ie,
                            platform::Currency valor) = 0;
    // The row of `de` takes the IE `para`, its value kept, in one statement; false when `de` is not stored
    // or `para` already is.
    virtual bool trocaIE(const QString& caminho, const platform::Value& código, const QString& de,
                         const QString& para) = 0;
    virtual bool apaga(const QString& caminho, const platform::Value& código, const QString& ie) = 0;

    // The senders' table (`tblIEsRemetente`), and the substituted taxpayers' (`tblIESubstituido`, whose
    // rows here all carry the invoice number 0).
    static std::unique_ptr<ArmazemIE> remetentes();
    static std::unique_ptr<ArmazemIE> substituidos();
};

} // namespace Dovrik
