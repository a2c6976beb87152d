#pragma once
// The progress window: a small borderless window over the window that
// started a long computation (its owner), with a bar that grows step by step
// and one line of text. The owner is disabled while the window is shown.
// The window (or program) that shows it owns one and hands it to its
// loadings (BarreLoadProgress).

#include <QPointer>
#include <QWidget>

class QLabel;

class frmBarreLoad : public QWidget {
    Q_OBJECT
public:
    // The bar's full width, left and top, in pixels.
    static constexpr int fullWidth = 275;
    static constexpr int barLeft = 7;
    static constexpr int barTop = 8;

    explicit frmBarreLoad(QWidget* parent = nullptr);

    // Shows the window with an empty bar and label, and disables owner.
    void AfficheBarreLoad(QWidget* owner, int stepCount);
    // Hides the window, enables the owner again and makes it active.
    void CacheBarreLoad();
    // Counts one step and widens the bar; the last announced step fills it.
    void Incremente();
    // Shows "> " and text on the label line (an empty text empties it).
    void setLabel(const QString& text);
    // Centres the window over the owner and lets pending events run.
    void ReplaceF();

    // What the window shows, for its callers' tests.
    float barWidth() const { return m_barWidth; }
    double stepWidth() const { return m_stepWidth; }
    int stepsDone() const { return m_stepsDone; }
    QString labelText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showBar();

    QPointer<QWidget> m_owner;
    int m_stepCount = 0;
    double m_stepWidth = 0;
    int m_stepsDone = 0;
    float m_barWidth = 0;
    QWidget* m_imgProgress = nullptr;
    QLabel* m_lblProgress = nullptr;
};
