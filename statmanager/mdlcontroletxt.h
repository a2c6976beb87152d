#pragma once
// Checks of typed or listed texts that must hold whole numbers.

#include <QString>

// The text read as a number equals that number rounded to a 32-bit whole
// number: "08" and "12" are whole, "1.5", "ab" and "" are not, nor is a
// number beyond the 32-bit range.
bool IsWholeNumber(const QString& value);

// IsWholeNumber, and not below 0.
bool IsNonNegativeWhole(const QString& value);
