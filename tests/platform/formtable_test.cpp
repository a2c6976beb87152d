/*
 * Checks that FormTable::build turns a table of control specs into named child widgets of the
 * matching kinds. It places them from twip coordinates, nests a control in the parent it names,
 * and takes each text either through the resolver callback or literally from the row.
 */
#include "platform/formtable.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

TEST(FormTable, BuildsNamedControlsPlacedFromTwips)
{
    static const ControlSpec table[] = {
        {"fraOptions", ControlKind::Frame, 150, 150, 3000, 1500, tavText("fraOptions", "TAV_8")},
        {"chkAuto", ControlKind::CheckBox, 300, 450, 1500, 300, tavText("chkAuto", "TAV_8"), nullptr, "fraOptions"},
        {"lblVersion", ControlKind::Label, 0, 1800, 1440, 240, {}, "v1"},
    };
    QWidget form;
    // The resolver returns "section/key", so each control's text shows which reference reached it.
    // tavText("chkAuto", "TAV_8") yields "TAV_8/chkAuto".
    FormTable::build(&form, table, [](const TextRef& t) {
        return QLatin1String(t.section) + QLatin1Char('/') + QLatin1String(t.key);
    });
    auto* frame = form.findChild<QGroupBox*>(QStringLiteral("fraOptions"));
    auto* check = form.findChild<QCheckBox*>(QStringLiteral("chkAuto"));
    auto* label = form.findChild<QLabel*>(QStringLiteral("lblVersion"));
    ASSERT_TRUE(frame && check && label);
    // Every twip value is divided by 15: 150 gives 10, 3000 gives 200 and 1500 gives 100. For the
    // label, 1800 gives 120, 1440 gives 96 and 240 gives 16.
    EXPECT_EQ(frame->geometry(), QRect(10, 10, 200, 100));
    EXPECT_EQ(check->parentWidget(), frame);
    EXPECT_EQ(check->text(), QStringLiteral("TAV_8/chkAuto"));
    EXPECT_EQ(label->text(), QStringLiteral("v1"));
    EXPECT_EQ(label->geometry(), QRect(0, 120, 96, 16));
}
