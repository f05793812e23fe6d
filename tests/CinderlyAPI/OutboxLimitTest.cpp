/*
 * Checks what both outboxes do when their queue file reaches a byte limit, first by filling a
 * queue note by note and then by starting on a file that is already too large. The fixture hides
 * which outbox a case uses: each helper asks marks() and forwards to the mark or the journal
 * outbox, so one test body serves both. A test calls open() before any other outbox helper, and
 * calls it again to drop what is in memory and see what the files alone hold. Going offline keeps
 * notes in the queue; going online lets a flush empty it.
 */
#include "OutboxFixture.h"
#include "Support/RowName.h"

#include "CinderlyAPI/Outbox/FileJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"
#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyAPI/Outbox/MarkOutbox.h"
#include "CinderlyAPI/Outbox/OutboxQueueFull.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"

#include "TestSupport/RunTask.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using cinderly::api::FileJournalOutboxStore;
using cinderly::api::FileMarkOutboxStore;
using cinderly::api::IdempotencyKey;
using cinderly::api::JournalOutbox;
using cinderly::api::MarkOutbox;
using cinderly::api::OutboxStorageIssue;
using testsupport::runTask;

namespace {

// Selects which of the two outboxes a case runs against.
enum class LimitedOutbox { marks, journal };

struct LimitCase
{
    const char *name;
    LimitedOutbox outbox;
};

// Small enough that a few notes fill it; the stores' own limits hold the same way.
constexpr qint64 smallQueueLimit = 2048;

QString limitNoteText(int index)
{
    // The text is long so that the limit comes soon: "Note 0: " and 200 letters make 208
    // characters, so the text of ten notes alone, 2080, is past 2048. The index keeps the notes
    // apart.
    return u"Note %1: "_s.arg(index) + QString(200, u'x');
}

// Either outbox behind the few steps these tests take, so that both keep the same rule.
class OutboxLimitTest : public apitest::OutboxTest, public ::testing::WithParamInterface<LimitCase>
{
protected:
    OutboxLimitTest()
    {
        // Makes a cook and a smoke on the double for the signed-in account, whichever outbox the
        // case uses, so that a queued item has a real target once it is sent. The smoker comes
        // first because startCook() needs its id.
        auto &smokers = service.area<devservices::SmokersArea>();
        cookID = service.area<devservices::CooksArea>()
                     .startCook(accountID, smokers.addSmoker(accountID, u"Kettle"_s).id)
                     ->cook.id;
        smokeID = service.area<devservices::SmokesArea>().addSmoke(accountID, u"Brisket"_s).smoke.id;
    }

    bool marks() const { return GetParam().outbox == LimitedOutbox::marks; }
    // Relative to the container, since container.write() takes such a path and
    // container.filePath() turns it into a full one.
    QString relativeQueuePath() const { return marks() ? u"MarkOutbox/queue.json"_s : u"JournalOutbox/queue.json"_s; }

    // Opens the outbox on its files afresh, as the next start does.
    void open()
    {
        // Both go before a new one is built, so no earlier outbox is still alive on the same files
        // when the new one reads them.
        m_marks.reset();
        m_journal.reset();
        if (marks()) {
            m_marks = std::make_unique<MarkOutbox>(
                outboxClient(), std::make_shared<FileMarkOutboxStore>(container.filePath(relativeQueuePath()), smallQueueLimit));
        } else {
            // The journal store is given its folder, while the mark store above is given the queue
            // file itself.
            m_journal = std::make_unique<JournalOutbox>(
                outboxClient(), std::make_shared<FileJournalOutboxStore>(container.filePath(u"JournalOutbox"_s), smallQueueLimit));
        }
    }

    // "queued", "sent", "storageFailed" or another outcome's index.
    std::string add(const QString &text)
    {
        if (marks()) {
            const MarkOutbox::Outcome outcome = runTask(m_marks->enqueue(
                cookID, cinderly::models::CreateMarkRequest::madeOnDevice(cinderly::models::MarkKind(u"wrapped"_s), text,
                                                                          std::nullopt,
                                                                          cinderly::models::Timestamp{1'700'000'000'000})));
            return outcomeName(outcome.index());
        }
        const JournalOutbox::Outcome outcome = runTask(m_journal->enqueue(
            smokeID,
            cinderly::models::CreateSmokeEntryRequest(text, std::nullopt, cinderly::models::Timestamp{1'700'000'000'000},
                                                      cinderly::models::Timestamp{1'700'000'000'000}),
            {}, IdempotencyKey::makeRandom()));
        // Works on the position in the outcome variant, as for marks, so the two unrelated outcome
        // types compare as the same strings.
        return outcomeName(outcome.index());
    }

    std::size_t pending() const { return marks() ? m_marks->pending().size() : m_journal->pending().size(); }
    bool isUnreadable() const { return marks() ? m_marks->isUnreadable() : m_journal->isUnreadable(); }
    std::optional<OutboxStorageIssue> storageIssue() const
    {
        return marks() ? m_marks->storageIssue() : m_journal->storageIssue();
    }
    std::optional<QString> takeSetAsideQueue()
    {
        return marks() ? m_marks->takeSetAsideQueue() : m_journal->takeSetAsideQueue();
    }
    std::size_t flushSent()
    {
        // Counts what this one flush reports as sent, not what was sent earlier by add().
        return marks() ? runTask(m_marks->flush()).sent.size() : runTask(m_journal->flush()).sent.size();
    }

    QString cookID;
    QString smokeID;

private:
    // Both outcomes start with storageFailed, sent, queued.
    static std::string outcomeName(std::size_t index)
    {
        // Tied to the order of the alternatives in both outcome types: reordering either would
        // give wrong names here without a compile error. An index of 3 gives "outcome 3", which
        // matches none of the strings the tests expect.
        static const char *const names[] = {"storageFailed", "sent", "queued"};
        return index < 3 ? names[index] : "outcome " + std::to_string(index);
    }

    // Null until open() has run, and then only the one for the case is set; the helpers above
    // dereference it unchecked.
    std::unique_ptr<MarkOutbox> m_marks;
    std::unique_ptr<JournalOutbox> m_journal;
};

// The note that would take the queue past what a load reads is turned away, saying the queue is
// full; everything queued before it stays readable, goes out and makes room again.
TEST_P(OutboxLimitTest, aFullQueueTurnsAwayOnlyTheNewestAndKeepsTheRest)
{
    open();
    goOffline();
    std::size_t kept = 0;
    std::string last;
    // The outcome is stored inside the condition, so the loop ends with the first one that is not
    // "queued" in last, and kept counts only those before it. If all 40 were queued, last would
    // still be "queued" and the assertion below would fail.
    for (int index = 0; index < 40 && (last = add(limitNoteText(index))) == "queued"; ++index)
        ++kept;
    ASSERT_EQ(last, "storageFailed") << "a queue past its limit was written";
    EXPECT_GE(kept, 2u);
    EXPECT_TRUE(cinderly::api::isQueueFull(storageIssue()));
    EXPECT_EQ(pending(), kept);
    // Measures the file on disk, so a refused note must not have been written either.
    EXPECT_LE(QFileInfo(container.filePath(relativeQueuePath())).size(), smallQueueLimit);

    // From here on the counts come from the file, not from the outbox that did the queueing.
    open();
    EXPECT_FALSE(isUnreadable());
    EXPECT_FALSE(takeSetAsideQueue());
    EXPECT_EQ(pending(), kept) << "nothing queued is lost";
    goOnline();
    EXPECT_EQ(flushSent(), kept);
    // Online with an emptied queue, a new note goes straight out, and the earlier queue-full issue
    // must be gone with it.
    EXPECT_EQ(add(limitNoteText(99)), "sent");
    EXPECT_FALSE(storageIssue());
}

// A queue past the limit, as an earlier build could write it, is kept beside the new one and said
// once, rather than turning every later note away.
TEST_P(OutboxLimitTest, aQueueFoundPastTheLimitIsSetAsideAndTheNextOneIsKept)
{
    // One bracket, 2047 spaces and one bracket make 2049 bytes, a single byte past the limit. It
    // is still a valid empty JSON array, so size is the only ground for setting it aside.
    const QByteArray oversized = "[" + QByteArray(qsizetype(smallQueueLimit - 1), ' ') + "]";
    container.write(relativeQueuePath(), oversized);
    open();

    EXPECT_FALSE(isUnreadable());
    EXPECT_FALSE(storageIssue());
    const std::optional<QString> aside = takeSetAsideQueue();
    ASSERT_TRUE(aside);
    EXPECT_TRUE(QFileInfo(*aside).fileName().startsWith(u"queue.unreadable-"_s)) << aside->toStdString();
    // The whole content is compared, so a truncated or rewritten copy would fail; the reported
    // path is made relative because container.read() is given paths within the container.
    EXPECT_EQ(container.read(QDir(container.path()).relativeFilePath(*aside)), oversized);
    EXPECT_FALSE(takeSetAsideQueue()) << "told once";

    // Offline, so that the note stays in the new queue file for the next open() to find.
    goOffline();
    EXPECT_EQ(add(limitNoteText(1)), "queued");
    open();
    EXPECT_EQ(pending(), 1u);
    EXPECT_FALSE(takeSetAsideQueue());
}

// Runs both tests once for each outbox, four runs in all.
INSTANTIATE_TEST_SUITE_P(Outboxes, OutboxLimitTest,
                         ::testing::Values(LimitCase{"marks", LimitedOutbox::marks}, LimitCase{"journal", LimitedOutbox::journal}),
                         [](const auto &info) { return apitest::rowName(info.param.name); });

} // namespace
