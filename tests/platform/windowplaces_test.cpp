// The places QRN_WINDOW_PLACES gives named windows: read from its entries,
// taken by the window of that name the first time it is shown, and left to
// the user afterwards.

#include "platform/windowplaces.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

TEST(WindowPlaces, EntriesGiveAPlacePerWindowNameAndMalformedOnesAreIgnored)
{
    struct Case {
        const char* entries;
        QHash<QString, QPoint> places;
    };
    const Case cases[] = {
        {"", {}},
        {"FSupVis=0,0", {{QStringLiteral("FSupVis"), QPoint(0, 0)}}},
        {" FSupVis = 12 , 34 ;FMenuHVO=0,600;",
         {{QStringLiteral("FSupVis"), QPoint(12, 34)}, {QStringLiteral("FMenuHVO"), QPoint(0, 600)}}},
        {"Left=-8,-30", {{QStringLiteral("Left"), QPoint(-8, -30)}}},
        {"FSupVis=0;=1,2;A=1,2,3;B=x,1;C 1=1,1;D=4,5", {{QStringLiteral("D"), QPoint(4, 5)}}},
        {"A=1,1;A=2,2", {{QStringLiteral("A"), QPoint(2, 2)}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlaces::parse(QString::fromLatin1(c.entries)), c.places) << c.entries;
}

TEST(WindowPlaces, ANamedWindowOpensAtItsPlaceOnceAndOthersWhereTheyWould)
{
    const QByteArray saved = qgetenv("QRN_WINDOW_PLACES");
    qputenv("QRN_WINDOW_PLACES", "PlacedWindow=30,20;SecondPlacedWindow=40,50");
    std::unique_ptr<QObject> placer(WindowPlaces::install());
    if (saved.isNull())
        qunsetenv("QRN_WINDOW_PLACES");
    else
        qputenv("QRN_WINDOW_PLACES", saved);
    ASSERT_NE(placer, nullptr);

    auto shown = [](const QString& name) {
        auto window = std::make_unique<QWidget>();
        window->setObjectName(name);
        window->resize(300, 200);
        window->show();
        // The platform reports the place it gave the window as an event.
        QApplication::processEvents();
        return window;
    };
    const std::unique_ptr<QWidget> placed = shown(QStringLiteral("PlacedWindow"));
    const std::unique_ptr<QWidget> second = shown(QStringLiteral("SecondPlacedWindow"));
    const std::unique_ptr<QWidget> other = shown(QStringLiteral("OtherWindow"));
    EXPECT_EQ(placed->pos(), QPoint(30, 20));
    EXPECT_EQ(second->pos(), QPoint(40, 50));
    // A window the list does not name is not moved.
    EXPECT_NE(other->pos(), QPoint(30, 20));
    EXPECT_NE(other->pos(), QPoint(40, 50));

    // Moved by the user, hidden and shown again: it stays where it was moved.
    placed->move(120, 80);
    placed->hide();
    placed->show();
    QApplication::processEvents();
    EXPECT_EQ(placed->pos(), QPoint(120, 80));

    // Without the filter nothing is placed any more.
    placer.reset();
    const std::unique_ptr<QWidget> later = shown(QStringLiteral("SecondPlacedWindow"));
    EXPECT_NE(later->pos(), QPoint(40, 50));
}

TEST(WindowPlaces, NothingIsInstalledWhenTheEnvironmentNamesNoWindow)
{
    const QByteArray saved = qgetenv("QRN_WINDOW_PLACES");
    for (const char* value : {"", "not an entry"}) {
        qputenv("QRN_WINDOW_PLACES", value);
        EXPECT_EQ(WindowPlaces::install(), nullptr) << value;
    }
    if (saved.isNull())
        qunsetenv("QRN_WINDOW_PLACES");
    else
        qputenv("QRN_WINDOW_PLACES", saved);
}
