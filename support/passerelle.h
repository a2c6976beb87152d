#pragma once
// The statistics server over HTTP: the listing file of the HTTP component and
// reading its long-listing lines. Passing the connection values, listing a
// remote folder and finding one remote file over HTTP are StatTransfer's
// (SetHttpParameters, HttpGetDirectoryList, HttpFindFile).

#include "support/direntry.h"
#include "support/listcontrol.h"

#include <QString>

// The listing file the HTTP component writes: "tmp.txt" in the per-user
// vendor folder.
QString ListingFilePath();

// The gateway account's password: [NET] "Gateway_pass" of the settings file
// configFile, "qolbrent" when the key is missing or empty.
QString GatewayPasswordSetting(const QString& configFile);

// One line of a long listing, in either form:
//   "-rw-r--r-- 1 owner group 1234 Fri Jan  5 13:45:12 2024 name" (11 fields)
//   "-rw-r--r-- 1 owner group 1234 2024-01-05 13:45:12.000 +0100 name" (9 fields)
// Gives name (after its last "/"), size low word and last-write time, the
// listed time as it stands. A failure leaves what was read so far.
DirEntry ParseLsLine(const QString& line);

// "JAN" to "DEC", case ignored, give 1 to 12; anything else 0.
int MonthFromName(const QString& name);
