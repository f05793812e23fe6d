/*
 * Checks which past smokes latestDistinct keeps and in what order, and what makes two recordings
 * the same smoke. recording() builds the inputs and cookIDs() reduces each result to its cook IDs,
 * so a row compares plain lists of strings. A second test covers id(), equality and hashing, with
 * a missing smoke ID, a NaN duration and a negative zero as the edge cases.
 */
#include "Cinderly/Domain/PreviousSmoke.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

PreviousSmoke recording(const QString &cook, std::optional<QString> smoke, double hours, int startHour)
{
    PreviousSmoke previous;
    previous.cookID = cook;
    previous.smokeID = std::move(smoke);
    // The argument is in hours and the field holds 3600 times as much, so 5 becomes 18000.
    previous.duration = hours * 3600;
    previous.startedAt = Date(std::chrono::hours(startHour));
    previous.title = u"Brisket"_s;
    return previous;
}

QList<QString> cookIDs(const QList<PreviousSmoke> &smokes)
{
    QList<QString> ids;
    for (const PreviousSmoke &smoke : smokes)
        ids << smoke.cookID;
    return ids;
}

TEST(PreviousSmoke, oneEntryPerSmokeTheLongestNewestFirst)
{
    const PreviousSmoke five = recording(u"c5"_s, u"s1"_s, 5, 10);
    const PreviousSmoke nine = recording(u"c9"_s, u"s1"_s, 9, 10);
    struct Row
    {
        const char *name;
        QList<PreviousSmoke> input;
        qsizetype limit;
        QList<QString> expected;
    };
    // c5 and c9 share s1, so only the 9-hour one stays, whichever comes first. Of the five equally
    // long smokes, the starts at hours 5, 4 and 3 pick b, d and c. A comparison of lengths with
    // NaN is false both ways, so the entry met first stays, even against 9 hours.
    const Row rows[] = {
        {"nothing", {}, 3, {}},
        {"limit of zero", {five}, 0, {}},
        {"a negative limit", {five}, -1, {}},
        {"the longer wins, shorter first", {five, nine}, 3, {u"c9"_s}},
        {"the longer wins, longer first", {nine, five}, 3, {u"c9"_s}},
        {"equal length: the first met", {recording(u"a"_s, u"s"_s, 4, 1), recording(u"b"_s, u"s"_s, 4, 2)}, 3, {u"a"_s}},
        {"no smoke: distinct by recording", {recording(u"a"_s, std::nullopt, 4, 1), recording(u"b"_s, std::nullopt, 4, 1)},
         3, {u"a"_s, u"b"_s}},
        {"five smokes, the three latest", {recording(u"a"_s, u"1"_s, 1, 1), recording(u"b"_s, u"2"_s, 1, 5),
                                          recording(u"c"_s, u"3"_s, 1, 3), recording(u"d"_s, u"4"_s, 1, 4),
                                          recording(u"e"_s, u"5"_s, 1, 2)},
         3, {u"b"_s, u"d"_s, u"c"_s}},
        {"not a number never replaces", {five, recording(u"n"_s, u"s1"_s, std::nan(""), 10)}, 3, {u"c5"_s}},
        {"not a number is never replaced", {recording(u"n"_s, u"s1"_s, std::nan(""), 10), nine}, 3, {u"n"_s}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(cookIDs(PreviousSmoke::latestDistinct(row.input, row.limit)), row.expected) << row.name;
}

TEST(PreviousSmoke, identityAndValueEquality)
{
    const PreviousSmoke standalone = recording(u"c"_s, std::nullopt, 1, 1);
    EXPECT_EQ(standalone.id(), u"c"_s);
    EXPECT_EQ(recording(u"c"_s, u"s"_s, 1, 1).id(), u"s"_s);
    const PreviousSmoke undefined = recording(u"c"_s, std::nullopt, std::nan(""), 1);
    EXPECT_NE(undefined, undefined) << "a duration that is not a number equals nothing";
    // -0.0 == 0.0 holds although the bits differ, so a hash of the raw bits would break the rule
    // that equal values hash alike.
    PreviousSmoke negativeZero = standalone;
    negativeZero.weight = -0.0;
    PreviousSmoke zero = standalone;
    zero.weight = 0.0;
    EXPECT_EQ(qHash(zero), qHash(negativeZero));
}

} // namespace

} // namespace cinderly
