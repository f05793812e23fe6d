#include "SceneFixtures.h"

#include "../App/AppFixture.h"

#include "Cinderly/App/WindowRegistry.h"
#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/Scenes/MenuBarExtra.h"
#include "Cinderly/Scenes/MenuBarPanelModel.h"

#include "ViewTestSupport/FocusWalk.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtGui/qcursor.h>
#include <QtGui/qicon.h>
#include <QtGui/qscreen.h>
#include <QtQuickTest/quicktest.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

using namespace Qt::StringLiterals;

namespace scenestest {

namespace {

using cinderly::AlertLevel;
using cinderly::CookState;

class MenuBarViewTest : public ::testing::Test
{
protected:
    MenuBarViewTest()
    {
        harness.model().attach(view.engine());
        windows = std::make_unique<cinderly::WindowRegistry>(view.engine());
    }

    ~MenuBarViewTest() override
    {
        view.load(u"Item {}"_s);
        windows.reset();
    }

    cinderly::FleetStore &store() { return *harness.model().store(); }

    // Two smokes in progress and a planned one: the later smoke holds the live cook.
    void fillStore()
    {
        harness.model().setUnit(cinderly::TemperatureUnit::fahrenheit);
        cinderly::Cook live = cook(u"cb"_s, u"b"_s, CookState::live);
        live.smokerName = u"Offset"_s;
        live.readings.append(reading(11.9, 251, {165, std::nullopt, 150}));
        cinderly::Cook stale = cook(u"ca"_s, u"a"_s, CookState::stale);
        stale.readings.append(reading(11, 230, {140}));
        store().applyLoaded({smoker(u"a"_s, u"Kettle"_s), smoker(u"b"_s, u"Offset"_s)}, {live, stale}, {}, {}, std::nullopt);
        cinderly::Smoke early = runningSmoke(u"early"_s, 8, {u"ca"_s});
        early.devices[0].smokerID = u"a"_s;
        cinderly::Smoke late = runningSmoke(u"late"_s, 9, {u"cb"_s});
        late.devices[0].smokerID = u"b"_s;
        late.title = u"<img src='file:///etc/passwd'> Pork butt"_s;
        cinderly::Smoke plan = runningSmoke(u"plan"_s, 30, {}, cinderly::SmokeStatus::planned);
        store().mergeSmokes({early, late, plan}, true);
    }

    QString text(const QString &name) { return view.get(name).property("text").toString(); }

    // The popup as the tray's window hosts it.
    const QString popup = u"MenuBarContent { store: AppModel.store; unit: AppModel.settings.unit; "
                          "menuBarSmokerID: AppModel.settings.menuBarSmokerID }"_s;

    apptest::AppHarness harness;
    viewtest::ViewHarness view{{u"QtQuick.Controls"_s, u"Cinderly"_s, u"Cinderly.Scenes"_s}, QSize(360, 700)};
    std::unique_ptr<cinderly::WindowRegistry> windows;
};

TEST_F(MenuBarViewTest, theTrayIsRedrawnOnlyWhenItsTitleChanges)
{
    QStringList shown;
    cinderly::MenuBarExtra extra(harness.model(), view.engine(),
                                 {[&](const QIcon &icon, const QString &tip) {
                                      EXPECT_FALSE(icon.isNull());
                                      shown.append(tip);
                                  },
                                  {}});
    EXPECT_EQ(shown, QStringList{u"Cinderly"_s});

    fillStore();
    ASSERT_EQ(extra.trayUpdates(), 2) << shown.join(u" | "_s).toStdString();
    EXPECT_EQ(shown.last(), u"165\u00B0 \u00B7 251\u00B0\nProbe 1, 165 degrees Fahrenheit. Grill, 251 degrees Fahrenheit"_s);

    // A reading of the grill nobody follows, and one of the followed grill with the same whole
    // numbers, leave the tray alone.
    cinderly::Cook other = *store().cook(u"ca"_s);
    other.readings.append(reading(11.95, 260, {141}));
    store().apply(other);
    cinderly::Cook same = *store().cook(u"cb"_s);
    same.readings.append(reading(11.95, 250.8, {165.2}));
    store().apply(same);
    EXPECT_EQ(extra.trayUpdates(), 2);

    same.readings.append(reading(11.98, 252, {166}));
    store().apply(same);
    EXPECT_EQ(extra.trayUpdates(), 3);
    harness.model().setUnit(cinderly::TemperatureUnit::celsius);
    EXPECT_EQ(extra.trayUpdates(), 4);
    EXPECT_TRUE(shown.last().startsWith(u"74\u00B0 \u00B7 122\u00B0"_s));

    store().receive(alert(u"hot"_s, u"b"_s, AlertLevel::timeSensitive, 11.99, u"Offset is too hot"_s));
    EXPECT_EQ(shown.last(), u"Offset is too hot"_s);
}

// The host's tooltip would cover the popup's last row while the pointer stays on the icon: none
// while the popup is open, through changes of the title too, and the title's again once it closes.
TEST_F(MenuBarViewTest, theTrayShowsNoTooltipWhileThePopupIsOpen)
{
    QString tip;
    cinderly::MenuBarExtra extra(harness.model(), view.engine(), {[&](const QIcon &, const QString &shown) { tip = shown; },
                                                                  [] { return QRect(); }});
    ASSERT_EQ(tip, u"Cinderly"_s);

    QQuickWindow *popup = extra.togglePopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(tip, QString());
    fillStore();
    EXPECT_TRUE(extra.label().title().text.startsWith(u"165"_s)) << "the title changed";
    EXPECT_EQ(tip, QString());

    popup->close();
    EXPECT_TRUE(tip.startsWith(u"165\u00B0 \u00B7 251\u00B0"_s)) << tip.toStdString();
    ASSERT_TRUE(extra.togglePopup());
    EXPECT_EQ(tip, QString());
    EXPECT_EQ(extra.togglePopup(), nullptr) << "a second activation closes it";
    EXPECT_FALSE(tip.isEmpty());
}

// The lead caption is as wide as the lead number: a name too long for it is cut at its end, and
// the arrow and target, the useful part, stay whole ("PORK B… → 115°").
TEST_F(MenuBarViewTest, theLeadCaptionCutsTheNameAndKeepsTheTarget)
{
    const struct
    {
        const char *name;
        QString food;
        // The lead number, whose width the caption takes.
        double probe;
        bool cut;
    } rows[] = {
        {"short", u"Ribs"_s, 45, false},
        {"pork butt, fresh from the fridge", u"Pork butt"_s, 45, true},
        {"bone in", u"Pork butt, bone in"_s, 45, true},
        {"long", u"Brisket point and flat"_s, 165, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        fillStore();
        cinderly::Cook live = *store().cook(u"cb"_s);
        cinderly::FoodItem food;
        food.label = row.food;
        food.probeIndex = 0;
        food.target = 115;
        // The other probe in a second butt: its name beside the curve leaves the caption the
        // lead number's width.
        cinderly::FoodItem second = food;
        second.label = u"Pork butt"_s;
        second.probeIndex = 1;
        live.foodItems = {food, second};
        live.readings.append(reading(11.95, 250, {row.probe, 150}));
        store().apply(live);
        ASSERT_TRUE(view.load(popup)) << view.lastErrors().toStdString();
        view.settle();
        const QQuickItem *cap = nullptr;
        for (QQuickItem *text : viewtest::shownItems(view.root(), u"capText"_s)) {
            if (text->property("text").toString().endsWith(u" \u2192\u00A0115\u00B0"_s))
                cap = text;
        }
        ASSERT_TRUE(cap) << "the lead caption ends with its target";
        const QString shown = cap->property("text").toString();
        const QString upper = row.food.toUpper();
        EXPECT_FALSE(cap->property("truncated").toBool()) << shown.toStdString();
        EXPECT_LE(cap->property("contentWidth").toReal(), cap->width() + 0.5) << shown.toStdString();
        if (row.cut) {
            EXPECT_TRUE(shown.contains(u'\u2026')) << shown.toStdString();
            const QString kept = shown.section(u'\u2026', 0, 0);
            EXPECT_GE(kept.size(), 2) << shown.toStdString();
            EXPECT_TRUE(upper.startsWith(kept)) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, upper + u" \u2192\u00A0115\u00B0"_s);
        }
    }
}

TEST(MenuBarIcon, theIconCarriesTheLeadNumberOrTheSymbol)
{
    const QImage number = cinderly::MenuBarLabel::icon({u"165\u00B0 \u00B7 251\u00B0"_s, u"flame.fill"_s, QString()}, 32);
    const QImage flame = cinderly::MenuBarLabel::icon({QString(), u"flame.fill"_s, u"Cinderly"_s}, 32);
    EXPECT_EQ(number.size(), QSize(32, 32));
    EXPECT_NE(number, flame);
}

// Tab goes through the tray's popup as through a window: every control a pointer reaches is a
// stop and shows its whole ring.
TEST_F(MenuBarViewTest, tabReachesEveryControlOfThePopupShowingItsRing)
{
    fillStore();
    ASSERT_TRUE(view.load(popup)) << view.lastErrors().toStdString();
    const viewtest::FocusWalk walk = viewtest::walkTabStops(view.window());
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();
    EXPECT_GE(walk.stops.size(), 4);
}

TEST_F(MenuBarViewTest, thePopupShowsTheFollowedSmokeTheOthersAndTheNext)
{
    fillStore();
    QQuickItem *panel = view.load(popup);
    ASSERT_TRUE(panel) << view.lastErrors().toStdString();
    EXPECT_EQ(panel->implicitWidth(), 360) << "the popup's width at the usual text size";

    EXPECT_EQ(text(u"cardSmokeTitle"_s), u"<img src='file:///etc/passwd'> Pork butt"_s);
    EXPECT_EQ(view.get(u"cardSmokeTitle"_s).property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(text(u"cardLead"_s), u"165\u00B0"_s);
    EXPECT_TRUE(view.get(u"side-Probe 3"_s).isVisible()) << "the second probe has no value: the third is shown";
    EXPECT_TRUE(view.get(u"side-Grill"_s).isVisible());
    EXPECT_EQ(text(u"setpointSmoker"_s), u"Offset"_s);
    EXPECT_TRUE(view.get(u"alsoInProgress"_s).isVisible());
    EXPECT_TRUE(view.get(u"row-early"_s).isVisible());
    EXPECT_TRUE(view.get(u"nextRow"_s).isVisible());
    EXPECT_EQ(text(u"nextSubtitle"_s), u"Planned"_s);
    EXPECT_FALSE(view.get(u"emptyState"_s).isVisible());

    // The earlier smoke's grill records: a click makes it the card and opens nothing.
    view.click(view.get(u"row-early"_s));
    EXPECT_EQ(text(u"cardSmokeTitle"_s), u"Smoke early"_s);
    EXPECT_TRUE(view.find(u"row-late"_s));
    EXPECT_EQ(windows->window(u"main"_s), nullptr);
}

TEST_F(MenuBarViewTest, withNothingInProgressThePopupSaysSo)
{
    QQuickItem *panel = view.load(popup);
    ASSERT_TRUE(panel) << view.lastErrors().toStdString();
    EXPECT_TRUE(view.get(u"emptyState"_s).isVisible());
    EXPECT_FALSE(view.get(u"alsoInProgress"_s).isVisible());
    EXPECT_FALSE(view.get(u"next"_s).isVisible());
    EXPECT_TRUE(view.get(u"openCinderly"_s).isVisible());
    EXPECT_TRUE(view.get(u"quit"_s).isVisible());
}

// "Open Cinderly" and "Quit" are fill buttons 30 high side by side, the first taking the row's
// room; at the large text size they grow alike, while their titles keep the popup's fixed size.
TEST_F(MenuBarViewTest, theButtonRowIsTwoFillButtonsOfOneHeight)
{
    int standardTitleSize = 0;
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large" : "standard");
        cinderly::Theme::of(&view.engine())
            ->setTypeScale(cinderly::TypeScale::fromDesktop(large ? cinderly::TypeSize::accessibility2 : cinderly::TypeSize::large));
        ASSERT_TRUE(view.load(popup)) << view.lastErrors().toStdString();
        view.settle();
        const QQuickItem &open = view.get(u"openCinderly"_s);
        if (!large)
            standardTitleSize = open.property("font").value<QFont>().pixelSize();
        const QQuickItem &quit = view.get(u"quit"_s);
        if (large)
            EXPECT_GT(open.height(), 30);
        else
            EXPECT_EQ(open.height(), 30);
        EXPECT_EQ(quit.height(), open.height());
        EXPECT_GT(open.width(), quit.width());
        EXPECT_EQ(open.property("font").value<QFont>().pixelSize(), standardTitleSize);
    }
}

TEST_F(MenuBarViewTest, theCardsStepperMovesTheGrillsSetpointAndIsStillWhileTheGrillIsOff)
{
    fillStore();
    cinderly::Cook live = *store().cook(u"cb"_s);
    cinderly::Reading last = reading(11.95, 250, {165});
    last.setpoint = 225;
    live.readings.append(last);
    store().apply(live);
    ASSERT_TRUE(view.load(popup)) << view.lastErrors().toStdString();
    EXPECT_EQ(text(u"setpointText"_s), u"Set 225\u00B0"_s);
    view.click(view.get(u"raiseSetpoint"_s));
    EXPECT_EQ(store().setpoint(u"b"_s), 230);
    EXPECT_EQ(text(u"setpointText"_s), u"Set 230\u00B0"_s);

    cinderly::Reading off = reading(11.97, 200, {165});
    off.power = false;
    live.readings.append(off);
    store().apply(live);
    view.settle();
    EXPECT_FALSE(view.get(u"stepper"_s).isEnabled());
    view.click(view.get(u"lowerSetpoint"_s));
    EXPECT_EQ(store().setpoint(u"b"_s), 230);
}

// Beside the icon when the desktop tells where it is; by the pointer when it does not, as a
// StatusNotifierItem host; always within the screen's free area.
TEST_F(MenuBarViewTest, thePopupOpensBesideTheIconOrThePointerWithinTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char *name;
        QRect icon;
        QPoint pointer;
        // Where the popup's top edge meets the anchor: below it or above it.
        bool below;
    } rows[] = {
        {"icon", QRect(room.center().x() - 11, room.top(), 22, 22), room.topLeft() + QPoint(5, 5), true},
        {"pointerAtTheTop", QRect(), QPoint(room.center().x(), room.top() + 10), true},
        {"pointerInTheBottomCorner", QRect(), room.bottomRight() - QPoint(3, 3), false},
        {"pointerAtTheLeftEdge", QRect(), QPoint(room.left() + 2, room.top() + 40), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QCursor::setPos(row.pointer);
        ASSERT_EQ(QCursor::pos(), row.pointer);
        cinderly::MenuBarExtra extra(harness.model(), view.engine(), {{}, [&] { return row.icon; }});
        QQuickWindow *popup = extra.togglePopup();
        ASSERT_TRUE(popup);
        const QRect frame = popup->geometry();
        const QRect anchor = row.icon.isEmpty() ? QRect(row.pointer, QSize(1, 1)) : row.icon;
        EXPECT_TRUE(room.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (row.below)
            EXPECT_EQ(frame.top(), anchor.bottom() + 1);
        else
            EXPECT_EQ(frame.bottom(), anchor.top() - 1);
        // Centred on the anchor unless the screen's edge is nearer.
        EXPECT_EQ(frame.left(), std::clamp(anchor.center().x() - frame.width() / 2, room.left(), room.right() - frame.width() + 1));
    }
}

// A popup opened upwards from a tray at the bottom keeps its lower edge by the pointer as a smoke
// starts and it grows.
TEST_F(MenuBarViewTest, aPopupThatGrowsStaysByItsAnchorOnTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint pointer(room.center().x(), room.bottom() - 3);
    QCursor::setPos(pointer);
    cinderly::MenuBarExtra extra(harness.model(), view.engine(), {{}, [] { return QRect(); }});
    QQuickWindow *popup = extra.togglePopup();
    ASSERT_TRUE(popup);
    const int emptyHeight = popup->height();

    fillStore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->height() > emptyHeight; }));
    // The window system tells the new size, and the popup moves, as events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->geometry().bottom() == pointer.y() - 1; }))
        << popup->geometry().top() << " " << popup->geometry().bottom();
    EXPECT_TRUE(room.contains(popup->geometry()));
}

TEST_F(MenuBarViewTest, escapeClosesThePopup)
{
    cinderly::MenuBarExtra extra(harness.model(), view.engine(), {{}, [] { return QRect(); }});
    QQuickWindow *popup = extra.togglePopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(QTest::qWaitForWindowActive(popup));
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
}

// Long names, as users give them, on every line the popup shows.
const QString longTitle = u"Competition brisket for the whole neighbourhood block party"_s;
const QString longSmoker = u"Backyard offset smoker by the garden shed"_s;

// The popup window's frame drawn until its layouts have settled.
void settle(QQuickWindow &window)
{
    QCoreApplication::processEvents();
    for (int frame = 0; frame < 8 && QQuickTest::qIsPolishScheduled(&window); ++frame) {
        window.grabWindow();
        QCoreApplication::processEvents();
    }
}

struct PopupState
{
    const char *name;
    // What the store holds.
    std::function<void(apptest::AppHarness &, cinderly::FleetStore &)> fill;
    bool hasCard;
};

// A card smoke whose grill records a live cook, with long names.
void recordingCard(apptest::AppHarness &harness, cinderly::FleetStore &store, bool stalled = false)
{
    harness.model().setUnit(cinderly::TemperatureUnit::fahrenheit);
    cinderly::Cook live = cook(u"cb"_s, u"b"_s, CookState::live);
    live.smokerName = longSmoker;
    live.probeLabels = {u"Brisket point and flat"_s, u"Second probe"_s, u"Third probe"_s};
    live.readings.append(reading(11.9, 227, {165, 150, 150}));
    if (stalled)
        live.stalls.append(cinderly::Stall{0, at(10.5), 150, std::nullopt});
    store.applyLoaded({smoker(u"b"_s, longSmoker)}, {live}, {}, {}, std::nullopt);
    cinderly::Smoke smoke = runningSmoke(u"late"_s, 9, {u"cb"_s});
    smoke.devices[0].smokerID = u"b"_s;
    smoke.title = longTitle;
    smoke.canEdit = true;
    store.mergeSmokes({smoke}, true);
}

// Another smoke in progress, whose lead cook is live or stalled.
void otherInProgress(cinderly::FleetStore &store, bool stalled)
{
    cinderly::Cook other = cook(u"ca"_s, u"a"_s, CookState::live);
    other.smokerName = longSmoker + u" number two"_s;
    other.readings.append(reading(11.9, 230, {140}));
    if (stalled)
        other.stalls.append(cinderly::Stall{0, at(10), 150, std::nullopt});
    store.apply(other);
    cinderly::Smoke early = runningSmoke(u"early"_s, 8, {u"ca"_s});
    early.devices[0].smokerID = u"a"_s;
    early.title = longTitle + u" and spare ribs"_s;
    store.mergeSmokes({early}, false);
}

void planned(cinderly::FleetStore &store)
{
    cinderly::Smoke plan = runningSmoke(u"plan"_s, 30, {}, cinderly::SmokeStatus::planned);
    plan.title = longTitle + u" next weekend"_s;
    store.mergeSmokes({plan}, false);
}

const PopupState popupStates[] = {
    {"noSmoke", [](apptest::AppHarness &, cinderly::FleetStore &) {}, false},
    {"plannedOnly", [](apptest::AppHarness &, cinderly::FleetStore &store) { planned(store); }, false},
    {"alsoInProgress",
     [](apptest::AppHarness &harness, cinderly::FleetStore &store) {
         recordingCard(harness, store);
         otherInProgress(store, false);
     },
     true},
    {"next",
     [](apptest::AppHarness &harness, cinderly::FleetStore &store) {
         recordingCard(harness, store);
         planned(store);
     },
     true},
    {"alarmBanner",
     [](apptest::AppHarness &harness, cinderly::FleetStore &store) {
         recordingCard(harness, store);
         store.receive(alert(u"hot"_s, u"b"_s, AlertLevel::timeSensitive, 11.95, longSmoker + u" is running far too hot"_s));
     },
     true},
    {"stallSubtitle",
     [](apptest::AppHarness &harness, cinderly::FleetStore &store) {
         recordingCard(harness, store, true);
         otherInProgress(store, true);
     },
     true},
    {"commandStatus",
     [](apptest::AppHarness &harness, cinderly::FleetStore &store) {
         recordingCard(harness, store);
         cinderly::CommandStatus command;
         command.id = u"c1"_s;
         command.smokerID = u"b"_s;
         command.value = 225;
         command.phase = cinderly::CommandPhase::notSent(u"The grill did not answer in time, so nothing changed on it."_s);
         command.createdAt = at(11.9);
         store.setCommands({{cinderly::FleetStore::commandKey(u"b"_s, cinderly::CommandKind::setpoint, std::nullopt), command}});
     },
     true},
    {"toastLine",
     [](apptest::AppHarness &harness, cinderly::FleetStore &store) {
         recordingCard(harness, store);
         store.setToast(cinderly::FleetStore::Toast{u"t"_s, u"Added Wrapped to "_s + longTitle + u"."_s, u"checkmark.circle"_s, {}});
     },
     true},
};

// An application model and a view of their own for one state of the popup, at the standard or
// the large text size.
struct PopupStage
{
    explicit PopupStage(bool large)
    {
        harness.model().attach(view.engine());
        cinderly::Theme::of(&view.engine())
            ->setTypeScale(cinderly::TypeScale::fromDesktop(large ? cinderly::TypeSize::accessibility2 : cinderly::TypeSize::large));
    }

    apptest::AppHarness harness;
    viewtest::ViewHarness view{{u"QtQuick.Controls"_s, u"Cinderly"_s, u"Cinderly.Scenes"_s}};
};

// In every state the popup shows, at both text sizes, each control lies within the window and
// inside its padding, and the window is as tall as what it shows.
TEST_F(MenuBarViewTest, everyControlLiesInsideThePopupInEveryState)
{
    constexpr qreal padding = 12;
    for (const bool large : {false, true}) {
        for (const PopupState &state : popupStates) {
            SCOPED_TRACE(std::string(state.name) + (large ? " large" : " standard"));
            PopupStage stage(large);
            state.fill(stage.harness, *stage.harness.model().store());
            cinderly::MenuBarExtra extra(stage.harness.model(), stage.view.engine(), {{}, [] { return QRect(); }});
            QQuickWindow *popup = extra.togglePopup();
            ASSERT_TRUE(popup);
            settle(*popup);

            if (large)
                EXPECT_GE(popup->width(), 340);
            else
                EXPECT_TRUE(popup->width() >= 340 && popup->width() <= 360) << popup->width();
            QStringList controls = {u"openCinderly"_s, u"quit"_s};
            if (state.hasCard)
                controls << u"lowerSetpoint"_s << u"raiseSetpoint"_s << u"mark-spritzed"_s << u"mark-wrapped"_s << u"mark-pulled"_s;
            for (const QString &name : controls) {
                SCOPED_TRACE(name.toStdString());
                auto *control = popup->findChild<QQuickItem *>(name);
                ASSERT_TRUE(control);
                EXPECT_TRUE(control->isVisible());
                const QRectF box = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
                EXPECT_GT(box.width(), 0);
                EXPECT_GE(box.left(), padding - 0.5);
                EXPECT_LE(box.right(), popup->width() - padding + 0.5);
                EXPECT_GE(box.top(), 0);
                EXPECT_LE(box.bottom(), popup->height() - padding + 0.5);
            }
            // Every one-line text fits its line: cut, not spilling past the column.
            for (auto *text : popup->findChildren<QQuickItem *>()) {
                if (!text->isVisible() || !text->inherits("QQuickText"))
                    continue;
                const QRectF box = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
                const qreal painted = text->property("contentWidth").toReal();
                EXPECT_LE(box.right(), popup->width() - padding + 0.5) << text->property("text").toString().toStdString();
                EXPECT_LE(painted, text->width() + 0.5) << text->property("text").toString().toStdString();
            }
            popup->close();
        }
    }
}

// The warnings Qt's layouts print while it lives: a layout that is still changing after two passes
// of one frame gives up with one of them.
class LayoutWarnings
{
public:
    LayoutWarnings()
    {
        current = this;
        m_previous = qInstallMessageHandler(&collect);
    }
    ~LayoutWarnings()
    {
        qInstallMessageHandler(m_previous);
        current = nullptr;
    }
    QStringList seen;

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (current && message.contains(u"Polish loop"_s))
            current->seen.append(message);
        if (current && current->m_previous)
            current->m_previous(type, context, message);
    }
    static inline LayoutWarnings *current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// A popup left open as smokes start, stall and raise alarms, at both text sizes, lays itself out
// anew in one pass each time.
TEST_F(MenuBarViewTest, aShownPopupTakesNewContentWithoutALayoutLoop)
{
    for (const bool large : {false, true}) {
        for (const PopupState &state : popupStates) {
            SCOPED_TRACE(std::string(state.name) + (large ? " large" : " standard"));
            PopupStage stage(large);
            cinderly::MenuBarExtra extra(stage.harness.model(), stage.view.engine(), {{}, [] { return QRect(); }});
            QQuickWindow *popup = extra.togglePopup();
            ASSERT_TRUE(popup);
            settle(*popup);
            LayoutWarnings warnings;
            state.fill(stage.harness, *stage.harness.model().store());
            settle(*popup);
            EXPECT_TRUE(warnings.seen.isEmpty()) << warnings.seen.join(u"\n"_s).toStdString();
            popup->close();
        }
    }
}

} // namespace

} // namespace scenestest
