#include "CinderlyWidgets/Program/WidgetProgram.h"

#include "Cinderly/DesignSystem/AppearanceMonitor.h"
#include "Cinderly/DesignSystem/PortalDouble.h"
#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/Domain/SharedContainerFixture.h"
#include "Cinderly/Scenes/Intents.h"
#include "Cinderly/Scenes/StandInApplication.h"
#include "CinderlyWidgets/WidgetFixtures.h"
#include "TestSupport/RunTask.h"
#include "TesselDevice/PrivateSessionBus.h"
#include "ViewTestSupport/ViewHarness.h"

#include "Platform/Windows/WindowPlacement.h"

#include <QtCore/qprocess.h>
#include <QtCore/qset.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpalette.h>
#include <QtGui/qscreen.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::widgets {

namespace {

using widgettest::clockNow;

// The visible item of that name in the window, or null.
QQuickItem *shownItem(QQuickItem *item, const QString &name)
{
    // An invisible item ends the search of its whole branch, so a name that exists only in a
    // hidden part of the face counts as not shown.
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    // Depth first in child order: of several visible items with the same name the first one found
    // is returned.
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = shownItem(child, name))
            return found;
    }
    return nullptr;
}

// Where every item of the window is, and how large.
void collectPlaces(QQuickItem *item, QHash<QQuickItem *, QRectF> &places)
{
    // The position is relative to the parent. A parent that moves therefore changes its own place
    // and not those of its children. Hidden items are recorded too.
    places.insert(item, QRectF(item->position(), item->size()));
    for (QQuickItem *child : item->childItems())
        collectPlaces(child, places);
}

// A snapshot of the layout at one moment, keyed by item, for comparing with another one taken
// later.
QHash<QQuickItem *, QRectF> places(QQuickWindow *window)
{
    QHash<QQuickItem *, QRectF> places;
    collectPlaces(window->contentItem(), places);
    return places;
}

QString shownText(QQuickWindow *window, const QString &name)
{
    // Accepts a null window. The fallback text keeps a missing item apart from one that is shown
    // with an empty text.
    const QQuickItem *item = shownItem(window ? window->contentItem() : nullptr, name);
    return item ? item->property("text").toString() : u"(not shown)"_s;
}

class WidgetProgramTest : public SharedContainerTest
{
protected:
    void SetUp() override
    {
        // Goes first, because the options are built on the folder the base class provides.
        SharedContainerTest::SetUp();
        // The expected texts are English, so they must not depend on the locale of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Asked before the connection is made, since without a running bus there is no address to
        // connect to.
        DEVICETEST_NEED(m_bus.problem());
        m_connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), u"widget"_s));
        ASSERT_TRUE(m_connection->isConnected());
    }

    void TearDown() override
    {
        m_program.reset();
        stopApplication();
        // Qt closes a named connection only when no QDBusConnection object refers to it any more,
        // so the handle is dropped before the name is disconnected. The next test can then use the
        // name for its own bus.
        m_connection.reset();
        QDBusConnection::disconnectFromBus(u"widget"_s);
        QLocale::setDefault(QLocale::c());
        SharedContainerTest::TearDown();
    }

    WidgetProgram::Options options() const
    {
        // Fixed where the outside could get in: settings in the test's folder, a clock that stands
        // at clockNow, the private bus, and no following of the desktop's colours. Tests change
        // single fields of the result before they pass it to start().
        WidgetProgram::Options options;
        options.settings = WidgetSettings(folder.filePath(u"config/widgets.json"_s));
        // The fixtures date their readings from clockNow, so with this clock a reading 200 s back
        // is exactly 200 s old.
        options.environment.now = [] { return clockNow; };
        options.environment.bus = *m_connection;
        options.followDesktop = false;
        return options;
    }

    // Starts the program; its first window is then shown.
    WidgetProgram &start(WidgetProgram::Options given)
    {
        // Assigning the new program directly would build it while the old one still ran. The reset
        // makes sure there is just one at a time, also when a test starts several in a row.
        m_program.reset();
        m_program = std::make_unique<WidgetProgram>(std::move(given));
        EXPECT_TRUE(m_program->start());
        return *m_program;
    }
    WidgetProgram &start() { return start(options()); }

    // Needs a started program, as does model() below; both go through m_program without a check.
    QQuickWindow *window(qsizetype index = 0) { return m_program->window(index); }
    SmokerWidgetModel &model(qsizetype index = 0) { return m_program->controller(index).model(); }

    // Writes the snapshot from another process, as the application does.
    void writeFromAnotherProcess(const SharedSnapshot &snapshot)
    {
        // The peer decodes this file and writes it into the container itself, so the watched
        // folder sees a rename from a foreign process. The assertions here end only this helper,
        // not the test that calls it.
        const QString json = folder.write(u"next.json"_s, snapshot.encoded());
        QProcess peer;
        peer.start(QStringLiteral(WIDGET_PEER), {u"write"_s, json});
        ASSERT_TRUE(peer.waitForFinished(30'000));
        ASSERT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    }

    // A stand-in for the running application takes its name on the bus.
    void startApplication()
    {
        m_application = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), u"application"_s));
        ASSERT_TRUE(m_application->registerService(intentsBus::serviceName()));
        ASSERT_TRUE(m_application->registerVirtualObject(intentsBus::objectPath(), &application));
    }

    void stopApplication()
    {
        // Called by tests and again by TearDown, so it has to do nothing when no application is
        // running.
        if (!m_application)
            return;
        m_application->unregisterObject(intentsBus::objectPath());
        m_application.reset();
        QDBusConnection::disconnectFromBus(u"application"_s);
    }

    // Presses the quick note and waits for its answer, which comes by the bus.
    void addQuickNote(const QString &preset)
    {
        // The spy listens before the press, so that no answer can slip past it.
        QSignalSpy answered(&model(), &SmokerWidgetModel::answerChanged);
        model().addQuickNote(preset);
        // Holds only when the model has no answer from an earlier press, so a test calls this once
        // for each program it starts.
        EXPECT_TRUE(model().answer().isEmpty()) << "the widget never waits for the bus";
        EXPECT_TRUE(answered.wait());
    }

    // The desktop portal's colour-scheme setting on the program's bus.
    std::unique_ptr<::designtest::PortalDouble> startPortal(unsigned colorScheme) const
    {
        // Uses the same private bus as the program, which finds it there when followDesktop is
        // set.
        return std::make_unique<::designtest::PortalDouble>(m_bus.address(), colorScheme);
    }

    // Replaced by start(). References to the engine, a model or a window are good only until then.
    std::unique_ptr<WidgetProgram> m_program;
    // Outlives the connection that startApplication() makes for it, so its answer can be set
    // before and the requests in asked read after.
    StandInApplication application;

private:
    devicetest::PrivateSessionBus m_bus;
    std::unique_ptr<QDBusConnection> m_connection;
    std::unique_ptr<QDBusConnection> m_application;
};

SmokerSnapshot cooking(const QString &id = u"s1"_s)
{
    return widgettest::cookingSmoker(id);
}

TEST_F(WidgetProgramTest, eachSnapshotShowsWhatTheWidgetHasForIt)
{
    SmokerSnapshot alarmed = cooking();
    alarmed.alarmTitle = u"Flat reached 203°"_s;
    SmokerSnapshot quiet = cooking();
    // Readings 700 s and 200 s old land past the 600 s border for offline and the 180 s border for
    // stale. Both smokers are written as live, so the badge shows what ageing makes of them.
    quiet.lastReadingAt = clockNow - 700s;
    SmokerSnapshot late = cooking();
    late.lastReadingAt = clockNow - 200s;
    // Stands for a file with a state this program does not know. The check after the replacement
    // makes sure that the encoded text held the word in just this form; otherwise the row would
    // test an ordinary snapshot.
    QByteArray newer = widgettest::signedInSnapshot({cooking()}).encoded();
    newer.replace("\"live\"", "\"smouldering\"");
    ASSERT_TRUE(newer.contains("smouldering"));

    struct Row
    {
        const char *name;
        // Empty means that no file exists, which is a different case from a file that cannot be
        // read.
        std::optional<QByteArray> file;
        QString item;
        QString text;
    };
    const Row rows[] = {
        {"no snapshot", std::nullopt, u"messageText"_s, u"Sign in to Cinderly"_s},
        {"cooking", widgettest::signedInSnapshot({cooking()}).encoded(), u"badgeText"_s, u"Live"_s},
        {"alarm", widgettest::signedInSnapshot({alarmed}).encoded(), u"alarmTitle"_s, u"Flat reached 203°"_s},
        {"offline", widgettest::signedInSnapshot({quiet}).encoded(), u"badgeText"_s, u"Offline"_s},
        {"stale", widgettest::signedInSnapshot({late}).encoded(), u"badgeText"_s, u"Stale"_s},
        {"damaged", QByteArray("{\"signedIn\": true, \"smok"), u"messageText"_s, u"Sign in to Cinderly"_s},
        {"newer format", newer, u"messageText"_s, u"Sign in to Cinderly"_s},
        {"nothing recording", widgettest::signedInSnapshot({}).encoded(), u"messageTitle"_s, u"No smoke in progress"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row's file would otherwise still be there for a row that writes none.
        QFile::remove(containerFile(u"snapshot.json"_s));
        if (row.file)
            folder.write(u"group/snapshot.json"_s, *row.file);
        start();
        ASSERT_EQ(m_program->widgetCount(), 1);
        EXPECT_EQ(window()->size(), QSize(364, 170)) << "a medium widget at first";
        // A damaged file and an unknown state give the same message as no file at all: the
        // snapshot is refused whole, not shown in part.
        EXPECT_EQ(shownText(window(), row.item), row.text);
    }
}

// The widget follows the desktop out of dark as it went in: with no preference it takes the
// platform's palette (light offscreen), not the dark one it led itself.
TEST_F(WidgetProgramTest, aDesktopBackFromDarkToNoPreferenceMakesTheWidgetLightAgain)
{
    // Must be on the bus before the program starts, because the first check is that the dark
    // scheme is picked up at start.
    const std::unique_ptr<::designtest::PortalDouble> portal = startPortal(1);
    ASSERT_TRUE(portal->isServing());
    // As the program starts: the platform's palette, none led yet.
    QGuiApplication::setPalette(QPalette());
    folder.write(u"group/snapshot.json"_s, widgettest::signedInSnapshot({cooking()}).encoded());
    WidgetProgram::Options given = options();
    given.followDesktop = true;
    start(given);
    const Theme &theme = *Theme::of(&m_program->engine());
    // The setting comes over the bus, so the event loop has to run until the theme has taken it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return theme.dark(); })) << "the portal's dark at start";
    EXPECT_TRUE(paletteLooksDark(QGuiApplication::palette()));

    portal->setColorScheme(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !theme.dark(); }));
    // The palette is checked beside the theme: if the dark palette stayed behind, the platform's
    // choice would still look dark.
    EXPECT_FALSE(paletteLooksDark(QGuiApplication::palette()));
}

TEST_F(WidgetProgramTest, eachWindowShowsItsConfiguredSmokerOrTheOneAskedFor)
{
    SmokerSnapshot other = cooking(u"s2"_s);
    other.cookTitle = u"Pork shoulder"_s;
    ASSERT_TRUE(widgettest::signedInSnapshot({cooking(), other}).write());
    WidgetProgram::Options given = options();
    WidgetConfiguration chosen = WidgetSettings::newWidget();
    chosen.smoker = u"s2"_s;
    chosen.size = WidgetFamily::small;
    // No smoker in the snapshot has this id. The window opens all the same, in its configured
    // size, and asks for a choice.
    WidgetConfiguration gone = WidgetSettings::newWidget();
    gone.smoker = u"removed"_s;
    gone.size = WidgetFamily::large;
    ASSERT_TRUE(given.settings.save({chosen, gone}));

    start(given);
    ASSERT_EQ(m_program->widgetCount(), 2);
    EXPECT_EQ(window(0)->size(), QSize(170, 170));
    EXPECT_EQ(shownText(window(0), u"headerTitle"_s), u"Pork shoulder"_s);
    EXPECT_EQ(window(1)->size(), QSize(364, 382));
    EXPECT_EQ(shownText(window(1), u"messageText"_s), u"Choose a smoker in the widget's settings."_s);
    EXPECT_TRUE(window(0)->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window(0)->flags().testFlag(Qt::WindowStaysOnBottomHint));

    // Closed before the options change, so that the two kinds of start are not open together.
    m_program.reset();
    // A smoker in the options takes the place of the saved list: two widgets are stored, yet one
    // window opens.
    given.smoker = u"s2"_s;
    given.size = WidgetFamily::large;
    start(given);
    ASSERT_EQ(m_program->widgetCount(), 1) << "--smoker opens its one window alone";
    EXPECT_EQ(window()->size(), QSize(364, 382));
    EXPECT_EQ(shownText(window(), u"headerTitle"_s), u"Pork shoulder"_s);
    // Moving a widget is something that could be saved. After the close the file must still hold
    // the two configurations as they were, without this position and without a third widget.
    m_program->controller(0).setPosition(40, 50);
    m_program.reset();
    EXPECT_EQ(given.settings.load(), (QList<WidgetConfiguration>{chosen, gone})) << "nothing of --smoker is kept";
}

// The settings window is a secondary one: Escape closes it, and so does Ctrl+W.
TEST_F(WidgetProgramTest, escapeAndCtrlWCloseTheSettingsWindow)
{
    ASSERT_TRUE(widgettest::signedInSnapshot({cooking()}).write());
    start();
    // The window is opened anew for each key, so the second round also shows that it can come back
    // after being closed.
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        m_program->openSettings(m_program->controller(0));
        QQuickWindow *settings = m_program->settingsWindow();
        ASSERT_TRUE(settings);
        // The keys are sent only once the window has the focus, which arrives some time after it
        // is shown.
        ASSERT_TRUE(testsupport::waitUntil([&] { return QGuiApplication::focusWindow() == settings; }));
        QTest::keyClick(settings, keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(settings->isVisible());
        EXPECT_TRUE(window()->isVisible()) << "the widget itself stays";
    }
}

// The settings open by the widget they are for, as the application's windows open by its main
// window: centred on it, inside the screen's free area; asked for again while shown, they stay.
TEST_F(WidgetProgramTest, theSettingsOpenByTheirWidget)
{
    ASSERT_TRUE(widgettest::signedInSnapshot({cooking()}).write());
    WidgetProgram::Options given = options();
    WidgetConfiguration middle = WidgetSettings::newWidget();
    // Far enough from the edges for the settings to be centred on it. The other widget sits in the
    // corner, where a centred window would stick out of the screen and has to be pushed inside.
    middle.x = 300;
    middle.y = 260;
    WidgetConfiguration corner = WidgetSettings::newWidget();
    corner.size = WidgetFamily::small;
    corner.x = 0;
    corner.y = 0;
    ASSERT_TRUE(given.settings.save({middle, corner}));
    start(given);
    ASSERT_EQ(m_program->widgetCount(), 2);
    // Frame positions are compared below, so both widgets have to be on the screen first.
    ASSERT_TRUE(testsupport::waitUntil([&] { return window(0)->isExposed() && window(1)->isExposed(); }));
    const QRect room = window(0)->screen()->availableGeometry();

    // Going back to the first widget shows that the place is worked out at each opening and not
    // kept from the last one.
    for (const qsizetype widget : {qsizetype(0), qsizetype(1), qsizetype(0)}) {
        SCOPED_TRACE(widget);
        m_program->openSettings(m_program->controller(widget));
        QQuickWindow *settings = m_program->settingsWindow();
        ASSERT_TRUE(settings && settings->isVisible());
        const QRect frame = settings->frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << frame.x() << "," << frame.y();
        // Placed before the window manager framed it the first time, it may lie off by its frame.
        const int framing = std::max(settings->frameMargins().left(), settings->frameMargins().top()) + 1;
        // For the corner widget this is the centred place after it was moved into the free area,
        // so the same comparison serves both.
        const QRect expected = platform::centredPlacement(window(widget)->frameGeometry(), room, settings->size(),
                                                          settings->minimumSize(), settings->frameMargins());
        EXPECT_NEAR(frame.x(), expected.x(), framing);
        EXPECT_NEAR(frame.y(), expected.y(), framing);
        // Only here is there room to be truly centred; the corner widget's settings cannot share
        // its centre.
        if (widget == 0) {
            EXPECT_NEAR(frame.center().x(), window(0)->frameGeometry().center().x(), framing);
            EXPECT_NEAR(frame.center().y(), window(0)->frameGeometry().center().y(), framing);
        }
        // The other widget's settings while these show: the window stays where it is.
        const QPoint shownAt = settings->position();
        // 1 - widget is the other one of the two, 0 for 1 and 1 for 0.
        m_program->openSettings(m_program->controller(1 - widget));
        EXPECT_EQ(settings->position(), shownAt);
        // The next round needs a closed window, because one that is shown stays where it is.
        settings->close();
    }
}

// With a reading 100 s old the next change is stale, 80 s ahead. With nothing recording there is
// no later entry and the window sleeps until the reload after 1800 s.
TEST_F(WidgetProgramTest, aWindowSleepsUntilItsNextEntryOrItsReload)
{
    SmokerSnapshot late = cooking();
    late.lastReadingAt = clockNow - 100s;
    SmokerSnapshot over = cooking();
    over.state = CookState::notMonitoring;
    struct Row
    {
        const char *name;
        SharedSnapshot snapshot;
        Date wake;
    };
    const Row rows[] = {
        {"recording", widgettest::signedInSnapshot({late}), clockNow + 80s},
        {"nothing recording", widgettest::signedInSnapshot({over}), clockNow + 1800s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.snapshot.write());
        start();
        EXPECT_EQ(m_program->controller(0).nextWake(), row.wake);
    }

    // At the wake the next entry shows: the reading is now 180 s old.
    ASSERT_TRUE(widgettest::signedInSnapshot({late}).write());
    // The program reads this variable through a reference, so that assigning to it moves time on
    // without waiting.
    Date now = clockNow;
    WidgetProgram::Options given = options();
    given.environment.now = [&now] { return now; };
    start(given);
    EXPECT_EQ(shownText(window(), u"badgeText"_s), u"Live"_s);
    now = clockNow + 80s;
    // Called directly in place of the timer. The snapshot file has not changed; the new badge
    // comes from the timeline's next entry.
    m_program->controller(0).wake();
    EXPECT_EQ(shownText(window(), u"badgeText"_s), u"Stale"_s);
    ASSERT_TRUE(m_program->watcher().isWatching());
    // The reading reaches 600 s at 500 s from clockNow. The timeline's reload at 300 s would come
    // earlier but is passed over while the folder is watched.
    EXPECT_EQ(m_program->controller(0).nextWake(), clockNow + 500s)
        << "a new snapshot comes by the watch: the next wake is going offline, not the reload";

    // Unwatched, only the reload reads a new snapshot, and it comes before going offline.
    now = clockNow;
    // A controller without a program: its environment names no watch, so it counts as unwatched
    // and keeps the reload at 300 s, ahead of going offline at 500 s.
    WidgetController alone(WidgetSettings::newWidget(), given.environment);
    alone.reload();
    now = clockNow + 80s;
    alone.wake();
    EXPECT_EQ(alone.model().face()->badgeText(), u"Stale"_s);
    EXPECT_EQ(alone.nextWake(), clockNow + 300s);
}

// A watched folder brings every new snapshot as it comes: a reload then ages the snapshot the
// widget has without reading the file again; unwatched, the reload is how a new one arrives.
TEST_F(WidgetProgramTest, aReloadReadsTheFileOnlyWhereNoWatchBringsNewSnapshots)
{
    SmokerSnapshot second = cooking();
    second.cookTitle = u"Pork shoulder"_s;
    struct Row
    {
        const char *name;
        bool watched;
        QString title;
    };
    const Row rows[] = {
        {"watched", true, u"Brisket"_s},
        {"not watched", false, u"Pork shoulder"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(widgettest::signedInSnapshot({cooking()}).write());
        Date now = clockNow;
        WidgetController::Environment environment;
        environment.now = [&now] { return now; };
        // Claims a watch or denies it without there being one, so the file can change unnoticed in
        // both rows.
        environment.snapshotWatched = [&row] { return row.watched; };
        WidgetController controller(WidgetSettings::newWidget(), environment);
        controller.reload();
        ASSERT_EQ(controller.model().face()->title(), u"Brisket"_s);
        // Written where no watch tells this controller.
        ASSERT_TRUE(widgettest::signedInSnapshot({second}).write());
        // Jumps to the very moment of the reload, the only wake at which the two rows may differ.
        now = controller.timeline().reloadAfter;
        controller.wake();
        // Watched, the controller still shows the snapshot it had; unwatched, it has read the new
        // file.
        EXPECT_EQ(controller.model().face()->title(), row.title);
        EXPECT_EQ(controller.timeline().entries.value(0).date, now) << "the timeline starts again from the wake";
    }
}

// An item the window moves as it begins a frame asks for another frame, which draws nothing: a
// wake leaves every item where the frame will find it.
TEST_F(WidgetProgramTest, aWakeLeavesItsFrameNothingToMove)
{
    // Comes before the program opens a window, because Qt Quick takes its renderer from what is
    // set when the first one is made.
    viewtest::useSoftwareRendererAndStyle();
    SmokerSnapshot late = cooking();
    late.lastReadingAt = clockNow - 100s;
    ASSERT_TRUE(widgettest::signedInSnapshot({late}).write());
    Date now = clockNow;
    WidgetProgram::Options given = options();
    given.environment.now = [&now] { return now; };
    start(given);
    QQuickWindow *shown = window();
    QSignalSpy frames(shown, &QQuickWindow::frameSwapped);
    // The first frame settles the layout of the start, which would otherwise be counted as
    // movement below.
    ASSERT_TRUE(frames.wait());

    struct Row
    {
        const char *name;
        Date at;
    };
    const Row rows[] = {
        {"stale", clockNow + 80s},
        {"offline", clockNow + 500s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString badge = shownText(shown, u"badgeText"_s);
        now = row.at;
        m_program->controller(0).wake();
        // A wake that changed nothing would leave nothing to move and prove nothing, so the badge
        // has to differ.
        ASSERT_NE(shownText(shown, u"badgeText"_s), badge);
        // Taken right after the wake, before the event loop runs and a frame can begin.
        const QHash<QQuickItem *, QRectF> placed = places(shown);
        QStringList moved;
        // Emitted on the GUI thread before the scene is handed to the renderer, so the places read
        // here are those the frame draws.
        const QMetaObject::Connection polished = QObject::connect(shown, &QQuickWindow::afterAnimating, shown, [&] {
            const QHash<QQuickItem *, QRectF> framed = places(shown);
            for (auto item = framed.cbegin(); item != framed.cend(); ++item) {
                // For an item that was not there before, value() gives an empty rectangle, so one
                // that appears with a size or an offset counts as moved too.
                if (placed.value(item.key()) != item.value())
                    moved.append(QString::fromLatin1(item.key()->metaObject()->className()));
            }
        });
        frames.clear();
        ASSERT_TRUE(frames.wait());
        // The handler refers to variables of this round and must not be called once they are gone.
        QObject::disconnect(polished);
        EXPECT_TRUE(moved.isEmpty()) << moved.join(u", "_s).toStdString();
    }
}

TEST_F(WidgetProgramTest, aSnapshotRenamedInByAnotherProcessRedrawsOnce)
{
    ASSERT_TRUE(widgettest::signedInSnapshot({cooking()}).write());
    start();
    ASSERT_TRUE(m_program->watcher().isWatching());
    // One spy counts the program's reloads, the other how often the face got a new alarm title.
    // Both must stay at one: a rename can raise several file events, and they have to end in a
    // single redraw.
    QSignalSpy reloads(m_program.get(), &WidgetProgram::reloadedAfterChange);
    QSignalSpy alarms(model().face(), &SmokerFace::alarmTitleChanged);

    SmokerSnapshot alarmed = cooking();
    alarmed.alarmTitle = u"Flat reached 203°"_s;
    writeFromAnotherProcess(widgettest::signedInSnapshot({alarmed}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return reloads.size() > 0; }));
    // Every event of that rename is in by now; whatever they start has to have ended.
    QCoreApplication::processEvents();
    // The watcher gathers events before it reports. A second reload could still come out of that,
    // so the count is read only after the gathering has ended.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !m_program->watcher().isGathering(); }));
    EXPECT_EQ(reloads.size(), 1);
    EXPECT_EQ(alarms.size(), 1);
    EXPECT_EQ(shownText(window(), u"alarmTitle"_s), u"Flat reached 203°"_s);

    // Another folder's worth of files, none of them the snapshot, is no change.
    folder.write(u"group/pending-actions.json"_s, "[]");
    folder.write(u"group/other.json"_s, "{}");
    QCoreApplication::processEvents();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !m_program->watcher().isGathering(); }));
    // Files beside the snapshot lie in the same watched folder and may raise events, but the count
    // must not move.
    EXPECT_EQ(reloads.size(), 1);
}

TEST_F(WidgetProgramTest, quickNotesAppendedWhileTheApplicationReplaysAreNeverLost)
{
    ASSERT_TRUE(widgettest::signedInSnapshot({cooking()}).write());
    start();
    QProcess application;
    application.start(QStringLiteral(WIDGET_PEER), {u"replay"_s});
    // The peer prints "ready" just before its loop, so from here on taking out and appending
    // overlap.
    ASSERT_TRUE(application.waitForReadyRead(30'000));
    ASSERT_EQ(application.readLine().trimmed(), "ready");

    constexpr int notes = 30;
    // Serves as the sign that a note has been dealt with; the answer is read only after it.
    QSignalSpy queued(&m_program->controller(0), &WidgetController::reloadAllRequested);
    for (int i = 0; i < notes; ++i) {
        model().addQuickNote(u"spritzed"_s);
        ASSERT_TRUE(queued.wait());
        ASSERT_FALSE(model().answerFailed()) << model().answer().toStdString();
        ASSERT_EQ(model().answer(), u"Added Spritzed. Cinderly sends it when it next opens."_s);
    }
    // The peer looks for this file before it reads the queue and ends once it has seen the file
    // and then found the queue empty. All notes are in by now, so none can arrive after its last
    // look.
    folder.write(u"group/stop"_s, "");
    ASSERT_TRUE(application.waitForFinished(30'000));
    ASSERT_EQ(application.exitCode(), 0) << application.readAllStandardError().toStdString();

    QList<QString> replayed;
    for (const QByteArray &line : application.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            replayed.append(QString::fromLatin1(line.trimmed()));
    }
    QSet<QString> seen(replayed.begin(), replayed.end());
    // A note taken out twice would be printed twice, and the set would be smaller than the list.
    EXPECT_EQ(seen.size(), replayed.size()) << "each note is replayed once";
    for (const PendingAction &left : readPendingActions())
        seen.insert(left.id.toString(QUuid::WithoutBraces));
    // Replayed ids and those still queued together have to make 30; fewer would mean that an
    // append and a removal had overwritten each other.
    EXPECT_EQ(seen.size(), notes);
}

// While Cinderly runs it performs the note and the widget shows its answer; without it the note
// waits in the queue.
TEST_F(WidgetProgramTest, aQuickNoteGoesToTheRunningApplicationElseIntoTheQueue)
{
    const QString added = u"Added Wrapped to Brisket at 12:00."_s;
    const struct
    {
        const char *name;
        bool running;
        QString answer;
        qsizetype queued;
    } rows[] = {
        {"Cinderly running", true, added, 0},
        {"Cinderly not running", false, u"Added Wrapped. Cinderly sends it when it next opens."_s, 1},
    };
    ASSERT_TRUE(widgettest::signedInSnapshot({cooking()}).write());
    application.answer = IntentAnswer::answer(added);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(deletePendingActions());
        application.asked.clear();
        if (row.running)
            startApplication();
        start();
        addQuickNote(u"wrapped"_s);
        EXPECT_EQ(model().answer(), row.answer);
        EXPECT_FALSE(model().answerFailed());
        EXPECT_EQ(shownText(window(), u"answerText"_s), row.answer);
        EXPECT_EQ(readPendingActions().size(), row.queued);
        // The request names s1 although no smoker is configured: the widget sends the id of the
        // one it shows.
        const QList<Intent> asked{AddMarkIntent{MarkPresetOption::wrapped, std::nullopt, u"s1"_s}};
        EXPECT_EQ(application.asked, row.running ? asked : QList<Intent>());
        // Takes the name off the bus, so that the next row finds no application there.
        stopApplication();
    }
}

TEST_F(WidgetProgramTest, aNoteTheFullQueueTurnsAwayIsShownAsNotSaved)
{
    ASSERT_TRUE(widgettest::signedInSnapshot({cooking()}).write());
    start();
    // Fills the queue up to its size limit, so one more note cannot fit.
    const QByteArray full = queuedNotes(largestPendingActionsBytes);
    folder.write(u"group/pending-actions.json"_s, full);
    addQuickNote(u"wrapped"_s);
    EXPECT_TRUE(model().answerFailed());
    EXPECT_EQ(model().answer(), intentTexts::noteQueueFull());
    EXPECT_EQ(shownText(window(), u"answerText"_s), intentTexts::noteQueueFull());
    // Byte for byte the same: the note turned away must not cost any that were already queued.
    EXPECT_EQ(folder.read(u"group/pending-actions.json"_s), full);
}

// Unlike a quick note, a setpoint step is not kept for later when no application answers. The
// widget reports a failure and asks to open Cinderly.
TEST_F(WidgetProgramTest, aSetpointStepWithoutTheApplicationAsksToOpenItWithoutWaiting)
{
    ASSERT_TRUE(widgettest::signedInSnapshot({cooking()}).write());
    start();
    model().stepSetpoint(1);
    EXPECT_TRUE(model().answer().isEmpty()) << "the widget never waits for the bus";
    // The answer comes only after the attempt over the bus has ended, so the event loop has to run
    // until then.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !model().answer().isEmpty(); }));
    EXPECT_EQ(model().answer(), u"Open Cinderly to do this."_s);
    EXPECT_TRUE(model().answerFailed());
    EXPECT_TRUE(readPendingActions().isEmpty()) << "no setpoint step is ever queued";
}

} // namespace

} // namespace cinderly::widgets
