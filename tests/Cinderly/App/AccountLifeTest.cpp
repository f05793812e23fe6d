/*
 * Drives the application model through sign-out, account deletion and support reports, and checks
 * what is left afterwards in memory, on disk and at the services. An AppHarness supplies two
 * development services, one for Cinderly and one for Tessel, whose next answers can be made to
 * fail, and counters for the clean-up callbacks. Most cases start and load the model, plant some
 * data, run the account action and then look for what should have gone and what should have
 * stayed. Smokers are added before the model loads, and failures are set up before the call they
 * should hit.
 */
#include "AppFixture.h"

#include "Cinderly/App/AppSettings.h"
#include "Cinderly/App/CrashReportingEnvelope.h"
#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/FleetStore/RecordingsStartedHere.h"

#include "CinderlyAPI/Outbox/MarkOutbox.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Tessel/DevAccounts.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/DiagnosticSupportModel.h"
#include "TesselAccount/SupportModel.h"
#include "TesselDiagnostics/SupportAttachment.h"

#include "TestSupport/EnvironmentVariable.h"

#include "Platform/AppPaths.h"
#include "Platform/BuildInfo.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporaryfile.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

namespace apptest {
namespace {

using cinderly::AppModel;

// A mark on the recording smoker that the service keeps refusing with a fault of its own, so it
// stays queued on this device.
void queueUnsentMark(AppHarness &harness)
{
    // Needs a loaded model and a smoker that is recording, since the mark goes on the first active
    // cook.
    AppModel &model = harness.model();
    // Retryable and repeated 50 times, so that further attempts at sending fail as well and the
    // mark is not delivered midway through a test.
    harness.cinderly.failNext("POST", QStringLiteral("api/v1/cooks/{}/marks"),
                              {.status = 503, .code = QStringLiteral("unavailable"), .retryable = true, .times = 50});
    const cinderly::Cook cook = model.store()->activeCooks().first();
    runTask(model.store()->addMark(cook.id, cinderly::MarkPreset::spritzed, QString(), harness.wallNow, std::nullopt));
    // A fatal check in a helper returns from the helper alone; the calling test goes on.
    ASSERT_EQ(model.liveService()->markOutbox()->pending().size(), 1u);
}

TEST(AccountLife, SignOutNamesWhatIsStillQueuedAndDiscardsItOnlyWhenTheUserSays)
{
    AppHarness harness;
    harness.addSmoker(QStringLiteral("Kitchen"), true);
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    // Set to true so that finding it false after the sign-out proves a reset.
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

    // Without the flag, a sign-out that would lose something turns into a question: the text is
    // set while the account, the queued mark and the files on disk stay as they are.
    runTask(model.signOut());
    EXPECT_EQ(model.unsentBeforeSignOut(),
              QStringLiteral("1 quick mark hasn't reached the Cinderly service yet. Signing out now discards it."));
    EXPECT_TRUE(model.account()->isSignedIn());
    EXPECT_EQ(model.liveService()->markOutbox()->pending().size(), 1u);
    EXPECT_EQ(harness.pendingDeletions, 0);

    // Answering no clears the question and leaves the user signed in.
    model.confirmSignOut(false);
    EXPECT_TRUE(model.unsentBeforeSignOut().isEmpty());
    EXPECT_TRUE(model.account()->isSignedIn());

    // Attached this late so that it counts the store change of the confirmed sign-out alone.
    QSignalSpy storeChanged(&model, &AppModel::storeChanged);
    // The flag says the user has agreed, so the queued mark no longer holds the sign-out up.
    runTask(model.signOut(true));
    EXPECT_FALSE(model.account()->account());
    for (const QString &path : leftBehind)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    // The folder outlives its contents.
    EXPECT_TRUE(QFileInfo(harness.folder.filePath(QStringLiteral("Downloads"))).isDir());
    EXPECT_EQ(harness.pendingDeletions, 1);
    EXPECT_EQ(harness.photoCacheClears, 1);
    // The stored marks must go as well as those in memory, or the next start would load them
    // again.
    EXPECT_TRUE(harness.markStore->load().empty());
    EXPECT_FALSE(model.settings()->hasCompletedSetup());
    EXPECT_EQ(storeChanged.size(), 1);
    // Either outcome is fine, no outbox at all or an empty one, so the outbox is tested before it
    // is asked for its marks.
    EXPECT_FALSE(model.liveService()->markOutbox() && !model.liveService()->markOutbox()->pending().empty());
}

// The next person to sign in on this computer sees none of the first one's searches, muted smokers
// or menu bar smoker: they go at sign-out as at deletion, also when the account model alone signs
// out, and from the preferences the next start reads.
TEST(AccountLife, SignOutTakesTheAccountsSearchesMutedSmokersAndMenuBarSmoker)
{
    for (const bool byTheAccountModel : {false, true}) {
        SCOPED_TRACE(byTheAccountModel ? "signed out by the account model" : "signed out by the application");
        AppHarness harness;
        // Preferences in a real file, so that a second reader can open the same path below. They
        // are put in before harness.model() is called.
        harness.defaults = std::make_shared<platform::UserDefaults>(harness.folder.filePath(QStringLiteral("config/UserDefaults.json")));
        const cinderly::models::Smoker smoker = harness.addSmoker(QStringLiteral("Kitchen"), false);
        AppModel &model = harness.model();
        ASSERT_TRUE(harness.startAndLoad());
        model.settings()->rememberSearch(QStringLiteral("brisket rub"));
        model.settings()->setSmokerMuted(smoker.id, true);
        model.settings()->setMenuBarSmokerID(smoker.id);
        // A choice about this computer, not the account. It must still be false at the end, which
        // shows that the sign-out clears chosen keys and not the whole file.
        model.settings()->setShowInMenuBar(false);

        // Signing out through the account model goes around AppModel::signOut, and the clean-up
        // has to happen on that way too.
        if (byTheAccountModel)
            runTask(model.account()->signOut());
        else
            runTask(model.signOut());
        ASSERT_FALSE(model.account()->account());
        // Looks at the settings in use and at new ones read from the same file, as the next start
        // would. The first could be clean while the file still held the old values.
        for (const cinderly::AppSettings *settings :
             {model.settings(), new cinderly::AppSettings(std::make_shared<platform::UserDefaults>(harness.defaults->filePath()),
                                                          &model)}) {
            EXPECT_TRUE(settings->recentSearches().isEmpty());
            EXPECT_TRUE(settings->mutedSmokers().isEmpty());
            EXPECT_FALSE(settings->menuBarSmokerID());
            EXPECT_FALSE(settings->showInMenuBar()) << "a preference of this computer's went too";
        }
        // The keys themselves must be gone, not left behind with empty values.
        for (const QString &key : {cinderly::AppSettings::recentSearchesKey(), cinderly::AppSettings::mutedSmokersKey(),
                                   cinderly::AppSettings::menuBarSmokerKey()})
            EXPECT_FALSE(harness.defaults->contains(key)) << key.toStdString();
    }
}

// A second person signing in on this computer finds no reply address of the first: the one the
// account filled in goes at sign-out, from the preferences and from the forms that show it, while
// one the user typed stays.
TEST(AccountLife, SignOutTakesTheReplyAddressTheAccountFilledInAndKeepsATypedOne)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "filled in from the account");
        AppHarness harness;
        AppModel &model = harness.model();
        ASSERT_TRUE(harness.startAndLoad());
        tessel::DiagnosticSupportModel &form = *model.madeSupport()->diagnostics();
        const QString accountEmail = model.account()->account()->email;
        // Loading filled the form in from the account; without this the untyped case would prove
        // nothing.
        ASSERT_EQ(form.email().toStdString(), accountEmail.toStdString());
        if (typed)
            form.setEmail(QStringLiteral("pitmaster@example.com"));
        const QString shown = form.email();
        // Both forms show the same address, also one typed into the first, so both have to be
        // checked after the sign-out.
        ASSERT_EQ(model.diagnostics()->email().toStdString(), shown.toStdString());

        runTask(model.signOut());
        ASSERT_FALSE(model.account()->account());
        // A typed address survives unchanged, a filled-in one becomes empty. A preference that is
        // absent counts as empty through value_or.
        const std::string left = typed ? shown.toStdString() : std::string();
        EXPECT_EQ(harness.defaults->stringValue(tessel::DiagnosticSupportModel::emailKey()).value_or(QString()).toStdString(), left);
        EXPECT_EQ(form.email().toStdString(), left);
        EXPECT_EQ(model.diagnostics()->email().toStdString(), left);
    }
}

// After a deletion nothing this device keeps names the user or holds what they wrote. Every file
// left in the application's folders and every preference key left is listed; none holds the
// account's id or e-mail, its smokers' ids or names, its cook, a note, a search or a draft.
TEST(AccountLife, ADeletedAccountLeavesNothingThatNamesItsUserOrWhatTheyWrote)
{
    AppHarness harness;
    // Set before the model is made, so that the shared files land inside the harness's folder,
    // where the search below finds them.
    const testsupport::EnvironmentVariable container("CINDERLY_SHARED_CONTAINER",
                                                     QFile::encodeName(harness.folder.filePath(QStringLiteral("group"))));
    const QString preferences = harness.folder.filePath(QStringLiteral("config/preferences.json"));
    harness.defaults = std::make_shared<platform::UserDefaults>(preferences);
    const cinderly::models::Smoker recording = harness.addSmoker(QStringLiteral("Backyard Kamado"), true);
    const cinderly::models::Smoker idle = harness.addSmoker(QStringLiteral("Patio Offset"), false);
    // Every store on disk, as in the application: preferences, the shared container with its
    // queues, outboxes and snapshot, the photo cache, drafts, downloads and exports.
    AppModel::Environment environment = harness.environment();
    // Takes away the harness's own stores and callbacks, so that the queues and the snapshot go to
    // files.
    environment.live.journalStore = nullptr;
    environment.live.markStore = nullptr;
    environment.appendPendingAction = {};
    environment.deletePendingActions = {};
    // The photo cache is the harness's, so its removal is tied in here; the photo stored below
    // must go through this call.
    environment.removeCachedPhotos = [&harness] { harness.photos->removeAll(); };
    environment.publisher.write = {};
    // Made here and not through harness.model(), because it has to be built from the changed
    // environment.
    AppModel model(environment);
    model.start();
    ASSERT_TRUE(waitUntil([&] { return model.isReady(); }));

    const QString note = QStringLiteral("Wrapped at 165, bark set");
    const QString search = QStringLiteral("brisket rub");
    const QString draft = QStringLiteral("My probe reads forty degrees low");
    model.settings()->rememberSearch(search);
    model.settings()->setSmokerMuted(idle.id, true);
    model.settings()->setMenuBarSmokerID(recording.id);
    cinderly::rememberStartedHere(*harness.defaults, {*recording.activeCookId});
    runTask(model.madeSupport()->openDraft(std::nullopt));
    model.madeSupport()->updateDraftBody(draft);
    model.madeSupport()->saveDraft();
    ASSERT_FALSE(model.diagnostics()->email().isEmpty());
    // Keeps the mark with its note in the outbox, so there is a file holding the user's words when
    // the deletion starts.
    harness.cinderly.failNext("POST", QStringLiteral("api/v1/cooks/{}/marks"),
                              {.status = 503, .code = QStringLiteral("unavailable"), .retryable = true, .times = 50});
    runTask(model.store()->addMark(*recording.activeCookId, cinderly::MarkPreset::wrapped, note, harness.wallNow, std::nullopt));
    const cinderly::PendingAction queued{QUuid::createUuid(), harness.wallNow,
                                         cinderly::PendingAction::Mark{idle.id, cinderly::MarkPreset::spritzed, std::nullopt}};
    ASSERT_TRUE(cinderly::appendPendingAction(queued));
    // QTemporaryFile adds a random ending to a template that has none, so this file lies beside
    // the queue under a similar name, like a half-finished replacement of it. It gets the queue's
    // real contents, which hold the idle smoker's id.
    QTemporaryFile leftByAKilledWriter(harness.folder.filePath(QStringLiteral("group/pending-actions.json")));
    // Otherwise the object would delete the file itself on leaving the test.
    leftByAKilledWriter.setAutoRemove(false);
    ASSERT_TRUE(leftByAKilledWriter.open());
    leftByAKilledWriter.write(harness.folder.read(QStringLiteral("group/pending-actions.json")));
    ASSERT_FALSE(leftByAKilledWriter.fileName().isEmpty());
    leftByAKilledWriter.close();
    EXPECT_TRUE(harness.photos->store(QByteArrayLiteral("bark close-up"), QStringLiteral("photo-1"),
                          cinderly::models::PhotoRendition::display, QStringLiteral("smoke-1")));
    // The snapshot has to be on disk and name the smoker before the deletion. If it were written
    // later or not at all, finding no name in it would prove nothing.
    harness.clock.advance(std::chrono::seconds(3));
    ASSERT_TRUE(waitUntil([&] { return harness.folder.read(QStringLiteral("group/snapshot.json")).contains("Backyard Kamado"); }));

    // The queued mark does not hold a deletion up: one call goes through to the notice, with no
    // question as at sign-out.
    runTask(model.deleteAccount());
    ASSERT_TRUE(model.accountDeletedNotice());

    const QStringList needles{harness.accountID, recording.id, idle.id, *recording.activeCookId, recording.name, idle.name,
                              note, search, draft};
    QStringList left;
    QStringList naming;
    // Notes every place that is still there, and for each text searched for whether it shows in
    // the contents or in the name of the place. A smoker's id in a file name would count as well.
    const auto look = [&](const QString &where, const QByteArray &content) {
        left.append(where);
        for (const QString &needle : needles) {
            if (content.contains(needle.toUtf8()) || where.contains(needle))
                naming.append(where + QStringLiteral(" holds ") + needle);
        }
    };
    // Hidden and system files are listed too, so leftovers with a dot in front are not missed.
    QDirIterator files(harness.folder.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        look(QDir(harness.folder.path()).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    // Opened anew from the file, so that it shows what was written and not what the running model
    // remembers.
    const platform::UserDefaults onDisk(preferences);
    for (const QString &key : onDisk.keys()) {
        const QJsonValue value = [&] {
            if (const auto text = onDisk.stringValue(key))
                return QJsonValue(*text);
            if (const auto list = onDisk.stringListValue(key))
                return QJsonValue(QJsonArray::fromStringList(*list));
            return QJsonValue();
        }();
        // A JSON document needs an array or an object at its root, hence the array around a single
        // value.
        look(QStringLiteral("preference ") + key, QJsonDocument(QJsonArray{value}).toJson());
    }
    // Puts the list of what stayed into the test report, also when the test passes.
    RecordProperty("left", left.join(QStringLiteral(", ")).toStdString());
    EXPECT_TRUE(naming.isEmpty()) << naming.join(QStringLiteral("; ")).toStdString()
                                  << "\nleft: " << left.join(QStringLiteral(", ")).toStdString();
    for (const QString &key : {tessel::DiagnosticSupportModel::emailKey(), cinderly::AppSettings::recentSearchesKey(),
                               cinderly::AppSettings::mutedSmokersKey(), cinderly::AppSettings::menuBarSmokerKey()})
        EXPECT_FALSE(onDisk.contains(key)) << key.toStdString();
    // The queue's file must be gone altogether; an empty one would fail here.
    EXPECT_FALSE(left.contains(QStringLiteral("group/pending-actions.json")));
    EXPECT_FALSE(QFile::exists(leftByAKilledWriter.fileName()));
    // The running model must have forgotten these as well, not just the file.
    EXPECT_TRUE(model.settings()->recentSearches().isEmpty());
    EXPECT_TRUE(model.settings()->mutedSmokers().isEmpty());
    EXPECT_FALSE(model.settings()->menuBarSmokerID());
    EXPECT_TRUE(model.diagnostics()->email().isEmpty());
}

TEST(AccountLife, DeletionTheServiceRefusesChangesNothing)
{
    AppHarness harness;
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    // This refusal comes from the Cinderly service. The Tessel account still exists afterwards, so
    // it is not removed when Cinderly has said no.
    harness.cinderly.failNext("DELETE", QStringLiteral("api/v1/me"), {.status = 500, .code = QStringLiteral("internal")});
    runTask(model.deleteAccount());
    ASSERT_TRUE(model.store()->toast());
    EXPECT_EQ(model.store()->toast()->text, QStringLiteral("Nothing was deleted. Try again."));
    EXPECT_TRUE(model.account()->isSignedIn());
    EXPECT_FALSE(model.accountDeletedNotice());
    // Nothing local was cleaned up either; the counter goes to 1 when a deletion succeeds.
    EXPECT_EQ(harness.pendingDeletions, 0);
    EXPECT_TRUE(harness.tessel.accounts().account(harness.accountID));
}

TEST(AccountLife, ADeletionTesselRefusedIsNotAnnouncedAsDone)
{
    AppHarness harness;
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    // Here Cinderly agrees and Tessel refuses. The failure is told through the account model's
    // notice and not through the store's toast.
    harness.tessel.failNext("DELETE", QStringLiteral("account"), {.status = 500});
    runTask(model.deleteAccount());
    EXPECT_FALSE(model.accountDeletedNotice());
    ASSERT_TRUE(model.account()->notice());
    EXPECT_EQ(model.account()->notice()->title, QStringLiteral("Could Not Delete Account"));

    // The same steps with no refusal, to show that the notice does appear and the Tessel account
    // does go when both services agree.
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
    // The folder lies in the application's cache, outside the harness's own folder, so files from
    // an earlier run could still be there and upset the listings compared below.
    ASSERT_TRUE(QDir(reports.path()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(reports.path()));
    const QByteArray report = "cinderly-crash-report 1\nevent 0123456789abcdef0123456789abcdef\ntime 1700000000\n"
                              "signal 11 1 0x0\nframe 0x1010\nuser {\"id\":\"account-1\"}\n"
                              "breadcrumb {\"message\":\"socket_connection\"}\nend\n";
    // In alphabetical order, because they are compared with a listing sorted by name.
    const QStringList names{QStringLiteral("a.report"), QStringLiteral("b.partial"), QStringLiteral("c.report.damaged")};
    for (const QString &name : names) {
        QFile file(reports.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Dropping four bytes removes the closing "end" and its line break, so the partial and the
        // damaged report are unfinished ones.
        file.write(name.endsWith(u".report") ? report : report.left(report.size() - 4));
    }

    // Made after the reports are written, so the application finds them as an earlier run would
    // have left them.
    AppHarness harness;
    ASSERT_TRUE(harness.startAndLoad());
    runTask(harness.model().signOut());
    ASSERT_FALSE(harness.model().account()->account());
    EXPECT_EQ(reports.entryList(QDir::Files, QDir::Name), names);
    for (const QString &name : names) {
        QFile file(reports.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        // The user's line is gone from all three, the cut ones too, while the breadcrumb stays:
        // the report loses its user and not its contents.
        EXPECT_FALSE(kept.contains("account-1")) << name.toStdString();
        EXPECT_TRUE(kept.contains("\nbreadcrumb ")) << name.toStdString();
        if (name.endsWith(u".report")) {
            // Taking the line out must leave a report that can still be read as a crash event.
            EXPECT_TRUE(cinderly::CrashReportingEnvelope::crashEvent(kept, QString())) << "still a whole report";
        }
    }

    // Starts with the three reports the sign-out kept. Deletion removes them, where sign-out only
    // took the user out.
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
    // Called by hand after each change: first with the account signed in, which sets its id as the
    // crash user, then after the sign-out, which clears it. Two calls, two users, two rebuilt
    // stores.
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
    // The smoker is named by id and model code, not by the name "Patio". With no recording the
    // cook and the last reading both say none.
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
    // One file for the application's state plus ten smokers. Of the twelve grills the last two are
    // left out, and their reports are not fetched.
    ASSERT_EQ(attachments.size(), 11);
    EXPECT_EQ(attachments.first().name, QStringLiteral("cinderly-state.json"));
    EXPECT_EQ(harness.cinderly.received("GET", QStringLiteral("api/v1/smokers/{}/diagnostics")).size(), 10u);
    EXPECT_FALSE(model.cachedServerReports().contains(ids.last()));

    const QString first = ids.first();
    // The first round stored this report; the second round falls back on it.
    const QString cached = model.cachedServerReports().value(first);
    ASSERT_FALSE(cached.isEmpty());
    harness.cinderly.failNext("GET", QStringLiteral("api/v1/smokers/") + first + QStringLiteral("/diagnostics"),
                              {.status = 500, .code = QStringLiteral("internal")});
    // The failing grill keeps its attachment. It opens with the fetch error and ends with the
    // report from the first round.
    attachments = runTask(model.supportAttachments());
    const auto failed = std::find_if(attachments.cbegin(), attachments.cend(), [&](const tessel::SupportAttachment &each) {
        return each.name == QStringLiteral("smoker-") + first + QStringLiteral(".json");
    });
    // Fatal, because the iterator is read on the next line.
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
    // The braces take the place of the smoke's and the note's ids, so both deletions are counted
    // together.
    const QString deletions = QStringLiteral("api/v1/smokes/{}/entries/{}");
    cinderly::SmokeNote note;
    note.id = QStringLiteral("n1");

    model.store()->deleteNote(QStringLiteral("smoke-1"), note);
    // A deleted note waits for a possible undo before it is sent. The account change cuts that
    // wait short, and as this call does not wait for the answer, the request is awaited below.
    model.accountSignInChanged();
    ASSERT_TRUE(waitUntil([&] { return harness.cinderly.received("DELETE", deletions).size() == 1; }));

    // The development service knows no such smoke, so this one does not go through.
    note.id = QStringLiteral("n2");
    // The store is asked for again because the sign-in change has rebuilt it.
    model.store()->deleteNote(QStringLiteral("smoke-1"), note);
    // This sign-out sends the waiting deletion and learns its result first. As it failed, the user
    // gets the question and stays signed in.
    runTask(model.signOut());
    EXPECT_EQ(harness.cinderly.received("DELETE", deletions).size(), 2u);
    EXPECT_TRUE(model.unsentBeforeSignOut().startsWith(QStringLiteral("The note wasn't deleted."))) << model.unsentBeforeSignOut().toStdString();
    EXPECT_TRUE(model.account()->isSignedIn());
}

} // namespace
} // namespace apptest
