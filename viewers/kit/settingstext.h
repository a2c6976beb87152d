#pragma once
// How the viewers read their saved settings' texts back.

#include <QString>

namespace ViewerKit {

// The number a text begins with, rounded half to even ("09" 9, " 12h" 12,
// "-3" -3); 0 when it begins with none.
int wholeNumber(const QString& text);

// The whole number a saved text reads as (blanks around it, an optional
// sign, digits); fallback when the text holds anything else or is empty.
int numberOr(const QString& text, int fallback);

// A truth value as the windows write it: "True" or "False", any letter case,
// or a number (not 0 is true). Anything else, and the empty text, is false.
bool truthValue(const QString& text);

} // namespace ViewerKit
