// Both automatic-printing windows, laid out from their tables, in each
// language with the suite's dialog font: no text is cut by its control.

#include "autoprintfixture.h"

#include "platform/pinnedfont.h"
#include "textfit.h"

using namespace AutoPrintTest;

namespace {

class AutoPrintTextFit : public AutoPrintFixture {};

TEST_F(AutoPrintTextFit, EveryTextFitsItsControlInEveryLanguage)
{
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), PinnedFont::family());
    settings.helpAvailable = 1;
    for (const int language : {0, 1}) {
        useLanguage(language);
        for (const Kind kind : {Kind::Agents, Kind::Groups}) {
            SCOPED_TRACE(language);
            FImpAuto* w = open(kind);
            EXPECT_FALSE(w->windowTitle().contains(QLatin1Char('*')));
            // Both pages: the general one, then a profile.
            EXPECT_EQ(TextFit::overflowingTexts(w), QStringList()) << qPrintable(w->objectName());
            showTab(w, 2);
            EXPECT_FALSE(control<QLabel>(w, QStringLiteral("Labelsel"))->text().contains(QLatin1Char('*')));
            EXPECT_EQ(TextFit::overflowingTexts(w), QStringList()) << qPrintable(w->objectName());
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                EXPECT_NE(b->text(), QStringLiteral("*")) << qPrintable(b->objectName());
            for (QLabel* l : w->findChildren<QLabel*>())
                EXPECT_NE(l->text(), QStringLiteral("*")) << qPrintable(l->objectName());
            w->close();
        }
    }
}

} // namespace
