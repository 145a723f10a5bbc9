#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

class QKeyEvent;

namespace Dovrik {

// The keys every detail dialog sees before its controls: the keypad "+" inserts and "-" removes (neither
// while a row is being inserted or removed, states 2 and 3), Esc while inserting moves on as Tab, Enter on
// an empty list inserts and elsewhere moves on as Tab. True when the key is used up; an Enter is, so that
// it never beeps.
struct TeclasDetalhe {
    std::function<void()> insere; // as a click on an enabled `Inserir`
    std::function<void()> remove; // as a click on `Remover`
};

bool teclaDoDetalhe(const QKeyEvent& tecla, std::uint8_t estado, bool listaVazia, QWidget* foco,
                    const TeclasDetalhe& acoes);

} // namespace Dovrik
