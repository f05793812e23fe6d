// Saving notes through the application's store and services against the development service: a
// note with photos written while the service is away is kept as pending and sent later, an edit the
// service refuses keeps what the user wrote, and a second press saves nothing more.

#include "../App/AppFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Notes/NoteEditor.h"
#include "Cinderly/Notes/PhotoViewerModel.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "DevServices/Cinderly/SmokesArea.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtGui/qimage.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace notestest {
namespace {

using apptest::waitUntil;

// Each test drives an editor bound to the running application's store and reads the outcome back
// through notes(). Saving finishes only while events run, so the tests poll with waitUntil between
// a call and its checks.
class Saving : public testing::Test
{
protected:
    void SetUp() override
    {
        // The smoke is put into the service before the application starts, so that loading can
        // bring it into the store. The wait below holds until it is there, because the editor is
        // then pointed at it by ID.
        smokeID = harness.cinderly.area<devservices::SmokesArea>().addSmoke(harness.accountID, u"Brisket"_s).smoke.id;
        ASSERT_TRUE(harness.startAndLoad());
        ASSERT_TRUE(waitUntil([&] { return store().smoke(smokeID).has_value(); }));
        editor.setStore(&store());
        editor.setSmokeID(smokeID);
    }

    cinderly::FleetStore &store() { return *harness.model().store(); }
    // Gives an empty list while the store does not hold the smoke, so a waiting test can poll it.
    // Callers must check for emptiness before first().
    QList<cinderly::SmokeNote> notes() { return store().smoke(smokeID).value_or(cinderly::Smoke()).smokeNotes; }
    QString entriesPath() const { return u"api/v1/smokes/"_s + smokeID + u"/entries"_s; }

    // Writes a real JPEG, 900 by 600 in one colour, since importFiles takes paths and reads the
    // picture from disk.
    QString photoFile(const QString &name, Qt::GlobalColor color)
    {
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(color);
        const QString path = harness.folder.filePath(name);
        image.save(path, "JPEG");
        return path;
    }

    // Members are destroyed in reverse order, so the editor goes before the harness whose store it
    // points at. Keep the harness first.
    apptest::AppHarness harness;
    QString smokeID;
    cinderly::NoteEditor editor;
};

TEST_F(Saving, ANoteWithTwoPhotosWrittenOfflineIsPendingAtOnceAndSentLater)
{
    editor.setText(u"Bark is setting"_s);
    editor.importFiles({photoFile(u"one.jpg"_s, Qt::darkRed), photoFile(u"two.jpg"_s, Qt::darkGreen)});
    // Importing goes on after importFiles returns. The note is saved only once nothing is being
    // prepared and both photos have arrived.
    ASSERT_TRUE(waitUntil([&] { return editor.preparing() == 0 && editor.newPhotos().size() == 2; }));

    // Set before saving, so that the first POST of the note meets the 503.
    harness.cinderly.failNext("POST", entriesPath(), {.status = 503, .code = u"unavailable"_s});
    // Counted rather than flagged, so that a second save running to its end would show as 2.
    int finished = 0;
    QObject::connect(&editor, &cinderly::NoteEditor::finished, [&] { ++finished; });
    editor.save();
    // The second press comes while the first save is still under way and must add neither a note
    // nor a request.
    editor.save();
    ASSERT_TRUE(waitUntil([&] { return !editor.saving(); }));
    EXPECT_EQ(finished, 1);
    // For a new note the 503 is no problem to show: the editor finishes, and the note stays in the
    // store marked as pending.
    EXPECT_TRUE(editor.problem().isEmpty());
    ASSERT_EQ(notes().size(), 1);
    EXPECT_TRUE(notes().first().isPending);
    EXPECT_EQ(notes().first().photos.size(), 2);
    EXPECT_EQ(store().pendingNoteCount(), 1);

    // The service is back.
    testsupport::runTask(harness.model().smokeService()->flushNotes());
    // The flush sends the pending note. The same single note then loses its mark, with its text
    // unchanged.
    ASSERT_TRUE(waitUntil([&] { return !notes().isEmpty() && !notes().first().isPending; }));
    EXPECT_EQ(notes().first().text, u"Bark is setting"_s);
    // One POST was answered with 503 and one came from the flush. A second press that sent
    // anything would make it three.
    EXPECT_EQ(harness.cinderly.received("POST", entriesPath()).size(), 2u) << "refused once, then sent once";
}

// The note is first saved normally, then changed through a second editor whose PATCH fails. Unlike
// the new note written offline, this edit does not finish: the problem is shown and the typed text
// stays.
TEST_F(Saving, AnEditTheServiceRefusesKeepsTheTextAndTheEditorOpen)
{
    editor.setText(u"Spritzed"_s);
    editor.save();
    ASSERT_TRUE(waitUntil([&] { return !editor.saving() && !notes().isEmpty(); }));
    const QString noteID = notes().first().id;

    // A fresh editor given the ID of a saved note starts from that note's text, which the first
    // check below confirms.
    cinderly::NoteEditor edit;
    edit.setStore(&store());
    edit.setSmokeID(smokeID);
    edit.setNoteID(noteID);
    EXPECT_EQ(edit.text(), u"Spritzed"_s);
    edit.setText(u"Spritzed with apple juice"_s);
    harness.cinderly.failNext("PATCH", entriesPath() + u"/"_s + noteID, {.status = 500});
    bool finished = false;
    QObject::connect(&edit, &cinderly::NoteEditor::finished, [&] { finished = true; });
    edit.save();
    ASSERT_TRUE(waitUntil([&] { return !edit.saving(); }));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(edit.problem().startsWith(u"The note wasn't saved."_s)) << edit.problem().toStdString();
    EXPECT_EQ(edit.text(), u"Spritzed with apple juice"_s);
    EXPECT_TRUE(edit.confirmEnabled()) << "the same save may be tried again";
}

// Follows the file made for sharing from its creation to its removal, using a photo that has
// really been sent.
TEST_F(Saving, TheViewersCopyOfAPhotoIsPrivateNamedByItsIDAndGoesWithTheViewer)
{
    editor.importFiles({photoFile(u"one.jpg"_s, Qt::darkRed)});
    ASSERT_TRUE(waitUntil([&] { return editor.preparing() == 0 && editor.newPhotos().size() == 1; }));
    editor.save();
    ASSERT_TRUE(waitUntil([&] { return !editor.saving() && !notes().isEmpty() && !notes().first().photos.isEmpty(); }));
    const cinderly::SmokeNote note = notes().first();
    // Without a pending thumbnail the photo is no longer a local one waiting to be sent, so the
    // viewer works from what the service holds.
    ASSERT_FALSE(note.photos.first().pendingThumbnail.has_value());

    const QString folder = harness.folder.filePath(u"share"_s);
    QDir().mkpath(folder);
    // Declared outside the block, so the path is still known after the viewer is destroyed at the
    // block's end.
    QString file;
    {
        cinderly::PhotoViewerModel viewer;
        viewer.setShareFolder(folder);
        viewer.setApp(&harness.model());
        viewer.setStore(&store());
        viewer.setSmokeID(smokeID);
        viewer.setNoteID(note.id);
        EXPECT_EQ(viewer.current(), note.photos.first().id) << "an unknown photo opens the first";
        EXPECT_EQ(viewer.title(), u"Photo"_s);
        ASSERT_TRUE(waitUntil([&] { return !viewer.shareFile().isEmpty(); }));
        file = viewer.shareFile();
        EXPECT_EQ(QFileInfo(file).fileName(), u"Cinderly-photo-"_s + note.photos.first().id + u".jpg"_s);
        // Neither the group nor others may read the file: masking its permissions with those two
        // bits must leave nothing.
        EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        EXPECT_GT(QFileInfo(file).size(), 0);
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST(ShareFileName, OnlyIDsThatStayInTheFolder)
{
    EXPECT_EQ(cinderly::PhotoViewerModel::shareFileName(u"photo_1-abc"_s), u"Cinderly-photo-photo_1-abc.jpg"_s);
    // An empty ID, a slash or a dot anywhere gives no name at all. Even "a.b", which would not
    // leave the folder, is refused.
    for (const QString &id : {u""_s, u"."_s, u".."_s, u"../x"_s, u"a/b"_s, u"a.b"_s})
        EXPECT_FALSE(cinderly::PhotoViewerModel::shareFileName(id)) << id.toStdString();
}

} // namespace
} // namespace notestest
