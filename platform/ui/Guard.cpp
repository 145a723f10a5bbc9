/*
 * Turns whatever a handler throws into a message for the user: the error's own text, the what()
 * text or a fixed sentence. The box opens after the catch blocks, when the exception is already
 * gone.
 */
#include "platform/ui/Guard.h"

#include "platform/Error.h"
#include "platform/ui/Dialogs.h"

#include <exception>

namespace platform {

bool guarded(const std::function<void()>& handler)
{
    QString message;
    try {
        handler();
        return true;
    } catch (const Error& error) {
        message = error.message();
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QStringLiteral("Ocorreu um erro inesperado.");
    }
    msgBox(message, Buttons::Ok, Icon::Exclamation, QStringLiteral("Atenção!"));
    return false;
}

} // namespace platform
