#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The DOS code pages of the files the previous generation of the program wrote: 437 (the first DOS
// machines) and 850 (the multilingual one most of them used). Read only: the system never writes them.
// The lower half of both is ASCII.
QString fromCp437(const QByteArray& bytes);
QString fromCp850(const QByteArray& bytes);

} // namespace platform
