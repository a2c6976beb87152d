#pragma once
// A window's status bar of keyed panels, numbered from 1 as the windows name
// them. Each panel holds a text and a tool tip, has a width in twips, and can
// be hidden or disabled; a click on an enabled panel reports its key, a
// disabled one ignores clicks.

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

namespace ViewerKit {

class KeyedStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit KeyedStatusBar(QWidget* parent = nullptr);

    // Appends a panel; returns its number (1 for the first).
    int addPanel(const QString& key, int widthTwips, const QString& text = {});
    int panelCount() const { return int(m_panels.size()); }
    // The number of the panel with that key; 0 when none has it.
    int panelNumber(const QString& key) const;
    QString key(int panel) const;

    // Panels out of range are ignored; their reads give empty values.
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    void setPanelToolTip(int panel, const QString& text);
    QString panelToolTip(int panel) const;
    void setPanelEnabled(int panel, bool enabled);
    bool isPanelEnabled(int panel) const;
    void setPanelVisible(int panel, bool visible);
    bool isPanelVisible(int panel) const;
    void setPanelWidth(int panel, int widthTwips);
    int panelWidth(int panel) const; // twips

    // What a mouse click on the panel does: panelClicked(key) when the panel
    // is enabled, nothing otherwise.
    void clickPanel(int panel);

signals:
    void panelClicked(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel {
        QString key;
        int widthTwips = 0;
        bool enabled = true;
        bool visible = true;
        QLabel* label = nullptr;
    };
    Panel* panel(int number);
    const Panel* panel(int number) const;

    std::vector<Panel> m_panels;
};

} // namespace ViewerKit
