// A choice chip is as high chosen, with its check mark, as its neighbours without one, so a row of
// chips keeps one height as the choice moves.

#include "Cinderly/DesignSystem/Theme.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cinderly {
namespace {

TEST(ChoiceChip, AChosenChipWithItsCheckMarkIsAsHighAsTheOthers)
{
    for (const TypeSize size : {TypeSize::large, TypeSize::xxxLarge, TypeSize::accessibility3}) {
        SCOPED_TRACE(int(size));
        viewtest::ViewHarness view({u"Cinderly.ServePlanning"_s}, QSize(600, 200));
        Theme::of(&view.engine())->setTypeScale(TypeScale::fromDesktop(size));
        QQuickItem *row = view.load(uR"(Row {
            ChoiceChip { objectName: "plain"; title: "Mon" }
            ChoiceChip { objectName: "withDetail"; title: "Today"; detail: "Sat" }
            ChoiceChip { objectName: "chosen"; title: "Tomorrow"; detail: "Sun"; selected: true; showsCheck: true }
        })"_s);
        ASSERT_TRUE(row) << view.lastErrors().toStdString();
        view.settle();
        const auto *check = view.get(u"chosen"_s).findChild<QQuickItem *>(u"chipSymbol"_s);
        ASSERT_TRUE(check);
        EXPECT_TRUE(check->isVisible());
        const qreal height = view.get(u"plain"_s).height();
        EXPECT_DOUBLE_EQ(view.get(u"withDetail"_s).height(), height);
        EXPECT_DOUBLE_EQ(view.get(u"chosen"_s).height(), height);
    }
}

} // namespace
} // namespace cinderly
