#pragma once
// Where named windows first open, for a run that lays out its windows itself
// (the demonstration): when the environment variable QRN_WINDOW_PLACES
// holds entries "name=x,y" separated by ";", each top-level window whose
// object name is one of them opens at that point of the screen, in pixels,
// the first time it is shown; afterwards it stays where the user moves it.
// The point is the frame's top-left corner where the window system knows
// the frame before the window is mapped; on X11 it is the window's own
// corner, and the window manager may move the frame to keep it on the
// screen (at 0,0 the frame goes to the screen's corner). A window whose
// name is not listed opens where the program or the window system puts it,
// and nothing happens when the variable is not set. Entries that are not of
// that form are ignored.

#include <QHash>
#include <QPoint>
#include <QString>

class QObject;

namespace WindowPlaces {

// The places an entry list gives, by window name.
QHash<QString, QPoint> parse(const QString& entries);

// Places the windows the environment names, from now on, through an event
// filter on the application that the application owns; nullptr when the
// environment names none. Deleting the filter ends the placing.
QObject* install();

} // namespace WindowPlaces
