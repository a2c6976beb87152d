#pragma once
// For the documentation's pictures only: when the environment variable
// QRN_SCREEN_GRAB names a PNG file, the whole screen is saved there once,
// QRN_SCREEN_GRAB_MS milliseconds (8000 by default) after the program
// started, and the program ends there without its quit sequence. Nothing
// happens when it is not set.

void installScreenGrab();
