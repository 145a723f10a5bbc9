#pragma once

#include "controls/Calvetro/Variant.h"

#include <QString>
#include <vector>

namespace CALVETRO_NAMESPACE {

// An input mask in the old masked box's notation ("#" digit, "9" optional digit, "?" letter, "A" and "a"
// letter or digit, "&" and "C" any character, ">" and "<" case, "\" escape, everything else literal),
// turned into Qt's, with "_" prompting the places not yet typed.
class InputMask {
public:
    static constexpr QChar Prompt = u'_';

    explicit InputMask(const QString& mask = {});

    const QString& source() const { return source_; }
    bool isEmpty() const { return places_.empty(); }
    // The mask for QLineEdit::setInputMask; empty for no mask.
    QString qtMask() const;
    // The typed characters of a shown text: without the literals and the unfilled places.
    QString clipText(const QString& shown) const;
    // Whether every place of the mask holds a typed character.
    bool isFull(const QString& shown) const;

private:
    QString source_;
    QString qt_;
    std::vector<bool> places_; // per shown character: true for a place the user types
};

} // namespace CALVETRO_NAMESPACE
