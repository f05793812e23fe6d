// A metric tile at the least width a row of tiles gives it: its label keeps inside the tile and
// breaks only between words, at the normal and the large text size.

#include "Cinderly/DesignSystem/Theme.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace librarytest {
namespace {

TEST(MetricTile, ItsLabelKeepsInsideTheTileOnAtMostTwoLines)
{
    struct Label
    {
        QString text;
        // Two lines hold it whole.
        bool whole;
    };
    const Label labels[] = {{u"Recorded time"_s, true}, {u"From setpoint"_s, true},
                            {u"Time above the target temperature of the probe"_s, false}};
    for (const cinderly::TypeSize size : {cinderly::TypeSize::large, cinderly::TypeSize::accessibility3}) {
        for (const Label &label : labels) {
            SCOPED_TRACE(testing::Message() << label.text.toStdString() << " at size " << int(size));
            viewtest::ViewHarness view({u"Cinderly.Library"_s}, QSize(300, 300));
            cinderly::Theme::of(&view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(size));
            QQuickItem *tile = view.load(u"MetricTile { width: 150 }"_s,
                                         {{u"metric"_s, QVariantMap{{u"label"_s, label.text}, {u"value"_s, u"12 h 40"_s},
                                                                    {u"symbol"_s, u"clock"_s}}}});
            ASSERT_TRUE(tile) << view.lastErrors().toStdString();
            view.settle();
            QQuickItem &cap = view.get(u"metricLabel"_s);
            QQuickItem &text = view.get(u"capText"_s);
            // 14 points of padding on each side.
            EXPECT_LE(cap.x() + cap.width(), tile->width() - 14 + 0.5);
            EXPECT_LE(text.x() + text.width(), cap.width() + 0.5);
            // A word wider than the line would be drawn past it: Qt breaks a word-wrapped line only between words.
            EXPECT_LE(text.property("contentWidth").toReal(), text.width() + 0.5);
            EXPECT_GE(text.property("lineCount").toInt(), 1);
            EXPECT_LE(text.property("lineCount").toInt(), 2);
            if (label.whole) {
                EXPECT_FALSE(text.property("truncated").toBool());
            }
            QQuickItem &value = view.get(u"metricValue"_s);
            EXPECT_GE(value.y(), cap.y() + cap.height());
            EXPECT_GE(tile->height(), value.y() + value.height() + 28 - 0.5);
        }
    }
}

} // namespace
} // namespace librarytest
