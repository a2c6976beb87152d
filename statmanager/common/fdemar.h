#pragma once
// The wait splash every statistics program shows while its main window
// loads: a borderless picture with the wait text and the program's version,
// shown modally; its timer loads the main window and closes the splash.

#include <QDialog>

#include <functional>

class QLabel;
class QTimer;
struct LanguageFile;

// What a program's splash does differently; each program has its row.
struct SplashProgram {
    bool taskBarButton;             // the splash has its own task-bar entry
    bool takesProgramIcon = false;  // its load gives the icons first (TakeProgramIcon)
};
inline constexpr SplashProgram kManagerSplash{true};
inline constexpr SplashProgram kAgentsSplash{true, true};

class Fdemar : public QDialog {
    Q_OBJECT
public:
    // Shows the splash modally. 50 ms after it loads, loadMainWindow runs
    // while the splash is still shown; then the splash closes and this
    // returns. The hourglass shows from the load until the main window is
    // loaded. The wait text comes from language.
    static void showSplash(const SplashProgram& program, const LanguageFile& language,
                           const std::function<void()>& loadMainWindow);

    // Client area, in twips.
    static constexpr int kWidth = 6000;
    static constexpr int kHeight = 3600;
    static constexpr int kTimerInterval = 50; // ms

    ~Fdemar() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Fdemar(const SplashProgram& program, const LanguageFile& language, std::function<void()> loadMainWindow);
    void Form_Load(const SplashProgram& program, const LanguageFile& language);
    void Timer1_Timer();
    void restorePointer();

    std::function<void()> m_loadMainWindow;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_Label1 = nullptr;
    QTimer* m_Timer1 = nullptr;
    bool m_hourglass = false;
};
