// The Your data pane over both development services: an export is asked for, downloaded with its
// progress and saved whole where the user chose, and the downloaded archive does not stay behind.

#include "SettingsFixture.h"

#include "Cinderly/Settings/ExportsModel.h"

#include "DevServices/Cinderly/ExportsArea.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

namespace settingstest {
namespace {

using apptest::waitUntil;
using cinderly::ExportsModel;

// A file that can't be opened reads as empty, just like a file with nothing in it, so the test
// checks separately that the archive exists before it takes the archive's bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExportsPane, AnExportIsPreparedDownloadedAndSavedWhole)
{
    SettingsFixture fixture;
    // With a duration of zero the service can have the export ready by the next load, and the test
    // doesn't sit out a preparation time.
    fixture.harness.cinderly.area<devservices::ExportsArea>().setDuration(std::chrono::seconds(0));
    ASSERT_TRUE(fixture.harness.startAndLoad());
    ASSERT_TRUE(fixture.load(QStringLiteral("ExportsView { width: 700; height: 900; store: AppModel.store }"))) << fixture.view.lastErrors().toStdString();
    auto *exports = fixture.view.find(QStringLiteral("settingsExports"))->property("model").value<ExportsModel *>();
    ASSERT_TRUE(exports);
    ASSERT_TRUE(waitUntil([&] { return exports->loaded(); }));
    EXPECT_TRUE(exports->exports().isEmpty());

    fixture.click(QStringLiteral("prepareExport"));
    // Both halves are needed: the request must have ended and the new export must be in the list
    // before its entry is read.
    ASSERT_TRUE(waitUntil([&] { return !exports->preparing() && exports->exports().size() == 1; }));
    EXPECT_EQ(exports->problem(), QString());
    // The entry from the request may still show an earlier state, so the list is loaded again
    // until it says "ready".
    exports->loadExports();
    ASSERT_TRUE(waitUntil([&] {
        return exports->exports().value(0).toMap().value(QStringLiteral("state")) == QStringLiteral("ready");
    }));
    const QString id = exports->exports().first().toMap().value(QStringLiteral("id")).toString();
    EXPECT_EQ(exports->exports().first().toMap().value(QStringLiteral("caption")), QStringLiteral("All smokes"));

    // The spy stands before the first download and counts on through the whole test, which is why
    // the later waits look for 2 and then 3.
    QSignalSpy downloaded(exports, &ExportsModel::downloaded);
    exports->download(id);
    // The id is set within the call itself, before any event is processed.
    EXPECT_EQ(exports->downloading(), id);
    ASSERT_TRUE(waitUntil([&] { return downloaded.size() == 1; }));
    const QString archive = exports->file();
    ASSERT_TRUE(QFileInfo::exists(archive));
    EXPECT_GT(exports->receivedBytes(), 0);
    EXPECT_TRUE(exports->fileName().startsWith(QStringLiteral("Cinderly-")));
    // The bytes are kept now because the failed save below removes this archive. They are compared
    // later with what the second download saves.
    const QByteArray bytes = contents(archive);

    // A save that cannot be written is reported and leaves no file where it was asked for.
    testsupport::TemporaryFolder folder;
    const QString unwritable = folder.path() + QStringLiteral("/missing/folder/export.zip");
    EXPECT_FALSE(exports->save(unwritable));
    EXPECT_TRUE(exports->downloadProblem().startsWith(QStringLiteral("The export wasn't saved. ")));
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    EXPECT_FALSE(QFileInfo::exists(archive));

    // The refused save dropped the archive, so a fresh download has to come before another save.
    exports->download(id);
    ASSERT_TRUE(waitUntil([&] { return downloaded.size() == 2; }));
    const QString target = folder.path() + QStringLiteral("/export.zip");
    // The target goes in as a file URL in text form and is read back by its plain path.
    EXPECT_TRUE(exports->save(QUrl::fromLocalFile(target).toString()));
    EXPECT_EQ(contents(target), bytes);
    EXPECT_FALSE(QFileInfo::exists(exports->file()));
    EXPECT_EQ(exports->file(), QString());

    // Cancelling the save drops the download as well.
    exports->download(id);
    ASSERT_TRUE(waitUntil([&] { return downloaded.size() == 3; }));
    const QString again = exports->file();
    // An empty target stands for a cancelled save. It counts as success, not as a problem, and
    // still removes the archive.
    EXPECT_TRUE(exports->save(QString()));
    EXPECT_FALSE(QFileInfo::exists(again));
}

TEST(ExportsPane, AFailedFirstLoadIsShownAndALaterOneChangesNothing)
{
    SettingsFixture fixture;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    // The failure is armed before setStore, because setting the store starts the first load
    // without a call to loadExports.
    fixture.harness.cinderly.failNext("GET", QStringLiteral("api/v1/exports"), {.status = 500});
    ExportsModel exports;
    exports.setStore(fixture.model().store());
    ASSERT_TRUE(waitUntil([&] { return !exports.loadProblem().isEmpty(); }));
    EXPECT_TRUE(exports.loadProblem().startsWith(QStringLiteral("Cinderly couldn't load your exports. ")));
    exports.loadExports();
    ASSERT_TRUE(waitUntil([&] { return exports.loaded(); }));
    // A failure is used up by one request, as the successful load before this shows, so it is
    // armed again.
    fixture.harness.cinderly.failNext("GET", QStringLiteral("api/v1/exports"), {.status = 500});
    exports.loadExports();
    fixture.view.settle();
    EXPECT_TRUE(exports.loaded());
    EXPECT_EQ(exports.loadProblem(), QString());
}

} // namespace
} // namespace settingstest
