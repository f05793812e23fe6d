// The note views' rules as tables: the mosaic's frames, the counter, and where a moment falls.

#include "Cinderly/Notes/NoteText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace notestest {
namespace {

using cinderly::mosaicTileFrames;

// Frames match within a thousandth, because the table gives its fractions to four places. The
// ASSERT on the sizes leaves this function early, so the loop never indexes past the shorter list.
void expectFrames(const QList<QRectF> &frames, const QList<QRectF> &expected)
{
    ASSERT_EQ(frames.size(), expected.size());
    for (qsizetype index = 0; index < frames.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(frames[index].x(), expected[index].x(), 1e-3);
        EXPECT_NEAR(frames[index].y(), expected[index].y(), 1e-3);
        EXPECT_NEAR(frames[index].width(), expected[index].width(), 1e-3);
        EXPECT_NEAR(frames[index].height(), expected[index].height(), 1e-3);
    }
}

TEST(MosaicFrames, FollowTheWorkedTable)
{
    struct Row
    {
        const char *name;
        qsizetype count;
        double width;
        double aspect;
        QList<QRectF> frames;
    };
    // Three tiles and two gaps of 3 across 320: (320 - 6) / 3.
    const double third = 104.6667;
    // A single photo's height is its width over its aspect, with the aspect held between 0.75 and
    // 2 and the height to 440: 320 / 0.5 would be 640 but gives 320 / 0.75 = 426.6667, and the
    // panorama gives 320 / 2 = 160. Two tiles share (320 - 3) / 2 = 158.5 and are square until the
    // cap of 300. Of three, the small ones stack to the large one's height: 97.7 + 3 + 97.7 =
    // 198.4. Tiles in rows of two or three within larger mosaics are 0.75 and 0.8 times as high as
    // wide.
    const Row rows[] = {
        {"none", 0, 320, 1, {}},
        {"one landscape", 1, 320, 1.5, {{0, 0, 320, 213.3333}}},
        {"one portrait", 1, 320, 0.5, {{0, 0, 320, 426.6667}}},
        {"one panorama", 1, 320, 3, {{0, 0, 320, 160}}},
        {"one portrait capped", 1, 400, 0.75, {{0, 0, 400, 440}}},
        {"one square wide", 1, 600, 1, {{0, 0, 600, 440}}},
        {"two", 2, 320, 1, {{0, 0, 158.5, 158.5}, {161.5, 0, 158.5, 158.5}}},
        {"two wide", 2, 800, 1, {{0, 0, 398.5, 300}, {401.5, 0, 398.5, 300}}},
        {"three", 3, 320, 1, {{0, 0, 203, 198.4}, {206, 0, 114, 97.7}, {206, 100.7, 114, 97.7}}},
        {"three wide", 3, 800, 1, {{0, 0, 510, 400}, {513, 0, 287, 198.5}, {513, 201.5, 287, 198.5}}},
        {"four", 4, 320, 1,
         {{0, 0, 158.5, 118.875}, {161.5, 0, 158.5, 118.875}, {0, 121.875, 158.5, 118.875}, {161.5, 121.875, 158.5, 118.875}}},
        {"five", 5, 320, 1,
         {{0, 0, 158.5, 118.875}, {161.5, 0, 158.5, 118.875}, {0, 121.875, third, 83.7333},
          {107.6667, 121.875, third, 83.7333}, {215.3333, 121.875, third, 83.7333}}},
        {"six", 6, 320, 1,
         {{0, 0, third, 83.7333}, {107.6667, 0, third, 83.7333}, {215.3333, 0, third, 83.7333},
          {0, 86.7333, third, 83.7333}, {107.6667, 86.7333, third, 83.7333}, {215.3333, 86.7333, third, 83.7333}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        expectFrames(mosaicTileFrames(row.count, row.width, row.aspect, 3), row.frames);
    }
}

TEST(NoteCounter, CountsScalarsAndShowsTheExcess)
{
    // The limit is 2000, and the counter appears from 1981 on: 1980 characters give no text, 1981
    // give 19 left.
    const auto counter = [](const QString &text) { return cinderly::noteCounterText(text, 2000, 1981); };
    EXPECT_EQ(counter(QString(1980, u'a')), QString());
    EXPECT_EQ(counter(QString(1981, u'a')), u"19 characters left"_s);
    EXPECT_EQ(counter(QString(2000, u'a')), u"0 characters left"_s);
    EXPECT_EQ(counter(QString(2005, u'a')), u"5 characters over"_s);
    // A flag is two scalars: 1000 flags already reach the limit.
    QString flags;
    // 1001 flags are 2002 scalars, hence 2 over. Counting QString's UTF-16 units instead would
    // give 4004.
    for (int i = 0; i < 1001; ++i)
        flags += u"🇩🇪"_s;
    EXPECT_EQ(counter(flags), u"2 characters over"_s);
    EXPECT_EQ(cinderly::unicodeScalarCount(u"e\u0301"_s), 2) << "a letter with a combining accent";
}

} // namespace
} // namespace notestest
