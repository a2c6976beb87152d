#pragma once
// frm_Apropos: the statistics manager's about window: a picture, the
// application's name, its version, a web address, a notice and a copyright
// line, with OK. Modal; closes on OK or Escape, and is made anew each time.

#include <QDialog>

class QLabel;
struct LanguageFile;

class frm_Apropos : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally over owner, whose icon it takes, with the
    // texts of language.
    static void showAbout(QWidget* owner, const LanguageFile& language);

    frm_Apropos(QWidget* owner, const LanguageFile& language);

    // Client area, in twips.
    static constexpr int kWidth = 6495;
    static constexpr int kHeight = 4140;

    // The picture shown when the program folder has no readable "stat_l3.bmp".
    static QPixmap builtInPicture();

private:
    void Form_Load(QWidget* owner, const LanguageFile& language);
};
