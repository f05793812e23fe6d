// A note's detail and its photo viewer over a store the test fills: what waits to be sent, when the
// note can be edited, and which photo the viewer shows after a deletion.

#include "../App/AppFixture.h"
#include "../Library/LibraryFixture.h"

#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/Notes/NoteDetailModel.h"
#include "Cinderly/Notes/PhotoViewerModel.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace notestest {
namespace {

using librarytest::fixtureNow;

// The pending thumbnail is what marks a photo as waiting to be sent. Its bytes are no real image,
// which is enough for tests that just question the models.
cinderly::SmokePhoto notePhoto(const QString &id, bool waiting = false)
{
    cinderly::SmokePhoto made;
    made.id = id;
    made.thumbWidth = 480;
    made.thumbHeight = 360;
    if (waiting)
        made.pendingThumbnail = QByteArray("thumbnail bytes");
    return made;
}

// Builds the note with a fixed ID that the tests look up. pending says that the note itself is
// unsent, which is separate from a sent note with a photo still waiting.
cinderly::SmokeNote noteWith(QList<cinderly::SmokePhoto> photos, bool pending = false)
{
    cinderly::SmokeNote made;
    made.id = u"note-1"_s;
    // The smoke made in show() started three hours before fixtureNow, so a note one hour old falls
    // within it.
    made.time = fixtureNow - std::chrono::hours(1);
    made.text = u"Wrapped"_s;
    made.photos = std::move(photos);
    made.isPending = pending;
    return made;
}

class OneNote : public testing::Test
{
protected:
    // Replaces the store's smokes with one that holds just this note. canEdit belongs to the
    // smoke, so a test can bar editing without touching the note.
    void show(const cinderly::SmokeNote &note, bool canEdit = true)
    {
        cinderly::Smoke smoke = librarytest::makeSmoke({u"smoke-1"_s, u"Brisket"_s, cinderly::SmokeStatus::active, -3});
        smoke.canEdit = canEdit;
        smoke.smokeNotes = {note};
        // The map's key is the smoke's own ID, the one that the models are later given to find it.
        fixture.store->setSmokes({{smoke.id, smoke}});
    }

    librarytest::StoreFixture fixture;
};

struct DetailCase
{
    const char *name;
    cinderly::SmokeNote note;
    // This is the input, set on the smoke. The canEdit further down is the expected answer, which
    // also depends on whether the note has been sent.
    bool smokeCanEdit;
    QString waiting;
    bool canEdit;
    QString deleteTitle;
};

class NoteDetail : public OneNote, public testing::WithParamInterface<DetailCase>
{
};

TEST_P(NoteDetail, SaysWhatWaitsAndOffersEditOnlyForASentNote)
{
    const DetailCase &row = GetParam();
    show(row.note, row.smokeCanEdit);
    cinderly::NoteDetailModel detail;
    detail.setStore(fixture.store.get());
    detail.setSmokeID(u"smoke-1"_s);
    detail.setNoteID(u"note-1"_s);
    // Asserted before the rest, because the texts and flags of a note that was not found would
    // prove nothing.
    ASSERT_TRUE(detail.exists());
    EXPECT_EQ(detail.waitingText(), row.waiting);
    EXPECT_EQ(detail.canEdit(), row.canEdit);
    EXPECT_EQ(detail.deleteTitle(), row.deleteTitle);
}

// An unsent note cannot be edited, whereas a sent note with a photo still uploading can. The last
// row has nothing waiting and is barred by its smoke alone. Waiting photos count for the delete
// title too. The row names become parts of test names, so they are made of letters alone.
INSTANTIATE_TEST_SUITE_P(Table, NoteDetail, testing::Values(
    DetailCase{"sent", noteWith({notePhoto(u"p1"_s)}), true, {}, true, u"Delete Note and Photos"_s},
    DetailCase{"writtenOffline", noteWith({}, true), true, u"Waiting to send"_s, false, u"Delete Note"_s},
    DetailCase{"writtenOfflineWithAPhoto", noteWith({notePhoto(u"pending-1"_s, true)}, true), true, u"Waiting to send"_s, false, u"Delete Note and Photos"_s},
    DetailCase{"aPhotoStillUploading", noteWith({notePhoto(u"p1"_s), notePhoto(u"pending-2"_s, true)}), true, u"Some photos are waiting to send"_s, true, u"Delete Note and Photos"_s},
    DetailCase{"onASmokeThatCannotBeEdited", noteWith({}), false, {}, false, u"Delete Note"_s}),
    [](const testing::TestParamInfo<DetailCase> &info) { return std::string(info.param.name); });

TEST_F(OneNote, AWaitingPhotoIsAThumbnailTileThatSaysSoAndTheViewerLeavesItOut)
{
    show(noteWith({notePhoto(u"p1"_s), notePhoto(u"pending-2"_s, true)}));
    cinderly::NoteDetailModel detail;
    detail.setStore(fixture.store.get());
    detail.setSmokeID(u"smoke-1"_s);
    detail.setNoteID(u"note-1"_s);
    const QVariantList tiles = detail.photos();
    ASSERT_EQ(tiles.size(), 2);
    const QVariantMap sent = tiles[0].toMap(), waiting = tiles[1].toMap();
    // A sent photo is shown in its display size, while a waiting one has just its thumbnail to
    // show. Both count towards the total in the labels, hence 1 of 2 and 2 of 2.
    EXPECT_EQ(sent.value(u"rendition"_s), u"display"_s);
    EXPECT_EQ(sent.value(u"label"_s), u"Photo 1 of 2"_s);
    EXPECT_TRUE(waiting.value(u"pending"_s).toBool());
    EXPECT_EQ(waiting.value(u"rendition"_s), u"thumb"_s);
    EXPECT_EQ(waiting.value(u"label"_s), u"Photo 2 of 2, waiting to send"_s);

    // Opened on the waiting photo, the viewer shows the first one it has.
    cinderly::PhotoViewerModel viewer;
    viewer.setStore(fixture.store.get());
    viewer.setSmokeID(u"smoke-1"_s);
    // The current photo is set before the note here, so the viewer holds a choice that it cannot
    // check yet. Once the note is known it has to give up pending-2 for p1.
    viewer.setCurrent(u"pending-2"_s);
    viewer.setNoteID(u"note-1"_s);
    EXPECT_EQ(viewer.photoIDs(), QStringList{u"p1"_s});
    EXPECT_EQ(viewer.current(), u"p1"_s);
    // With a single photo in the viewer the title carries no position, although the note has two.
    EXPECT_EQ(viewer.title(), u"Photo"_s);
}

struct DeletionCase
{
    const char *name;
    QStringList photos;
    QString deleted;
    // Empty: the viewer closes.
    QString shownNext;
};

class PhotoDeletion : public OneNote, public testing::WithParamInterface<DeletionCase>
{
};

TEST_P(PhotoDeletion, ShowsTheNextPhotoElseTheOneBeforeElseCloses)
{
    const DeletionCase &row = GetParam();
    QList<cinderly::SmokePhoto> photos;
    for (const QString &id : row.photos)
        photos.append(notePhoto(id));
    show(noteWith(photos));
    cinderly::PhotoViewerModel viewer;
    viewer.setStore(fixture.store.get());
    viewer.setSmokeID(u"smoke-1"_s);
    viewer.setNoteID(u"note-1"_s);
    // Set after the note, so the photo is already among those the viewer has and the choice
    // stands.
    viewer.setCurrent(row.deleted);
    // Attached after the set-up and before the deletion, so the count covers what the deletion
    // causes.
    QSignalSpy closing(&viewer, &cinderly::PhotoViewerModel::closeRequested);

    viewer.deleteCurrent();
    // The photo is hidden in the store as soon as the call returns. The viewer's list has to
    // follow within the same call, as nothing is awaited here.
    EXPECT_TRUE(fixture.store->hiddenPhotoIDs().contains(row.deleted));
    EXPECT_FALSE(viewer.photoIDs().contains(row.deleted));
    if (row.shownNext.isEmpty()) {
        // Closing may be asked for more than once, so the count has a lower bound and no exact
        // value.
        EXPECT_GE(closing.count(), 1);
    } else {
        EXPECT_EQ(closing.count(), 0);
        EXPECT_EQ(viewer.current(), row.shownNext);
    }
}

// Deleting p2 of three moves on to p3, and deleting p3, which has none after it, goes back to p2.
// An only photo leaves nothing to show, so the viewer closes.
INSTANTIATE_TEST_SUITE_P(Table, PhotoDeletion, testing::Values(
    DeletionCase{"theMiddleOfThree", {u"p1"_s, u"p2"_s, u"p3"_s}, u"p2"_s, u"p3"_s},
    DeletionCase{"theFirstOfThree", {u"p1"_s, u"p2"_s, u"p3"_s}, u"p1"_s, u"p2"_s},
    DeletionCase{"theLastOfThree", {u"p1"_s, u"p2"_s, u"p3"_s}, u"p3"_s, u"p2"_s},
    DeletionCase{"theOnlyOne", {u"p1"_s}, u"p1"_s, {}}),
    [](const testing::TestParamInfo<DeletionCase> &info) { return std::string(info.param.name); });

// Opened from a smoke page, the note's sheet is as wide as it asks where the window has room, and
// its toolbar keeps every title whole in the narrowest smoke and main windows too, at both text
// sizes the application offers: what does not fit beside the rest moves down.
TEST_F(OneNote, TheToolbarCutsNoTitleInAnyWindowAtEitherTextSize)
{
    show(noteWith({notePhoto(u"p1"_s)}));
    // The sheets read the application model when they are made; the host then gives them the store.
    apptest::AppHarness application;
    const struct
    {
        const char *name;
        int width;
    } windows[] = {{"a wide window", 1400}, {"the narrowest smoke window", 700}, {"the narrowest main window", 480}};
    // Two text sizes in three windows make six rounds, each with a view and an engine of its own.
    for (const cinderly::TypeSize size : {cinderly::TypeSize::large, cinderly::TypeSize::accessibility2}) {
        for (const auto &window : windows) {
            SCOPED_TRACE(std::string(window.name) + ", text size " + std::to_string(int(size)));
            viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(window.width, 760));
            // Set before the host is loaded, so the sheet is laid out at this text size from the
            // start.
            cinderly::Theme::of(&view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(size));
            application.model().attach(view.engine());
            QQuickItem *host = view.load(u"SmokeSheetHost { width: %1; height: 760; smokeID: \"smoke-1\" }"_s.arg(window.width),
                                         {{u"store"_s, QVariant::fromValue(static_cast<QObject *>(fixture.store.get()))}});
            ASSERT_TRUE(host) << view.lastErrors().toStdString();
            host->setProperty("sheet", QVariantMap{{u"kind"_s, u"note"_s}, {u"noteID"_s, u"note-1"_s}});
            host->setProperty("sheetID", u"note-view-note-1"_s);
            view.settle();
            // The sheet and its toolbar are in the window's overlay, not under the host.
            const auto shown = [&](const QString &name) -> QQuickItem & {
                // The search goes through the view and not through the host's children. A missing
                // item throws, because the fatal assertions cannot be used in a function that
                // returns a value, and the test framework reports the exception as a failure.
                auto *item = qobject_cast<QQuickItem *>(view.findObject(name));
                if (!item)
                    throw std::runtime_error("no item named " + name.toStdString());
                return *item;
            };
            QQuickItem &sheet = shown(u"noteDetailSheet"_s);
            const QRectF sheetBox = sheet.mapRectToScene(QRectF(0, 0, sheet.width(), sheet.height()));
            EXPECT_GE(sheetBox.left(), 0);
            EXPECT_LE(sheetBox.right(), window.width);
            // Just the wide window has room for the width the sheet asks for. In the other two it
            // may be narrower, as long as it stays inside the window.
            if (window.width == 1400) {
                EXPECT_GE(sheet.width(), 480);
                EXPECT_NEAR(sheet.width(), sheet.implicitWidth(), 0.5);
            }
            // The boxes of the titles seen so far in this round. Each new one is compared with all
            // before it, so four titles make six comparisons and no pair is left out.
            std::vector<QRectF> taken;
            for (const auto &[name, text] : {std::pair{u"noteClose"_s, u"Close"_s}, std::pair{u"noteTitle"_s, u"Note"_s},
                                             std::pair{u"noteDelete"_s, u"Delete Note and Photos"_s}, std::pair{u"noteEdit"_s, u"Edit"_s}}) {
                SCOPED_TRACE(name.toStdString());
                QQuickItem &item = shown(name);
                ASSERT_TRUE(item.isVisible());
                EXPECT_EQ(item.property("text").toString(), text);
                // The text property keeps the whole title even when less is drawn, so the check
                // above cannot notice a cut. A width below the implicit one does. Half a pixel
                // allows for rounding.
                EXPECT_GE(item.width(), item.implicitWidth() - 0.5) << "cut to " << item.width() << " of " << item.implicitWidth();
                const QRectF box = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
                EXPECT_GE(box.left(), sheetBox.left() - 0.5);
                EXPECT_LE(box.right(), sheetBox.right() + 0.5) << box.right() << " past " << sheetBox.right();
                // Sharing an edge is allowed. An item that moved down to another row passes too,
                // since its box no longer meets the others.
                for (const QRectF &other : taken)
                    EXPECT_FALSE(box.intersects(other)) << "overlaps another at " << box.x() << "," << box.y();
                taken.push_back(box);
            }
        }
    }
}

} // namespace
} // namespace notestest


