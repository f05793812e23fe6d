// The editor's Add tile: the camera over its title, whole inside its square at every text size.

#include "Cinderly/DesignSystem/Theme.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cinderly {
namespace {

TEST(NotePhotoStrip, TheAddTileShowsItsTitleWholeUnderTheCamera)
{
    for (const TypeSize size : {TypeSize::large, TypeSize::xxxLarge, TypeSize::accessibility3, TypeSize::accessibility5}) {
        SCOPED_TRACE(int(size));
        viewtest::ViewHarness view({u"Cinderly.Notes"_s}, QSize(400, 200));
        Theme::of(&view.engine())->setTypeScale(TypeScale::fromDesktop(size));
        QQuickItem *strip = view.load(u"NotePhotoStrip { width: 400; editor: NoteEditor {} }"_s);
        ASSERT_TRUE(strip) << view.lastErrors().toStdString();
        view.settle();
        QQuickItem &tile = view.get(u"addPhotos"_s);
        ASSERT_TRUE(tile.isVisible());
        EXPECT_DOUBLE_EQ(tile.width(), 84);
        EXPECT_DOUBLE_EQ(tile.height(), 84);
        QQuickItem &title = view.get(u"addPhotosTitle"_s);
        EXPECT_EQ(title.property("text").toString(), u"Add"_s);
        EXPECT_FALSE(title.property("truncated").toBool());
        const QRectF inTile = title.mapRectToItem(&tile, QRectF(0, 0, title.width(), title.height()));
        EXPECT_TRUE(QRectF(0, 0, 84, 84).contains(inTile)) << inTile.x() << "," << inTile.y() << " " << inTile.width() << "x" << inTile.height();
        // Under the camera, and the two centred across the tile.
        EXPECT_GT(inTile.top(), 84 / 2.0 - 0.5 - title.height());
        EXPECT_NEAR(inTile.center().x(), 42, 1);
    }
}

} // namespace
} // namespace cinderly
