#pragma once
// The main bar's pictures, drawn here: the background art (the bar on the
// transparent colour, so that shaping cuts it out), the state buttons' lit
// pictures, the picture buttons at rest and under the mouse, the dial box's
// three frames, the network pictures and the two tray icons.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace MainBarPictures {

// The whole bar, size in pixels.
QPixmap background(const QSize& size);
// imgEtatON(index): the lit picture of state button index (0..3), and at
// index 4 the alternate picture of button 2's blink.
QPixmap etatOn(int index, const QSize& size);
// The picture buttons: "journal", "clients", "param", "apropos", "help",
// "min", "fin"; hover: the picture under the mouse.
QPixmap button(const QString& name, bool hover, const QSize& size);
// picCallSrc(look): 0 empty box, 1 something typed, 2 mouse over the dial button.
QPixmap callFrame(int look, const QSize& size);
// The dial box of a window (journal, customer record): a title strip of
// titleHeight pixels over the frame of callFrame(look).
QPixmap dialBox(int look, const QSize& size, int titleHeight);
// imgR(which): 0 no network, 1 late answer.
QPixmap reseau(int which, const QSize& size);
// icoYolt(which): 0 red, 1 green.
QIcon trayIcon(int which);

} // namespace MainBarPictures
