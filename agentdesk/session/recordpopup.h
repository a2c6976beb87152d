#pragma once
// The record pop-up of the current call (the main bar's customer button, and
// a ringing call when the agent's record asks for it), in the site's mode
// modeRemontee: 0 the desktop's own customer window, 1 the installation's
// script, 2 the site's external application appliRemontee.

#include <QString>
#include <QStringList>

class Desk;

void popUpCustomerRecord(Desk& desk);

// The external application: the program appliRemontee names (a path, or a
// program found on the search path), started without a shell with the
// call's values as arguments "/1:" caller, "/2:" called number, "/3:"
// customer code, or with none when neither caller nor code is known. Nothing
// is started when the program does not exist; false then, or when it fails
// to start.
bool startRecordApplication(const QString& application, const QStringList& arguments);
QStringList recordApplicationArguments(const QString& numAppelant, const QString& numAppele,
                                       const QString& codeClient);
