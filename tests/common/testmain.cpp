// Test entry point: sets up the temporary folders, then a QApplication on the
// offscreen platform, then runs the GoogleTest cases.

#include "testenv.h"

#include "platform/pinnedfont.h"
#include "platform/platformstate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace TestEnv {
// Defined in testenv.cpp; main sets it so root() and programDir() see the temporary folder.
extern QString g_root;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    // Removed with all it holds when tmp is destroyed at the end of main, after every test has
    // run.
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/qrn-test-XXXXXX"));
    if (!tmp.isValid())
        return 1;
    const QString root = tmp.path();
    TestEnv::g_root = root;
    for (const char* sub : {"appdata", "home", "xdg-data", "xdg-config", "xdg-cache", "xdg-runtime", "program"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    // XDG_RUNTIME_DIR is made owner-only, as the XDG base directory rules require.
    QFile::setPermissions(root + QStringLiteral("/xdg-runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("APPDATA", (root + QStringLiteral("/appdata")).toLocal8Bit());
    qputenv("HOME", (root + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/xdg-data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/xdg-config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/xdg-cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/xdg-runtime")).toLocal8Bit());
    qputenv("TMPDIR", root.toLocal8Bit());
    // A QT_QPA_PLATFORM already set is kept, so the tests can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // QApplication reads QT_QPA_PLATFORM when it is built, so the environment must be set before
    // this line.
    QApplication app(argc, argv);
    PlatformState platform;
    PinnedFont::applyDialogFont();
    platform.setProgramFolder(TestEnv::programDir());
    return RUN_ALL_TESTS();
}
