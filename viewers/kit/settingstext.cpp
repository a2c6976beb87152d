#include "viewers/kit/settingstext.h"

#include "support/durationtext.h"

namespace ViewerKit {

int wholeNumber(const QString& text)
{
    return WholeNumber(LeadingNumber(QStringView(text)));
}

bool truthValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const double value = t.toDouble(&number);
    return number && value != 0;
}

} // namespace ViewerKit
