/*
 * Turns the business objects' own failures into thrown platform::Error exceptions that share one
 * source name and carry a Portuguese message, so control never comes back to the caller.
 */
#include "data/objects/Failures.h"

#include "platform/Error.h"

namespace Fenlow {

namespace {
const QString source = QStringLiteral("Fenlow");
}

void raiseNoCurrentRecord()
{
    throw platform::Error(platform::errc::NoCurrentRecord, source, QStringLiteral("Não há registro atual."));
}

void raiseNotBound()
{
    throw platform::Error(91, source, QStringLiteral("O objeto não está ligado a um banco de dados aberto."));
}

void raiseTypeMismatch()
{
    throw platform::Error(platform::errc::TypeMismatch, source, QStringLiteral("Tipo incompatível."));
}

} // namespace Fenlow
