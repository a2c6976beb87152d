#pragma once
// A user's mouse click on the tab of a tab strip that carries key as its
// data, whether or not that tab is the one already chosen.

#include <QString>
#include <QTabBar>
#include <QTest>

namespace TabClick {

inline void clickTab(QTabBar* tabs, const QString& key)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == key)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
}

} // namespace TabClick
