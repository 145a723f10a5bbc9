#pragma once

#include "platform/Currency.h"

#include <QHash>
#include <QString>
#include <optional>

namespace Pavrolt {

// The check of an electronic authorisation of accumulated credit ("Visto Eletrônico"): a code of three
// groups of four base-36 symbols, "vvvs.iiic.ffff", where vvv is the whole part of the value, s the symbol of
// the sub-item, iii the first nine digits of the taxpayer's IE and c a check symbol over the free symbols
// ffff (each triple least significant symbol first). The symbol of each sub-item is a setting of the
// installation; a sub-item without one accepts no code. Case does not matter; the points are never read.
//
// Every step that the authorisation dialog shows is reported, so that screens and file readers share one
// rule; `vistoValido` is the answer alone.
struct ExameVisto {
    bool valido = true;
    // "Visto Eletrônico inválido" is to be shown.
    bool mensagem = false;
    // The code box is to take the focus back (a wrong IE or check symbol).
    bool devolveFoco = false;
    // `Inserir` is to be disabled while a new row is typed (code incomplete or check symbol wrong) …
    bool bloqueiaNovaLinha = false;
    // … or whatever the state (the value does not match).
    bool bloqueiaInserir = false;
    // Every symbol matched: the row may be shown as valid again.
    bool confirmado = false;
};

// `codigo`: the 14 characters of the masked box, prompts "_" included; `ie`: the taxpayer's IE in its
// pointed form; `valor`: the amount typed, nothing when the value box is empty; `subitem`: the code such as
// "002.20". Raises when the installation lacks a sub-item's symbol or holds one that is not a single
// base-36 symbol.
ExameVisto examinaVisto(const QString& codigo, const QString& ie,
                        const std::optional<platform::Currency>& valor, const QString& subitem);
bool vistoValido(const QString& codigo, const QString& ie, const std::optional<platform::Currency>& valor,
                 const QString& subitem);

// `vistoValido` with the installation's symbol of each sub-item read once, for a reader of many codes (the
// pre-formatted file): reading the settings again for each code costs more than the check. Serves one
// reading; it raises as `examinaVisto` does, at the first code of that sub-item.
class VistosDeUmaLeitura {
public:
    bool vistoValido(const QString& codigo, const QString& ie, const std::optional<platform::Currency>& valor,
                     const QString& subitem);

private:
    QHash<QString, QString> simbolos_;
};

// The message of a code that does not pass.
QString mensagemVistoInvalido();

} // namespace Pavrolt
