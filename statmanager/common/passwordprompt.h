#pragma once
// The administrator password prompt as the routines that ask for a password
// see it: the texts it shows, and who answers. An empty prompt is the
// prompt window (frmSaisiePass); a test hands in one of its own.

#include <QString>

#include <functional>

struct PasswordPromptCall {
    QString caption;
    QString prompt;
    QString okCaption;
    QString cancelCaption;
};

// Returns the password typed, "-1" for Cancel, or the empty text.
using PasswordPrompt = std::function<QString(const PasswordPromptCall&)>;
