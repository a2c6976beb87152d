#pragma once
// Stand-in for the system ANSI code page: every text that the suite calls
// ANSI (language files, INI files, record text fields on the wire, exports,
// day files) goes through this codec. Windows-1252 by default; the environment
// variable QRN_ANSI_CODEPAGE names another iconv code page (e.g. "CP1251").

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace AnsiCodePage {

// The code page that stands for the system's ANSI code page: the platform
// state's (platformstate.h), else the environment's.
QString systemCodePage();
// The environment's: QRN_ANSI_CODEPAGE, else "CP1252".
QString codePageOfEnvironment();

// The system default locale identifier (a Windows LCID): the platform
// state's, else the environment's.
int systemLocaleId();
// The environment's: QRN_SYSTEM_LCID, else the process locale's, 1033 when
// unknown.
int localeIdOfEnvironment();

// The iconv name of the ANSI code page of a Windows locale identifier,
// empty when the locale is unknown.
QString codePageOfLocale(int lcid);

// Bytes in the system ANSI code page to text and back. Bytes that the code
// page leaves undefined map to the character of the same number, as the
// system does; characters the code page lacks become "?".
QString decode(QByteArrayView bytes);
QByteArray encode(const QString& text);

// The same with a named code page. Returns false in *ok when the code page
// itself is unknown.
QString decodeWith(const QString& codePage, QByteArrayView bytes, bool* ok = nullptr);
QByteArray encodeWith(const QString& codePage, const QString& text, bool* ok = nullptr);

} // namespace AnsiCodePage
