/*
 * Tells whether a code from a declaration is absent from the fixed tables, true meaning absent.
 * Look-ups share one loader, which fills three in-memory sets on first use and hands out the same
 * sets afterwards. The record code picks the set, and for record 80 the length of the value does
 * too.
 */
#include "second/prefile/reader/TabelasFixas.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "prefile/fields/FieldChecks.h"

#include <stdexcept>

namespace Tarvello {

namespace {

QSet<QString> textos(platform::db::Database& banco, const QString& sql)
{
    QSet<QString> valores;
    platform::db::Statement consulta(banco, sql);
    while (consulta.step()) {
        valores.insert(consulta.value(0).textOrEmpty());
    }
    return valores;
}

} // namespace

const TabelasFixas::Codigos& TabelasFixas::codigos()
{
    if (!codigos_) {
        const auto banco =
            platform::db::Database::open(platform::Settings::read(platform::context::QvTblFixas), QString(),
                                         {.busyTimeoutMs = 5000, .readOnly = true});
        // The sets are built in a local and stored only when all three are complete, so a read
        // that throws leaves the cache empty and the next look-up starts over.
        Codigos lidos;
        lidos.estados = textos(*banco, QStringLiteral("SELECT \"Código\" FROM \"tblEstados\""));
        lidos.torlu = textos(*banco, QStringLiteral("SELECT \"Código\" FROM \"tblCódigosTORLU\""));
        for (const QString& codigo :
             textos(*banco, QStringLiteral("SELECT \"CódMunicípio\" FROM \"tblMunicípios\""))) {
            if (const auto numero = prefile::digitsValue(codigo.toLatin1())) {
                lidos.municipios.insert(*numero);
            }
        }
        banco->close();
        codigos_ = std::move(lidos);
    }
    return *codigos_;
}

bool TabelasFixas::ConsultaTabelaFixa(QStringView CR, const QString& Valor)
{
    if (CR == u"65" || CR == u"75") {
        return !codigos().estados.contains(Valor);
    }
    // This test has to come before the numeric one: "1.1" is not a number and would be reported
    // missing there. A value such as "123" is also searched here, never among the municipalities.
    if (CR == u"80" && Valor.size() <= 3) {
        return !codigos().torlu.contains(Valor);
    }
    if (CR == u"80") {
        // Municipality codes are compared by their value, whatever zeros the file puts in front.
        bool numeric = false;
        const qint64 number = Valor.toLongLong(&numeric);
        return !numeric || !codigos().municipios.contains(number);
    }
    throw std::logic_error("no fixed table for that record");
}

} // namespace Tarvello
