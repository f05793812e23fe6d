// The editor's strip of photos: its Add tile, the camera over its title, whole inside its square at
// every text size, and how the row scrolls.

#include "../Library/LibraryFixture.h"

#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include "TesselUI/OpenFiles.h"

#include "TestSupport/RunTask.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qevent.h>
#include <QtQuick/qquickitem.h>
#include <QtCore/qscopeguard.h>
#include <QtQuick/qquickwindow.h>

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

// Narrower than its tiles, the strip scrolls with the ordinary wheel as with a sideways one, and
// hands the ordinary wheel on to the sheet once it can go no further.
TEST(NotePhotoStrip, TheOrdinaryWheelMovesTheRowAlongUntilItsEnd)
{
    viewtest::ViewHarness view({u"Cinderly.Notes"_s}, QSize(200, 200));
    QQuickItem *page = view.load(u"Flickable { width: 200; height: 200; contentHeight: 600;"
                                 "  NotePhotoStrip { objectName: 'strip'; width: 60; editor: NoteEditor {} } }"_s);
    ASSERT_TRUE(page) << view.lastErrors().toStdString();
    view.settle();
    QQuickItem &strip = view.get(u"strip"_s);
    const qreal end = strip.property("contentWidth").toReal() - strip.width();
    ASSERT_GT(end, 0);
    // A Flickable works out the wheel's speed from the time between its events.
    ulong timestamp = 1000;
    const auto turn = [&](QPoint angle) {
        const QPointF at = strip.mapToScene(QPointF(strip.width() / 2, strip.height() / 2));
        QWheelEvent wheel(at, view.window().mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(timestamp += 100);
        QCoreApplication::sendEvent(&view.window(), &wheel);
        view.settle();
    };
    const auto stripAt = [&] { return strip.property("contentX").toReal(); };
    const auto pageAt = [&] { return page->property("contentY").toReal(); };

    // Down moves the row on, as far as the Add tile's end.
    turn(QPoint(0, -120));
    EXPECT_DOUBLE_EQ(stripAt(), end);
    EXPECT_DOUBLE_EQ(pageAt(), 0);
    // Further down, the sheet scrolls.
    turn(QPoint(0, -120));
    EXPECT_TRUE(testsupport::waitUntil([&] { return pageAt() > 0; })) << "the wheel did not reach the sheet";
    EXPECT_DOUBLE_EQ(stripAt(), end);
    page->setProperty("contentY", 0);
    view.settle();
    // Up moves it back.
    turn(QPoint(0, 120));
    EXPECT_DOUBLE_EQ(stripAt(), 0);
    // A sideways wheel still moves it.
    turn(QPoint(-120, 0));
    EXPECT_TRUE(testsupport::waitUntil([&] { return stripAt() > 0; })) << "the sideways wheel did not move the row";

    // Without scroll indicators.
    for (const QQuickItem *item : strip.findChildren<QQuickItem *>())
        EXPECT_FALSE(item->inherits("QQuickScrollIndicator") || item->inherits("QQuickScrollBar")) << item->metaObject()->className();
}

// The Add tile asks for no more photos than the note has room for, kept and new together.
TEST(NotePhotoStrip, TheAddTileAsksForAsManyPhotosAsTheNoteHasRoomFor)
{
    std::optional<tessel::OpenFiles::Request> asked;
    tessel::OpenFiles::setChooser([&](const tessel::OpenFiles::Request &request, std::function<void(const QStringList &)>) { asked = request; });
    const auto chooserGone = qScopeGuard([] { tessel::OpenFiles::setChooser({}); });
    struct Row
    {
        const char *name;
        // Empty: a new note.
        QString noteID;
        int room;
    };
    const Row rows[] = {{"a new note", {}, 6}, {"a note with two photos", u"note-1"_s, 4}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        librarytest::StoreFixture fixture;
        Smoke smoke = librarytest::makeSmoke({u"smoke-1"_s, u"Brisket"_s, SmokeStatus::active, -3});
        SmokeNote note;
        note.id = u"note-1"_s;
        note.time = librarytest::fixtureNow - std::chrono::hours(1);
        note.text = u"Wrapped"_s;
        for (const QString &id : {u"p1"_s, u"p2"_s}) {
            SmokePhoto photo;
            photo.id = id;
            photo.pendingThumbnail = QByteArray("thumbnail bytes");
            note.photos.append(photo);
        }
        smoke.smokeNotes = {note};
        fixture.store->setSmokes({{smoke.id, smoke}});
        viewtest::ViewHarness view({u"Cinderly.Notes"_s}, QSize(560, 600));
        QQuickItem *sheet = view.load(u"NoteSheet { app: null }"_s, {{u"store"_s, QVariant::fromValue(fixture.store.get())},
                                                                     {u"smokeID"_s, smoke.id},
                                                                     {u"noteID"_s, row.noteID}});
        ASSERT_TRUE(sheet) << view.lastErrors().toStdString();
        view.settle();
        asked.reset();
        view.click(view.get(u"addPhotos"_s));
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->title, u"Choose Photos"_s);
        EXPECT_EQ(asked->kind, tessel::OpenFiles::Kind::images);
        EXPECT_EQ(asked->room, row.room);
    }
}

} // namespace
} // namespace cinderly
