#pragma once
// frm_Apropos: the agent desktop's about box. A borderless window cut to the
// outline of its background picture, with the application title, the
// desktop's version text, a warning, the copyright and the maker's contact
// line, a side picture that an installation replaces with "tav_l2.bmp" in
// the program folder, and a close cross. Topmost after the agent's
// preference as it stands when the box is created. A press anywhere on it
// moves it.

#include "recordswindows.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class AboutCross;
class QLabel;

class Desk;

class frm_Apropos : public QWidget {
    Q_OBJECT
public:
    // The set-up runs here.
    explicit frm_Apropos(Desk& desk, QWidget* parent = nullptr);

    // The help topic of the box in the desktop's help file.
    static constexpr int kHelpContext = 200;
    // The designed size, in twips.
    static constexpr int kLargeur = 6600;
    static constexpr int kHauteur = 4875;

    // Starts the window system's move of the box; a test records it instead.
    std::function<void(QWidget* box)> startMove;

    // The cross closes (unloads) the box.
    void imgCroix_Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();

    QPixmap m_fond;
    AboutCross* m_croix = nullptr; // imgCroix with picCroixOver
    QLabel* lblTitre = nullptr;
    QLabel* lbl_Version = nullptr;
    QLabel* Lbl_email = nullptr;
    QLabel* lbl_Avertissement = nullptr;
    QLabel* lbl_Copyright = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* imgCroix = nullptr;
    Desk& m_desk;
    bool m_dragging = false;
};

// The desktop's one about box: shown when open, created otherwise.
class AboutBox : public AboutWindow {
public:
    explicit AboutBox(Desk& desk)
        : m_desk(desk)
    {
    }
    void show() override;
    // The box open now, if any.
    frm_Apropos* current() const { return m_box; }

private:
    Desk& m_desk;
    QPointer<frm_Apropos> m_box;
};
