// The application's windows offscreen: Quit and the main window's item in the menus, the same keys
// in the windows without menus, and when closing a window ends the application.

#include "AppFixture.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/WindowRegistry.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtGui/qkeysequence.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

namespace apptest {
namespace {

// Runs a whole application offscreen: a test opens windows by scene name, presses keys in them or
// triggers menu items, then looks at which windows are visible and how often the application asked
// to quit. start() comes before the other helpers that reach the application, which is null until
// then. The quit callback only counts in quits, so a test can go on checking after a quit.
// trayShown stands for the tray icon, and the tests set it to choose whether closing the last
// window may end the application.
class Windows : public ::testing::Test
{
protected:
    // A new application in place of the last one.
    void start()
    {
        // The old application goes before the new one is built. Assigning the new one directly
        // would construct it while the old one was still alive on the same harness.
        application.reset();
        // Zeroed after the old application is destroyed, so a quit it asks for on its way out is
        // not counted against the new one.
        quits = 0;
        viewtest::useSoftwareRendererAndStyle();
        cinderly::CinderlyApplication::Options options;
        options.model = harness.environment();
        options.trayIcon = false;
        options.quit = [this] { ++quits; };
        // Reads the member at each call, so a value set after start() counts too.
        options.trayShown = [this] { return trayShown; };
        application = std::make_unique<cinderly::CinderlyApplication>(std::move(options));
    }

    QQuickWindow *open(const QString &scene)
    {
        // A smoke window needs its smoke; an empty page is enough here.
        return application->windows().open(scene, scene == u"smoke" ? QStringLiteral("smk-1") : QString());
    }
    // Looks a window up without opening it. The value has to match the one open() passed, which is
    // why smoke repeats "smk-1" here.
    QQuickWindow *window(const QString &scene) const
    {
        return application->windows().window(scene, scene == u"smoke" ? QStringLiteral("smk-1") : QString());
    }
    // Presses the keys in the window as the user does, once the window has the keyboard.
    static bool press(QQuickWindow &window, const QKeySequence &keys)
    {
        window.requestActivate();
        // Activation arrives through the event loop, so the keys wait for the focus. False means
        // that the focus never came and nothing was pressed.
        if (!waitUntil([&] { return QGuiApplication::focusWindow() == &window; }))
            return false;
        // Only the first combination of the sequence is sent, enough for single shortcuts such as
        // Ctrl+0.
        const QKeyCombination combination = keys[0];
        QTest::keyClick(&window, combination.key(), combination.keyboardModifiers());
        return true;
    }
    // Finds a menu entry by object name at any depth under the window's menuBar property. A window
    // without a menu bar gives null, as does an unknown name.
    static QObject *menuItem(QQuickWindow &window, const char *name)
    {
        auto *menus = window.property("menuBar").value<QObject *>();
        return menus ? menus->findChild<QObject *>(QLatin1String(name)) : nullptr;
    }

    // Declared before the application, so it is destroyed after the application that uses its
    // environment.
    AppHarness harness;
    std::unique_ptr<cinderly::CinderlyApplication> application;
    int quits = 0;
    bool trayShown = false;
};

// The desktop's own Quit keys; Ctrl+Q where the platform names none (as offscreen).
QKeySequence quitKeys()
{
    const QKeySequence standard(QKeySequence::Quit);
    return standard.isEmpty() ? QKeySequence(QStringLiteral("Ctrl+Q")) : standard;
}

TEST_F(Windows, TheMenusOfTheMainAndSmokeWindowsOfferQuitAndTheMainWindow)
{
    // A tray icon keeps the application after its last window; Quit ends it all the same.
    trayShown = true;
    start();
    QQuickWindow *main = open(QStringLiteral("main"));
    QQuickWindow *smoke = open(QStringLiteral("smoke"));
    ASSERT_TRUE(main && smoke);
    for (QQuickWindow *each : {main, smoke}) {
        SCOPED_TRACE(each->objectName().toStdString());
        QObject *quit = menuItem(*each, "quit");
        QObject *showMain = menuItem(*each, "showMainWindow");
        ASSERT_TRUE(quit && showMain);
        EXPECT_EQ(quit->property("text").toString(), QStringLiteral("Quit"));
        EXPECT_EQ(showMain->property("text").toString(), QStringLiteral("Cinderly"));
        // Compared as key sequences, not as text, so a different spelling of the same keys still
        // matches.
        EXPECT_EQ(QKeySequence(quit->property("shortcut").toString()), quitKeys());
        EXPECT_EQ(QKeySequence(showMain->property("shortcut").toString()), QKeySequence(QStringLiteral("Ctrl+0")));
    }

    main->close();
    ASSERT_TRUE(waitUntil([&] { return !main->isVisible(); }));
    // The closed main window is hidden, not deleted: the same pointer must turn visible again, and
    // at once, as nothing waits here.
    QMetaObject::invokeMethod(menuItem(*smoke, "showMainWindow"), "trigger");
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(quits, 0);

    QMetaObject::invokeMethod(menuItem(*smoke, "quit"), "trigger");
    EXPECT_TRUE(waitUntil([&] { return quits == 1; }));
}

TEST_F(Windows, EveryWindowTakesTheKeysOfQuitAndOfTheMainWindow)
{
    trayShown = true;
    for (const QString &scene : {QStringLiteral("main"), QStringLiteral("smoke"), QStringLiteral("settings"), QStringLiteral("support")}) {
        SCOPED_TRACE(scene.toStdString());
        // A new application for each scene brings quits back to 0, so one Quit must give exactly
        // 1.
        start();
        QQuickWindow *main = open(QStringLiteral("main"));
        QQuickWindow *shown = open(scene);
        ASSERT_TRUE(main && shown);
        // The main window is left out here: it is already visible, so Ctrl+0 would show no change.
        if (shown != main) {
            main->close();
            ASSERT_TRUE(waitUntil([&] { return !main->isVisible(); }));
            ASSERT_TRUE(press(*shown, QKeySequence(QStringLiteral("Ctrl+0"))));
            EXPECT_TRUE(waitUntil([&] { return main->isVisible(); }));
        }
        EXPECT_EQ(quits, 0);
        ASSERT_TRUE(press(*shown, quitKeys()));
        EXPECT_TRUE(waitUntil([&] { return quits == 1; }));
    }
}

// Ctrl+W closes every window but the main one, Escape the secondary ones; a sheet open in the
// window takes Escape first.
TEST_F(Windows, CloseKeysAndEscapeCloseEveryWindowButTheMainOne)
{
    trayShown = true;
    struct Row
    {
        const char *scene;
        bool escapeCloses;
        bool closeKeysClose;
    };
    // Columns are scene, Escape closes, close keys close. So smoke stays open on Escape and closes
    // on Ctrl+W, while main stays open on both.
    const Row rows[] = {
        {"main", false, false}, {"smoke", false, true}, {"settings", true, true}, {"support", true, true}, {"about", true, true},
    };
    const QKeySequence closeKeys(cinderly::WindowRegistry::closeKeys().first());
    for (const Row &row : rows) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(row.scene) + (escape ? " Escape" : " Ctrl+W"));
            start();
            ASSERT_TRUE(open(QStringLiteral("main")));
            QQuickWindow *shown = open(QLatin1String(row.scene));
            ASSERT_TRUE(shown);
            ASSERT_TRUE(press(*shown, escape ? QKeySequence(Qt::Key_Escape) : closeKeys));
            const bool closes = escape ? row.escapeCloses : row.closeKeysClose;
            if (closes) {
                EXPECT_TRUE(waitUntil([&] { return !shown->isVisible(); }));
            } else {
                // A shortcut closes its window as its keys are pressed.
                EXPECT_TRUE(shown->isVisible());
            }
        }
    }

    start();
    QQuickWindow *settings = open(QStringLiteral("settings"));
    ASSERT_TRUE(settings);
    QQmlComponent sheetComponent(&application->engine());
    sheetComponent.setData("import QtQuick\nimport QtQuick.Controls\n"
                           "Dialog { parent: Overlay.overlay; modal: true; width: 200; height: 100 }\n",
                           QUrl());
    // Creation is split so that the sheet has its parent in the settings window before
    // completeCreate() evaluates bindings such as Overlay.overlay. The unique_ptr deletes the
    // sheet at the end of the test, ahead of the window, and a deleted QObject leaves its parent's
    // list, so it is not deleted twice.
    std::unique_ptr<QObject> sheet(sheetComponent.beginCreate(application->engine().rootContext()));
    ASSERT_TRUE(sheet) << qPrintable(sheetComponent.errorString());
    sheet->setParent(settings->contentItem());
    sheetComponent.completeCreate();
    QMetaObject::invokeMethod(sheet.get(), "open");
    // A popup reports opened only once its opening transition is over, so Escape is not pressed
    // halfway through it.
    ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
    ASSERT_TRUE(press(*settings, QKeySequence(Qt::Key_Escape)));
    EXPECT_TRUE(waitUntil([&] { return !sheet->property("visible").toBool(); }));
    // The first Escape went to the sheet alone; the second, with no sheet left, closes the window.
    EXPECT_TRUE(settings->isVisible());
    ASSERT_TRUE(press(*settings, QKeySequence(Qt::Key_Escape)));
    EXPECT_TRUE(waitUntil([&] { return !settings->isVisible(); }));
}

// Escape answers the main window's question about a grill as Cancel does.
TEST_F(Windows, EscapeAnswersAGrillQuestionAsCancel)
{
    start();
    QQuickWindow *main = open(QStringLiteral("main"));
    ASSERT_TRUE(main);
    cinderly::AppModel &model = application->model();
    model.requestGrillAction({.kind = cinderly::AppModel::GrillAction::Kind::extendRecording});
    QObject *question = viewtest::findObject(*main->contentItem(), QStringLiteral("grillAction"));
    ASSERT_TRUE(question);
    ASSERT_TRUE(waitUntil([&] { return question->property("opened").toBool(); }));
    ASSERT_TRUE(press(*main, QKeySequence(Qt::Key_Escape)));
    // Both are needed: the dialog has gone, and the model no longer holds the question, so the
    // answer reached it.
    EXPECT_TRUE(waitUntil([&] { return model.grillActionQuestion().isEmpty() && !question->property("visible").toBool(); }));
    EXPECT_TRUE(main->isVisible());

    // The next question is asked again.
    model.requestGrillAction({.kind = cinderly::AppModel::GrillAction::Kind::extendRecording});
    EXPECT_TRUE(waitUntil([&] { return question->property("opened").toBool(); }));
}

// Steps: "+scene" opens a window, "_scene" minimises it, "-scene" closes it.
struct ClosingCase
{
    const char *name;
    std::vector<const char *> steps;
    bool trayShown;
    bool quitsAtTheEnd;
};

TEST_F(Windows, TheApplicationEndsWhenNothingIsLeftToReachItBy)
{
    // Without a tray icon, a minimised main window keeps the application running, but other
    // minimised windows do not. In the fourth case closing main leaves support in sight, so quits
    // stays 0; closing support leaves only the minimised settings, and quits becomes 1.
    const ClosingCase cases[] = {
        {"the only window closes", {"+main", "-main"}, false, true},
        {"the main window closes, the others minimised", {"+main", "+support", "+smoke", "_support", "_smoke", "-main"}, false, true},
        {"the main window closes, another in sight", {"+main", "+support", "-main"}, false, false},
        {"the last window in sight closes after the main one, another minimised",
         {"+main", "+support", "+settings", "_settings", "-main", "-support"}, false, true},
        {"a window closes while the main one is minimised", {"+main", "+support", "_main", "-support"}, false, false},
        {"a window closes beside the main one", {"+main", "+settings", "-settings"}, false, false},
        {"the only window closes beside a tray icon", {"+main", "-main"}, true, false},
        {"the main window closes beside a tray icon, the others minimised", {"+main", "+support", "_support", "-main"}, true, false},
    };
    for (const ClosingCase &each : cases) {
        SCOPED_TRACE(each.name);
        trayShown = each.trayShown;
        start();
        for (const char *step : each.steps) {
            SCOPED_TRACE(step);
            // Checked ahead of each step, so a quit that comes before the last step fails the case
            // even if the final count is right.
            ASSERT_EQ(quits, 0) << "ended early";
            // Drops the mark in front: "_support" gives '_' and the scene "support".
            const QString scene = QString::fromLatin1(step + 1);
            if (step[0] == '+') {
                ASSERT_TRUE(open(scene));
                continue;
            }
            QQuickWindow *target = window(scene);
            ASSERT_TRUE(target);
            if (step[0] == '_') {
                target->showMinimized();
                // The next close is judged by which windows are minimised, so the state has to be
                // in place before going on.
                ASSERT_TRUE(waitUntil([&] { return target->windowStates().testFlag(Qt::WindowMinimized); }));
            } else {
                target->close();
                ASSERT_TRUE(waitUntil([&] { return !target->isVisible(); }));
            }
        }
        // Delivers events still queued by the last close, so that a quit asked for through them is
        // counted, also where none is expected.
        QCoreApplication::processEvents();
        EXPECT_EQ(quits, each.quitsAtTheEnd ? 1 : 0);
    }
}

} // namespace
} // namespace apptest
