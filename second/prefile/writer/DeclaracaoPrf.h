#pragma once

#include "second/data/objects/Contribuinte.h"
#include "second/data/objects/Entrada.h"
#include "second/data/objects/Interestadual.h"
#include "second/data/objects/Saida.h"
#include "second/data/objects/TORLU.h"
#include "second/data/objects/declaracao.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace Yeltrav {

// The source every error of the file's writer names, the declaration's records' own included.
inline QString errorSource()
{
    return QStringLiteral("Yeltrav.qvCtlGeraPrf");
}

// One reference month as the file carries it. Each list is the very selection its records are written
// from, so the counts of the file are their sizes.
struct MesPrf {
    platform::Value ref;
    platform::Value regTrib;
    // The month has a row of entries or of exits, whatever their values.
    bool movimento = false;
    // The month's entries when one of their values is not 0 (record 60).
    std::optional<Marsolt::Entrada> entrada;
    // The month's exits, whatever their values (record 70).
    std::optional<Marsolt::Saida> saida;
    // Interstate lines joined to their states, by state code (records 65 and 75).
    QList<Marsolt::Interestadual> entradasInterestaduais;
    QList<Marsolt::Interestadual> saidasInterestaduais;
};

// One declaration with everything the file carries of it.
struct DeclaracaoPrf {
    Marsolt::declaracao declaracao;
    Marsolt::Contribuinte contribuinte;
    // In ascending month.
    QList<MesPrf> meses;
    // The municipal-share values that are not 0 (a Null one is not), by code and municipality code.
    QList<Marsolt::TORLU> torlus;
};

// Reads declaration `numero` of the open database `banco`. Raises 3021 when the declaration or its
// taxpayer is not there, and the database's errors.
DeclaracaoPrf leDeclaracaoPrf(const QString& banco, std::int32_t numero);

// The month summary of record 55: one character per month from January, "0" for a month the declaration
// does not have, else `CodigoMesSumario` of its regime and movement; a month of another regime takes no
// place and the text ends in a blank. Raises 94 for a month without a regime.
QString MontaSumario(const QList<MesPrf>& meses);

// The lines of the declaration: record 55 and every record below it, each with its CR LF. In
// authentication mode the internal key is 32 zeros. Raises overflow (6) for a value its field cannot
// carry and invalid use of Null (94) for a missing one, naming the field and its record.
QByteArray linhasDaDeclaracao(const DeclaracaoPrf& declaracao, bool autenticacao);

} // namespace Yeltrav
