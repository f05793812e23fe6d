// A note's detail and its photo viewer over a store the test fills: what waits to be sent, when the
// note can be edited, and which photo the viewer shows after a deletion.

#include "../Library/LibraryFixture.h"

#include "Cinderly/Notes/NoteDetailModel.h"
#include "Cinderly/Notes/PhotoViewerModel.h"

#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace notestest {
namespace {

using librarytest::fixtureNow;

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

cinderly::SmokeNote noteWith(QList<cinderly::SmokePhoto> photos, bool pending = false)
{
    cinderly::SmokeNote made;
    made.id = u"note-1"_s;
    made.time = fixtureNow - std::chrono::hours(1);
    made.text = u"Wrapped"_s;
    made.photos = std::move(photos);
    made.isPending = pending;
    return made;
}

class OneNote : public testing::Test
{
protected:
    void show(const cinderly::SmokeNote &note, bool canEdit = true)
    {
        cinderly::Smoke smoke = librarytest::makeSmoke({u"smoke-1"_s, u"Brisket"_s, cinderly::SmokeStatus::active, -3});
        smoke.canEdit = canEdit;
        smoke.smokeNotes = {note};
        fixture.store->setSmokes({{smoke.id, smoke}});
    }

    librarytest::StoreFixture fixture;
};

struct DetailCase
{
    const char *name;
    cinderly::SmokeNote note;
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
    ASSERT_TRUE(detail.exists());
    EXPECT_EQ(detail.waitingText(), row.waiting);
    EXPECT_EQ(detail.canEdit(), row.canEdit);
    EXPECT_EQ(detail.deleteTitle(), row.deleteTitle);
}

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
    EXPECT_EQ(sent.value(u"rendition"_s), u"display"_s);
    EXPECT_EQ(sent.value(u"label"_s), u"Photo 1 of 2"_s);
    EXPECT_TRUE(waiting.value(u"pending"_s).toBool());
    EXPECT_EQ(waiting.value(u"rendition"_s), u"thumb"_s);
    EXPECT_EQ(waiting.value(u"label"_s), u"Photo 2 of 2, waiting to send"_s);

    // Opened on the waiting photo, the viewer shows the first one it has.
    cinderly::PhotoViewerModel viewer;
    viewer.setStore(fixture.store.get());
    viewer.setSmokeID(u"smoke-1"_s);
    viewer.setCurrent(u"pending-2"_s);
    viewer.setNoteID(u"note-1"_s);
    EXPECT_EQ(viewer.photoIDs(), QStringList{u"p1"_s});
    EXPECT_EQ(viewer.current(), u"p1"_s);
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
    viewer.setCurrent(row.deleted);
    QSignalSpy closing(&viewer, &cinderly::PhotoViewerModel::closeRequested);

    viewer.deleteCurrent();
    EXPECT_TRUE(fixture.store->hiddenPhotoIDs().contains(row.deleted));
    EXPECT_FALSE(viewer.photoIDs().contains(row.deleted));
    if (row.shownNext.isEmpty()) {
        EXPECT_GE(closing.count(), 1);
    } else {
        EXPECT_EQ(closing.count(), 0);
        EXPECT_EQ(viewer.current(), row.shownNext);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PhotoDeletion, testing::Values(
    DeletionCase{"theMiddleOfThree", {u"p1"_s, u"p2"_s, u"p3"_s}, u"p2"_s, u"p3"_s},
    DeletionCase{"theFirstOfThree", {u"p1"_s, u"p2"_s, u"p3"_s}, u"p1"_s, u"p2"_s},
    DeletionCase{"theLastOfThree", {u"p1"_s, u"p2"_s, u"p3"_s}, u"p3"_s, u"p2"_s},
    DeletionCase{"theOnlyOne", {u"p1"_s}, u"p1"_s, {}}),
    [](const testing::TestParamInfo<DeletionCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace notestest
