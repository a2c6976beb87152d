#pragma once
// Writers of the day statistics file (".sta") and the day qualification file
// (".qlf") of a day's scenario, in the formats of docs/statfiles.md that the
// statistics library reads.

#include "tools/statgen/dayscenario.h"

#include <QByteArray>
#include <QString>

namespace StatWriter {

QByteArray staBytes(const DayScenario& day);
QByteArray qlfBytes(const DayScenario& day);

// The file written whole or not at all; false when it cannot be.
bool writeSta(const QString& path, const DayScenario& day);
bool writeQlf(const QString& path, const DayScenario& day);

} // namespace StatWriter
