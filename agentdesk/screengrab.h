#pragma once
// For the documentation's pictures only: when the environment variable
// QRN_SCREEN_GRAB names a PNG file, the whole screen is saved there once,
// QRN_SCREEN_GRAB_MS milliseconds (8000 by default) after the program
// started, and the program ends there without its quit sequence. When
// QRN_SCREEN_GRAB_OPEN names one of the main bar's buttons ("imgParam",
// "imgAPropos"), the bar's click on it runs 2000 ms before, so that the
// picture shows the window it opens. Nothing happens when QRN_SCREEN_GRAB
// is not set.

void installScreenGrab();
