// A viewer's Apply or OK load: the choices copied as it starts, and a load
// asked for while one runs ignored without reading the choices.

#include "viewers/kit/loadchoices.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The close-after-load guard as the kit sees it.
struct GuardStub {
    bool loading() const { return running; }
    void runLoad(QWidget* window, const std::function<void()>& load)
    {
        windows.append(window);
        running = true;
        load();
        running = false;
    }
    bool running = false;
    QList<QWidget*> windows;
};

} // namespace

TEST(LoadAsChosen, TheLoadKeepsTheChoicesOfItsStartAndALoadDuringItIsIgnored)
{
    GuardStub guard;
    QStringList live{"day 1"};
    int takes = 0;
    const auto take = [&] {
        ++takes;
        return live;
    };
    QStringList seen;
    bool nested = true;
    const bool ran = ViewerKit::loadAsChosen(guard, nullptr, take, [&](QStringList& chosen) {
        live = {"day 2"}; // chosen during the fetch
        nested = ViewerKit::loadAsChosen(guard, nullptr, take, [&](QStringList&) { seen << "nested"; });
        chosen << "changed by the load";
        seen = chosen;
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(nested);
    EXPECT_EQ(takes, 1) << "the ignored load reads no choice";
    EXPECT_EQ(seen, QStringList({"day 1", "changed by the load"}));
    EXPECT_EQ(live, QStringList{"day 2"}) << "the load's copy is its own";
    EXPECT_EQ(guard.windows.size(), 1);

    // The next load takes what was chosen meanwhile.
    EXPECT_TRUE(ViewerKit::loadAsChosen(guard, nullptr, take, [&](const QStringList& chosen) { seen = chosen; }));
    EXPECT_EQ(seen, QStringList{"day 2"});
}
