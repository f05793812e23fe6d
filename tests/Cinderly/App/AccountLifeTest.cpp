#include "AppFixture.h"

#include "Cinderly/App/CrashReportingEnvelope.h"

#include "CinderlyAPI/Outbox/MarkOutbox.h"
#include "DevServices/Tessel/DevAccounts.h"

#include "TesselAccount/AccountModel.h"
#include "TesselDiagnostics/SupportAttachment.h"

#include "Platform/AppPaths.h"
#include "Platform/BuildInfo.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

namespace apptest {
namespace {

using cinderly::AppModel;

// A mark on the recording smoker that the service keeps refusing with a fault of its own, so it
// stays queued on this device.
void queueUnsentMark(AppHarness &harness)
{
    AppModel &model = harness.model();
    harness.cinderly.failNext("POST", QStringLiteral("api/v1/cooks/{}/marks"),
                              {.status = 503, .code = QStringLiteral("unavailable"), .retryable = true, .times = 50});
    const cinderly::Cook cook = model.store()->activeCooks().first();
    runTask(model.store()->addMark(cook.id, cinderly::MarkPreset::spritzed, QString(), harness.wallNow, std::nullopt));
    ASSERT_EQ(model.liveService()->markOutbox()->pending().size(), 1u);
}

TEST(AccountLife, SignOutNamesWhatIsStillQueuedAndDiscardsItOnlyWhenTheUserSays)
{
    AppHarness harness;
    harness.addSmoker(QStringLiteral("Kitchen"), true);
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    model.settings()->setHasCompletedSetup(true);
    queueUnsentMark(harness);
    // An export and a download the account left behind, with a dot file beside them.
    const QStringList leftBehind{harness.folder.filePath(QStringLiteral("Downloads/Brisket.zip")),
                                 harness.folder.filePath(QStringLiteral("Exports/.partial"))};
    for (const QString &path : leftBehind) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    runTask(model.signOut());
    EXPECT_EQ(model.unsentBeforeSignOut(),
              QStringLiteral("1 quick mark hasn't reached the Cinderly service yet. Signing out now discards it."));
    EXPECT_TRUE(model.account()->isSignedIn());
    EXPECT_EQ(model.liveService()->markOutbox()->pending().size(), 1u);
    EXPECT_EQ(harness.pendingDeletions, 0);

    model.confirmSignOut(false);
    EXPECT_TRUE(model.unsentBeforeSignOut().isEmpty());
    EXPECT_TRUE(model.account()->isSignedIn());

    QSignalSpy storeChanged(&model, &AppModel::storeChanged);
    runTask(model.signOut(true));
    EXPECT_FALSE(model.account()->account());
    for (const QString &path : leftBehind)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(harness.folder.filePath(QStringLiteral("Downloads"))).isDir());
    EXPECT_EQ(harness.pendingDeletions, 1);
    EXPECT_EQ(harness.photoCacheClears, 1);
    EXPECT_TRUE(harness.markStore->load().empty());
    EXPECT_FALSE(model.settings()->hasCompletedSetup());
    EXPECT_EQ(storeChanged.size(), 1);
    EXPECT_FALSE(model.liveService()->markOutbox() && !model.liveService()->markOutbox()->pending().empty());
}

TEST(AccountLife, DeletionTheServiceRefusesChangesNothing)
{
    AppHarness harness;
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    harness.cinderly.failNext("DELETE", QStringLiteral("api/v1/me"), {.status = 500, .code = QStringLiteral("internal")});
    runTask(model.deleteAccount());
    ASSERT_TRUE(model.store()->toast());
    EXPECT_EQ(model.store()->toast()->text, QStringLiteral("Nothing was deleted. Try again."));
    EXPECT_TRUE(model.account()->isSignedIn());
    EXPECT_FALSE(model.accountDeletedNotice());
    EXPECT_EQ(harness.pendingDeletions, 0);
    EXPECT_TRUE(harness.tessel.accounts().account(harness.accountID));
}

TEST(AccountLife, ADeletionTesselRefusedIsNotAnnouncedAsDone)
{
    AppHarness harness;
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    harness.tessel.failNext("DELETE", QStringLiteral("account"), {.status = 500});
    runTask(model.deleteAccount());
    EXPECT_FALSE(model.accountDeletedNotice());
    ASSERT_TRUE(model.account()->notice());
    EXPECT_EQ(model.account()->notice()->title, QStringLiteral("Could Not Delete Account"));

    AppHarness deleting;
    ASSERT_TRUE(deleting.startAndLoad());
    runTask(deleting.model().deleteAccount());
    EXPECT_TRUE(deleting.model().accountDeletedNotice());
    EXPECT_FALSE(deleting.model().account()->account());
    EXPECT_EQ(deleting.pendingDeletions, 1);
    EXPECT_FALSE(deleting.tessel.accounts().account(deleting.accountID));
}

// The reports earlier crashes left, cut short and set aside too, name the account and hold what it
// did: the user leaves them at sign-out, and they go with the account.
TEST(AccountLife, CrashReportsKeepNoUserAfterSignOutAndGoWithADeletedAccount)
{
    const QDir reports(platform::AppPaths::cachesFolder() + u'/' + platform::BuildInfo::bundleIdentifier()
                       + QStringLiteral("/crash-reports"));
    ASSERT_TRUE(QDir(reports.path()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(reports.path()));
    const QByteArray report = "cinderly-crash-report 1\nevent 0123456789abcdef0123456789abcdef\ntime 1700000000\n"
                              "signal 11 1 0x0\nframe 0x1010\nuser {\"id\":\"account-1\"}\n"
                              "breadcrumb {\"message\":\"socket_connection\"}\nend\n";
    const QStringList names{QStringLiteral("a.report"), QStringLiteral("b.partial"), QStringLiteral("c.report.damaged")};
    for (const QString &name : names) {
        QFile file(reports.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.endsWith(u".report") ? report : report.left(report.size() - 4));
    }

    AppHarness harness;
    ASSERT_TRUE(harness.startAndLoad());
    runTask(harness.model().signOut());
    ASSERT_FALSE(harness.model().account()->account());
    EXPECT_EQ(reports.entryList(QDir::Files, QDir::Name), names);
    for (const QString &name : names) {
        QFile file(reports.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        EXPECT_FALSE(kept.contains("account-1")) << name.toStdString();
        EXPECT_TRUE(kept.contains("\nbreadcrumb ")) << name.toStdString();
        if (name.endsWith(u".report")) {
            EXPECT_TRUE(cinderly::CrashReportingEnvelope::crashEvent(kept, QString())) << "still a whole report";
        }
    }

    AppHarness deleting;
    ASSERT_TRUE(deleting.startAndLoad());
    runTask(deleting.model().deleteAccount());
    ASSERT_TRUE(deleting.model().accountDeletedNotice());
    EXPECT_EQ(reports.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
}

TEST(AccountLife, EachSignInChangeSetsTheCrashUserAndRebuilds)
{
    AppHarness harness;
    AppModel &model = harness.model();
    model.start();
    QSignalSpy storeChanged(&model, &AppModel::storeChanged);
    model.accountSignInChanged();
    runTask(model.account()->signOut());
    model.accountSignInChanged();
    EXPECT_EQ(harness.crashUsers, (std::vector<std::optional<QString>>{harness.accountID, std::nullopt}));
    EXPECT_EQ(storeChanged.size(), 2);
}

TEST(AccountLife, ReportLinesNameEachSmokerAndItsRecording)
{
    AppHarness harness;
    const QString idle = harness.addSmoker(QStringLiteral("Patio"), false).id;
    ASSERT_TRUE(harness.startAndLoad());
    const QStringList lines = harness.model().smokerReportLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(), QStringLiteral("Smoker ") + idle + QStringLiteral(" [") + harness.model().store()->smokers().first().profile.modelCode
                                 + QStringLiteral("], cook none: Not monitoring, last reading none, local readings 0"));
}

TEST(AccountLife, AttachmentsCarryTenOwnedGrillsAndTheLastReportThatArrived)
{
    AppHarness harness;
    QStringList ids;
    for (int index = 0; index < 12; ++index)
        ids.append(harness.addSmoker(QStringLiteral("Grill %1").arg(index), false).id);
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());

    QList<tessel::SupportAttachment> attachments = runTask(model.supportAttachments());
    ASSERT_EQ(attachments.size(), 11);
    EXPECT_EQ(attachments.first().name, QStringLiteral("cinderly-state.json"));
    EXPECT_EQ(harness.cinderly.received("GET", QStringLiteral("api/v1/smokers/{}/diagnostics")).size(), 10u);
    EXPECT_FALSE(model.cachedServerReports().contains(ids.last()));

    const QString first = ids.first();
    const QString cached = model.cachedServerReports().value(first);
    ASSERT_FALSE(cached.isEmpty());
    harness.cinderly.failNext("GET", QStringLiteral("api/v1/smokers/") + first + QStringLiteral("/diagnostics"),
                              {.status = 500, .code = QStringLiteral("internal")});
    attachments = runTask(model.supportAttachments());
    const auto failed = std::find_if(attachments.cbegin(), attachments.cend(), [&](const tessel::SupportAttachment &each) {
        return each.name == QStringLiteral("smoker-") + first + QStringLiteral(".json");
    });
    ASSERT_NE(failed, attachments.cend());
    EXPECT_TRUE(failed->text.startsWith(QStringLiteral("Fetch failed: diagnostics_fetch_failed")));
    EXPECT_TRUE(failed->text.endsWith(QStringLiteral("\nCached report:\n") + cached));
}

// A note deleted just before the account changes: its deletion still reaches the service, and one
// the service refuses is named before the sign-out goes on.
TEST(AccountLife, DeletionsInTheirUndoWindowAreSentBeforeTheStoreGoes)
{
    AppHarness harness;
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    const QString deletions = QStringLiteral("api/v1/smokes/{}/entries/{}");
    cinderly::SmokeNote note;
    note.id = QStringLiteral("n1");

    model.store()->deleteNote(QStringLiteral("smoke-1"), note);
    model.accountSignInChanged();
    ASSERT_TRUE(waitUntil([&] { return harness.cinderly.received("DELETE", deletions).size() == 1; }));

    // The development service knows no such smoke, so this one does not go through.
    note.id = QStringLiteral("n2");
    model.store()->deleteNote(QStringLiteral("smoke-1"), note);
    runTask(model.signOut());
    EXPECT_EQ(harness.cinderly.received("DELETE", deletions).size(), 2u);
    EXPECT_TRUE(model.unsentBeforeSignOut().startsWith(QStringLiteral("The note wasn't deleted."))) << model.unsentBeforeSignOut().toStdString();
    EXPECT_TRUE(model.account()->isSignedIn());
}

} // namespace
} // namespace apptest
