#pragma once
// For the documentation's pictures only: when the environment variable
// QRN_SCREEN_GRAB names a PNG file, the whole screen is saved there once,
// QRN_SCREEN_GRAB_MS milliseconds (8000 by default) after the program
// started, and the program ends there without its quit sequence. Nothing
// happens when it is not set. When QRN_SCREEN_GRAB_CLICK names a control,
// the control is clicked 3000 milliseconds before the picture (the picture
// of a window that a button opens).

void installScreenGrab();
