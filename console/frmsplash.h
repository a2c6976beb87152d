#pragma once
// The console's start-up splash and the two windows of the start: the
// splash's timeline as a plain class (SplashSequence) on the console's clock,
// its window (frmSplash) that paints it, and StartWindows, which opens the
// splash, the connection window shown, or the connection window hidden for
// an automatic connection.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class ConsoleTimer;
class QLabel;
class Suvelo;
class frmConnexion;

// The splash's timeline: tmrGoConnect (3000 ms, once, from the load),
// tmrAnim (200 ms, the two pictures alternating) and tmrErreur (2000 ms after
// a failed automatic connection).
class SplashSequence {
public:
    explicit SplashSequence(Suvelo& console);
    ~SplashSequence();
    SplashSequence(const SplashSequence&) = delete;
    SplashSequence& operator=(const SplashSequence&) = delete;

    // The load: the pictures, L1, tmrGoConnect started.
    void charger();
    void tmrGoConnect_Timer();
    void tmrAnim_Timer();
    void tmrErreur_Timer();
    // The failure of the automatic connection: the failure picture, its
    // text, and the connection window 2000 ms later.
    void echec(const QString& texte);
    // The splash unloaded: its timers stop.
    void decharger();

    // What the window shows.
    QString lblConnect;
    int imageConnect1 = 0; // the source picture in imgConnect1 (0 to 2)
    bool imgConnect1Visible = false;
    bool imgConnect2Visible = false;
    bool charge = false;

    // Told after each change of what is shown.
    std::function<void()> changed;
    // Shows the connection window; loads it hidden and runs its connect
    // button; unloads the splash's window.
    std::function<void()> afficherConnexion;
    std::function<void()> connexionAutomatique;
    std::function<void()> fermer;

private:
    void notifier();

    Suvelo& m_console;
    std::unique_ptr<ConsoleTimer> m_tmrGoConnect;
    std::unique_ptr<ConsoleTimer> m_tmrAnim;
    std::unique_ptr<ConsoleTimer> m_tmrErreur;
};

// The splash window: 6000 x 3600 twips, borderless, centred, not in the
// taskbar; it paints the sequence's state.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(SplashSequence& sequence, QWidget* parent = nullptr);

    QLabel* lbl_Version = nullptr;
    QLabel* lblConnect = nullptr;
    QLabel* imgConnect1 = nullptr;
    QLabel* imgConnect2 = nullptr;

    static constexpr int kLargeur = 6000;
    static constexpr int kHauteur = 3600;
    // The animation and failure pictures (picConnectSrc 0 to 2).
    static QPixmap picConnectSrc(int index, QSize size);

    void actualiser();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SplashSequence& m_sequence;
};

class StartWindows {
public:
    explicit StartWindows(Suvelo& console);
    ~StartWindows();
    StartWindows(const StartWindows&) = delete;
    StartWindows& operator=(const StartWindows&) = delete;

    // The start-up's splash, shown.
    void afficheSplash();
    // The splash's timeline while it is loaded; null before and after.
    SplashSequence* splash() const;
    frmSplash* splashWindow() const { return m_splashWindow; }
    // The connection window while it is loaded; null otherwise.
    frmConnexion* connexion() const;
    // Loads the connection window (when not loaded) and shows it.
    frmConnexion* afficheConnexion();

private:
    frmConnexion* chargeConnexion();
    void fermeSplash();

    Suvelo& m_console;
    std::unique_ptr<SplashSequence> m_splash;
    QPointer<frmSplash> m_splashWindow;
    QPointer<frmConnexion> m_connexion;
};
