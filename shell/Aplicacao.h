#pragma once

namespace QOR {

// What the program sets up before its first window: its name (the title of a message box without one of
// its own), its font, and Qt's own dialogs in Portuguese (Brazil).
void prepararAplicacao();

} // namespace QOR
