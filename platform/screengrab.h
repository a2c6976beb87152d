#pragma once
// For the documentation's pictures only. When the environment variable
// QRN_SCREEN_GRAB names a PNG file, the whole screen is saved there once,
// QRN_SCREEN_GRAB_MS milliseconds (8000 by default) after the program
// started, and finish runs (the program ends there). When
// QRN_SCREEN_GRAB_CLICK names controls (object names separated by ","; a
// list's name followed by "#" and a row number from 0 names that row, a tab
// bar's name and "#" a tab), each
// visible one is clicked in turn with the left button 2000 ms before
// the picture, so that the picture can show a window the program opens on
// a click; "name:row" double clicks that row of an item view instead;
// "parent/name" is the control of that name inside the control named
// parent; "name@n" the control n (from 0) of that name in reading order on
// the screen (without "@n", the one nearest the screen's top-left corner);
// a final "!" double clicks and a final ">" right clicks; "@tray" clicks
// the program's tray icons; "+ms" waits that many milliseconds before the
// clicks after it.
// Nothing happens when QRN_SCREEN_GRAB is not set.

#include <functional>

void installScreenGrab(std::function<void()> finish);
