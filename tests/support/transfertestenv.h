#pragma once
// Helpers of the transfer tests: a statistics server's folder tree with
// chosen file times, the zone the tests run in, and the connection values
// that point a transfer at a loopback server.

#include "loopbackservers.h"

#include "support/mdlftp.h"

#include "platform/messageloop.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

namespace TransferTest {

inline const QString kUser = QStringLiteral("stat");
inline const QString kPassword = QStringLiteral("Pw-9f3k");

// The tests run in a zone with summer and winter time, so that a mistake
// between local time and UTC, or between the two seasons, shows.
inline void useZoneWithDaylightSaving()
{
    qputenv("TZ", "Europe/Paris");
    tzset();
}

inline QDateTime localTime(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

inline CalendarTime calendar(int y, int mo, int d, int h, int mi, int s)
{
    return {y, mo, d, h, mi, s, 0};
}

inline void setModified(const QString& path, const QDateTime& when)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << qPrintable(path);
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime)) << qPrintable(path);
}

inline QDateTime modified(const QString& path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

// Writes root/relative with bytes and the given modification time.
inline void writeRemote(const QString& root, const QString& relative, const QByteArray& bytes, const QDateTime& when)
{
    const QString path = root + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
        f.write(bytes);
    }
    setModified(path, when);
}

inline QByteArray gzipped(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/f");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-n"), path});
    MessageLoop::PumpUntil([&] { return gzip.state() == QProcess::NotRunning; }, 10000);
    QFile out(path + QStringLiteral(".gz"));
    out.open(QIODevice::ReadOnly);
    return out.readAll();
}

// Points transfer at a loopback FTP server.
inline void useFtp(StatTransfer& transfer, quint16 port, const QString& password = kPassword)
{
    TransferSettingsType& TransferSettings = transfer.TransferSettings;
    TransferSettings = TransferSettingsType();
    TransferSettings.ftpHost = QStringLiteral("127.0.0.1");
    TransferSettings.ftpPort = QString::number(port);
    TransferSettings.passiveMode = QStringLiteral("1");
    TransferSettings.ftpUser = kUser;
    TransferSettings.ftpPassword = password;
    TransferSettings.connectTimeoutSeconds = 5;
    TransferSettings.stallTimeoutSeconds = 10;
}

// Points transfer at a loopback HTTP server.
inline void useHttp(StatTransfer& transfer, quint16 port, const QString& password = kPassword)
{
    TransferSettingsType& TransferSettings = transfer.TransferSettings;
    TransferSettings = TransferSettingsType();
    TransferSettings.httpMode = true;
    TransferSettings.ftpHost = QStringLiteral("127.0.0.1");
    TransferSettings.httpHost = QStringLiteral("127.0.0.1");
    TransferSettings.httpPort = QString::number(port);
    TransferSettings.httpUser = kUser;
    TransferSettings.httpPassword = password;
    TransferSettings.connectTimeoutSeconds = 5;
    TransferSettings.stallTimeoutSeconds = 10;
}

// A port on loopback where nothing listens.
quint16 closedPort();

} // namespace TransferTest
