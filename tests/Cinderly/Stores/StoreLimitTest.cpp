// Every store that reads its file back with a limit writes no more than that limit: the most it
// reads is written and read back whole, and a write of one byte more is refused, says what failed
// and leaves what was stored as it was.

#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/Domain/SharedSnapshot.h"
#include "Cinderly/LiveService/ServiceError.h"
#include "Cinderly/LiveService/ServiceFailures.h"
#include "CinderlyAPI/Outbox/FileJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"
#include "CinderlyAPI/Outbox/PendingPhoto.h"
#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyWidgets/Program/WidgetSettings.h"
#include "Platform/UserDefaults.h"
#include "TesselAccount/InMemorySupportGuestStore.h"
#include "TesselAccount/SupportContext.h"
#include "TesselAccount/SupportDraft.h"
#include "TesselAccount/SupportModel.h"
#include "TesselCore/DomainError.h"
#include "TesselTransport/URLSessionTransport.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A signed-in account that the support model needs for its drafts and never sends with.
class DraftContext final : public tessel::SupportContext
{
public:
    tessel::TesselClient client() const override
    {
        const tessel::ClientIdentity identity{u"com.halvo.Cinderly"_s, u"1.0"_s, u"7"_s,
                                              tessel::DistributionChannel::direct(), tessel::ClientPlatform::macos};
        return tessel::TesselClient(tessel::TesselConfiguration{u"cinderly"_s, QUrl(u"http://127.0.0.1:9"_s), u"auth"_s},
                                    identity, std::make_shared<tessel::URLSessionTransport>(), [] { return true; });
    }
    // These values are constant, so that a second model built over the same defaults file presents
    // itself as the same account on the same device as the first.
    std::optional<QString> sessionToken() const override { return u"session"_s; }
    std::optional<QString> accountID() const override { return u"account-1"_s; }
    QString deviceID() const override { return u"device-1"_s; }
};

// One store: what it keeps is `filler` bytes of text or data plus what the store adds around it.
struct StoreCase
{
    // Goes into the trace of each failed expectation, to tell which row of the table it came from.
    const char *name;
    // The most its load reads back.
    qint64 limit;
    // Stores content with `filler` bytes in it: empty when written, else what the caller is told.
    std::function<QString(qsizetype filler)> write;
    // What the store holds now, as it lies on disk (empty when nothing).
    std::function<QByteArray()> stored;
    // The filler a fresh load reads back; none when it reads nothing.
    std::function<std::optional<qsizetype>()> readBack;
    // What a refused write says.
    QString told;
    // For a store that adds to what it holds: empties it.
    std::function<void()> clear = {};
};

// Gives each test a private folder and points the shared container at its "group" subfolder. The
// environment is used for that because the snapshot and the pending actions are written and loaded
// without a path argument.
class StoreLimitTest : public ::testing::Test
{
protected:
    StoreLimitTest()
    {
        // Read before it is overwritten. The environment belongs to the whole process, so without
        // the destructor's write later tests would still be pointed at this test's folder.
        m_previousContainer = qgetenv("CINDERLY_SHARED_CONTAINER");
        qputenv("CINDERLY_SHARED_CONTAINER", QFile::encodeName(folder.filePath(u"group"_s)));
    }
    ~StoreLimitTest() override { qputenv("CINDERLY_SHARED_CONTAINER", m_previousContainer); }

    QByteArray fileBytes(const QString &relative) const
    {
        // A file that is absent or cannot be opened gives empty bytes, just as an empty file does.
        QFile file(folder.filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<tessel::SupportModel> draftModel(std::shared_ptr<platform::UserDefaults> defaults) const
    {
        // Two models that get separate UserDefaults objects on one file share only what lies on
        // disk, which is how the draft's row tests a fresh load. The draft is opened before the
        // model is returned, so callers can edit or read it at once.
        tessel::SupportModel::Setup setup;
        setup.context = std::make_shared<DraftContext>();
        setup.defaults = std::move(defaults);
        setup.guestStore = std::make_shared<tessel::InMemorySupportGuestStore>();
        setup.filesRoot = folder.filePath(u"drafts"_s);
        auto model = std::make_unique<tessel::SupportModel>(std::move(setup));
        testsupport::runTask(model->openDraft(std::nullopt));
        return model;
    }

    testsupport::TemporaryFolder folder;

private:
    QByteArray m_previousContainer;
};

// What the user is told of an outbox's save, as the live service says it: nothing when it was kept.
QString outboxSave(const std::function<void()> &save)
{
    // Only a DomainError becomes text; any other exception passes through and fails the test. The
    // rows expect two answers from this mapping: the sentence about a full queue for the two
    // queues, and the "not kept" passed in here for a photo file.
    try {
        save();
    } catch (const tessel::DomainError &error) {
        return cinderly::notKeptByOutbox(cinderly::api::OutboxStorageIssue(u"save"_s, error), u"not kept"_s).errorDescription();
    }
    return {};
}

// Each row is first written with no filler. What then lies on disk is the store's own framing, and
// the limit less that framing is the filler that fills the store exactly: with a limit of 1000
// bytes and 60 of framing, 940 would be kept and 941 refused. This works because each filler
// character is plain ASCII, one byte when stored, so one character more is one byte more.
TEST_F(StoreLimitTest, aStoreWritesWhatItReadsBackAndRefusesOneByteMore)
{
    using platform::UserDefaults;
    const QString preferences = folder.filePath(u"config/com.halvo.Cinderly/UserDefaults.json"_s);
    const QString searchKey = u"Cinderly.recentSearches"_s;

    // A defaults file apart from the preferences' one. That row runs first and ends with its file
    // holding exactly the limit, so a draft kept in the same file would find no room.
    auto draftDefaults = std::make_shared<UserDefaults>(folder.filePath(u"draft-config/UserDefaults.json"_s));
    const std::unique_ptr<tessel::SupportModel> drafts = draftModel(draftDefaults);
    // The draft's row measures the value under this key as UTF-8, not the whole defaults file
    // around it.
    const QString draftKey = drafts->draftKey();

    const QString widgets = folder.filePath(u"config/cinderly-widget/widgets.json"_s);
    const cinderly::media::PhotoCache photos(folder.filePath(u"cache/Photos"_s), qint64(1) << 40);
    const QString journal = folder.filePath(u"group/JournalOutbox"_s);
    // One name serves the write, the look at the file on disk and the read. The results of
    // fromRawValue are dereferenced unchecked, so the literals must be ones it accepts as keys.
    const QString photoFile = cinderly::api::PendingPhoto::displayFileName(*cinderly::api::IdempotencyKey::fromRawValue(u"key-note-0001"_s),
                                                                           *cinderly::api::IdempotencyKey::fromRawValue(u"key-photo-001"_s));
    const QString marks = folder.filePath(u"group/MarkOutbox/queue.json"_s);

    // Brings a write result into the table's form: empty when the write was kept, its error text
    // otherwise.
    const auto written = [](const platform::FileWriteResult &result) { return result ? QString() : result.errorString; };
    // Expected of the queue of notes and of the queue of marks alike; both rows get the same
    // sentence.
    const QString queueFull = u"The queue of notes waiting to be sent is full. The queued notes go out when Cinderly is back online."_s;
    // The expected text comes from the platform's own helper, so the rows using it check that the
    // store reports its own limit and do not pin the wording.
    const auto pastLimit = [](qint64 limit) { return platform::FileWriteResult::pastLimit(limit).errorString; };
    const auto smoker = [](qsizetype filler) {
        cinderly::SmokerSnapshot snapshot;
        snapshot.id = u"s1"_s;
        snapshot.name = QString(filler, u'x');
        return snapshot;
    };
    // Only the text varies. Keys, ids and timestamps are fixed, so the bytes around the filler
    // stay the same from one write to the next and the size measured with no filler still holds
    // for the full one.
    const auto journalEntry = [](qsizetype filler) {
        return cinderly::api::PendingEntry{*cinderly::api::IdempotencyKey::fromRawValue(u"key-note-0001"_s),
                                           u"smoke-1"_s,
                                           cinderly::models::CreateSmokeEntryRequest(QString(filler, u'x'), std::nullopt,
                                                                                     cinderly::models::Timestamp{10},
                                                                                     cinderly::models::Timestamp{10}),
                                           {},
                                           std::nullopt,
                                           cinderly::models::Timestamp{20},
                                           std::nullopt};
    };

    // The lambdas hold references to the paths and models above, so they may only run within this
    // test, as the loop below does. Where a store is an object, readBack builds a new one, so that
    // it reports what reached the disk and not what the writing object remembers.
    const StoreCase stores[] = {
        {"the preferences", UserDefaults::largestFileBytes,
         [&](qsizetype filler) { return written(UserDefaults(preferences).setString(searchKey, QString(filler, u'x'))); },
         [&] { return fileBytes(u"config/com.halvo.Cinderly/UserDefaults.json"_s); },
         [&]() -> std::optional<qsizetype> {
             // A missing value and an empty one are told apart: after a write with no filler this
             // gives 0, not none.
             const std::optional<QString> value = UserDefaults(preferences).stringValue(searchKey);
             return value ? std::optional(value->size()) : std::nullopt;
         },
         pastLimit(UserDefaults::largestFileBytes)},
        // The one store a person types into: the draft stays on the screen and its line says so.
        {"a support draft", tessel::SupportModel::largestStoredDraftBytes,
         [&](qsizetype filler) {
             // The outcome is read from the model's error text. One model serves the whole row, so
             // that text has to be empty again once a draft fits: the full write follows directly
             // on a refused one.
             drafts->updateDraftBody(QString(filler, u'x'));
             return drafts->draftErrorText();
         },
         [&] { return draftDefaults->stringValue(draftKey).value_or(QString()).toUtf8(); },
         [&]() -> std::optional<qsizetype> {
             // A second UserDefaults object on the same file makes the reopened model take the
             // draft from disk, not from the object that the first model writes through.
             const std::unique_ptr<tessel::SupportModel> reopened =
                 draftModel(std::make_shared<UserDefaults>(folder.filePath(u"draft-config/UserDefaults.json"_s)));
             EXPECT_EQ(drafts->draft().body.size(), drafts->draft().body.count(u'x')) << "the text left the screen";
             return reopened->draft().body.size();
         },
         u"This draft is too long to keep on this computer. Shorten it to keep it after you quit the app."_s},
        {"the widgets' windows", cinderly::widgets::WidgetSettings::largestFileBytes,
         [&](qsizetype filler) {
             // The filler travels in the smoker field, which readBack measures again.
             cinderly::widgets::WidgetConfiguration window{u"w1"_s, QString(filler, u'x')};
             return written(cinderly::widgets::WidgetSettings(widgets).save({window}));
         },
         [&] { return fileBytes(u"config/cinderly-widget/widgets.json"_s); },
         [&]() -> std::optional<qsizetype> {
             const QList<cinderly::widgets::WidgetConfiguration> loaded = cinderly::widgets::WidgetSettings(widgets).load();
             return loaded.isEmpty() ? std::nullopt : std::optional(loaded.front().smoker.value_or(QString()).size());
         },
         pastLimit(cinderly::widgets::WidgetSettings::largestFileBytes)},
        {"the widgets' snapshot", cinderly::SharedSnapshot::largestFileBytes,
         [&](qsizetype filler) {
             cinderly::SharedSnapshot snapshot = cinderly::SharedSnapshot::empty();
             snapshot.signedIn = true;
             // The list is replaced by a single smoker whose name carries the filler, so the size
             // of the file depends on that name alone.
             snapshot.smokers = {smoker(filler)};
             return written(snapshot.write());
         },
         [&] { return fileBytes(u"group/snapshot.json"_s); },
         []() -> std::optional<qsizetype> {
             const cinderly::SharedSnapshot loaded = cinderly::SharedSnapshot::load();
             return loaded.smokers.isEmpty() ? std::nullopt : std::optional(loaded.smokers.front().name.size());
         },
         pastLimit(cinderly::SharedSnapshot::largestFileBytes)},
        {"a cached photo", cinderly::media::PhotoCache::largestRenditionBytes,
         [&](qsizetype filler) {
             // The photo's id and rendition decide the file name that the next lambda looks for,
             // p1-display.jpg, so a change to either has to be made in both places.
             return written(photos.store(QByteArray(filler, 'j'), u"p1"_s, cinderly::models::PhotoRendition::display, u"s1"_s));
         },
         [&] { return fileBytes(u"cache/Photos/p1-display.jpg"_s); },
         [&]() -> std::optional<qsizetype> {
             const cinderly::media::PhotoCache reopened(folder.filePath(u"cache/Photos"_s), qint64(1) << 40);
             const std::optional<QByteArray> bytes = reopened.cachedData(u"p1"_s, cinderly::models::PhotoRendition::display);
             return bytes ? std::optional(bytes->size()) : std::nullopt;
         },
         pastLimit(cinderly::media::PhotoCache::largestRenditionBytes)},
        {"the queue of notes", cinderly::api::FileJournalOutboxStore::maxQueueBytes,
         [&](qsizetype filler) {
             // The row has no clear, so save has to replace the queue with the one entry it is
             // given. If entries added up, the full write would pass the limit because of the
             // earlier one.
             return outboxSave([&] { cinderly::api::FileJournalOutboxStore(journal).save({journalEntry(filler)}); });
         },
         [&] { return fileBytes(u"group/JournalOutbox/queue.json"_s); },
         [&]() -> std::optional<qsizetype> {
             const std::vector<cinderly::api::PendingEntry> loaded = cinderly::api::FileJournalOutboxStore(journal).load();
             return loaded.empty() ? std::nullopt : std::optional(loaded.front().request.text.value_or(QString()).size());
         },
         queueFull},
        {"a queued note's photo", cinderly::api::FileJournalOutboxStore::maxPhotoFileBytes,
         [&](qsizetype filler) {
             return outboxSave([&] { cinderly::api::FileJournalOutboxStore(journal).writeFile(QByteArray(filler, 'j'), photoFile); });
         },
         [&] { return fileBytes(u"group/JournalOutbox/"_s + photoFile); },
         [&]() -> std::optional<qsizetype> {
             // readFile answers with the bytes or with an exception, where the queues' load gives
             // a list that may be empty. The exception is turned into the table's "none", so that
             // the comparison before and after a refused write works for this row too.
             try {
                 return cinderly::api::FileJournalOutboxStore(journal).readFile(photoFile).size();
             } catch (const tessel::DomainError &) {
                 return std::nullopt;
             }
         },
         u"not kept"_s},
        {"the queue of marks", cinderly::api::FileMarkOutboxStore::maxQueueBytes,
         [&](qsizetype filler) {
             // The filler is the mark's text; key, cook and times are fixed for the same reason as
             // in the journal entry above.
             const cinderly::api::PendingMark mark{
                 *cinderly::api::IdempotencyKey::fromRawValue(u"key-mark-0001"_s), u"cook-1"_s,
                 cinderly::models::CreateMarkRequest::madeOnDevice(cinderly::models::MarkKind(u"wrapped"_s), QString(filler, u'x'),
                                                                   std::nullopt, cinderly::models::Timestamp{10}),
                 cinderly::models::Timestamp{20}};
             return outboxSave([&] { cinderly::api::FileMarkOutboxStore(marks).save({mark}); });
         },
         [&] { return fileBytes(u"group/MarkOutbox/queue.json"_s); },
         [&]() -> std::optional<qsizetype> {
             const std::vector<cinderly::api::PendingMark> loaded = cinderly::api::FileMarkOutboxStore(marks).load();
             return loaded.empty() ? std::nullopt : std::optional(loaded.front().request.text.value_or(QString()).size());
         },
         queueFull},
        // An append: once it holds the limit, the next action passes it.
        {"the quick notes waiting for Cinderly", cinderly::largestPendingActionsBytes,
         [&](qsizetype filler) {
             // Id and date are fixed so that each action adds the same number of bytes around its
             // filler.
             cinderly::PendingAction action;
             action.id = QUuid::fromString(u"00000000-0000-4000-8000-000000000001"_s);
             action.createdAt = cinderly::Date(std::chrono::milliseconds(1'700'000'000'000));
             action.kind = cinderly::PendingAction::Mark{QString(filler, u'x'), cinderly::MarkPreset::spritzed, std::nullopt};
             // Full and failed get different words, so that a write that fails for some other
             // cause cannot pass for the refusal this row expects.
             switch (cinderly::appendPendingAction(action).outcome) {
             case cinderly::PendingActionAppend::Outcome::queued:
                 return QString();
             case cinderly::PendingActionAppend::Outcome::full:
                 return u"full"_s;
             case cinderly::PendingActionAppend::Outcome::failed:
                 break;
             }
             return u"failed"_s;
         },
         [&] { return fileBytes(u"group/pending-actions.json"_s); },
         []() -> std::optional<qsizetype> {
             const QList<cinderly::PendingAction> loaded = cinderly::readPendingActions();
             if (loaded.isEmpty())
                 return std::nullopt;
             // The filler went in as the smoker's id of a mark. std::get throws if the action read
             // back is of another kind, which fails the test.
             return std::get<cinderly::PendingAction::Mark>(loaded.front().kind).smokerID.size();
         },
         u"full"_s, [] { ASSERT_TRUE(cinderly::deletePendingActions()); }},
    };

    for (const StoreCase &store : stores) {
        SCOPED_TRACE(store.name);

        // An ASSERT and not an EXPECT, since the sizes below are worked out from what this write
        // stored. A failing ASSERT returns from the test, so the rows after it do not run.
        ASSERT_EQ(store.write(0), QString());
        const qint64 around = store.stored().size();
        const qsizetype filler = qsizetype(store.limit - around);
        // The filler is used as the length of strings and byte arrays, so it must be positive
        // before it is passed on.
        ASSERT_GT(filler, 0);

        // From where it stood: one byte too many is refused and changes nothing.
        for (const bool full : {false, true}) {
            SCOPED_TRACE(full ? "holding its limit" : "holding little");
            // For the append this means that the first round starts from an empty store, while the
            // others still hold their write with no filler. In the second round it makes room, so
            // that the full write lands on exactly the limit.
            if (store.clear)
                store.clear();
            if (full) {
                ASSERT_EQ(store.write(filler), QString());
            }
            const std::optional<qsizetype> readBefore = store.readBack();
            if (full) {
                // Guards the arithmetic. If the framing grew or shrank with the filler, the file
                // would miss the limit, and the refusal below would no longer turn on a single
                // byte.
                EXPECT_EQ(store.stored().size(), store.limit);
                EXPECT_EQ(readBefore, filler) << "a file of the limit does not read back";
            }
            // Taken after readBack, so that anything a load might do to the file is already in
            // these bytes and only the refused write can make a difference.
            const QByteArray before = store.stored();
            // For a store that replaces its content this is one byte over in both rounds. For the
            // append it is one byte over when the store is empty, and a whole action over when it
            // already holds its limit.
            EXPECT_EQ(store.write(filler + 1), store.told);
            EXPECT_EQ(store.stored(), before);
            EXPECT_EQ(store.readBack(), readBefore);
        }
    }
}

// Every store's folder follows one rule: a link to a folder this user owns and nobody else may
// write (dotfile managers and moved home folders leave them) is used through the link, and one that
// leads nowhere, loops or leads elsewhere is set aside and a fresh folder made, so that nothing keeps
// the store from its files for good. Each store writes, and a fresh load reads back.
TEST_F(StoreLimitTest, everyStoresFolderIsUsedThroughALinkToAnOwnFolderAndAnyOtherLinkIsSetAside)
{
    const auto written = [](const platform::FileWriteResult &result) { return result.ok(); };
    // Catches every std::exception, not only the outbox's own errors, so that a store that throws
    // fails the ASSERT on its write under the trace that names its row.
    const auto kept = [](const std::function<void()> &save) {
        try {
            save();
        } catch (const std::exception &) {
            return false;
        }
        return true;
    };
    const QString widgets = folder.filePath(u"config/cinderly-widget/widgets.json"_s);
    const QString preferences = folder.filePath(u"config/com.halvo.Cinderly/UserDefaults.json"_s);
    const QString journal = folder.filePath(u"group/JournalOutbox"_s);
    const QString marks = folder.filePath(u"group/MarkOutbox/queue.json"_s);
    const cinderly::api::PendingMark mark{*cinderly::api::IdempotencyKey::fromRawValue(u"key-mark-0001"_s), u"cook-1"_s,
                                          cinderly::models::CreateMarkRequest::madeOnDevice(cinderly::models::MarkKind(u"wrapped"_s),
                                                                                            u"Wrapped"_s, std::nullopt,
                                                                                            cinderly::models::Timestamp{10}),
                                          cinderly::models::Timestamp{20}};
    // One store as seen from its folder. Sizes and messages do not matter here, so the write and
    // the fresh load answer only yes or no.
    struct FolderCase
    {
        const char *name;
        // The store's folder, relative to the test's.
        QString folder;
        std::function<bool()> write;
        std::function<bool()> readBack;
    };
    // The folder in each row is the one that the test replaces with a link, so the store's files
    // must lie directly in it: with config/cinderly-widget, the file is the widgets.json inside. A
    // path changed above has to be changed here as well.
    const FolderCase stores[] = {
        {"the preferences", u"config/com.halvo.Cinderly"_s,
         [&] { return written(platform::UserDefaults(preferences).setString(u"Cinderly.unit"_s, u"C"_s)); },
         [&] { return platform::UserDefaults(preferences).stringValue(u"Cinderly.unit"_s) == u"C"_s; }},
        {"the widgets' windows", u"config/cinderly-widget"_s,
         [&] { return written(cinderly::widgets::WidgetSettings(widgets).save({{u"w1"_s, u"s1"_s}})); },
         [&] { return cinderly::widgets::WidgetSettings(widgets).load().size() == 1; }},
        {"the shared container", u"group"_s,
         [] {
             cinderly::SharedSnapshot snapshot = cinderly::SharedSnapshot::empty();
             // The flag is what readBack looks at, so it has to be set for the row to notice that
             // its snapshot came back.
             snapshot.signedIn = true;
             return snapshot.write().ok();
         },
         [] { return cinderly::SharedSnapshot::load().signedIn; }},
        {"the queue of notes", u"group/JournalOutbox"_s,
         [&] {
             // This row writes a photo file and no queue entry. readBack then counts the names in
             // the folder, which has to come to exactly one.
             const QString photo = cinderly::api::PendingPhoto::displayFileName(
                 *cinderly::api::IdempotencyKey::fromRawValue(u"key-note-0001"_s),
                 *cinderly::api::IdempotencyKey::fromRawValue(u"key-photo-001"_s));
             return kept([&] { cinderly::api::FileJournalOutboxStore(journal).writeFile("photo", photo); });
         },
         [&] { return cinderly::api::FileJournalOutboxStore(journal).fileNames().size() == 1; }},
        {"the queue of marks", u"group/MarkOutbox"_s, [&] { return kept([&] { cinderly::api::FileMarkOutboxStore(marks).save({mark}); }); },
         [&] { return cinderly::api::FileMarkOutboxStore(marks).load().size() == 1; }},
        {"the photo cache", u"cache/Photos"_s,
         [&] {
             // A new cache is built for the write and another for the read, so the second has to
             // find the photo through the folder and cannot answer from memory.
             return written(cinderly::media::PhotoCache(folder.filePath(u"cache/Photos"_s), qint64(1) << 30)
                                .store("jpeg", u"p1"_s, cinderly::models::PhotoRendition::display, u"s1"_s));
         },
         [&] {
             return cinderly::media::PhotoCache(folder.filePath(u"cache/Photos"_s), qint64(1) << 30)
                 .cachedData(u"p1"_s, cinderly::models::PhotoRendition::display)
                 .has_value();
         }},
    };
    for (const bool loop : {false, true}) {
        for (const FolderCase &store : stores) {
            SCOPED_TRACE(std::string(store.name) + (loop ? ", a link that loops" : ", a link to a folder of the user's own"));
            // Rows share parent folders: two lie under config, and three are group or lie in it,
            // so everything is cleared before each row. QFile::remove is tried first because it
            // takes away a link itself, such as the one left at group, without following it. It
            // fails on a real folder, which is then removed with its content.
            for (const char *top : {"config", "group", "cache", "moved"}) {
                const QString each = folder.filePath(QString::fromLatin1(top));
                if (!QFile::remove(each))
                    QDir(each).removeRecursively();
            }
            const QString place = folder.filePath(store.folder);
            // For group/JournalOutbox the parent group is made, the target is moved/JournalOutbox,
            // and the link goes where the store expects its folder. For group itself the parent is
            // the test's own folder.
            const QString target = folder.filePath(u"moved/"_s + QFileInfo(place).fileName());
            ASSERT_TRUE(QDir().mkpath(QFileInfo(place).path()));
            ASSERT_TRUE(QDir().mkpath(target));
            // A link whose target is its own path is the shortest loop there is. QFile::link does
            // not overwrite, so nothing may stand at the place yet; that is why only the parent is
            // created above.
            ASSERT_TRUE(QFile::link(loop ? place : target, place));

            // The write comes first because it has to cope with the link as the test left it. The
            // load then shows that the next store object finds the same folder.
            ASSERT_TRUE(store.write());
            EXPECT_TRUE(store.readBack());
            // A link that was set aside is searched for by its new name beside the old place.
            // QDir::System is included because Qt otherwise leaves links that lead nowhere out of
            // a listing.
            const QStringList aside = QDir(QFileInfo(place).path())
                                          .entryList({QFileInfo(place).fileName() + u".unreadable-*"_s},
                                                     QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
            if (loop) {
                // isDir follows links, so isSymLink is asked as well: only the two together show
                // that a real folder has taken the link's place.
                EXPECT_TRUE(QFileInfo(place).isDir() && !QFileInfo(place).isSymLink());
                // Exactly one: the write moved the link away, and the load after it met a real
                // folder and had nothing more to set aside.
                EXPECT_EQ(aside.size(), 1);
            } else {
                // The link must still be there and the target must hold something. Either check
                // alone would also pass for a store that left the link in place and wrote
                // elsewhere, or for one that replaced it after writing.
                EXPECT_TRUE(QFileInfo(place).isSymLink());
                EXPECT_TRUE(aside.isEmpty());
                EXPECT_FALSE(QDir(target).isEmpty()) << "not written through the link";
            }
        }
    }
}

} // namespace
