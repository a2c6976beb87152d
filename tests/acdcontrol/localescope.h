#pragma once
// The default locale set for a scope, and the earlier one back at its end.

#include <QLocale>

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};
