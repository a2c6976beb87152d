#pragma once
// What the connection window and the refresh loop ask of the console's main
// window. The main window implements it; until it does, a stand-in records
// the calls.

#include <QString>
#include <QStringList>

class ConsoleMainWindow {
public:
    virtual ~ConsoleMainWindow() = default;

    // Loads and shows the main window: its load refreshes the tables, places
    // the cells and starts the refresh loop.
    virtual void afficher() = 0;
    // The window's caption.
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The picture of the title-bar icon: picIcone(0) connected, (1) not.
    virtual int icone() const = 0;
    virtual void setIcone(int picture) = 0;
    // Redraws the grid from the tables.
    virtual void majGrille() = 0;
};

// Keeps what was asked, in order ("afficher", "caption <text>", "icone 1",
// "majGrille").
class StandInMainWindow : public ConsoleMainWindow {
public:
    QStringList calls;
    QString currentCaption;
    int currentIcone = 0;

    void afficher() override { calls << QStringLiteral("afficher"); }
    QString caption() const override { return currentCaption; }
    void setCaption(const QString& caption) override
    {
        currentCaption = caption;
        calls << QStringLiteral("caption ") + caption;
    }
    int icone() const override { return currentIcone; }
    void setIcone(int picture) override
    {
        currentIcone = picture;
        calls << QStringLiteral("icone %1").arg(picture);
    }
    void majGrille() override { calls << QStringLiteral("majGrille"); }
};
