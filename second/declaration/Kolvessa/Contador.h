#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace Kolvessa {

// The name of a generation, or why there is none.
struct NomeSeguinte {
    QString nome; // the type's code, "YYMM" of the day and a sequence of three digits: "DN0212001"
    QString erro; // fit to show the user; empty when `nome` holds the name

    bool valido() const { return erro.isEmpty(); }
};

// The name that follows the one the counter file of a type holds (`conteudo`; nothing when there is no
// file): the next sequence number in the month of `hoje`, "001" in a new month. A file whose first line
// does not end in three digits, and a month that has already reached 999, give no name: restarting at
// "001" could give a name already sent. `arquivo` is the path the message names.
NomeSeguinte nomeSeguinte(const QString& codigo, QDate hoje, const std::optional<QByteArray>& conteudo,
                          const QString& arquivo);
// The same, reading the counter file at `arquivo`.
NomeSeguinte leNomeSeguinte(const QString& codigo, QDate hoje, const QString& arquivo);
// Puts `nome` alone in the counter file, with no line end, whole or not at all.
bool gravaContador(const QString& arquivo, const QString& nome);

} // namespace Kolvessa
