/*
 * Holds the program's single LiveWindows, created at first use.
 */
#include "livewindows.h"

LiveWindows& liveWindows()
{
    static LiveWindows windows;
    return windows;
}
