/*
 * Checks how log lines are chosen for a support archive by time range and byte budget. The tests
 * write small log files with a set modification time, pass their paths oldest first, and compare
 * the chosen bytes and the summary. Selection walks from the newest file back, keeps whole lines,
 * and reports older lines lost to the budget separately from lines outside the range. Many cases
 * use lines of exactly 60 bytes, so that budgets such as 100 or 120 fall at a known place.
 */
#include "TesselDiagnostics/LogSelection.h"

#include "TesselCore/DomainError.h"

#include "LogLines.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>

#include <gtest/gtest.h>

#include <sys/time.h>

using namespace std::chrono;
using namespace Qt::StringLiterals;

namespace {

using loglines::line;
using tessel::LogSelection;
using tessel::LogTimeRange;

// The end of the ranges and the default modification time of the files, so results do not depend
// on the real clock.
const system_clock::time_point noon = loglines::at(year(2026) / 3 / 14, hours(12));

// A message that makes a whole line of 60 bytes: 43 bytes of prefix and stamp, 16, a line feed.
QByteArray sixty(char fill)
{
    return QByteArray(16, fill);
}

class LogSelectionTest : public testsupport::TemporaryFolderTest
{
protected:
    // Writes a log file and sets its modification time, because the selection stops at a file last
    // written before the range starts. Left at the real time of the run, that stamp could decide
    // the result.
    QString write(const QString &name, const QByteArray &contents,
                  std::optional<system_clock::time_point> modified = std::nullopt)
    {
        const QString path = folder.write(name, contents);
        const auto when = modified.value_or(noon);
        // utimes wants whole seconds and leftover microseconds apart, for the access time and then
        // the modification time. The remainder is not negative for times after 1970.
        const auto micros = duration_cast<microseconds>(when.time_since_epoch()).count();
        const timeval times[2] = {{micros / 1000000, micros % 1000000}, {micros / 1000000, micros % 1000000}};
        // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
        // function that returns a QString.
        EXPECT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
        return path;
    }

    static LogTimeRange lastHour() { return LogTimeRange::of(tessel::LogTimeframe::lastHour, noon); }
    static LogTimeRange allSaved() { return LogTimeRange::of(tessel::LogTimeframe::allSaved, noon); }
};

TEST_F(LogSelectionTest, NoFilesGiveAnEmptySummary)
{
    const auto result = LogSelection::select({}, lastHour(), 100);
    EXPECT_TRUE(result.logs.isEmpty());
    EXPECT_EQ(result.summary, (tessel::SupportLogSummary{0, 0, false}));
}

TEST_F(LogSelectionTest, SelectsTheRangeWithItsContinuationLines)
{
    // Dated 10:59, one minute before the start. Its undated second line shares the fate of the
    // dated line above it.
    const QByteArray before = line(noon - minutes(61), "old\nold continuation");
    const QByteArray atStart = line(noon - hours(1), "first");
    const QByteArray inside = line(noon - minutes(5), "multi\nsecond line\nthird line");
    const QByteArray atEnd = line(noon, "last");
    // One microsecond past the end is already outside, while the line at exactly noon is inside.
    const QByteArray after = line(noon + microseconds(1), "too late\nlate continuation");
    const QString file = write(u"tessel-2026-03-14.log"_s,
                               "undated head\n" + before + atStart + inside + atEnd + after + "no line feed");

    const auto result = LogSelection::select({file}, lastHour(), 1 << 20);
    ASSERT_EQ(result.logs.size(), 1);
    EXPECT_EQ(result.logs[0].name, u"tessel-2026-03-14.log"_s);
    EXPECT_EQ(result.logs[0].data, atStart + inside + atEnd);
    // Entries are dated lines with their continuations: five lines are selected here, but they
    // count as three.
    EXPECT_EQ(result.summary.entryCount, 3);
    EXPECT_EQ(result.summary.byteCount, (atStart + inside + atEnd).size());
    // The 10:59 entry was left out by the range and not by the budget, so the flag stays false.
    EXPECT_FALSE(result.summary.leftOutOlder);

    // Without a start the undated head belongs to the selection; the unfinished last line never does.
    const auto all = LogSelection::select({file}, allSaved(), 1 << 20);
    EXPECT_EQ(all.logs[0].data, "undated head\n" + before + atStart + inside + atEnd);
}

TEST_F(LogSelectionTest, KeepsTheNewestLinesWithinTheBudget)
{
    // Of 100 bytes the newest line takes 60, and the 40 left cannot hold another whole line.
    const QByteArray lines = line(noon - minutes(3), sixty('a')) + line(noon - minutes(2), sixty('b'))
                             + line(noon - minutes(1), sixty('c'));
    // The budgets rest on lines of 60 bytes; a changed line format stops the test here.
    ASSERT_EQ(lines.size(), 180);
    const auto result = LogSelection::select({write(u"tessel-2026-03-14.log"_s, lines)}, lastHour(), 100);
    ASSERT_EQ(result.logs.size(), 1);
    EXPECT_EQ(result.logs[0].data, line(noon - minutes(1), sixty('c')));
    EXPECT_EQ(result.summary, (tessel::SupportLogSummary{1, 60, true}));
}

TEST_F(LogSelectionTest, StopsAtTheFirstFileThatWasCut)
{
    // Reading on with the 40 bytes left would keep the older file's head while newer lines were gone.
    const QString older = write(u"tessel-2026-03-13.log"_s, "short undated\n" + line(noon - hours(30), "x"));
    const QString newer = write(u"tessel-2026-03-14.log"_s, line(noon - minutes(3), sixty('a'))
                                                                + line(noon - minutes(2), sixty('b'))
                                                                + line(noon - minutes(1), sixty('c')));
    const auto result = LogSelection::select({older, newer}, allSaved(), 100);
    ASSERT_EQ(result.logs.size(), 1);
    EXPECT_EQ(result.logs[0].name, u"tessel-2026-03-14.log"_s);
    EXPECT_EQ(result.summary, (tessel::SupportLogSummary{1, 60, true}));
}

TEST_F(LogSelectionTest, ExactBudgetStaysWholeAndOnlyAnOlderFileIsLeftOut)
{
    // Two lines of 60 bytes fill the budget of 120 exactly, which does not count as a cut.
    const QByteArray two = line(noon - minutes(2), sixty('a')) + line(noon - minutes(1), sixty('b'));
    const QString newer = write(u"tessel-2026-03-14.log"_s, two);
    const auto alone = LogSelection::select({newer}, allSaved(), 120);
    EXPECT_EQ(alone.summary, (tessel::SupportLogSummary{2, 120, false}));

    const QString older = write(u"tessel-2026-03-13.log"_s, line(noon - hours(30), "older"));
    const auto both = LogSelection::select({older, newer}, allSaved(), 120);
    ASSERT_EQ(both.logs.size(), 1);
    // The newer file is whole, yet the flag is true because the older file had lines and no budget
    // was left for them.
    EXPECT_EQ(both.summary, (tessel::SupportLogSummary{2, 120, true}));
}

TEST_F(LogSelectionTest, WalksFilesNewestFirstAndGivesThemOldestFirst)
{
    const QString older = write(u"tessel-2026-03-13.log"_s, line(noon - hours(20), "older"));
    // Its one line is dated 13:00, after the end of the range. The file gives no log of its own,
    // but the walk goes on to the older one.
    const QString empty = write(u"tessel-2026-03-14.log"_s, line(noon + hours(1), "future only"));
    const QString newer = write(u"tessel-2026-03-14-0001.log"_s, line(noon - minutes(1), "newer"));
    const auto result = LogSelection::select({older, empty, newer}, allSaved(), 1000);
    ASSERT_EQ(result.logs.size(), 2);
    EXPECT_EQ(result.logs[0].name, u"tessel-2026-03-13.log"_s);
    EXPECT_EQ(result.logs[1].name, u"tessel-2026-03-14-0001.log"_s);
    EXPECT_EQ(result.summary.entryCount, 2);
}

TEST_F(LogSelectionTest, LineLongerThanTheBudgetIsDroppedWhole)
{
    // The line has 43 + 200 + 1 = 244 bytes. Nothing is kept of it, and the flag alone tells that
    // something was dropped.
    const QString file = write(u"tessel-2026-03-14.log"_s, line(noon - minutes(1), QByteArray(200, 'x')));
    const auto result = LogSelection::select({file}, lastHour(), 100);
    EXPECT_TRUE(result.logs.isEmpty());
    EXPECT_EQ(result.summary, (tessel::SupportLogSummary{0, 0, true}));
}

TEST_F(LogSelectionTest, FilesLastWrittenBeforeTheStartEndTheWalk)
{
    const auto range = LogTimeRange::of(tessel::LogTimeframe::last15Minutes, noon);
    // The older file would match, but a file written before the start cannot, nor any before it.
    const QString oldest = write(u"tessel-2026-03-13.log"_s, line(noon - minutes(1), "misdated"), noon - hours(1));
    // Its line at 11:58 lies inside the range that starts at 11:45, so what keeps it out is the
    // file's modification time of 11:40.
    const QString stale = write(u"tessel-2026-03-14.log"_s, line(noon - minutes(2), "stale"), noon - minutes(20));
    const QString fresh = write(u"tessel-2026-03-14-0001.log"_s, line(noon - minutes(3), "fresh"), noon);
    const auto result = LogSelection::select({oldest, stale, fresh}, range, 1 << 20);
    ASSERT_EQ(result.logs.size(), 1);
    EXPECT_EQ(result.logs[0].name, u"tessel-2026-03-14-0001.log"_s);
    EXPECT_FALSE(result.summary.leftOutOlder);
}

TEST_F(LogSelectionTest, CutsWhileReadingSoMemoryStaysNearTheBudget)
{
    // Several chunks of matching lines: the selection is cut on the way, and ends as the newest lines.
    QByteArray contents;
    // Padding the number to 16 digits keeps each line at 60 bytes, so a budget of 6000 holds
    // exactly 100 entries. The times rise by a millisecond from 11:10, which keeps the lines in
    // order.
    for (int i = 0; contents.size() < 3 * LogSelection::chunkBytes; ++i)
        contents += line(noon - minutes(50) + milliseconds(i), QByteArray::number(i).rightJustified(16, '0'));
    const QString file = write(u"tessel-2026-03-14.log"_s, contents);
    const auto result = LogSelection::select({file}, lastHour(), 6000);
    ASSERT_EQ(result.logs.size(), 1);
    EXPECT_EQ(result.logs[0].data, contents.right(6000));
    EXPECT_EQ(result.summary, (tessel::SupportLogSummary{100, 6000, true}));
}

TEST_F(LogSelectionTest, UnreadableFileFailsTheWholeSelection)
{
    const QString file = write(u"tessel-2026-03-14.log"_s, line(noon, "x"));
    // The readable file is newer and fits the budget, so the walk still reaches the missing one.
    // The error is thrown instead of returning the part already read.
    EXPECT_THROW(LogSelection::select({folder.filePath(u"missing.log"_s), file}, allSaved(), 100), tessel::DomainError);
}

TEST(KeepNewestLines, CutsAtLineStarts)
{
    // A budget of 3 starts right at "cd" and keeps it. A budget of 4 starts at the line feed
    // before it, so the cut moves forward to the same place. A budget of 2 starts inside the last
    // line and leaves nothing, as do zero and negative budgets.
    EXPECT_EQ(LogSelection::keepNewestLines("ab\ncd\n", 6), "ab\ncd\n");
    EXPECT_EQ(LogSelection::keepNewestLines("ab\ncd\n", 3), "cd\n");
    EXPECT_EQ(LogSelection::keepNewestLines("ab\ncd\n", 4), "cd\n");
    EXPECT_EQ(LogSelection::keepNewestLines("ab\ncd\n", 2), "");
    EXPECT_EQ(LogSelection::keepNewestLines("ab\ncd\n", 0), "");
    EXPECT_EQ(LogSelection::keepNewestLines("ab\ncd\n", -1), "");
}

} // namespace
