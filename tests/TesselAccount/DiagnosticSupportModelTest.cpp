/*
 * Tests the model behind a diagnostic report form: when it may send, which reply address it keeps,
 * what it says about saved logs, and how a report travels from archive to upload. The models run
 * over a fake context that stands for account, connection and service, and over a log store that
 * works in a temporary folder. Models made in one test share context, store and preferences, so
 * two of them act like two open forms. Time is fixed, while tasks run on the event loop: tests
 * either wait for a task to finish or run the pending ones to catch a state halfway.
 */
#include "TesselAccount/DiagnosticSupportModel.h"

#include "TesselDiagnostics/DiagnosticArchive.h"

#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/LogTimestamp.h"
#include "TesselCore/TesselError.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/UserDefaults.h"

#include "TesselDiagnostics/DiagnosticFolders.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtestsupport_core.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono;
using namespace Qt::StringLiterals;

namespace {

using tessel::DiagnosticSupportModel;
using SubmissionKind = DiagnosticSupportModel::Submission::Kind;

// Noon UTC on a fixed day, given to both the model and the log store. The log file written in the
// preview test is named after this day and its entry lies shortly before this time, so the two
// must be changed together.
const system_clock::time_point now = sys_days(year(2026) / 3 / 14) + hours(12);

// The fields are set directly by the tests and send no signal; a test that wants the model to
// react at once must emit changed() itself. What the model hands over is recorded for later
// checks.
class FakeContext final : public tessel::DiagnosticSupportContext
{
public:
    bool enabled = true;
    bool online = true;
    bool signedIn = false;
    QString email;
    // The upload; by default it accepts with "R-1".
    std::function<platform::Task<QString>(tessel::DiagnosticFile)> upload;
    QList<tessel::DiagnosticFile> uploaded;
    QList<std::pair<QString, QString>> texts;
    QList<tessel::SupportAttachment> extra;

    bool diagnosticsEnabled() const override { return enabled; }
    bool isOnline() const override { return online; }
    bool isSignedIn() const override { return signedIn; }
    QString accountDescription() const override { return signedIn ? email : u"Not signed in"_s; }
    QString accountEmail() const override { return email; }
    QString reportHeader() const override { return u"Test support report"_s; }
    platform::Task<QList<tessel::SupportAttachment>> attachments() override { co_return extra; }
    // The parameters are taken by value because this is a coroutine: they are kept in its frame
    // and stay valid while the upload is awaited.
    platform::Task<QString> submitDiagnostics(tessel::DiagnosticFile archive, QString description, QString address) override
    {
        // Recorded before the upload runs, so a failed attempt counts as well; the retry test
        // relies on finding two entries.
        uploaded.append(archive);
        texts.append({description, address});
        // The archive exists while the upload runs.
        EXPECT_TRUE(QFileInfo::exists(archive.url));
        if (upload)
            co_return co_await upload(archive);
        co_return u"R-1"_s;
    }
};

// Runs a task to its end while the event loop keeps turning. ASSERT needs a function that returns
// void, and on a timeout it leaves only this helper: the test is marked as failed but goes on
// after the call.
template<class T>
void run(platform::Task<T> task)
{
    const auto handle = platform::launchDetached(std::move(task));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }, 10000));
    handle.result();
}

class DiagnosticSupportModelTest : public testsupport::TemporaryFolderTest
{
protected:
    // Call it again for another form over the same preferences. The legacy key names an older
    // preference from which the address may be copied as the model is made.
    std::unique_ptr<DiagnosticSupportModel> makeModel(std::optional<QString> legacyKey = std::nullopt)
    {
        return std::make_unique<DiagnosticSupportModel>(context, store, defaults, legacyKey, [] { return now; });
    }

    // Members are initialised in the order they are declared, and the store at the end uses the
    // folders and the preferences, so it has to stay below them.
    const loglines::DiagnosticFolders folders{folder};
    std::shared_ptr<FakeContext> context = std::make_shared<FakeContext>();
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    std::shared_ptr<tessel::DiagnosticLogStore> store = std::make_shared<tessel::DiagnosticLogStore>(
        folders.logFolder(), defaults, [] { return now; }, 3600);
};

TEST_F(DiagnosticSupportModelTest, CanSendNeedsADescriptionAValidAddressAndTheService)
{
    auto model = makeModel();
    // A description of nothing but white space counts as empty, while a single letter is enough.
    model->setDescription(u"  \n\t "_s);
    EXPECT_FALSE(model->canSend());
    model->setDescription(u"x"_s);
    EXPECT_TRUE(model->canSend());
    model->setEmail(u"not an address"_s);
    EXPECT_FALSE(model->canSend());
    // The reply address is optional: an empty one allows sending, a malformed one blocks it.
    model->setEmail(u""_s);
    EXPECT_TRUE(model->canSend());

    QSignalSpy canSend(model.get(), &DiagnosticSupportModel::canSendChanged);
    context->online = false;
    // The model passes a change of its context on as its own signal, so a form bound to canSend is
    // updated without asking.
    Q_EMIT context->changed();
    EXPECT_FALSE(model->canSend());
    EXPECT_EQ(canSend.count(), 1);
    context->online = true;
    context->enabled = false;
    EXPECT_FALSE(model->canSend());
}

TEST_F(DiagnosticSupportModelTest, LongDescriptionsAreCutToWholeCharacters)
{
    auto model = makeModel();
    // The limit is 4000 UTF-16 units. The emoji takes two, which makes 4001, and a cut at 4000
    // would leave half of it. It is dropped whole and 3999 remain. In the plain text below, the
    // cut falls between letters and leaves the full 4000.
    model->setDescription(QString(3999, u'a') + u"😀"_s);
    EXPECT_EQ(model->descriptionLength(), 3999);
    model->setDescription(QString(4001, u'b'));
    EXPECT_EQ(model->descriptionLength(), 4000);
}

TEST_F(DiagnosticSupportModelTest, ReplyAddressIsStoredMigratedAndFilledFromTheAccount)
{
    EXPECT_TRUE(defaults->setString(u"Legacy.email"_s, u"old@example.com"_s));
    // Making the model is enough to copy the old preference to the new key; the model itself is
    // thrown away at once.
    EXPECT_EQ(makeModel(u"Legacy.email"_s)->email(), u"old@example.com"_s);
    EXPECT_EQ(defaults->stringValue(DiagnosticSupportModel::emailKey()), u"old@example.com"_s);

    // An empty stored address blocks the copy, and the account fills it.
    EXPECT_TRUE(defaults->setString(DiagnosticSupportModel::emailKey(), u""_s));
    EXPECT_TRUE(defaults->setString(u"Legacy.email"_s, u"other@example.com"_s));
    context->signedIn = true;
    context->email = u"me@example.com"_s;
    auto model = makeModel(u"Legacy.email"_s);
    EXPECT_EQ(model->email(), u"me@example.com"_s);

    // Typed addresses are never replaced, and each assignment is written again.
    model->setEmail(u"typed@example.com"_s);
    model->fillReplyAddressFromAccount();
    EXPECT_EQ(model->email(), u"typed@example.com"_s);
    // With the stored value gone, the same address is assigned again. It must be written even
    // though the model already holds it, or the preference would stay missing.
    EXPECT_TRUE(defaults->remove(DiagnosticSupportModel::emailKey()));
    model->setEmail(u"typed@example.com"_s);
    EXPECT_EQ(defaults->stringValue(DiagnosticSupportModel::emailKey()), u"typed@example.com"_s);

    // The key is removed so that the model has to turn to the account, and an account address that
    // is not valid is then left out rather than offered.
    context->email = u"invalid"_s;
    EXPECT_TRUE(defaults->remove(DiagnosticSupportModel::emailKey()));
    EXPECT_EQ(makeModel()->email(), u""_s);
}

// At sign-out the address goes while the account gave it, from the preferences and from every
// form over them; one the user typed stays. A deleted account takes any address along.
TEST_F(DiagnosticSupportModelTest, TheAddressTheAccountGaveGoesWithItAndATypedOneStays)
{
    // The function is what the user does in the first form, deletion chooses between the two ways
    // of forgetting, and stays says whether the address outlives it.
    struct Row { const char *name; std::function<void(DiagnosticSupportModel &)> address; bool deletion; bool stays; };
    const std::vector<Row> rows{
        {"filled in from the account", [](DiagnosticSupportModel &) {}, false, false},
        {"typed as the account's, in other letters", [](DiagnosticSupportModel &m) { m.setEmail(u" Me@Example.com"_s); }, false, false},
        {"typed", [](DiagnosticSupportModel &m) { m.setEmail(u"typed@example.com"_s); }, false, true},
        {"typed, then the account's filled in again", [](DiagnosticSupportModel &m) {
             m.setEmail(u""_s);
             m.beginComposing();
         }, false, false},
        {"typed, with the account deleted", [](DiagnosticSupportModel &m) { m.setEmail(u"typed@example.com"_s); }, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The preferences are shared by all rows, so an address kept by the row before would
        // otherwise stop the account's from being filled in.
        EXPECT_TRUE(defaults->remove(DiagnosticSupportModel::emailKey()));
        context->signedIn = true;
        context->email = u"me@example.com"_s;
        auto form = makeModel();
        auto otherForm = makeModel();
        ASSERT_EQ(form->email(), u"me@example.com"_s);
        row.address(*form);
        const QString shown = form->email();
        // Brings the second form up to what the first one stored. It happens before the spy is
        // made, so the signal counted below comes from the forgetting alone.
        otherForm->reloadEmail();

        if (row.deletion)
            DiagnosticSupportModel::forgetAddress(*defaults);
        else
            DiagnosticSupportModel::forgetAddressFromAccount(*defaults, context->email);
        QSignalSpy changed(otherForm.get(), &DiagnosticSupportModel::emailChanged);
        // The account is still signed in with its address while the forms reload, so this also
        // checks that reloading does not fill the forgotten address in again. The context is
        // signed out only afterwards.
        for (DiagnosticSupportModel *each : {form.get(), otherForm.get()})
            each->reloadEmail();
        context->signedIn = false;
        context->email.clear();

        const QString left = row.stays ? shown : QString();
        EXPECT_EQ(defaults->stringValue(DiagnosticSupportModel::emailKey()).value_or(QString()), left);
        EXPECT_EQ(form->email(), left);
        EXPECT_EQ(otherForm->email(), left);
        // The second form goes from an address to none in one step and signals once; if the
        // address stays, nothing changed and there is no signal.
        EXPECT_EQ(changed.count(), row.stays ? 0 : 1);
        EXPECT_EQ(makeModel()->email(), left) << "the next person finds no address of this one";
        // The mark that an address came from the account is gone in every row, including the one
        // where the typed address stays.
        EXPECT_EQ(defaults->contains(DiagnosticSupportModel::emailFromAccountKey()), false);
    }
}

TEST_F(DiagnosticSupportModelTest, SwitchesOverOneStoreAgree)
{
    auto first = makeModel();
    auto second = makeModel();
    EXPECT_FALSE(first->loggingEnabled());
    first->setLogging(true);
    EXPECT_TRUE(store->isEnabled());
    // The store has changed by the time setLogging returns, but the other form hears of it through
    // the event loop and has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->loggingEnabled(); }, 5000));

    // The stale switch of before: turning the second off now really turns logging off.
    second->setLogging(false);
    EXPECT_FALSE(store->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first->loggingEnabled(); }, 5000));

    QSignalSpy changes(first.get(), &DiagnosticSupportModel::loggingEnabledChanged);
    first->setLogging(false);
    // Signals still in the queue are delivered before the count is read, so zero means that none
    // was sent. Logging was already off.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(DiagnosticSupportModelTest, StatusTexts)
{
    auto model = makeModel();
    EXPECT_EQ(model->logStatusText(), u"Logging is off. Logs older than 30 days are automatically deleted."_s);
    model->setLogging(true);
    // The size of the saved logs is known once the status has been refreshed. With nothing saved
    // it is 0, and the text then mentions no size.
    run(model->refreshStatus());
    EXPECT_EQ(model->savedBytes(), 0);
    EXPECT_EQ(model->logStatusText(), u"Saving logs until you turn this off. Logs older than 30 days are automatically deleted."_s);

    // No preview has been asked for yet, and that state already reads as checking.
    EXPECT_EQ(model->previewText(), u"Checking the saved logs…"_s);
    EXPECT_EQ(model->replyAddressNote(),
              u"You can send a report without signing in. Leave a reply address if you want an answer."_s);
}

TEST_F(DiagnosticSupportModelTest, PreviewCountsTheTimeframeAndDropsLateResults)
{
    QFile log(folder.filePath(u"Logs/tessel-2026-03-14.log"_s));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    QByteArray line = "[INFO] [s] ";
    // Five minutes before the fixed time, so the entry falls within the timeframe that the model
    // starts with.
    tessel::LogTimestamp::append(line, now - minutes(5));
    log.write(line + " hello\n");
    // Closing writes out what the file still buffers; the model reads the file from disk.
    log.close();

    auto model = makeModel();
    run(model->refreshPreview());
    // One entry. The size is that of the line plus 7 bytes for " hello\n": a space, five letters
    // and the line break. The write above used a temporary, so the line itself has not grown.
    EXPECT_EQ(model->preview(), tessel::DiagnosticSupportPreview::ready({1, line.size() + 7, false}));
    EXPECT_TRUE(model->previewText().startsWith(u"1 entry ("_s));
    EXPECT_TRUE(model->previewText().endsWith(u" Credentials are redacted before sending."_s));

    const auto handle = platform::launchDetached(model->refreshPreview());
    // Lets the refresh begin but not finish, so that the timeframe changes while it is under way.
    // Its result then belongs to the old timeframe and is dropped, which is why the preview still
    // says checking after the task has ended.
    platform::runPendingTasks();
    EXPECT_EQ(model->preview().kind, tessel::DiagnosticSupportPreview::Kind::checking);
    model->setTimeframe(tessel::LogTimeframe::allSaved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }, 10000));
    EXPECT_EQ(model->preview().kind, tessel::DiagnosticSupportPreview::Kind::checking);
}

TEST_F(DiagnosticSupportModelTest, SendsOneReportAndDiscardsItsArchive)
{
    auto model = makeModel();
    model->setDescription(u"  It stopped; password=hunter2  "_s);
    model->setEmail(u" me@example.com "_s);
    QSignalSpy submissions(model.get(), &DiagnosticSupportModel::submissionChanged);

    const auto handle = platform::launchDetached(model->submit());
    // Takes the task as far as the sending state, so that the second submit below meets a running
    // one.
    platform::runPendingTasks();
    EXPECT_TRUE(model->isSending());
    EXPECT_FALSE(model->canSend());
    run(model->submit()); // a second send while one runs does nothing
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }, 10000));

    EXPECT_EQ(model->sentReference(), u"R-1"_s);
    ASSERT_EQ(context->uploaded.size(), 1);
    // White space is trimmed and the password redacted in what is handed over. The form keeps the
    // address as typed, spaces included, as the last line of the test shows.
    EXPECT_EQ(context->texts.front(), std::pair(u"It stopped; password=<redacted>"_s, u"me@example.com"_s));
    EXPECT_FALSE(QFileInfo::exists(context->uploaded.front().url));
    EXPECT_TRUE(folders.temporaryEntries().isEmpty());
    // One change to sending and one to sent; the ignored second send adds none.
    EXPECT_EQ(submissions.count(), 2);

    model->beginComposing();
    EXPECT_EQ(model->submission().kind, SubmissionKind::draft);
    EXPECT_EQ(model->description(), u""_s);
    EXPECT_EQ(model->email(), u" me@example.com "_s);
}

TEST_F(DiagnosticSupportModelTest, FailedUploadLeavesNoArchiveAndMayBeRetried)
{
    auto model = makeModel();
    model->setDescription(u"broken"_s);
    // The co_return is not reached, but it makes the lambda a coroutine. The error therefore comes
    // out where the task is awaited, like that of a real upload, and not from the call.
    context->upload = [](tessel::DiagnosticFile) -> platform::Task<QString> {
        throw tessel::TesselError::status(500);
        co_return QString();
    };
    run(model->submit());
    ASSERT_TRUE(model->failureMessage());
    EXPECT_EQ(*model->failureMessage(), tessel::TesselError::status(500).localizedDescription());
    EXPECT_TRUE(folders.temporaryEntries().isEmpty());
    EXPECT_EQ(model->description(), u"broken"_s);
    EXPECT_TRUE(model->canSend());

    // An empty function brings back the fake's own answer, so the retry succeeds with the
    // description that the failure left in place.
    context->upload = {};
    run(model->submit());
    EXPECT_EQ(model->sentReference(), u"R-1"_s);
    EXPECT_EQ(context->uploaded.size(), 2);
    // The first archive was deleted after the failure, so the retry builds a new one under another
    // name.
    EXPECT_NE(context->uploaded[0].url, context->uploaded[1].url);
}

TEST_F(DiagnosticSupportModelTest, ArchiveFailureEndsTheSendWithoutAnUpload)
{
    auto model = makeModel();
    model->setDescription(u"broken"_s);
    // The text has as many characters as the archive may have bytes, so building the archive
    // fails. The send ends there with a message for the user, submitDiagnostics is not called, and
    // no partial archive stays behind.
    context->extra = {{u"state.json"_s, QString(tessel::DiagnosticArchive::maximumBytes, u'x')}};
    run(model->submit());
    EXPECT_EQ(model->failureMessage(), u"The diagnostic archive exceeds the size limit."_s);
    EXPECT_TRUE(context->uploaded.isEmpty());
    EXPECT_TRUE(folders.temporaryEntries().isEmpty());
}

TEST_F(DiagnosticSupportModelTest, FailedDeletionShowsItsCodeAfterTheRefresh)
{
    auto model = makeModel();
    // A file where the log folder should be: nothing in it can be listed or removed.
    QDir(folder.filePath(u"Logs"_s)).removeRecursively();
    folder.write(u"Logs"_s, "not a folder");
    // The deletion does not throw; its failure is kept as the storage issue. The refresh that
    // follows must not wipe it, so the message is also expected at the end of the status text,
    // with its code in brackets.
    run(model->deleteSavedLogs());
    ASSERT_TRUE(model->storageIssue());
    EXPECT_TRUE(model->storageIssue()->startsWith(u"Could not delete the saved logs: "_s)) << model->storageIssue()->toStdString();
    EXPECT_TRUE(model->storageIssue()->endsWith(u")."_s));
    EXPECT_TRUE(model->logStatusText().endsWith(*model->storageIssue()));
}

} // namespace
