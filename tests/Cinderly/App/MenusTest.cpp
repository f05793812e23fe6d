// The application's menus in its smoke window, each command to its effect: a window opened, a flag
// the main window answers, a sheet on the smoke's page, a note, a setpoint step, a phase started,
// the smoke finished, and the export's question where to save.

#include "AppFixture.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/App/AppUpdates.h"
#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/FileDialogHost.h"
#include "Cinderly/App/WindowRegistry.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Scenes/MenuCommands.h"

#include "DevServices/Cinderly/LiveSocketArea.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtGui/qimage.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace apptest {
namespace {

// Gives each test an application of its own, built over the harness's environment with one idle
// smoker and loaded before the test's body runs. A test calls showSmoke first: it starts the
// recording, fills smokeID, and returns the window whose menus the commands are taken from. The
// accessors below read through the application, so they hold only between SetUp and TearDown.
class Menus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Added before the model starts, so the first load already finds it. The false leaves it
        // idle; showSmoke starts the recording itself.
        smokerID = harness.addSmoker(u"Kettle"_s, false).id;
        viewtest::useSoftwareRendererAndStyle();
        cinderly::CinderlyApplication::Options options;
        options.model = harness.environment();
        options.trayIcon = false;
        // An empty function, so a quit asked of the application through this option leaves the
        // test process running.
        options.quit = [] {};
        application = std::make_unique<cinderly::CinderlyApplication>(std::move(options));
        cinderly::WindowRegistry &windows = application->windows();
        windows.setContent(u"smoke"_s, QUrl(u"qrc:/qt/qml/Cinderly/SmokeDetail/SmokeDetailView.qml"_s));
        model().start();
        // A fatal failure here skips the test's body, but TearDown still runs.
        ASSERT_TRUE(waitUntil([&] { return model().isReady(); }));
        // Answers the export's question at once, with no dialog: it keeps the suggested name for
        // the exportSmoke row and always chooses the same file in the test's folder. The function
        // is set on the class, not on an object, and captures this fixture, so it must not stay
        // behind after the test.
        cinderly::MenuCommands::setSaveLocation([this](const QString &suggestedName, std::function<void(const QString &)> chosen) {
            asked.append(suggestedName);
            chosen(harness.folder.path() + u"/saved.json"_s);
        });
    }
    void TearDown() override
    {
        // Cleared first, because the function set in SetUp points into this fixture, which is
        // destroyed after the test.
        cinderly::MenuCommands::setSaveLocation({});
        application.reset();
    }

    // A smoke that records the grill and reports its setpoint, shown in its own window in front.
    QQuickWindow *showSmoke()
    {
        // Any step that fails from here on returns null instead of asserting, since gtest's ASSERT
        // macros need a function returning void. The tests therefore assert the pointer.
        runTask(model().startRecording(smokerID));
        const bool started = waitUntil([&] {
            for (const cinderly::Smoke &each : store().smokes()) {
                if (!each.recordingDevices().isEmpty())
                    smokeID = each.id;
            }
            return !smokeID.isEmpty();
        });
        // The grill reports its setpoint over its live stream, which the next look at the fleet opens.
        auto &sockets = harness.cinderly.area<devservices::LiveSocketArea>();
        runTask(model().refreshAfterActivation());
        // When no recording was found, the test on started ends the condition at once, without a
        // second wait for the socket.
        if (!started || !waitUntil([&] { return sockets.openSockets(smokerID) > 0; }))
            return nullptr;
        cinderly::models::RealtimeReading reading;
        reading.smokerId = smokerID;
        reading.cookId = store().activeCook(smokerID)->id;
        reading.reading.receivedAt = cinderly::models::Timestamp{1'750'000'000'000};
        reading.reading.unit = cinderly::models::TemperatureUnit::fahrenheit;
        reading.reading.grill = 224;
        // The value that the setpoint steps start from. The store has no setpoint to step until
        // this reading arrives, which is why the wait below comes before the window is opened.
        reading.reading.setpoint = 225;
        sockets.publishReading(smokerID, reading);
        if (!waitUntil([&] { return store().setpoint(smokerID).has_value(); }))
            return nullptr;
        QQuickWindow *window = application->windows().open(u"smoke"_s, smokeID);
        if (!window)
            return nullptr;
        window->requestActivate();
        // Activation takes effect later, through the event loop. The window is returned only once
        // the registry names this smoke as the focused one, because the commands act on the
        // focused smoke.
        return waitUntil([&] { return application->windows().focusedSmokeID() == smokeID; }) ? window : nullptr;
    }

    // Three small photos in the test's folder.
    QDir writePhotos()
    {
        const QDir photos(harness.folder.path());
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        // The names matter: in alphabetical order slice.jpg falls between the other two, so a
        // selection of the outer two can be told from a range over all three. A failed save is
        // recorded, and the loop goes on.
        for (const QString &name : {u"bark.jpg"_s, u"slice.jpg"_s, u"smoke-ring.jpg"_s})
            EXPECT_TRUE(picture.save(photos.filePath(name), "JPEG"));
        return photos;
    }

    cinderly::AppModel &model() { return application->model(); }
    cinderly::FleetStore &store() { return *model().store(); }
    // Asks the store again at each call, so a condition that is polled sees the smoke as it is
    // now; empty when the store has no smoke of that ID.
    std::optional<cinderly::Smoke> smoke() { return store().smoke(smokeID); }

    // The menu item of that name in the window's menus, or the quick note of that title.
    static QObject *menuItem(QQuickWindow &window, const QString &name)
    {
        auto *menus = window.property("menuBar").value<QObject *>();
        if (!menus)
            return nullptr;
        // Object names are tried first. The quick notes are reached by the text they show, such as
        // "Spritzed", in the loop below. The class is tested by its name because QQuickAction is a
        // private Qt type with no public header.
        if (QObject *named = menus->findChild<QObject *>(name))
            return named;
        for (QObject *each : menus->findChildren<QObject *>()) {
            if (each->inherits("QQuickAction") && each->property("text").toString() == name)
                return each;
        }
        return nullptr;
    }

    // Declared before the application, so it is destroyed after it: the application works on the
    // environment this harness lends it.
    AppHarness harness{{.liveFeeds = true}};
    std::unique_ptr<cinderly::CinderlyApplication> application;
    QString smokerID;
    QString smokeID;
    QStringList asked;
};

// Runs a table of commands through one smoke window. For each row the effect must be absent, the
// menu item is triggered, and the effect must then appear. The rows share one application and
// build on each other, so their order is part of the test.
TEST_F(Menus, EachCommandOfTheSmokeWindowsMenusReachesItsEffect)
{
    QQuickWindow *window = showSmoke();
    ASSERT_TRUE(window);
    WindowUser user(*window);
    QQuickItem *page = user.await(u"smokeDetailPage"_s);
    ASSERT_TRUE(page);
    // The setpoint before any step, 225 from showSmoke's reading. raiseSetpoint must bring the
    // store above it and lowerSetpoint back to exactly it. The second effect is absent beforehand
    // only because the raise ran first, so these two rows can't be swapped.
    const double setpoint = *store().setpoint(smokerID);
    const auto notesWith = [&](cinderly::MarkPreset preset) {
        const std::optional<cinderly::Smoke> shown = smoke();
        return shown ? std::count_if(shown->smokeNotes.cbegin(), shown->smokeNotes.cend(),
                                     [&](const cinderly::SmokeNote &note) { return note.preset == preset; })
                     : 0;
    };
    // The page's sheet is a map with a "kind" entry. Once the sheet is cleared the map is empty
    // and the kind an empty string, which matches no row.
    const auto sheetShown = [&](const char *kind) {
        return page->property("sheet").toMap().value(u"kind"_s).toString() == QLatin1String(kind);
    };
    // A window that was never opened and one that is hidden both count as not shown.
    const auto windowShown = [&](const char *scene) {
        QQuickWindow *opened = application->windows().window(QLatin1String(scene));
        return opened && opened->isVisible();
    };

    struct Row
    {
        const char *item;
        // Asked twice, before and after the command, so it must only read state and never change
        // it.
        std::function<bool()> effect;
    };
    // In the order of the menus, but the main window first (others bring it up too) and the smoke's
    // end last.
    const Row rows[] = {
        {"showMainWindow", [&] { return windowShown("main"); }},
        {"newSmoke", [&] { return model().newSmokeRequested(); }},
        {"addSmoker", [&] { return model().presentedSetupText() == u"addSmoker" && windowShown("main"); }},
        {"exportSmoke", [&] { return asked.size() == 1 && asked.first().endsWith(u".json"_s) && QFile::exists(harness.folder.path() + u"/saved.json"_s); }},
        {"addNote", [&] { return sheetShown("addNote"); }},
        {"addPhotos", [&] { return sheetShown("addPhotos") && application->fileDialogs().currentDialog(); }},
        {"On the smoker", [&] { return notesWith(cinderly::MarkPreset::onSmoker) == 1; }},
        {"Spritzed", [&] { return notesWith(cinderly::MarkPreset::spritzed) == 1; }},
        {"Wrapped", [&] { return notesWith(cinderly::MarkPreset::wrapped) == 1; }},
        {"Pulled", [&] { return notesWith(cinderly::MarkPreset::pulled) == 1; }},
        {"editSchedule", [&] { return sheetShown("editSchedule"); }},
        {"smokeThisAgain", [&] { return sheetShown("smokeThisAgain"); }},
        {"raiseSetpoint", [&] { return store().setpoint(smokerID) > setpoint; }},
        {"lowerSetpoint", [&] { return store().setpoint(smokerID) == setpoint; }},
        {"support", [&] { return windowShown("support"); }},
        {"checkForUpdates", [&] { return model().updates()->showsSheet(); }},
        {"about", [&] { return windowShown("about"); }},
        {"nextStep", [&] {
             // The size is tested before at(1), so a smoke with a single phase reads as "not yet"
             // instead of reaching past the list.
             const std::optional<cinderly::Smoke> shown = smoke();
             return shown && shown->phases.size() > 1 && shown->phases.at(1).startedAt.has_value();
         }},
        {"finishSmoke", [&] {
             const std::optional<cinderly::Smoke> shown = smoke();
             return shown && cinderly::smokeStatus(*shown) == cinderly::SmokeStatus::done;
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.item);
        // Each command acts on the smoke window's page, whichever window the last one brought up.
        window->requestActivate();
        ASSERT_TRUE(waitUntil([&] { return application->windows().focusedSmokeID() == smokeID; }));
        QObject *item = menuItem(*window, QLatin1String(row.item));
        ASSERT_TRUE(item);
        // A disabled item fails here under its own name, not later as an effect that never came.
        ASSERT_TRUE(item->property("enabled").toBool());
        // Without this, an effect left over from an earlier row would let the wait below pass at
        // once, though the command did nothing.
        EXPECT_FALSE(row.effect()) << "before the command";
        QMetaObject::invokeMethod(item, "trigger");
        EXPECT_TRUE(user.waitFor(row.effect));
        // Takes the sheet away so that the next row starts from the bare page.
        page->setProperty("sheet", QVariant());
    }
}

// "Add Photos…" opens the photo dialog over the note sheet; two photos picked at once with
// Ctrl+click both go into the note.
TEST_F(Menus, TwoPhotosPickedAtOnceBothReachTheNote)
{
    const QDir photos = writePhotos();
    QQuickWindow *window = showSmoke();
    ASSERT_TRUE(window);
    WindowUser user(*window);
    ASSERT_TRUE(user.await(u"smokeDetailPage"_s));

    QMetaObject::invokeMethod(menuItem(*window, u"addPhotos"_s), "trigger");
    QObject *dialog = nullptr;
    // The assignment inside the condition keeps the dialog that the last try found, for use after
    // the wait.
    ASSERT_TRUE(user.waitFor([&] { return (dialog = application->fileDialogs().currentDialog()) != nullptr; }));
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(photos.path()));
    QQuickItem *list = nullptr;
    // Reads list at each call, and finds nothing while it is still null. itemAtIndex gives null
    // for a row the view has not built, hence the test of the delegate before its name is read.
    const auto row = [&](const QString &name) -> QQuickItem * {
        for (int index = 0; list && index < list->property("count").toInt(); ++index) {
            QQuickItem *delegate = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, index));
            if (delegate && delegate->property("fileName").toString() == name)
                return delegate;
        }
        return nullptr;
    };
    // The folder's files appear some time after it is set, so each try looks for the visible list
    // again and wants both rows. Only then may the clicks below dereference them.
    ASSERT_TRUE(user.waitFor([&] {
        for (QQuickItem *item : window->findChildren<QQuickItem *>()) {
            if (item->objectName() == u"fileDialogListView" && item->isVisible())
                list = item;
        }
        return row(u"bark.jpg"_s) && row(u"smoke-ring.jpg"_s);
    }));
    user.click(*row(u"bark.jpg"_s));
    // Control adds this row to the first one and leaves slice.jpg between them out, so the note
    // must get two photos, not three.
    QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, viewtest::windowCentre(*row(u"smoke-ring.jpg"_s)));
    QMetaObject::invokeMethod(dialog, "accept");

    QObject *editor = nullptr;
    ASSERT_TRUE(user.waitFor([&] {
        editor = user.find(u"noteSheet/noteEditor"_s);
        // Two photos listed is not enough: the wait also lasts until none is still being prepared.
        // The editor's own problem text is read only if the wait fails.
        return editor && editor->property("newPhotos").toList().size() == 2 && editor->property("preparing").toInt() == 0;
    })) << (editor ? editor->property("problem").toString().toStdString() : std::string());
}

// Add Note… by its keys opens the note sheet with the text taking the keys at once.
TEST_F(Menus, AddNoteByItsKeysTakesTypingAtOnce)
{
    QQuickWindow *window = showSmoke();
    ASSERT_TRUE(window);
    WindowUser user(*window);
    ASSERT_TRUE(user.await(u"smokeDetailPage"_s));

    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    QQuickItem *text = user.await(u"noteSheet/noteText"_s);
    ASSERT_TRUE(text);
    // Keys sent before the text has the focus could go to another item and be lost from the
    // result.
    ASSERT_TRUE(user.waitFor([&] { return text->hasActiveFocus(); }));
    // The string_view ends before the literal's closing null, so exactly eight keys are sent; a
    // loop over the literal itself would send the null as a ninth.
    for (const char key : std::string_view("Bark set"))
        QTest::keyClick(window, key);
    EXPECT_EQ(text->property("text").toString(), u"Bark set"_s);
}

// Add Photos… by its keys opens the photo dialog above the note sheet: a click on a file and on
// Open reach the dialog, and the first Escape closes the dialog and leaves the sheet.
TEST_F(Menus, AddPhotosOpensItsDialogAboveTheNoteSheet)
{
    const QDir photos = writePhotos();
    QQuickWindow *window = showSmoke();
    ASSERT_TRUE(window);
    WindowUser user(*window);
    QQuickItem *page = user.await(u"smokeDetailPage"_s);
    ASSERT_TRUE(page);

    // Two rounds on one window, the dialog left by its Open button and then by Escape. Each must
    // leave the note sheet in place.
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "Open" : "Escape");
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QObject *dialog = nullptr;
        ASSERT_TRUE(user.waitFor([&] { return (dialog = application->fileDialogs().currentDialog()) != nullptr; }));
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(photos.path()));
        QObject *shown = nullptr;
        QQuickItem *file = nullptr;
        ASSERT_TRUE(user.waitFor([&] {
            // Looked up afresh at each try. Only a dialog that is open counts, so one closed in
            // the round before is passed over. dialog is the object the host gives out; shown is
            // the one whose items are drawn in this window and can be clicked.
            shown = nullptr;
            for (QObject *each : window->findChildren<QObject *>()) {
                if (each->inherits("QQuickFileDialogImpl") && each->property("opened").toBool())
                    shown = each;
            }
            auto *list = shown ? shown->findChild<QQuickItem *>(u"fileDialogListView"_s) : nullptr;
            for (int index = 0; list && index < list->property("count").toInt() && !file; ++index) {
                QQuickItem *delegate = nullptr;
                QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, index));
                if (delegate && delegate->property("fileName").toString() == u"slice.jpg"_s)
                    file = delegate;
            }
            return file != nullptr;
        }));
        QQuickItem *sheet = user.await(u"noteSheet"_s);
        ASSERT_TRUE(sheet);
        // The file's row lies where the sheet is drawn.
        ASSERT_TRUE(viewtest::windowRect(*sheet).contains(viewtest::windowCentre(*file)));
        user.click(*file);
        // Shows that the click landed on the file and not on the sheet beneath.
        ASSERT_TRUE(user.waitFor([&] { return shown->property("selectedFile").toUrl().fileName() == u"slice.jpg"_s; }));
        QObject *editor = user.find(u"noteSheet/noteEditor"_s);
        ASSERT_TRUE(editor);
        if (open) {
            QQuickItem *openButton = nullptr;
            for (QQuickItem *each : shown->findChildren<QQuickItem *>()) {
                if (each->inherits("QQuickAbstractButton") && each->isVisible() && each->property("text").toString() == u"Open"_s)
                    openButton = each;
            }
            ASSERT_TRUE(openButton);
            user.click(*openButton);
            EXPECT_TRUE(user.waitFor([&] { return editor->property("newPhotos").toList().size() == 1; }));
        } else {
            QTest::keyClick(window, Qt::Key_Escape);
            EXPECT_TRUE(user.waitFor([&] { return !application->fileDialogs().currentDialog(); }));
            // The file was selected when Escape came, yet it must not reach the note.
            EXPECT_TRUE(editor->property("newPhotos").toList().isEmpty());
        }
        EXPECT_EQ(page->property("sheet").toMap().value(u"kind"_s).toString(), u"addPhotos"_s);
        EXPECT_TRUE(user.shown(u"noteSheet"_s));
        page->setProperty("sheet", QVariant());
        // The next round waits for the old sheet to go; otherwise it could find this round's
        // editor, which may already hold a photo.
        ASSERT_TRUE(user.waitFor([&] { return !user.shown(u"noteSheet"_s); }));
    }
}

} // namespace
} // namespace apptest
