#include "mdlbaseregistres.h"

QString RegReadString(RegistryHive hive, const QString& subKey, const QString& valueName)
{
    // The value must fit a buffer of 255 bytes with its terminating NUL.
    QString value = RegistryStringValue(hive, subKey, valueName).left(254);
    qsizetype b = 0, e = value.size();
    while (b < e && value.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && value.at(e - 1) == QLatin1Char(' '))
        --e;
    return value.mid(b, e - b);
}
