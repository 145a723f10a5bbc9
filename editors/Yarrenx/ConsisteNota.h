#pragma once

#include <QString>
#include <optional>

namespace Yarrenx {

// The check of one free-zone invoice as the user typed it, before going on to the next one. It warns and
// refuses nothing: the page has stored every field already. The rules run in a fixed order and the first
// that fails gives its message and the field to go back to.
//
// The months compare as the 20th day of each (the issue date by its last seven characters), so only month
// and year count. The issue month lies in a window that the regime decides: regime "01" the reference month
// only, regime "02" from the initial reference month, any other from January of the reference year; never
// after the reference month nor in another year.
class ConsisteNota {
public:
    enum class Campo { Data, NF, Valor, CNPJ };

    struct Nota {
        QString data;  // "dd/mm/yyyy" as the masked box shows it
        QString nf;    // as typed
        QString valor; // the money box's text
        QString cnpj;  // the typed digits, without the mask's punctuation
    };
    struct Periodo {
        QString referencia;        // "mm/yyyy"
        QString referenciaInicial; // "mm/yyyy"
        QString regime;            // "01" RPA, "02" RES, "03", "04"
    };
    struct Recusa {
        int regra; // 1 to 8
        QString mensagem;
        Campo campo;
    };

    // The first rule the invoice fails, or nothing when it passes all eight.
    static std::optional<Recusa> verifica(const Nota& nota, const Periodo& periodo);

    // The invoice number as it is stored: its digits zero-padded to nine; an empty text stays empty.
    static QString nfFormatada(const QString& nf);
    // Whether the text is a date "dd/mm/yyyy" whose characters 4 and 5 are a month from 01 to 12.
    static bool dataValida(const QString& data);
};

} // namespace Yarrenx
