// The note editor over a store the test fills: its presets, the rule of its confirm button and the
// limit of its text, its time bounds, and files it refuses.

#include "../Library/LibraryFixture.h"

#include "Cinderly/Notes/NoteEditor.h"

#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/RunTask.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qfile.h>
#include <QtGui/qimage.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace notestest {
namespace {

using cinderly::NoteEditor;
using librarytest::fixtureNow;

QStringList presetsOf(const QVariantList &values)
{
    // Reduces the editor's entries to their preset keys, so that order and content can be compared
    // in one step. An entry without the key gives an empty string and still counts.
    QStringList presets;
    for (const QVariant &value : values)
        presets.append(value.toMap().value(u"preset"_s).toString());
    return presets;
}

class Editor : public testing::Test
{
protected:
    Editor()
    {
        // The smoke with its note is in the store before the editor is pointed at it. No note ID
        // is given, so the editor starts out adding a note, and a test that edits sets the ID
        // itself.
        smoke = librarytest::makeSmoke({u"smoke-1"_s, u"Brisket"_s, cinderly::SmokeStatus::active, -3});
        cinderly::SmokeNote note;
        note.id = u"note-1"_s;
        note.time = fixtureNow - std::chrono::hours(1);
        note.text = u"Went on at 225"_s;
        note.preset = cinderly::MarkPreset::onSmoker;
        smoke.smokeNotes = {note};
        store();
        editor.setStore(fixture.store.get());
        editor.setSmokeID(smoke.id);
    }

    // Changes to the smoke member reach the editor after this call and not before. Calling it with
    // nothing changed acts as a plain reload.
    void store() { fixture.store->setSmokes({{smoke.id, smoke}}); }

    // The editor is given a plain pointer to this fixture's store. Members are destroyed in
    // reverse order, so the editor, declared last, goes before the store does.
    librarytest::StoreFixture fixture;
    cinderly::Smoke smoke;
    NoteEditor editor;
};

TEST_F(Editor, ChipsAreTheFirstFivePresetsAndTheChosenOne)
{
    // The fixture's note already uses the on-smoker preset, which would take that chip out of the
    // first five.
    smoke.smokeNotes.clear();
    store();
    EXPECT_EQ(editor.title(), u"Add Note"_s);
    EXPECT_EQ(editor.confirmTitle(), u"Add"_s);
    EXPECT_EQ(presetsOf(editor.chips()),
              (QStringList{u"on-smoker"_s, u"spritzed"_s, u"wrapped"_s, u"pulled"_s, u"sauced"_s}));
    EXPECT_EQ(presetsOf(editor.menuPresets()),
              (QStringList{u"added-pellets"_s, u"flipped"_s, u"resting"_s, u"served"_s}));
    // Picked from the menu, the preset becomes a sixth chip at the end and leaves the menu, which
    // shrinks from four entries to three.
    editor.pickPreset(u"flipped"_s);
    EXPECT_EQ(presetsOf(editor.chips()).last(), u"flipped"_s);
    EXPECT_TRUE(editor.chips().last().toMap().value(u"selected"_s).toBool());
    EXPECT_EQ(editor.menuPresets().size(), 3);
    // The chosen chip again clears it.
    editor.choosePreset(u"flipped"_s);
    EXPECT_TRUE(editor.preset().isEmpty());
    EXPECT_EQ(editor.placeholder(), u"What happened?"_s);
}

TEST_F(Editor, AnEditLoadsItsNoteOnceAndKeepsWhatTheUserChanged)
{
    editor.setNoteID(u"note-1"_s);
    EXPECT_EQ(editor.title(), u"Edit Note"_s);
    EXPECT_EQ(editor.confirmTitle(), u"Save"_s);
    EXPECT_EQ(editor.text(), u"Went on at 225"_s);
    // An existing note keeps its own time, so the editor must not start on now.
    EXPECT_FALSE(editor.useNow());
    // The smoke no longer offers "On the smoker"; the note's own preset still shows, chosen.
    EXPECT_EQ(presetsOf(editor.chips()),
              (QStringList{u"spritzed"_s, u"wrapped"_s, u"pulled"_s, u"sauced"_s, u"added-pellets"_s, u"on-smoker"_s}));
    // Six chips and three menu entries again make up the nine presets, with none in both places.
    EXPECT_EQ(presetsOf(editor.menuPresets()), (QStringList{u"flipped"_s, u"resting"_s, u"served"_s}));

    editor.setText(u"Went on at 250"_s);
    editor.setPreset(u"spritzed"_s);
    // The store reports the smoke again with the note's old text and preset. Loading the note a
    // second time here would throw away what the user has just typed.
    store();
    EXPECT_EQ(editor.text(), u"Went on at 250"_s);
    EXPECT_EQ(editor.preset(), u"spritzed"_s);
}

TEST_F(Editor, ConfirmNeedsSomethingToSaveAndATextThatFits)
{
    smoke.smokeNotes.clear();
    store();
    EXPECT_FALSE(editor.confirmEnabled());
    // White space alone is nothing to save, as the saved text has it trimmed away.
    editor.setText(u"  \n\t "_s);
    EXPECT_FALSE(editor.confirmEnabled());
    editor.setText({});
    // A preset is enough by itself, with no text at all. It also brings its own suggestions, which
    // go away once the text is filled in.
    editor.setPreset(u"wrapped"_s);
    EXPECT_TRUE(editor.confirmEnabled());
    EXPECT_EQ(editor.suggestions(), (QStringList{u"Butcher paper"_s, u"Foil"_s, u"Foil boat"_s}));
    editor.applySuggestion(u"Foil boat"_s);
    EXPECT_EQ(editor.text(), u"Foil boat"_s);
    EXPECT_TRUE(editor.suggestions().isEmpty());

    // Over the limit nothing is cut: the button says how much is over and waits.
    editor.setText(QString(2003, u'a'));
    // 2003 characters against a limit of 2000 leaves 3 over.
    EXPECT_EQ(editor.counterText(), u"3 characters over"_s);
    EXPECT_EQ(editor.confirmTitle(), u"3 over"_s);
    EXPECT_FALSE(editor.confirmEnabled());
    // The call is made although the button is disabled, because save() has to hold to the same
    // rule itself.
    editor.save();
    EXPECT_FALSE(editor.saving());
    // White space around it is not saved, so it fits.
    editor.setText(u"  "_s + QString(2000, u'a') + u"\n"_s);
    // The raw text has 2 + 2000 + 1 = 2003 characters, as many as the refused one. It passes
    // because the limit is applied to the trimmed text.
    EXPECT_TRUE(editor.confirmEnabled());
    EXPECT_EQ(editor.savedText().size(), 2000);
}

TEST_F(Editor, APlannedSmokeBoundsTheTimeFromAWeekBeforeToFiveMinutesFromNow)
{
    smoke = librarytest::makeSmoke({u"smoke-1"_s, u"Later"_s, cinderly::SmokeStatus::planned, 72});
    store();
    const auto [lower, upper] = editor.timeBounds();
    // The smoke is planned for 72 hours ahead. A week is 168 hours, so the lower bound lies 96
    // hours before now.
    EXPECT_EQ(lower, fixtureNow + std::chrono::hours(72) - std::chrono::days(7));
    // The upper bound is counted from now and not from the planned start, so a note cannot be
    // dated to the smoke's future.
    EXPECT_EQ(upper, fixtureNow + std::chrono::minutes(5));
    editor.toggleTime();
    EXPECT_FALSE(editor.useNow());
    // Turning now off begins with the present moment. The time is given as a count of milliseconds
    // in a double.
    EXPECT_EQ(editor.time(), double(cinderly::millisecondsSince1970(fixtureNow)));
}

// A note written now is for the moment it is, not for the store's last load, which may lie
// before a phase the user has just started.
TEST_F(Editor, ANoteWrittenNowBelongsToThePhaseStartedSinceTheLastLoad)
{
    using namespace std::chrono_literals;
    const auto phase = [](const QString &name, cinderly::PhaseKind kind, std::optional<cinderly::Date> startedAt) {
        cinderly::SmokePhase made;
        made.id = name;
        made.name = name;
        made.kind = kind;
        made.plannedDuration = 2 * 3600;
        made.startedAt = startedAt;
        return made;
    };
    struct Case
    {
        const char *name;
        // Counted in seconds from fixtureNow, so a negative value lies in the past. Zero stands
        // for a phase that has not started.
        std::chrono::seconds smokeStarted;
        const char16_t *moment;
    };
    const Case cases[] = {
        {"started after the last load, in the same minute", -10s, u"during Smoke"},
        {"started before the last load", -50s, u"during Smoke"},
        {"not started yet", 0s, u"during Preheat"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        smoke.isLoaded = true;
        smoke.timeZoneID = u"UTC"_s;
        smoke.anchor = cinderly::ScheduleAnchor::start;
        smoke.anchorAt = fixtureNow - 1h;
        // With -10s the phase starts 10 seconds before fixtureNow. The store's time is set to 40
        // seconds before it, so this start is 30 seconds newer than the load. With -50s it is 10
        // seconds older.
        const std::optional<cinderly::Date> started
            = row.smokeStarted < 0s ? std::optional(fixtureNow + row.smokeStarted) : std::nullopt;
        smoke.phases = {phase(u"Preheat"_s, cinderly::PhaseKind::preheat, fixtureNow - 1h),
                        phase(u"Smoke"_s, cinderly::PhaseKind::smoke, started)};
        store();
        // Set back after the smoke is stored, so the store's idea of now lags behind. An editor
        // that relied on it would answer Preheat in the first row.
        fixture.store->setNow(fixtureNow - 40s);
        EXPECT_EQ(editor.momentText(), QString::fromUtf16(row.moment));
        EXPECT_EQ(editor.timeText(), u"Now, 12:00"_s);
    }
}

TEST_F(Editor, FilesThatCannotBePhotosAreRefused)
{
    testsupport::TemporaryFolder folder;
    const QString fifo = folder.filePath(u"pipe"_s);
    // Nobody writes to this pipe, so opening it to read would block. It has to be refused by its
    // kind, before any attempt to read it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile large(folder.filePath(u"huge.jpg"_s));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // Growing the file by resize makes it one byte larger than the limit without writing its
    // content.
    ASSERT_TRUE(large.resize(NoteEditor::largestFile + 1));
    large.close();
    // An SVG draws the local files it names into the photo that would be uploaded, and one naming
    // a FIFO waits for it for good; its name claims a JPEG.
    QImage secret(800, 600, QImage::Format_RGB32);
    secret.fill(Qt::darkGreen);
    const QString secretPath = folder.filePath(u"secret.png"_s);
    ASSERT_TRUE(secret.save(secretPath, "PNG"));
    const QString drawing = folder.write(u"drawing.jpg"_s, u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\">"
                                                        "<image href=\"%1\" width=\"800\" height=\"600\"/></svg>"_s
                                                            .arg(QUrl::fromLocalFile(secretPath).toString())
                                                            .toUtf8());
    // The temporary folder's name differs from run to run, so the expected message takes it from
    // the path. The drawing fails as unreadable, since its content is not a photo in spite of its
    // name.
    const struct { QString path; QString problem; } rows[] = {
        {folder.path(), u"“%1” is a folder. Choose photo files."_s.arg(QFileInfo(folder.path()).fileName())},
        {fifo, u"“pipe” isn't a regular file. Choose photo files."_s},
        {large.fileName(), u"“huge.jpg” is larger than 50 MB. Choose a smaller photo."_s},
        {drawing, u"Cinderly can't read that photo. Choose another."_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        editor.importFiles({QUrl::fromLocalFile(row.path).toString()});
        // The file is counted as soon as the call returns, while the work goes on afterwards. A
        // refused file must be counted down again too, or the wait below would run out.
        EXPECT_EQ(editor.preparing(), 1);
        ASSERT_TRUE(testsupport::waitUntil([&] { return editor.preparing() == 0; }));
        EXPECT_EQ(editor.problem(), row.problem);
        EXPECT_TRUE(editor.newPhotos().isEmpty());
    }
}

TEST_F(Editor, AGoodPhotoIsPreparedAndClearsTheLastRefusal)
{
    testsupport::TemporaryFolder folder;
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    const QString photo = folder.filePath(u"photo.jpg"_s);
    ASSERT_TRUE(image.save(photo, "JPEG"));
    // At 200 pixels across it is below the 320 that the message names, while the 800 wide image is
    // well above.
    QImage small(200, 150, QImage::Format_RGB32);
    small.fill(Qt::darkBlue);
    const QString tiny = folder.filePath(u"tiny.jpg"_s);
    ASSERT_TRUE(small.save(tiny, "JPEG"));

    editor.importFiles({tiny});
    ASSERT_TRUE(testsupport::waitUntil([&] { return editor.preparing() == 0; }));
    EXPECT_EQ(editor.problem(), u"That photo is too small. Choose one at least 320 pixels across."_s);
    editor.importFiles({photo});
    ASSERT_TRUE(testsupport::waitUntil([&] { return editor.preparing() == 0; }));
    // The refusal of the small photo was still showing. A later success has to clear it, or the
    // message would seem to concern the good photo.
    EXPECT_TRUE(editor.problem().isEmpty());
    ASSERT_EQ(editor.newPhotos().size(), 1);
    // One photo is in and five more may follow, so a note has room for six.
    EXPECT_EQ(editor.room(), 5);
    // The content decides, not the name.
    const QString renamed = folder.filePath(u"screenshot.jpg"_s);
    // PNG data under a JPEG name is accepted, so the type is read from the bytes.
    ASSERT_TRUE(image.save(renamed, "PNG"));
    editor.importFiles({renamed});
    ASSERT_TRUE(testsupport::waitUntil([&] { return editor.preparing() == 0; }));
    EXPECT_TRUE(editor.problem().isEmpty());
    ASSERT_EQ(editor.newPhotos().size(), 2);
    EXPECT_TRUE(editor.confirmEnabled());
    // The editor makes the IDs of new photos itself, so the test reads one back from the list in
    // order to remove it.
    editor.removeNewPhoto(editor.newPhotos().first().toMap().value(u"id"_s).toString());
    EXPECT_EQ(editor.newPhotos().size(), 1);
}

} // namespace
} // namespace notestest
