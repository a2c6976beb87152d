#pragma once
// For the documentation's pictures only: when the environment variable
// QRN_SCREEN_GRAB names a PNG file, the whole screen is saved there once,
// QRN_SCREEN_GRAB_MS milliseconds (8000 by default) after the program
// started, and then end runs (the program ends there without its own quit
// sequence). prepare, when given, runs 2000 ms before the picture, so that
// the picture can show a window it opens. Nothing happens when
// QRN_SCREEN_GRAB is not set.

#include <functional>

void installScreenGrab(std::function<void()> end, std::function<void()> prepare = {});
