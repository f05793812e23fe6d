// The file dialog host playing the desktop's file dialog for the views: the test plays the user in
// Qt's own dialog, which is what an offscreen desktop gets.

#include "AppFixture.h"

#include "Cinderly/App/FileDialogHost.h"
#include "Cinderly/App/SaveLocation.h"

#include "Cinderly/DesignSystem/Appearance.h"
#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/DesignSystem/TypeScale.h"

#include "TesselUI/OpenFiles.h"
#include "TestSupport/RunTask.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qurl.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtGui/qevent.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace apptest {
namespace {

using cinderly::FileDialogHost;

// Plays the user in Qt Quick's own file dialog, shown in a real window, and checks what
// FileDialogHost then tells whoever asked for files. A request reaches the host straight through
// ask() or by way of OpenFiles and SaveLocation; the fixture finds the picker in the window's
// object tree, clicks or types in it, and waits for the answer. The derived fixture adds a home
// folder of the test's own, the looks, and helpers that read the dialog's list. The dialog opens,
// reads folders and closes over several turns of the event loop, so tests poll with waitUntil
// between steps. Tests that open one dialog after another wait for the old picker to leave the
// screen first, or the lookups could find the wrong one.
class FileDialogTest : public ::testing::Test
{
protected:
    // Builds the window that the dialogs appear in. A failed assertion here ends the set-up, and
    // gtest then skips the test's body, so a test may use the window without checking it.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Qt's own dialog in the application's controls style, as the program shows it.
        viewtest::useSoftwareRendererAndStyle();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // The QML is given inline with an empty base URL, so the window depends on no file. If it
        // fails to compile, create() gives null and the assertion prints the component's own
        // error.
        component.setData("import QtQuick\nWindow { width: 640; height: 480; visible: true }\n", QUrl());
        // create() hands the new object to its caller, so the unique_ptr owns the window. The cast
        // gives null for any root object that is not a window.
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(window) << qPrintable(component.errorString());
        // Items take active focus in an active window, and the tests that press keys rely on the
        // dialog having it.
        window->requestActivate();
    }

    // Picks `file` in the dialog on screen, as a click in its list (or typing its name) would, and
    // presses its accepting button.
    void pick(const QString &file)
    {
        // currentDialog() is the object the host opened, while the picker drawn in the window is a
        // separate object; the helper gets both. An assertion that fails in here leaves pick()
        // alone, and the calling test goes on to its next wait.
        QObject *dialog = host.currentDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(pickInFileDialog(*dialog, *window, file)) << "the dialog is not on screen";
    }

    // Opening for writing is what creates the file, which stays empty; the QFile closes as it goes
    // out of scope. The returned name carries the temporary folder's path, so it can be compared
    // with a path the dialog answers.
    QString existingFile(const QString &name)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    // Qt's own dialog as shown: the picker inside the dialog.
    QObject *shownDialog() const
    {
        // The picker's class is private to Qt, so it is recognised by its class name. The visible
        // check matters because a closed picker may still be in the tree for a while; null
        // therefore means that no dialog is on screen, which is how the tests wait for one to
        // close.
        for (QObject *object : window->findChildren<QObject *>()) {
            if (object->inherits("QQuickFileDialogImpl") && object->property("visible").toBool())
                return object;
        }
        return nullptr;
    }
    QQuickItem *shownItem(const char *name) const
    {
        // Looks an item up by its objectName inside the picker. Null covers both no dialog on
        // screen and no such item yet, so callers that poll ask again on each round instead of
        // keeping an early result.
        QObject *shown = shownDialog();
        return shown ? shown->findChild<QQuickItem *>(QLatin1String(name)) : nullptr;
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // host goes before the window, the window before the engine that made it, and the folder last.
    // The host also takes the engine in its constructor, so the engine has to be declared above
    // it.
    QTemporaryDir folder;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    FileDialogHost host{engine};
};

// The view's side is an OpenFiles object that is never handed the host, yet its choose() opens a
// dialog in the fixture's host. The number choose() returns comes back with the answer, which is
// how a view tells its own request from another's.
TEST_F(FileDialogTest, AViewsRequestForFilesIsAnsweredWithTheFileTheUserPicks)
{
    const QString picked = existingFile(QStringLiteral("brisket.jpg"));
    tessel::OpenFiles files;
    // The spy is connected before choose() is called, so no signal can be missed.
    QSignalSpy chosen(&files, &tessel::OpenFiles::chosen);

    const int request = files.choose(QStringLiteral("Attach Files"));
    ASSERT_TRUE(host.currentDialog());
    EXPECT_EQ(host.currentDialog()->property("title").toString(), QStringLiteral("Attach Files"));
    pick(picked);

    // The signal carries the request's number first and the list of paths second. The paths are
    // compared whole, folder included.
    ASSERT_TRUE(testsupport::waitUntil([&] { return chosen.size() == 1; }));
    EXPECT_EQ(chosen.at(0).at(0).toInt(), request);
    EXPECT_EQ(chosen.at(0).at(1).toStringList(), QStringList{picked});
}

TEST_F(FileDialogTest, ACancelledDialogAnswersNothingAndGoes)
{
    bool answered = false;
    // No third argument is given, so this asker has no callback for a cancel. The request uses
    // designated initializers: fields left out keep their defaults, and those named must follow
    // the order in which Request declares them.
    host.ask({.title = QStringLiteral("Add Photos")}, [&](const QStringList &) { answered = true; });
    // A QPointer turns null when its object is destroyed. The wait below thus shows that the
    // dialog was deleted after the cancel, and not merely hidden.
    QPointer<QObject> dialog = host.currentDialog();
    ASSERT_TRUE(dialog);

    // The dialog is held as a plain QObject, so its reject() is called by name through the
    // meta-object.
    QMetaObject::invokeMethod(dialog.data(), "reject");

    ASSERT_TRUE(testsupport::waitUntil([&] { return dialog.isNull(); }));
    EXPECT_FALSE(answered);
}

// A question asked while another dialog is open, from another window, replaces it: the first
// leaves the screen and its asker hears it cancelled; a host that goes takes its dialog along.
TEST_F(FileDialogTest, AReplacedDialogLeavesTheScreenAndIsCancelled)
{
    // Counts the pickers on screen whichever host opened them, since those of both hosts appear in
    // the same window. shownDialog() would not do here, because it stops at the first one it
    // finds.
    const auto shownPickers = [&] {
        int shown = 0;
        for (QObject *object : window->findChildren<QObject *>())
            shown += object->inherits("QQuickFileDialogImpl") && object->property("visible").toBool() ? 1 : 0;
        return shown;
    };
    bool firstCancelled = false;
    host.ask({.title = QStringLiteral("Choose Photos"), .images = true}, [](const QStringList &) {}, [&] { firstCancelled = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownPickers() == 1; }));
    host.ask({.title = QStringLiteral("Attach Files")}, [](const QStringList &) {});
    // Checked with no wait in between: the first asker has to hear of the cancel before the second
    // ask() returns. Only the change on screen may take longer, which is why the count below is
    // polled.
    EXPECT_TRUE(firstCancelled);
    EXPECT_TRUE(testsupport::waitUntil([&] { return shownPickers() == 1; }));
    EXPECT_EQ(host.currentDialog()->property("title").toString(), QStringLiteral("Attach Files"));

    {
        // A second host on the same engine replaces nothing of the first one's, so two pickers are
        // on screen until the closing brace destroys it. The count then falls from 2 to 1, and to
        // 0 once the first host's dialog is rejected.
        FileDialogHost other(engine);
        other.ask({.title = QStringLiteral("Export Smoke"), .saving = true}, [](const QStringList &) {});
        ASSERT_TRUE(testsupport::waitUntil([&] { return shownPickers() == 2; }));
    }
    EXPECT_TRUE(testsupport::waitUntil([&] { return shownPickers() == 1; }));
    QMetaObject::invokeMethod(host.currentDialog(), "reject");
    EXPECT_TRUE(testsupport::waitUntil([&] { return shownPickers() == 0; }));
}

TEST_F(FileDialogTest, SavingOffersTheSuggestedNameAndAnswersTheChosenPath)
{
    QStringList answer;
    host.ask({.title = QStringLiteral("Export"), .saving = true, .nameFilters = {QStringLiteral("JSON (*.json)")},
              .suggestedName = QStringLiteral("Brisket.json")},
             [&](const QStringList &paths) { answer = paths; });
    QObject *dialog = host.currentDialog();
    ASSERT_TRUE(dialog);
    // Only the file name is compared, because the folder in front of it depends on the home of
    // whoever runs the test. The fixture with its own home checks the full path.
    EXPECT_EQ(dialog->property("selectedFile").toUrl().fileName(), QStringLiteral("Brisket.json"));

    // This file does not exist, which a save dialog has to accept, and its name differs from the
    // suggested one, so an answer that merely repeats the suggestion fails the test.
    const QString target = folder.filePath(QStringLiteral("Saved.json"));
    pick(target);

    ASSERT_TRUE(testsupport::waitUntil([&] { return !answer.isEmpty(); }));
    EXPECT_EQ(answer, QStringList{target});
}

TEST_F(FileDialogTest, AViewAskingWhereToSaveHearsThePathOrAnEmptyOneForACancel)
{
    cinderly::SaveLocation location;
    // One spy serves both requests: the saved path arrives as its entry 0 and the cancel as entry
    // 1. Each entry holds the request's number and then the path, and the numbers are checked
    // against what each choose() returned.
    QSignalSpy answered(&location, &cinderly::SaveLocation::answered);
    const int saved = location.choose(QStringLiteral("Export Smoke"), QStringLiteral("Cinderly-2026-12-17-ribs.zip"),
                                      {QStringLiteral("ZIP archive (*.zip)")});
    ASSERT_TRUE(host.currentDialog());
    EXPECT_EQ(host.currentDialog()->property("selectedFile").toUrl().fileName(), QStringLiteral("Cinderly-2026-12-17-ribs.zip"));
    const QString target = folder.filePath(QStringLiteral("Ribs.zip"));
    pick(target);
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered.size() == 1; }));
    EXPECT_EQ(answered.at(0).at(0).toInt(), saved);
    EXPECT_EQ(answered.at(0).at(1).toString(), target);

    // An empty filter list is allowed. A cancel still emits the signal, with an empty path, so the
    // waiting view learns that its request is over; OpenFiles and a plain ask() are tested
    // differently above.
    const int cancelled = location.choose(QStringLiteral("Export Smoke"), QStringLiteral("Ribs.json"), {});
    ASSERT_TRUE(host.currentDialog());
    QMetaObject::invokeMethod(host.currentDialog(), "reject");
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered.size() == 2; }));
    EXPECT_EQ(answered.at(1).at(0).toInt(), cancelled);
    EXPECT_TRUE(answered.at(1).at(1).toString().isEmpty());
}

// A home of the test's own: pictures in a folder the desktop's user-folder file names, no
// Documents folder at all, as on a fresh account without xdg-user-dirs.
class FileDialogFolders : public FileDialogTest
{
protected:
    // Runs the base set-up first and then points the environment at the new home. The host already
    // exists by then, so these tests rely on it working out the start folder when it is asked, not
    // when it is built.
    void SetUp() override
    {
        FileDialogTest::SetUp();
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Fotos")));
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("config")));
        QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // QStandardPaths reads this file from the configuration folder and replaces $HOME with the
        // home folder, so the pictures location becomes the Fotos folder made above. No line names
        // a documents folder.
        dirs.write("XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
        // Closing writes the line out before anything looks the folders up.
        dirs.close();
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    }
    // The environment belongs to the whole process, so values left behind would reach the tests
    // that run after this one. The palette holds a value only in tests that went through
    // leadingTheme().
    void TearDown() override
    {
        if (palette)
            QGuiApplication::setPalette(*palette);
        qputenv("HOME", oldHome);
        // qgetenv() gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing. The first has to be unset again, since an empty value is not
        // the same as none.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    // The name is not the usual Pictures, so a dialog can start here only if the user-folder file
    // was read.
    QString pictures() const { return home.filePath(QStringLiteral("Fotos")); }

    // One combination of light or dark with normal or large text. The name labels failures and
    // also becomes part of a picture's file name, so it should hold nothing a file name cannot.
    struct Look
    {
        const char *name;
        bool dark;
        bool large;
    };
    static constexpr Look looks[] = {{"light", false, false}, {"dark", true, false}, {"light-large", false, true}, {"dark-large", true, true}};
    // As the application's theme does, it leads the palette of Qt's own controls, until the test ends.
    cinderly::Theme &leadingTheme()
    {
        cinderly::Theme &theme = *cinderly::Theme::of(&engine);
        theme.leadApplicationPalette();
        if (!palette)
            palette = QGuiApplication::palette();
        return theme;
    }
    // Sets both halves of the look on the engine's theme. The tests call it before they ask for
    // the dialog, so the dialog is built in that look; a change while it is open has a test of its
    // own.
    void useLook(const Look &look)
    {
        cinderly::Theme &theme = leadingTheme();
        theme.setAppearance(look.dark ? cinderly::Appearance::darkAqua() : cinderly::Appearance::aqua());
        theme.setTypeScale(cinderly::TypeScale::fromDesktop(look.large ? cinderly::TypeSize::accessibility2 : cinderly::TypeSize::large));
    }
    // Makes an empty file, or empties one that is there. An empty photo is enough, since the
    // dialog's filters go by the name and not by the content.
    void makeFile(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The folder the dialog's list shows, once it has read it.
    QString listedFolder() const
    {
        // An empty string means that there is no dialog, no list or no model yet, and callers that
        // poll take it as a reason to go on waiting. The model's folder is a URL and is turned
        // into a local path for comparing.
        QQuickItem *list = shownItem("fileDialogListView");
        if (!list)
            return {};
        auto *model = list->property("model").value<QObject *>();
        return model ? model->property("folder").toUrl().toLocalFile() : QString();
    }

    // The list of the dialog on screen once it shows `count` rows and the dialog has opened.
    QQuickItem *listShowing(int count)
    {
        // The count has to match exactly and includes folders: four photos and one subfolder make
        // 5. Grabbing the window renders a frame, which lays the list out and creates its rows,
        // and waiting for "opened" keeps clicks from landing while the dialog is still appearing.
        // Returns null when the time runs out, so callers assert on the result.
        QQuickItem *list = nullptr;
        const bool shown = testsupport::waitUntil([&] {
            list = shownItem("fileDialogListView");
            window->grabWindow();
            return list && list->property("count").toInt() == count && shownDialog()->property("opened").toBool();
        });
        return shown ? list : nullptr;
    }
    // Finds a row by asking the view for its item at each index. A ListView keeps items for the
    // rows in or near the visible part, so a row scrolled far away gives null here even though the
    // file is listed.
    static QQuickItem *rowNamed(QQuickItem &list, const QString &name)
    {
        for (int index = 0; index < list.property("count").toInt(); ++index) {
            QQuickItem *delegate = nullptr;
            QMetaObject::invokeMethod(&list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, index));
            if (delegate && delegate->property("fileName").toString() == name)
                return delegate;
        }
        return nullptr;
    }
    // A visible button of the dialog on screen.
    QQuickItem *buttonNamed(const QString &text) const
    {
        // Needs a dialog on screen, as the result of shownDialog() is used unchecked. The text has
        // to match exactly, and hidden buttons are passed over.
        for (QQuickItem *item : shownDialog()->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickAbstractButton") && item->isVisible() && item->property("text").toString() == text)
                return item;
        }
        return nullptr;
    }
    // The names come in the order of the list, not in the order of the clicks, so expected picks
    // are written from top to bottom. A row without an item counts as not highlighted.
    static QStringList highlightedRows(QQuickItem &list)
    {
        QStringList names;
        for (int index = 0; index < list.property("count").toInt(); ++index) {
            QQuickItem *delegate = nullptr;
            QMetaObject::invokeMethod(&list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, index));
            if (delegate && delegate->property("highlighted").toBool())
                names.append(delegate->property("fileName").toString());
        }
        return names;
    }
    // Drops the folders but keeps the order, so comparing the result checks both which files were
    // answered and in what order.
    static QStringList fileNames(const QStringList &paths)
    {
        QStringList names;
        for (const QString &path : paths)
            names.append(QFileInfo(path).fileName());
        return names;
    }

    QTemporaryDir home;
    std::optional<QPalette> palette;
    // Both old values are read while the fixture is being constructed, which is before SetUp()
    // changes the variables. gtest builds a new fixture for each test, so they are read afresh
    // each time.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
};

TEST_F(FileDialogFolders, EachDialogStartsInAFolderThatExistsAndListsIt)
{
    struct Row
    {
        const char *name;
        FileDialogHost::Request request;
        QString folder;
    };
    // A fresh home with a pictures folder and no documents folder gives two different starts:
    // Fotos for images and the home itself for the rest.
    const Row rows[] = {
        {"photos: the pictures folder", {.title = QStringLiteral("Choose Photos"), .images = true}, pictures()},
        {"an export: no Documents, so home",
         {.title = QStringLiteral("Export Smoke"), .saving = true, .nameFilters = {QStringLiteral("JSON (*.json)")},
          .suggestedName = QStringLiteral("Ribs.json")},
         home.path()},
        {"other files: home", {.title = QStringLiteral("Attach Files")}, home.path()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        host.ask(row.request, [](const QStringList &) {});
        QObject *dialog = host.currentDialog();
        ASSERT_TRUE(dialog);
        // The dialog's currentFolder is what it was told to show, while listedFolder() is what its
        // list really read. They are checked apart because the list catches up later.
        EXPECT_EQ(dialog->property("currentFolder").toUrl().toLocalFile(), row.folder);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !listedFolder().isEmpty(); }));
        EXPECT_EQ(listedFolder(), row.folder);
        if (row.request.saving) {
            // The home is the test's own, so here the full path of the suggestion can be checked,
            // for example Ribs.json directly inside it.
            EXPECT_EQ(dialog->property("selectedFile").toUrl().toLocalFile(), QDir(row.folder).filePath(QStringLiteral("Ribs.json")));
        }
        QMetaObject::invokeMethod(dialog, "reject");
        // The next row may ask only when this picker is gone; otherwise listedFolder() could still
        // report the old dialog's folder and the comparison would be made with the wrong one.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !shownDialog(); }));
    }
    EXPECT_EQ(FileDialogHost::startFolder(QStandardPaths::DocumentsLocation), home.path());
    EXPECT_EQ(FileDialogHost::startFolder(QStandardPaths::PicturesLocation), pictures());
}

TEST_F(FileDialogFolders, PhotosAreFilteredToImagesFirstAndEverythingAfter)
{
    // Four files, of which three are images. RIBS.JPG is there because the image filter has to
    // match whatever the case of the ending.
    for (const QString &name : {QStringLiteral("brisket.jpg"), QStringLiteral("RIBS.JPG"), QStringLiteral("bark.png"),
                                QStringLiteral("recipe.txt")})
        makeFile(QDir(pictures()).filePath(name));
    host.ask({.title = QStringLiteral("Choose Photos"), .images = true}, [](const QStringList &) {});
    QObject *dialog = host.currentDialog();
    ASSERT_TRUE(dialog);
    const QStringList filters = dialog->property("nameFilters").toStringList();
    // An assertion that stops the test, because first() and last() need a list that is not empty.
    // The first filter is compared by its beginning alone, which leaves the list of image endings
    // free to change.
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters.first().startsWith(QStringLiteral("Images (")));
    EXPECT_EQ(filters.last(), QStringLiteral("All Files (*)"));
    auto *selected = dialog->property("selectedNameFilter").value<QObject *>();
    ASSERT_TRUE(selected);
    // Index 0 means that the image filter is the one in force as the dialog opens, and not just
    // the first one offered.
    EXPECT_EQ(selected->property("index").toInt(), 0);

    // The list shows the three images, the text file only under All Files.
    QQuickItem *list = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        list = shownItem("fileDialogListView");
        return list && list->property("count").toInt() == 3;
    }));
}

TEST_F(FileDialogFolders, ASaveDialogSaysSave)
{
    host.ask({.title = QStringLiteral("Export Smoke"), .saving = true, .suggestedName = QStringLiteral("Ribs.json")},
             [](const QStringList &) {});
    ASSERT_TRUE(host.currentDialog());
    QObject *shown = nullptr;
    // The lambda stores the picker in shown as it polls, so the same object that ended the wait is
    // searched below.
    ASSERT_TRUE(testsupport::waitUntil([&] { return (shown = shownDialog()) != nullptr; }));
    QStringList titles;
    for (QObject *object : shown->findChildren<QObject *>()) {
        if (object->inherits("QQuickAbstractButton") && object->property("visible").toBool())
            titles.append(object->property("text").toString());
    }
    // contains() on a string list compares whole entries, so a longer title such as "Save As"
    // would not pass for Save. The titles found are printed when the check fails.
    EXPECT_TRUE(titles.contains(QStringLiteral("Save"))) << titles.join(u',').toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("Open"))) << titles.join(u',').toStdString();
}

// A click on a file's row, with the keys held down.
struct Click
{
    const char *file;
    Qt::KeyboardModifiers modifiers;
};

// The photo dialog takes several files: Ctrl+click adds a file or takes it out again, Shift+click
// picks the files from the last one clicked, a plain click starts again.
TEST_F(FileDialogFolders, CtrlAndShiftClicksPickSeveralFiles)
{
    const QStringList names{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")};
    for (const QString &name : names)
        makeFile(QDir(pictures()).filePath(name));
    // With this folder the list has five rows, the four photos first and the folder last. It is
    // there to show that a range running across it picks files alone.
    ASSERT_TRUE(QDir(pictures()).mkpath(QStringLiteral("Older")));
    struct Row
    {
        const char *name;
        std::vector<Click> clicks;
        QStringList picked;
    };
    // Each row is a sequence of clicks in one fresh dialog. Traced for the file taken out again:
    // a, then a and b, then a, b and c, and the second Ctrl+click on b leaves a and c.
    const Row rows[] = {
        {"one click", {{"b.jpg", Qt::NoModifier}}, {QStringLiteral("b.jpg")}},
        {"Ctrl+click adds", {{"a.jpg", Qt::NoModifier}, {"c.jpg", Qt::ControlModifier}}, {QStringLiteral("a.jpg"), QStringLiteral("c.jpg")}},
        {"Ctrl+click again takes out",
         {{"a.jpg", Qt::NoModifier}, {"b.jpg", Qt::ControlModifier}, {"c.jpg", Qt::ControlModifier}, {"b.jpg", Qt::ControlModifier}},
         {QStringLiteral("a.jpg"), QStringLiteral("c.jpg")}},
        {"Shift+click picks the files between", {{"b.jpg", Qt::NoModifier}, {"d.jpg", Qt::ShiftModifier}},
         {QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")}},
        // The folder is listed after d.jpg.
        {"Shift+click from a folder's row leaves the folder out", {{"Older", Qt::NoModifier}, {"b.jpg", Qt::ShiftModifier}},
         {QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")}},
        {"a plain click starts again", {{"a.jpg", Qt::NoModifier}, {"c.jpg", Qt::ControlModifier}, {"d.jpg", Qt::NoModifier}},
         {QStringLiteral("d.jpg")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList answer;
        host.ask({.title = QStringLiteral("Choose Photos"), .images = true}, [&](const QStringList &paths) { answer = paths; });
        QQuickItem *list = listShowing(5);
        ASSERT_TRUE(list);
        for (const Click &click : row.clicks) {
            QQuickItem *file = rowNamed(*list, QLatin1String(click.file));
            ASSERT_TRUE(file) << click.file;
            // The row is looked up just before its click and hit at its centre, so the click goes
            // through the window's own event handling as a user's would.
            QTest::mouseClick(window.get(), Qt::LeftButton, click.modifiers, viewtest::windowCentre(*file));
        }
        // The rows picked are the ones drawn highlighted.
        const QImage picture = window->grabWindow();
        EXPECT_EQ(highlightedRows(*list), row.picked);
        // Pictures are left only when the variable names a folder that exists or can be made.
        // Spaces in the row's name become dashes, so "one click" gives
        // file-dialog-picks-one-click.png.
        if (const QString folder = qEnvironmentVariable("CINDERLY_VIEW_PICTURES"); !folder.isEmpty() && QDir().mkpath(folder))
            picture.save(QDir(folder).filePath(QStringLiteral("file-dialog-picks-%1.png").arg(QString::fromLatin1(row.name).replace(u' ', u'-'))));
        QMetaObject::invokeMethod(host.currentDialog(), "accept");
        // Accepting takes its time to be answered, and the answer stays empty until then. The list
        // is filled in the order of the rows, as the comparison below expects.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !answer.isEmpty(); }));
        EXPECT_EQ(fileNames(answer), row.picked);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !shownDialog(); }));
    }
}

// A click on a file's row or a key, with the keys held down.
struct Step
{
    // None: a press of `key`.
    const char *file;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// The key is a filler here, since the loop that plays the steps looks at file first and presses no
// key when it is set.
Step clickOn(const char *file, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {file, Qt::Key_unknown, modifiers};
}
// A null file is what marks the step as a key press.
Step press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {nullptr, key, modifiers};
}

// The keys of the desktop's file lists pick as the mouse does, and a dialog for a note's photos
// lets no more be picked than the note has room for, and one even when it has none.
TEST_F(FileDialogFolders, KeysAndClicksPickWithinTheRoom)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"})
        makeFile(QDir(pictures()).filePath(QLatin1String(name)));
    // Listed after the files.
    ASSERT_TRUE(QDir(pictures()).mkpath(QStringLiteral("Older")));
    struct Row
    {
        const char *name;
        // No value means that the request sets no limit, which differs from 0: with 0 one file can
        // still be picked, without a value all six can.
        std::optional<int> room;
        std::vector<Step> steps;
        QStringList picked;
    };
    const auto names = [](std::initializer_list<const char *> files) {
        QStringList list;
        for (const char *file : files)
            list.append(QLatin1String(file));
        return list;
    };
    // The room cuts a range from its far end and keeps what lies nearest the anchor. With room for
    // 2, a click on d and a Shift+click on a cover four files, and c and d stay picked; from a
    // down to d it is a and b. Ctrl+A has no such anchor and counts from the top.
    const Row rows[] = {
        {"a Ctrl+click past the room picks nothing", 2,
         {clickOn("a.jpg"), clickOn("b.jpg", Qt::ControlModifier), clickOn("c.jpg", Qt::ControlModifier)}, names({"a.jpg", "b.jpg"})},
        {"a file taken out makes room again", 2,
         {clickOn("a.jpg"), clickOn("b.jpg", Qt::ControlModifier), clickOn("a.jpg", Qt::ControlModifier),
          clickOn("c.jpg", Qt::ControlModifier)},
         names({"b.jpg", "c.jpg"})},
        // The list shows the first four rows whole.
        {"a Shift range down stops at the room", 2, {clickOn("a.jpg"), clickOn("d.jpg", Qt::ShiftModifier)},
         names({"a.jpg", "b.jpg"})},
        {"a Shift range up counts from the anchor", 2, {clickOn("d.jpg"), clickOn("a.jpg", Qt::ShiftModifier)},
         names({"c.jpg", "d.jpg"})},
        {"Ctrl+A picks from the top up to the room", 4, {clickOn("d.jpg"), press(Qt::Key_A, Qt::ControlModifier)},
         names({"a.jpg", "b.jpg", "c.jpg", "d.jpg"})},
        {"Ctrl+A as the dialog opens", 2, {press(Qt::Key_A, Qt::ControlModifier)}, names({"a.jpg", "b.jpg"})},
        {"Ctrl+A with the folder's row current", 2, {press(Qt::Key_End), press(Qt::Key_A, Qt::ControlModifier)}, names({"a.jpg", "b.jpg"})},
        {"Ctrl+A without a room picks every file", std::nullopt, {press(Qt::Key_A, Qt::ControlModifier)},
         names({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"})},
        {"Shift+Down picks on from the row clicked", 6,
         {clickOn("b.jpg"), press(Qt::Key_Down, Qt::ShiftModifier), press(Qt::Key_Down, Qt::ShiftModifier)},
         names({"b.jpg", "c.jpg", "d.jpg"})},
        {"Shift+Up picks back from the row clicked", 6,
         {clickOn("d.jpg"), press(Qt::Key_Up, Qt::ShiftModifier), press(Qt::Key_Up, Qt::ShiftModifier)},
         names({"b.jpg", "c.jpg", "d.jpg"})},
        {"Shift+Up after Shift+Down narrows the range", 6,
         {clickOn("b.jpg"), press(Qt::Key_Down, Qt::ShiftModifier), press(Qt::Key_Down, Qt::ShiftModifier),
          press(Qt::Key_Up, Qt::ShiftModifier)},
         names({"b.jpg", "c.jpg"})},
        {"Shift+Down stops at the room", 2,
         {clickOn("a.jpg"), press(Qt::Key_Down, Qt::ShiftModifier), press(Qt::Key_Down, Qt::ShiftModifier),
          press(Qt::Key_Down, Qt::ShiftModifier)},
         names({"a.jpg", "b.jpg"})},
        {"Down moves the pick", 6, {clickOn("a.jpg"), press(Qt::Key_Down), press(Qt::Key_Down)}, names({"c.jpg"})},
        {"Home picks the first row", 6, {clickOn("d.jpg"), press(Qt::Key_Home)}, names({"a.jpg"})},
        {"Shift+End picks to the last file, the folder left out", 6, {clickOn("c.jpg"), press(Qt::Key_End, Qt::ShiftModifier)},
         names({"c.jpg", "d.jpg", "e.jpg", "f.jpg"})},
        {"Shift+Home stops at the room counted from the anchor", 2, {clickOn("d.jpg"), press(Qt::Key_Home, Qt::ShiftModifier)},
         names({"c.jpg", "d.jpg"})},
        {"an anchor set by the keys starts a Shift+click range", 6,
         {clickOn("a.jpg"), press(Qt::Key_Down), clickOn("d.jpg", Qt::ShiftModifier)}, names({"b.jpg", "c.jpg", "d.jpg"})},
        {"an anchor set by a click starts a Shift+key range", 6,
         {clickOn("a.jpg"), clickOn("d.jpg", Qt::ControlModifier), press(Qt::Key_Down, Qt::ShiftModifier)},
         names({"d.jpg", "e.jpg"})},
        {"no room still lets one file be picked", 0,
         {clickOn("a.jpg"), clickOn("b.jpg", Qt::ControlModifier), press(Qt::Key_Down, Qt::ShiftModifier)}, names({"a.jpg"})},
        {"less than no room still lets one file be picked", -2, {press(Qt::Key_A, Qt::ControlModifier)}, names({"a.jpg"})},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList answer;
        // An optional passes straight through to the request, so a row without a room asks exactly
        // as a dialog without a limit does.
        host.ask({.title = QStringLiteral("Choose Photos"), .images = true, .room = row.room},
                 [&](const QStringList &paths) { answer = paths; });
        // Seven rows: six photos and the folder after them.
        QQuickItem *list = listShowing(7);
        ASSERT_TRUE(list);
        for (const Step &step : row.steps) {
            if (step.file) {
                QQuickItem *file = rowNamed(*list, QLatin1String(step.file));
                ASSERT_TRUE(file) << step.file;
                QTest::mouseClick(window.get(), Qt::LeftButton, step.modifiers, viewtest::windowCentre(*file));
            } else {
                QTest::keyClick(window.get(), step.key, step.modifiers);
            }
            // A key may scroll the list, and a click is aimed at where its row stands. Rendering a
            // frame after each step brings the layout up to date before the next position is
            // worked out.
            window->grabWindow();
        }
        // The rows picked are the ones drawn highlighted, and the Open button opens them.
        EXPECT_EQ(highlightedRows(*list).join(u' ').toStdString(), row.picked.join(u' ').toStdString());
        QQuickItem *open = buttonNamed(QStringLiteral("Open"));
        ASSERT_TRUE(open);
        // The dialog is accepted here by a click on its button, not by calling accept(), so the
        // button has to be enabled whenever something is picked. The click does nothing on a
        // disabled one and the wait below would fail.
        EXPECT_TRUE(open->isEnabled());
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, viewtest::windowCentre(*open));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !answer.isEmpty(); }));
        EXPECT_EQ(fileNames(answer).join(u' ').toStdString(), row.picked.join(u' ').toStdString());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !shownDialog(); }));
    }
}

// What the photo dialog answers is what was picked, whatever the folder gains or loses while it is
// open; another folder or another filter starts the picks again.
TEST_F(FileDialogFolders, PicksAreTheFilesPickedWhateverTheFolderDoesMeanwhile)
{
    // The names leave a gap at the top, so that a.jpg can appear above the picks later and move
    // every row down by one.
    for (const QString &name : {QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg"), QStringLiteral("e.jpg")})
        makeFile(QDir(pictures()).filePath(name));
    ASSERT_TRUE(QDir(pictures()).mkpath(QStringLiteral("Older")));
    const auto picture = [&](const char *name) { return QDir(pictures()).filePath(QLatin1String(name)); };
    struct Row
    {
        const char *name;
        // Played before the change; what is picked then is what the answer is held against.
        std::vector<Click> clicks;
        // What happens while the dialog is open, and how many rows the list shows after it.
        std::function<void(QObject &dialog)> meanwhile;
        // A negative number means that the test does not wait for the list to notice the change
        // and accepts at once.
        int rowsAfter;
        // Empty: the picks are gone, and the answer is the dialog's own choice.
        QStringList answer;
    };
    const std::vector<Click> bAndD{{"b.jpg", Qt::NoModifier}, {"d.jpg", Qt::ControlModifier}};
    // The list starts with 5 rows, four photos and a folder, and a new photo makes it 6. With b
    // and d picked, a.jpg pushes them from the first and third row to the second and fourth; picks
    // kept by row number would then answer the wrong files. In the Shift range, cc.jpg falls
    // between c and d and must not join the answer.
    const Row rows[] = {
        {"a file appears above the picks", bAndD, [&](QObject &) { makeFile(picture("a.jpg")); }, 6,
         {QStringLiteral("b.jpg"), QStringLiteral("d.jpg")}},
        {"a file appears inside a Shift range", {{"b.jpg", Qt::NoModifier}, {"d.jpg", Qt::ShiftModifier}},
         [&](QObject &) { makeFile(picture("cc.jpg")); }, 6,
         {QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")}},
        // Answered before the list has learnt of it.
        {"a picked file is deleted", bAndD, [&](QObject &) { QFile::remove(picture("d.jpg")); }, -1, {QStringLiteral("b.jpg")}},
        {"another filter", bAndD,
         [](QObject &dialog) { dialog.property("selectedNameFilter").value<QObject *>()->setProperty("index", 1); }, 5, {}},
        {"another folder and back", bAndD,
         [&](QObject &dialog) {
             dialog.setProperty("currentFolder", QUrl::fromLocalFile(picture("Older")));
             // Waits until the other folder is really listed before going back. Set back at once,
             // the list might never leave the pictures folder, and the row would test nothing.
             ASSERT_TRUE(testsupport::waitUntil([&] { return listedFolder().endsWith(QStringLiteral("/Older")); }));
             dialog.setProperty("currentFolder", QUrl::fromLocalFile(pictures()));
         },
         5, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList answer;
        bool done = false;
        // The comma sets both variables in one expression. done is needed beside answer, since a
        // cancel or an empty answer would otherwise look the same as no answer yet.
        host.ask({.title = QStringLiteral("Choose Photos"), .images = true},
                 [&](const QStringList &paths) { answer = paths, done = true; }, [&] { done = true; });
        QQuickItem *list = listShowing(5);
        ASSERT_TRUE(list);
        for (const Click &click : row.clicks)
            QTest::mouseClick(window.get(), Qt::LeftButton, click.modifiers, viewtest::windowCentre(*rowNamed(*list, QLatin1String(click.file))));
        QObject *dialog = host.currentDialog();
        // The change is given the picker on screen, which has the filter and folder properties it
        // sets, and not the host's dialog object.
        row.meanwhile(*shownDialog());
        if (row.rowsAfter >= 0) {
            ASSERT_TRUE(testsupport::waitUntil([&] {
                window->grabWindow();
                // The folder is checked as well as the count, because 5 rows alone could also be
                // the state before the change.
                return listedFolder() == pictures() && list->property("count").toInt() == row.rowsAfter;
            }));
            // The rows drawn picked are the files picked, where the rows now stand.
            if (!row.answer.isEmpty())
                EXPECT_EQ(highlightedRows(*list), row.answer);
            else
                EXPECT_LE(highlightedRows(*list).size(), 1);
        }
        // The dialog's own choice is read before it is accepted. Where the picks were dropped,
        // this is what the answer has to equal, whatever the dialog selected by itself.
        QStringList own;
        for (const QUrl &file : dialog->property("selectedFiles").value<QList<QUrl>>())
            own.append(file.fileName());
        QMetaObject::invokeMethod(dialog, "accept");
        ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
        EXPECT_EQ(fileNames(answer), row.answer.isEmpty() ? own : row.answer);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !shownDialog(); }));
        // The next row starts from the folder as it was.
        QFile::remove(picture("a.jpg"));
        QFile::remove(picture("cc.jpg"));
        // Undoes whatever the row did to the folder: the added photos go and d.jpg is made again.
        // Removing a file that is not there merely returns false, so the same lines serve all the
        // rows.
        makeFile(picture("d.jpg"));
    }
}

// A change of look while the dialog is open reaches every row, from light to dark and back.
TEST_F(FileDialogFolders, ALookChangedWhileTheDialogIsOpenReachesEveryRow)
{
    const QStringList names{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")};
    for (const QString &name : names)
        makeFile(QDir(pictures()).filePath(name));
    cinderly::Theme &theme = leadingTheme();
    // The dialog is opened in the light look, so that the first turn of the loop is a real change
    // to dark and the second the change back.
    theme.setAppearance(cinderly::Appearance::aqua());
    host.ask({.title = QStringLiteral("Choose Photos"), .images = true}, [](const QStringList &) {});
    QQuickItem *list = listShowing(4);
    ASSERT_TRUE(list);
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, viewtest::windowCentre(*rowNamed(*list, QStringLiteral("b.jpg"))));
    const QString pictureFolder = qEnvironmentVariable("CINDERLY_VIEW_PICTURES");
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "to dark" : "back to light");
        theme.setAppearance(dark ? cinderly::Appearance::darkAqua() : cinderly::Appearance::aqua());
        // The events the change posts come before the next frame, as in the application's loop.
        QCoreApplication::processEvents();
        const QColor background = QGuiApplication::palette().color(QPalette::Window);
        // Each file's name stands out from what is drawn behind it, and one file is drawn picked.
        QImage picture;
        QString unreadable;
        // The rows may take a few frames to follow the change, so the whole check is repeated on a
        // new picture each time. The list of unreadable names is cleared on each round, so a
        // failure reports the last frame and not those in between.
        const bool readable = testsupport::waitUntil([&] {
            picture = window->grabWindow();
            unreadable.clear();
            for (const QString &name : names) {
                QQuickItem *row = rowNamed(*list, name);
                if (!row)
                    return false;
                const QColor text = viewtest::textOnBackground(*row, background).text;
                // The offset is counted from the row's centre. In a row 40 high it is 18 down, 2
                // above the bottom edge, where the row's fill shows and no letter does.
                const QColor fill = viewtest::colorAt(picture, *row, 0, int(row->height() / 2) - 2);
                if (viewtest::contrastRatio(text, fill) < 4.5)
                    unreadable += name + QStringLiteral(" ") + text.name() + QStringLiteral(" on ") + fill.name() + QStringLiteral("; ");
            }
            return unreadable.isEmpty();
        });
        EXPECT_TRUE(readable) << unreadable.toStdString();
        // The pick made before the change has to outlast both changes of look.
        EXPECT_EQ(highlightedRows(*list).size(), 1);
        if (!pictureFolder.isEmpty() && QDir().mkpath(pictureFolder))
            picture.save(QDir(pictureFolder).filePath(QStringLiteral("file-dialog-look-changed-%1.png").arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
    }
}

// The photo dialog says how many photos the note can still take, and draws the picked rows so
// that they stand out from the list and their names from them, the row the keys are on outlined,
// in every look. With CINDERLY_VIEW_PICTURES naming a folder, a picture of each look is left there.
TEST_F(FileDialogFolders, ThePhotoDialogSaysTheRoomAndShowsThePicksPlainly)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        makeFile(QDir(pictures()).filePath(QLatin1String(name)));
    const QString pictureFolder = qEnvironmentVariable("CINDERLY_VIEW_PICTURES");
    window->resize(800, 600);
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        useLook(look);
        host.ask({.title = QStringLiteral("Choose Photos"), .images = true, .room = 4}, [](const QStringList &) {});
        QQuickItem *list = listShowing(4);
        ASSERT_TRUE(list);
        // As it opens nothing is picked, and nothing is drawn picked: Open waits for a pick.
        window->grabWindow();
        // The list may have a current row as it opens, but that alone is not a pick: nothing is
        // drawn highlighted, and the Open button stays disabled until a row is clicked.
        EXPECT_TRUE(highlightedRows(*list).isEmpty()) << highlightedRows(*list).join(u' ').toStdString();
        ASSERT_TRUE(buttonNamed(QStringLiteral("Open")));
        EXPECT_FALSE(buttonNamed(QStringLiteral("Open"))->isEnabled());
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, viewtest::windowCentre(*rowNamed(*list, QStringLiteral("a.jpg"))));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::ControlModifier, viewtest::windowCentre(*rowNamed(*list, QStringLiteral("b.jpg"))));
        // After the two clicks a and b are picked and b is the anchor. Shift+Down replaces the
        // picks with the range from the anchor to the next row, so b and c are picked and a is
        // free again. That leaves one unpicked row to compare with and a row the keys are on.
        QTest::keyClick(window.get(), Qt::Key_Down, Qt::ShiftModifier);
        QImage picture;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            picture = window->grabWindow();
            return highlightedRows(*list) == QStringList({QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
        })) << highlightedRows(*list).join(u' ').toStdString();
        if (!pictureFolder.isEmpty() && QDir().mkpath(pictureFolder))
            picture.save(QDir(pictureFolder).filePath(QStringLiteral("file-dialog-room-%1.png").arg(QLatin1String(look.name))));

        // The sentence, whole, on the footer above the filter and the buttons.
        auto *sentence = qobject_cast<QQuickItem *>(viewtest::findObject(*shownDialog(), QStringLiteral("fileDialogRoom"), true));
        // The cast gives null both when the sentence is not found and when it is no item.
        ASSERT_TRUE(sentence);
        EXPECT_EQ(sentence->property("text").toString(), QStringLiteral("The note has room for 4 more photos."));
        EXPECT_FALSE(sentence->property("truncated").toBool());
        const QRectF said = sentence->mapRectToScene(QRectF(0, 0, sentence->width(), sentence->height()));
        // The item has to be at least as wide as its text needs, with half a pixel allowed for
        // rounding. Together with the truncated check this shows that the sentence is neither cut
        // nor squeezed at the large text size.
        EXPECT_GE(said.width(), sentence->implicitWidth() - 0.5);
        for (QQuickItem *item : shownDialog()->findChildren<QQuickItem *>()) {
            const bool below = (item->inherits("QQuickComboBox") || item->inherits("QQuickAbstractButton")) && item->isVisible()
                               && item->parentItem() && !item->parentItem()->inherits("QQuickListView");
            // Only controls that start lower than the top of the sentence are compared with it;
            // those higher up in the dialog are left out.
            if (below && item->mapToScene(QPointF(0, 0)).y() > said.top()) {
                EXPECT_FALSE(said.intersects(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))))
                    << item->metaObject()->className();
            }
        }
        // Taken 10 pixels to the left of the sentence. For a sentence 200 wide that is 110 left of
        // its centre, where the footer's fill shows without any text.
        const QColor footer = viewtest::colorAt(picture, *sentence, -int(sentence->width() / 2) - 10, 0);
        const QColor saidIn = sentence->property("color").value<QColor>();
        EXPECT_GE(viewtest::contrastRatio(saidIn, footer), 4.5) << saidIn.name().toStdString() << " on " << footer.name().toStdString();

        // Each picked row against the list, where an unpicked row shows it, and its name on it.
        // The middle of a row, between its name and its date.
        const auto fillOf = [&](const QString &name) { return viewtest::colorAt(picture, *rowNamed(*list, name)); };
        // a.jpg is the row that ended up unpicked, so the colour at its middle is that of the list
        // itself.
        const QColor listFill = fillOf(QStringLiteral("a.jpg"));
        for (const QString &name : {QStringLiteral("b.jpg"), QStringLiteral("c.jpg")}) {
            SCOPED_TRACE(name.toStdString());
            const QColor fill = fillOf(name);
            EXPECT_GE(viewtest::contrastRatio(fill, listFill), 3) << fill.name().toStdString() << " on " << listFill.name().toStdString();
            const QColor text = viewtest::textOnBackground(*rowNamed(*list, name), listFill).text;
            EXPECT_GE(viewtest::contrastRatio(text, fill), 4.5) << text.name().toStdString() << " on " << fill.name().toStdString();
        }
        // The row the keys moved to is outlined inside its edge, in a colour that stands out from its fill.
        QQuickItem *keyed = rowNamed(*list, QStringLiteral("c.jpg"));
        // Three pixels below the row's top edge, halfway along it, is where the outline is drawn.
        // It is compared with the fill at the middle of the same row.
        const QColor edge = picture.pixelColor(viewtest::windowPoint(*keyed, QPointF(keyed->width() / 2, 3)));
        EXPECT_GE(viewtest::contrastRatio(edge, fillOf(QStringLiteral("c.jpg"))), 3) << edge.name().toStdString();

        QMetaObject::invokeMethod(host.currentDialog(), "reject");
        ASSERT_TRUE(testsupport::waitUntil([&] { return !shownDialog(); }));
    }
}

// Return does what the dialog's Open or Save button does, wherever the caret is; on a focused
// button it presses that button, on a row it opens the row's folder or the files picked.
TEST_F(FileDialogFolders, ReturnAcceptsTheDialogOrPressesWhatHasTheFocus)
{
    for (const QString &name : {QStringLiteral("brisket.jpg"), QStringLiteral("ribs.jpg")})
        makeFile(QDir(pictures()).filePath(name));
    ASSERT_TRUE(QDir(pictures()).mkpath(QStringLiteral("Older")));
    // Renders a frame after each key, so that what follows sees the focus and the rows as the key
    // left them.
    const auto key = [&](Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.get(), pressed, modifiers);
        window->grabWindow();
    };
    // An assertion in this lambda, as in the one below, returns from the lambda alone. The step
    // that called it goes on, and the failure stays recorded.
    const auto click = [&](QQuickItem &list, const QString &name) {
        QQuickItem *file = rowNamed(list, name);
        ASSERT_TRUE(file) << name.toStdString();
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, viewtest::windowCentre(*file));
    };
    // Given the keys' focus as Tab gives it.
    const auto focusButton = [&](const QString &text) {
        QQuickItem *button = nullptr;
        for (QQuickItem *item : shownDialog()->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickAbstractButton") && item->isVisible() && item->property("text").toString() == text)
                button = item;
        }
        ASSERT_TRUE(button) << text.toStdString();
        button->forceActiveFocus(Qt::TabFocusReason);
    };
    // What Return leads to: the asker gets files, the dialog stays open and lists another folder,
    // or the asker hears a cancel.
    enum class Outcome { answered, listed, cancelled };
    struct Row
    {
        const char *name;
        FileDialogHost::Request request;
        // What the user does before Return.
        std::function<void(QQuickItem &list)> before;
        Qt::Key pressed;
        // The rows the dialog lists as it opens.
        int rows;
        Outcome outcome;
        // Answered: the files, in the folder the dialog opens in; listed: the folder now listed.
        QStringList answer;
        QString folder;
    };
    // In the home folder this dialog lists two rows, Fotos and config: the JSON filter hides files
    // by name and leaves folders in the list.
    const FileDialogHost::Request save{.title = QStringLiteral("Export Smoke"), .saving = true,
                                       .nameFilters = {QStringLiteral("JSON (*.json)")}, .suggestedName = QStringLiteral("Ribs.json")};
    const FileDialogHost::Request photos{.title = QStringLiteral("Choose Photos"), .images = true, .room = 6};
    const Row rows[] = {
        // The home folder holds the pictures and the settings.
        {"saving, with nothing focused", save, [](QQuickItem &) {}, Qt::Key_Return, 2, Outcome::answered, {QStringLiteral("Ribs.json")}, {}},
        {"saving, with the caret in the file name", save,
         [&](QQuickItem &) {
             // Clicks into the name field, selects the suggested name and types over it. Without
             // Ctrl+A the new name would be inserted into the old one.
             QQuickItem *field = shownItem("fileNameTextField");
             ASSERT_TRUE(field);
             QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, viewtest::windowCentre(*field));
             key(Qt::Key_A, Qt::ControlModifier);
             for (const char each : std::string_view("Brisket.json"))
                 QTest::keyClick(window.get(), each);
         },
         Qt::Key_Return, 2, Outcome::answered, {QStringLiteral("Brisket.json")}, {}},
        {"saving, Enter on the focused Cancel", save, [&](QQuickItem &) { focusButton(QStringLiteral("Cancel")); }, Qt::Key_Enter, 2,
         Outcome::cancelled, {}, {}},
        {"opening, on a file", photos, [&](QQuickItem &list) { click(list, QStringLiteral("ribs.jpg")); }, Qt::Key_Return, 3,
         Outcome::answered, {QStringLiteral("ribs.jpg")}, {}},
        {"opening, on a folder", photos, [&](QQuickItem &list) { click(list, QStringLiteral("Older")); }, Qt::Key_Return, 3,
         Outcome::listed, {}, QDir(pictures()).filePath(QStringLiteral("Older"))},
        {"opening, on the last of the files the keys picked", photos,
         [&](QQuickItem &list) {
             // The rows are brisket.jpg, ribs.jpg and Older. Shift+End runs over all three but
             // picks the two files, and Enter then has to answer both of them instead of opening
             // the folder.
             click(list, QStringLiteral("brisket.jpg"));
             key(Qt::Key_End, Qt::ShiftModifier);
         },
         Qt::Key_Enter, 3, Outcome::answered, {QStringLiteral("brisket.jpg"), QStringLiteral("ribs.jpg")}, {}},
        {"opening, on the folder the keys moved to", photos,
         [&](QQuickItem &list) {
             click(list, QStringLiteral("brisket.jpg"));
             key(Qt::Key_Down);
         },
         Qt::Key_Return, 3, Outcome::listed, {}, QDir(pictures()).filePath(QStringLiteral("Older"))},
        {"opening, with the caret in the filter", photos,
         [&](QQuickItem &list) {
             click(list, QStringLiteral("ribs.jpg"));
             QQuickItem *filter = nullptr;
             for (QQuickItem *item : shownDialog()->findChildren<QQuickItem *>()) {
                 if (item->inherits("QQuickComboBox") && item->isVisible())
                     filter = item;
             }
             ASSERT_TRUE(filter);
             // Return with the focus on the filter box must neither open the box nor be lost; it
             // accepts the file picked before.
             filter->forceActiveFocus(Qt::TabFocusReason);
         },
         Qt::Key_Return, 3, Outcome::answered, {QStringLiteral("ribs.jpg")}, {}},
        {"opening, Return on the focused Cancel", photos,
         [&](QQuickItem &list) {
             click(list, QStringLiteral("ribs.jpg"));
             focusButton(QStringLiteral("Cancel"));
         },
         Qt::Key_Return, 3, Outcome::cancelled, {}, {}},
        {"opening, Return on the focused Up button", photos,
         [&](QQuickItem &) {
             for (QQuickItem *item : shownDialog()->findChildren<QQuickItem *>()) {
                 // The Up button has no text to find it by, so it is taken from the path bar's
                 // property. Pressing it lists the parent of the pictures folder, which is the
                 // home.
                 if (item->inherits("QQuickFolderBreadcrumbBar"))
                     item->property("upButton").value<QQuickItem *>()->forceActiveFocus(Qt::TabFocusReason);
             }
         },
         Qt::Key_Return, 3, Outcome::listed, {}, home.path()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList answer;
        bool cancelled = false;
        // Both callbacks are given, so that each outcome can also show that the other one did not
        // happen.
        host.ask(row.request, [&](const QStringList &paths) { answer = paths; }, [&] { cancelled = true; });
        QQuickItem *list = listShowing(row.rows);
        ASSERT_TRUE(list);
        row.before(*list);
        window->grabWindow();
        key(row.pressed);
        switch (row.outcome) {
        case Outcome::answered: {
            ASSERT_TRUE(testsupport::waitUntil([&] { return !answer.isEmpty(); }));
            // The answer is compared by full path, so the folder the dialog opened in matters: the
            // home for saving and the pictures folder for photos.
            const QDir opened(row.request.saving ? home.path() : pictures());
            QStringList expected;
            for (const QString &name : row.answer)
                expected.append(opened.filePath(name));
            EXPECT_EQ(answer.join(u' ').toStdString(), expected.join(u' ').toStdString());
            break;
        }
        case Outcome::listed:
            EXPECT_TRUE(testsupport::waitUntil([&] { return listedFolder() == row.folder; })) << listedFolder().toStdString();
            EXPECT_TRUE(answer.isEmpty());
            // In this outcome the dialog is still open, so it has to be closed here; the other two
            // close it themselves. Without this the wait after the switch would run out.
            QMetaObject::invokeMethod(host.currentDialog(), "reject");
            break;
        case Outcome::cancelled:
            EXPECT_TRUE(testsupport::waitUntil([&] { return cancelled; }));
            EXPECT_TRUE(answer.isEmpty());
            break;
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return !shownDialog(); }));
    }
}

// A row's date stands at the right of the list, and stays there when the window, and the dialog
// with it, changes its width while the dialog is open.
TEST_F(FileDialogFolders, ARowsDateStaysAtTheRightOfTheList)
{
    for (const QString &name : {QStringLiteral("brisket.jpg"), QStringLiteral("ribs.jpg")})
        makeFile(QDir(pictures()).filePath(name));
    host.ask({.title = QStringLiteral("Choose Photos"), .images = true}, [](const QStringList &) {});
    QQuickItem *list = listShowing(2);
    ASSERT_TRUE(list);
    // How far each row's date ends from the row's padding, the most of them.
    const auto offset = [&] {
        qreal most = 0;
        for (const QString &name : {QStringLiteral("brisket.jpg"), QStringLiteral("ribs.jpg")}) {
            QQuickItem *row = rowNamed(*list, name);
            // A row that is missing for the moment gives a distance far too large to pass, so the
            // waits below try again instead of taking it for a good result.
            if (!row)
                return qreal(1e6);
            // The right edge of the row's content in scene coordinates, that is, its width less
            // its right padding. Both ends are measured in the scene because the date may sit
            // several items deep in the row.
            const qreal end = row->mapToScene(QPointF(row->width() - row->property("rightPadding").toReal(), 0)).x();
            for (QQuickItem *item : row->findChildren<QQuickItem *>()) {
                // The date is the text with a colon, from its time; the file names hold none. Its
                // end is measured from the text's own width, not the item's, and the worst row
                // counts: distances of 0.4 and 2 give 2, which fails.
                if (item->inherits("QQuickText") && item->property("text").toString().contains(u':'))
                    most = std::max(most, std::abs(end - item->mapToScene(QPointF(item->implicitWidth(), 0)).x()));
            }
        }
        return most;
    };
    EXPECT_LE(offset(), 1);
    // The window starts 640 wide, so this makes it wider once and then narrower than it began.
    for (const int width : {900, 500}) {
        SCOPED_TRACE(width);
        const qreal before = list->width();
        window->resize(width, 480);
        // First waits until the list has a new width. Checked straight away, the dates would still
        // stand right in the old layout and the test would pass without looking at the new one.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            window->grabWindow();
            return list->width() != before;
        }));
        EXPECT_TRUE(testsupport::waitUntil([&] {
            window->grabWindow();
            return offset() <= 1;
        })) << offset();
    }
}

// Every part of Qt's own dialog in the application's look: its path bar, list, fields and buttons
// readable in the dark as in the light. With CINDERLY_VIEW_PICTURES naming a folder, a picture of
// each look is left there.
TEST_F(FileDialogFolders, EveryPartOfTheDialogFollowsTheLook)
{
    for (const QString &name : {QStringLiteral("brisket.jpg"), QStringLiteral("ribs.png")})
        makeFile(QDir(pictures()).filePath(name));
    ASSERT_TRUE(QDir(pictures()).mkpath(QStringLiteral("Last summer")));
    const QString pictureFolder = qEnvironmentVariable("CINDERLY_VIEW_PICTURES");
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        useLook(look);
        host.ask({.title = QStringLiteral("Choose Photos"), .images = true}, [](const QStringList &) {});
        QQuickItem *list = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            list = shownItem("fileDialogListView");
            window->grabWindow();
            // Two photos and one folder make the three rows, and the loop further down goes
            // through the same three.
            return list && list->property("count").toInt() == 3 && shownDialog()->property("opened").toBool();
        }));
        // The picture has to be taken before the next declaration, whose colour is also called
        // window: from there to the end of the loop's body that name no longer means the fixture's
        // window.
        const QImage picture = window->grabWindow();
        // The path bar's folder names and the picked file's row, each over what is drawn behind it.
        const QColor window = QGuiApplication::palette().color(QPalette::Window);
        QQuickItem *folderName = nullptr;
        QQuickItem *upButton = nullptr;
        for (QQuickItem *item : shownDialog()->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == QStringLiteral("Fotos"))
                folderName = item;
            // The path bar offers its Up button as a property. Both items are asserted below,
            // since everything after that uses them.
            if (item->inherits("QQuickFolderBreadcrumbBar"))
                upButton = item->property("upButton").value<QQuickItem *>();
        }
        ASSERT_TRUE(folderName && upButton);
        auto *picked = list->property("currentItem").value<QQuickItem *>();
        ASSERT_TRUE(picked);
        for (QQuickItem *part : {folderName, picked}) {
            const viewtest::TextOnBackground shown = viewtest::textOnBackground(*part, window);
            SCOPED_TRACE(shown.textShown.toStdString());
            // What the bar or the row is filled with on screen, just below the text.
            const QColor fill = viewtest::colorAt(picture, *part, 0, int(part->height() / 2) - 2);
            EXPECT_GE(viewtest::contrastRatio(shown.text, fill), 4.5) << shown.text.name().toStdString() << " on "
                                                                     << fill.name().toStdString();
        }
        // Each row's size and date lie side by side, whatever the text size.
        for (int index = 0; index < 3; ++index) {
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
            ASSERT_TRUE(row);
            QList<QRectF> details;
            for (QQuickItem *item : row->findChildren<QQuickItem *>()) {
                const QString text = item->property("text").toString();
                // A row's texts also include its name, so the details are told by their content: a
                // size holds "byte" or "iB", a date holds the colon of its time. The rectangles
                // use the width the text needs, so that text running out of its item is still
                // noticed.
                if (item->inherits("QQuickText") && item->isVisible() && (text.contains(u"byte") || text.contains(u"iB") || text.contains(u':')))
                    details.append(item->mapRectToScene(QRectF(0, 0, item->implicitWidth(), item->height())));
            }
            // Stops the test unless there is exactly one size and one date, as first() and last()
            // would otherwise compare one rectangle with itself or fail on an empty list.
            ASSERT_EQ(details.size(), 2) << row->property("fileName").toString().toStdString();
            EXPECT_FALSE(details.first().intersects(details.last())) << row->property("fileName").toString().toStdString();
            // Inside the row's padding.
            const qreal end = row->mapToScene(QPointF(row->width() - row->property("rightPadding").toReal(), 0)).x();
            EXPECT_LE(details.first().right(), end + 0.5);
            EXPECT_LE(details.last().right(), end + 0.5);
        }
        // The Up button shows its arrow, in a colour that stands out from the bar.
        const QRect up = viewtest::windowRect(*upButton);
        // The bar's own fill, taken near the lower edge of the folder's name button, is what the
        // arrow has to stand out from.
        const QColor barFill = viewtest::colorAt(picture, *folderName, 0, int(folderName->height() / 2) - 2);
        int arrow = 0;
        // The bottom and right edges of a QRect are themselves part of it, hence the comparisons
        // with <=. Each pixel that stands out from the bar counts as one of the arrow's, and more
        // than 10 are needed, so a few stray pixels do not pass for an arrow.
        for (int y = up.top(); y <= up.bottom(); ++y) {
            for (int x = up.left(); x <= up.right(); ++x)
                arrow += viewtest::contrastRatio(picture.pixelColor(x, y), barFill) >= 3 ? 1 : 0;
        }
        EXPECT_GT(arrow, 10) << "no arrow on the Up button";
        if (!pictureFolder.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(pictureFolder));
            picture.save(QDir(pictureFolder).filePath(QStringLiteral("file-dialog-%1.png").arg(QLatin1String(look.name))));
        }
        QMetaObject::invokeMethod(host.currentDialog(), "reject");
        ASSERT_TRUE(testsupport::waitUntil([&] { return !shownDialog(); }));
    }
}

// Over the bare window, and over a modal sheet as the note editor's "Add Photos" opens it: Qt's
// overlay lets no wheel through to a popup shown above a modal one.
TEST_F(FileDialogFolders, TheListScrollsWithTheMouseWheel)
{
    // The number is padded to two digits, so the names run from photo-00.jpg to photo-59.jpg, more
    // rows than the list can show at once.
    for (int photo = 0; photo < 60; ++photo)
        makeFile(QDir(pictures()).filePath(QStringLiteral("photo-%1.jpg").arg(photo, 2, 10, QLatin1Char('0'))));
    QQmlComponent sheetComponent(&engine);
    sheetComponent.setData("import QtQuick\nimport QtQuick.Controls\n"
                           "Dialog { parent: Overlay.overlay; modal: true; focus: true; width: 400; height: 300 }\n",
                           QUrl());
    for (const bool overSheet : {false, true}) {
        SCOPED_TRACE(overSheet ? "over a modal sheet" : "over the window");
        // Declared inside the loop, so the sheet lives until the end of its turn, after the dialog
        // above it has closed. In the first turn it stays null.
        std::unique_ptr<QObject> sheet;
        if (overSheet) {
            // In the window before its overlay is looked up.
            sheet.reset(sheetComponent.beginCreate(engine.rootContext()));
            ASSERT_TRUE(sheet) << qPrintable(sheetComponent.errorString());
            // The parent is set between beginCreate() and completeCreate(), so the sheet belongs
            // to the window by the time its bindings are evaluated. The unique_ptr deletes it at
            // the end of the turn, and a deleted QObject leaves its parent, so the window does not
            // delete it a second time.
            sheet->setParent(window->contentItem());
            sheetComponent.completeCreate();
            QMetaObject::invokeMethod(sheet.get(), "open");
            // The sheet has to be fully open before the host is asked, so that the dialog comes up
            // above it.
            ASSERT_TRUE(testsupport::waitUntil([&] { return sheet->property("opened").toBool(); }));
        }
        host.ask({.title = QStringLiteral("Choose Photos"), .images = true}, [](const QStringList &) {});
        QQuickItem *list = nullptr;
        // Beyond the 60 rows it waits until the content is taller than the list, since a list that
        // fits has nowhere to scroll to.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            list = shownItem("fileDialogListView");
            window->grabWindow();
            return list && list->property("count").toInt() == 60 && list->height() > 0
                   && list->property("contentHeight").toReal() > list->height();
        }));
        // The list has to start at its top for the later comparison to mean movement. The top is
        // originY, which a ListView may place elsewhere than at 0.
        ASSERT_EQ(list->property("contentY").toReal(), list->property("originY").toReal());

        const QPointF inside = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
        // An angle of -120 is one notch of an ordinary wheel turned towards the user, which
        // scrolls down. The pixel distance is left empty, as for a mouse without fine scrolling.
        QWheelEvent wheel(inside, window->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent to the window and not to the list, so that it passes through the overlay and any
        // popups in between, which is the path that can swallow it.
        QCoreApplication::sendEvent(window.get(), &wheel);
        EXPECT_TRUE(testsupport::waitUntil([&] { return list->property("contentY").toReal() > list->property("originY").toReal(); }))
            << "the wheel did not move the list";

        QMetaObject::invokeMethod(host.currentDialog(), "reject");
        ASSERT_TRUE(testsupport::waitUntil([&] { return !shownDialog(); }));
    }
}

} // namespace
} // namespace apptest
