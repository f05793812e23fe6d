#include "SceneFixtures.h"

#include "../App/AppFixture.h"

#include "Cinderly/App/WindowRegistry.h"
#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/Scenes/MenuBarExtra.h"
#include "Cinderly/Scenes/MenuBarPanelModel.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtGui/qicon.h>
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

TEST(MenuBarIcon, theIconCarriesTheLeadNumberOrTheSymbol)
{
    const QImage number = cinderly::MenuBarLabel::icon({u"165\u00B0 \u00B7 251\u00B0"_s, u"flame.fill"_s, QString()}, 32);
    const QImage flame = cinderly::MenuBarLabel::icon({QString(), u"flame.fill"_s, u"Cinderly"_s}, 32);
    EXPECT_EQ(number.size(), QSize(32, 32));
    EXPECT_NE(number, flame);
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

} // namespace

} // namespace scenestest
