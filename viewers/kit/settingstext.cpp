#include "viewers/kit/settingstext.h"

#include "support/durationtext.h"

#include "platform/registrysettings.h"

namespace ViewerKit {

int wholeNumber(const QString& text)
{
    return WholeNumber(LeadingNumber(QStringView(text)));
}

bool truthValue(const QString& text)
{
    return SettingsStore::BooleanText(text);
}

} // namespace ViewerKit
