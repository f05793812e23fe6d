// The main of every test program: GoogleTest inside a QApplication, offscreen unless told otherwise.

#include <QtCore/qdir.h>
#include <QtCore/qtemporarydir.h>
#include <QtWidgets/qapplication.h>

#include <gmock/gmock.h>

#include <cstdio>

namespace {

// Settings, data, caches and sockets of the code under test go to a folder of this run,
// never into the user's own folders, and parallel test programs never share one.
bool isolateUserFolders(const QTemporaryDir &home)
{
    if (!home.isValid())
        return false;
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(name).toLower());
        if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        qputenv(name, QFile::encodeName(folder));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir home;
    if (!isolateUserFolders(home)) {
        std::fprintf(stderr, "cannot prepare the test's private folders\n");
        return 2;
    }

    ::testing::InitGoogleMock(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("CinderlyTests"));
    QApplication::setApplicationName(QStringLiteral("CinderlyTests"));
    const int status = RUN_ALL_TESTS();

    // CTest runs a whole suite in one process; a suite whose every case was skipped (a missing
    // tool, no privileges) says so by this code rather than passing.
    const ::testing::UnitTest &run = *::testing::UnitTest::GetInstance();
    const QByteArray skippedCode = qgetenv("CINDERLY_SKIPPED_EXIT_CODE");
    if (status == 0 && !skippedCode.isEmpty() && run.test_to_run_count() > 0
        && run.skipped_test_count() == run.test_to_run_count())
        return skippedCode.toInt();
    return status;
}
