/*
 * Thin wrappers that turn saved setting texts into values. numberOr gives the fallback wherever
 * QString::toInt fails on the trimmed text.
 */
#include "viewers/kit/settingstext.h"

#include "support/durationtext.h"

#include "platform/registrysettings.h"

namespace ViewerKit {

int wholeNumber(const QString& text)
{
    return WholeNumber(LeadingNumber(QStringView(text)));
}

int numberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool truthValue(const QString& text)
{
    return SettingsStore::BooleanText(text);
}

} // namespace ViewerKit
