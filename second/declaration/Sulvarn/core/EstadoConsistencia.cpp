/*
 * Holds the check's process-wide state, gives the declaration number in bindable form and adds
 * findings by group. The state is created on first use, and each leBanco call refreshes both the
 * stored path and the stored database. Groups write into the same shared list, so findings stand
 * there in the order in which the rules ran.
 */
#include "second/declaration/Sulvarn/core/EstadoConsistencia.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "second/data/database/MantemDB.h"

#include <cstdint>

namespace Sulvarn {

namespace {

std::unique_ptr<EstadoConsistencia>& unico()
{
    static std::unique_ptr<EstadoConsistencia> estado;
    return estado;
}

} // namespace

EstadoConsistencia& EstadoConsistencia::instance()
{
    auto& atual = unico();
    if (!atual) {
        // The private constructor rules out std::make_unique, hence the plain new.
        atual.reset(new EstadoConsistencia);
    }
    return *atual;
}

void EstadoConsistencia::resetForTests()
{
    // References obtained from instance() dangle after this; the next call builds a new state.
    unico().reset();
}

std::shared_ptr<platform::db::Database> EstadoConsistencia::leBanco()
{
    caminhoBanco = platform::Settings::read(platform::context::QvDbAtual);
    banco = Marsolt::MantemDB().qvDB(caminhoBanco);
    return banco;
}

platform::Value EstadoConsistencia::numeroDeclaracao() const
{
    // Only a whole number names a declaration: any other value is bound as Null and finds no row.
    switch (Declaracao.type()) {
    case platform::ValueType::Integer:
    case platform::ValueType::Long:
        return Declaracao.toLong();
    case platform::ValueType::Text: {
        const QString texto = Declaracao.toText();
        bool ok = false;
        // " 123 " gives 123, while "12a" and "3000000000" (above the 32-bit limit) give Null.
        const qint64 numero = texto.trimmed().toLongLong(&ok);
        if (ok && numero >= INT32_MIN && numero <= INT32_MAX) {
            return static_cast<std::int32_t>(numero);
        }
        return platform::Value::null();
    }
    default:
        if (Declaracao.isNumeric()) {
            return Declaracao.toLong();
        }
        return platform::Value::null();
    }
}

GrupoInconsistencias::GrupoInconsistencias(QString nome)
    : nome_(std::move(nome))
{}

// The header goes in late, so a group without findings leaves nothing in the list. Use one object
// per group and run, or the header repeats.
void GrupoInconsistencias::adiciona(const QString& textoItem)
{
    Inconsistencias& itens = estado().itens;
    if (primeiro_) {
        itens.AdicionaInconsistencia(divideItem(nome_ + Separador + nome_ + u' '));
        primeiro_ = false;
    }
    itens.AdicionaInconsistencia(divideItem(textoItem));
}

} // namespace Sulvarn
