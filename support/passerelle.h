#pragma once
// The statistics server over HTTP: passing the connection values to the HTTP
// component, listing a remote folder through the component's listing file,
// finding one remote file, and reading the long-listing lines of that file.

#include "support/direntry.h"
#include "support/listcontrol.h"

#include <QString>

// The listing file the HTTP component writes: "tmp.txt" in the per-user
// vendor folder.
QString ListingFilePath();

// The gateway account's password: [NET] "Gateway_pass" of the settings file,
// "qolbrent" when the key is missing or empty.
QString GatewayPasswordSetting();

// Passes proxy, server and account to the HTTP component: the gateway with
// the account "report" when gateway address and port are both set, else the
// HTTP server and account.
void SetHttpParameters();

// Lists a remote folder over HTTP into list (filtered; cleared first unless
// noClear, also when the folder is empty) or, without a list, into the cache.
// Returns the list's count; without a list the cache's upper bound, or 0 when
// nothing was added.
int HttpGetDirectoryList(const QString& directory, const QString& filter, ListControl list, bool showGz,
                         bool noClear, bool onlyOne);

// The entry of one remote file over HTTP, all zero when the listing of its
// folder does not name it.
DirEntry HttpFindFile(const QString& remotePath);

// One line of a long listing, in either form:
//   "-rw-r--r-- 1 owner group 1234 Fri Jan  5 13:45:12 2024 name" (11 fields)
//   "-rw-r--r-- 1 owner group 1234 2024-01-05 13:45:12.000 +0100 name" (9 fields)
// Gives name (after its last "/"), size low word and last-write time, the
// listed time as it stands. A failure leaves what was read so far.
DirEntry ParseLsLine(const QString& line);

// "JAN" to "DEC", case ignored, give 1 to 12; anything else 0.
int MonthFromName(const QString& name);
