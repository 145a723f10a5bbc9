#pragma once

#include "utility/counts/Existe.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace Ivrandel {

// Writes a pre-formatted declaration file from the current declaration file (the one named by
// NovaQor/DB/DbAtual): the master record 01, then, one call per declaration, its record 05 and every record
// below it. It reads the database and writes one file; it changes nothing in the database.
//
// How to use
//   Ivrandel::GeraPrf writer;
//   writer.GravaRegistroMestre(path, selected.size(), false);
//   for (const auto& [ie, ref1] : selected) {
//       writer.GravaDocFiscal(ie, ref1, false); // ref1: the declaration's Ref1, day 20 of its month
//   }
//   // After the last announced declaration the file is complete at `path`.
//
// The file is built in memory and written once, under a temporary name that becomes `path` only when it is
// whole: after the last of the QtdDocFiscal declarations announced to GravaRegistroMestre. Before that, or
// when a call fails, nothing is at `path` (an older file of that name stays as it was until it is replaced).
// Once complete the file is closed, so others may read it and append to it while this object lives.
//
// The file holds what the reader of such files accepts:
// - declarations in ascending order of IE and reference, whatever the order of the calls; the same one
//   twice is refused;
// - child records in the reader's order (CFOP lines by CFOP, states by code, registrations by IE and
//   invoice, municipal shares by code and municipality, export registrations by number), none repeated;
// - every count equal to the records that follow it; rows that the file cannot carry (an interstate
//   breakdown of a CFOP that does not begin with 2 or 6, free-zone invoices of an entry, details of
//   occurrences that repeat their sub-item) make the call fail rather than leave a gap;
// - RefInicial only for regime "02".
// In authentication mode (one declaration, for its authentication code) the date and time are zeros, the
// versions "0000" and "0000" for a declaration whose Ref1 is after 20/12/2002 and "0710" and "0201"
// otherwise, and the internal key 32 zeros.
//
// Errors (platform::Error, source "Ivrandel.GeraPrf"; those of a declaration name it in their message):
//   5     a count outside 1 to 9999, or not 1 in authentication mode; more declarations than announced, or
//         one already written; rows the file cannot carry, or two records with the same key
//   6     a value wider than its field
//   13    a stored date that is not a date
//   52    GravaDocFiscal before GravaRegistroMestre
//   55    a second GravaRegistroMestre
//   75    the file cannot be written
//   91    no current declaration file
//   94    a value the file needs is missing (IE, CNPJ, RegTrib, Tipo, OrigemPrefDig, Autenticação in normal
//         mode, CFOP, UF, sub-item, registrations, RE, authorisation code, dates, addressee)
//   3021  no declaration of that IE whose Ref1 is that date
// and those of the database. A failed call writes nothing of its declaration; the object then still
// takes the other declarations.
class GeraPrf {
public:
    // `now` gives the date and time of a file written in normal mode.
    explicit GeraPrf(std::function<QDateTime()> now = &QDateTime::currentDateTime);
    ~GeraPrf();
    GeraPrf(const GeraPrf&) = delete;
    GeraPrf& operator=(const GeraPrf&) = delete;

    void GravaRegistroMestre(const QString& NomeArq, std::int32_t QtdDocFiscal, bool Autenticação);
    // The declaration of taxpayer `IE` whose Ref1 is `Ref`.
    void GravaDocFiscal(const QString& IE, QDate Ref, bool Autenticação);
    // The whole authentication-mode file of that one declaration, built in memory and written nowhere: what
    // its authentication code is computed over. Raises as GravaRegistroMestre and GravaDocFiscal do. Given
    // its `NroQOR`, the declaration of that number, which the caller read as of taxpayer `IE` and month
    // `Ref`: it is not looked up again among the taxpayer's others, and a second declaration of the same
    // month cannot stand in for it.
    QByteArray ArquivoAutenticacao(const QString& IE, QDate Ref, std::optional<std::int32_t> NroQOR = {});
    // The current declaration file, or nullptr.
    std::shared_ptr<platform::db::Database> morv_db() const;

private:
    struct Declaration {
        QByteArray key;
        QDate ref1;
        QByteArray lines;
    };

    // Raises when the object is started already or the count does not suit the mode.
    void refuseStart(std::int32_t QtdDocFiscal, bool Autenticação) const;
    void start(std::int32_t QtdDocFiscal, bool Autenticação);
    // Reads the declaration into its place; true when it is the last one announced.
    bool add(const QString& IE, QDate Ref, bool Autenticação, std::optional<std::int32_t> NroQOR = {});
    QByteArray masterRecord() const;
    QByteArray bytes() const;

    std::function<QDateTime()> now_;
    Brunzel::Existe existe_;
    QString path_;
    std::int32_t announced_ = 0;
    bool authentication_ = false;
    bool started_ = false;
    QDateTime startedAt_;
    QList<Declaration> declarations_;
};

} // namespace Ivrandel
