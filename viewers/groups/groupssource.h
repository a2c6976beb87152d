#pragma once
// Where the groups viewer's day files lie and which days there are: on a
// server, its cache folder with the server's day files listed once a day; or
// the local data folder's "trace/acd_stat".

#include <QString>
#include <QStringList>

#include <optional>

struct GroupsProgram;

struct GroupsDataSource {
    bool serverMode = false;
    QString statFolder;   // the ".sta" files (liste_File's folder)
    QStringList dayTexts; // Combo1: one "yyyy/mm/dd" a day, oldest first
};

// The data source of the window load. On a server: the listing cached, the
// server reached (or the program ended by ConnectOrEnd), the work folders made
// under the temporary folder & "/" & the server's identity & "/bin", and the
// server's day files listed once a day. Locally: each day listed once when its
// ".sta" file is there. A local folder that is missing, or that holds no
// "*.sta*" file, is reported and ends the program (EndProgram); then nothing
// is returned.
std::optional<GroupsDataSource> PrepareGroupsSource(const GroupsProgram& program);
