/*
 * Builds the error; the base class copies the message before the member takes it over by move.
 */
#include "platform/Error.h"

namespace platform {

Error::Error(int number, QString source, QString message)
    : std::runtime_error(message.toStdString())
    , number_(number)
    , source_(std::move(source))
    , message_(std::move(message))
{}

} // namespace platform
