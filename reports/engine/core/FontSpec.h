#pragma once

#include <QFont>
#include <QString>

namespace Pradlin {

// The five font attributes a text element sets before it draws.
struct FontSpec {
    QString nome;
    double tamanho = 10; // points
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;

    // The font as the machine has it: the names the reports use (Arial, Times New Roman, Courier New,
    // MS Sans Serif) fall back on a metric-compatible family of the same kind, then on a DejaVu one. Hinting
    // is off, so that glyphs keep the proportions the layout was measured with.
    QFont toQFont() const;
};

} // namespace Pradlin
