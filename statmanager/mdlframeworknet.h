#pragma once
// Whether the runtime of the HTTP component is installed.

#include <QString>

// The install root of that runtime; empty when it is missing. Here the HTTP
// layer is built into the programs, so the text is never empty.
QString GetDotNetInstallRoot();
