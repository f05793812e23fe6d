// The alert settings pane over both development services: e-mail alerts from address to verified
// code and off again, the devices that get alerts, and the test alert.

#include "SettingsFixture.h"

#include "Cinderly/DesignSystem/Theme.h"

#include <QtCore/qdatetime.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

namespace settingstest {
namespace {

using apptest::waitUntil;

// The stage goes from noAddress through awaitingCode to on and then off. Those changes depend on
// the development service's answers, so the test waits for a stage instead of reading it right
// after a click.
TEST(EmailAlerts, AnAddressIsCheckedSentConfirmedWithItsCodeAndTurnedOff)
{
    SettingsFixture fixture;
    // The section takes its store from AppModel, so the app is started and loaded before the
    // section.
    ASSERT_TRUE(fixture.harness.startAndLoad());
    ASSERT_TRUE(fixture.load(QStringLiteral("EmailAlertsSection { width: 600; store: AppModel.store }"))) << fixture.view.lastErrors().toStdString();
    QObject *section = fixture.view.find(QStringLiteral("emailAlerts"));
    ASSERT_TRUE(waitUntil([&] { return section->property("stage") == QStringLiteral("noAddress"); }));

    // A refused address is never sent, and the field keeps what was typed.
    QObject *address = fixture.object(QStringLiteral("addressField"));
    // The message quotes the address without its inner space, so it is refused for what remains
    // and not for the space.
    address->setProperty("text", QStringLiteral("pit master@grill"));
    fixture.click(QStringLiteral("sendCode"));
    EXPECT_EQ(section->property("problem"),
              QStringLiteral("\u201Cpitmaster@grill\u201D isn't an email address. It needs a name, an @, and a domain, such as name@example.com."));
    EXPECT_EQ(textOf(address), QStringLiteral("pit master@grill"));
    // This has to be asked before a valid address is sent, because it looks at all such requests
    // received so far.
    EXPECT_TRUE(fixture.harness.cinderly.received("PUT", QStringLiteral("api/v1/me/notifications")).empty());

    // Outer spaces are trimmed, and an accepted address replaces the text in the field, unlike the
    // refused one above.
    address->setProperty("text", QStringLiteral(" cook@example.com "));
    fixture.click(QStringLiteral("sendCode"));
    EXPECT_EQ(textOf(address), QStringLiteral("cook@example.com"));
    ASSERT_TRUE(waitUntil([&] { return section->property("stage") == QStringLiteral("awaitingCode"); }));
    EXPECT_EQ(section->property("problem"), QString());
    EXPECT_EQ(textOf(fixture.object(QStringLiteral("codeSentLine"))), QStringLiteral("Cinderly sent a 6-digit code to cook@example.com."));

    // The code field keeps at most six ASCII digits; a short code is refused before sending.
    QQuickItem *code = fixture.item(QStringLiteral("codeField"));
    code->forceActiveFocus();
    // The letter and the space are dropped, which leaves 123, and the refusal counts those three
    // digits.
    fixture.type(QStringLiteral("12a 3"));
    EXPECT_EQ(textOf(code), QStringLiteral("123"));
    fixture.click(QStringLiteral("verifyCode"));
    EXPECT_EQ(section->property("problem"), QStringLiteral("Enter all 6 digits of the code from the email. This has 3."));
    // Typing goes to the item with focus, so the field takes it again after the click on the
    // button. 123 and 4567 would make seven digits, and the last is cut off.
    code->forceActiveFocus();
    fixture.type(QStringLiteral("4567"));
    EXPECT_EQ(textOf(code), QStringLiteral("123456"));
    fixture.click(QStringLiteral("verifyCode"));
    ASSERT_TRUE(waitUntil([&] { return section->property("stage") == QStringLiteral("on"); }));
    EXPECT_EQ(textOf(fixture.object(QStringLiteral("emailOnLine"))), QStringLiteral("Email alerts on to cook@example.com"));

    // One request is set to fail, so the first attempt to turn the alerts off meets the 500 and
    // the second gets through.
    fixture.harness.cinderly.failNext("PUT", QStringLiteral("api/v1/me/notifications"), {.status = 500});
    fixture.click(QStringLiteral("turnOffEmail"));
    // The stage stays on through a failure and cannot tell when the request is over. An empty
    // working property does.
    ASSERT_TRUE(waitUntil([&] { return section->property("working") == QString(); }));
    EXPECT_TRUE(section->property("problem").toString().startsWith(QStringLiteral("Email alerts are still on. ")));
    EXPECT_EQ(section->property("stage"), QStringLiteral("on"));
    fixture.click(QStringLiteral("turnOffEmail"));
    ASSERT_TRUE(waitUntil([&] { return section->property("stage") == QStringLiteral("off"); }));
    // The success also has to clear the problem left by the failed attempt.
    EXPECT_EQ(section->property("problem"), QString());
}

TEST(EmailAlerts, AFailedFirstLoadOffersTryAgain)
{
    SettingsFixture fixture;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    // Set after the app has loaded and before the section exists, the failure falls to the
    // section's own first request. That uses it up, and the retry gets a normal answer.
    fixture.harness.cinderly.failNext("GET", QStringLiteral("api/v1/me/notifications"), {.status = 500});
    ASSERT_TRUE(fixture.load(QStringLiteral("EmailAlertsSection { width: 600; store: AppModel.store }")));
    QObject *section = fixture.view.find(QStringLiteral("emailAlerts"));
    // A failed load is reported in loadProblem, apart from the problem property that the address
    // and code steps use.
    ASSERT_TRUE(waitUntil([&] { return !section->property("loadProblem").toString().isEmpty(); }));
    EXPECT_TRUE(section->property("loadProblem").toString().startsWith(QStringLiteral("Cinderly couldn't load your email alerts. ")));
    EXPECT_TRUE(fixture.item(QStringLiteral("emailTryAgain"))->isVisible());
    fixture.click(QStringLiteral("emailTryAgain"));
    ASSERT_TRUE(waitUntil([&] { return section->property("stage") == QStringLiteral("noAddress"); }));
}

TEST(AlertsPane, ThisDevicesRowFollowsItsSettingAndATestAlertReportsItsOutcome)
{
    SettingsFixture fixture;
    // Added before the app loads, so that the store has one smoker for the mute switch below.
    fixture.harness.addSmoker(QStringLiteral("Backyard"), false);
    ASSERT_TRUE(fixture.harness.startAndLoad());
    ASSERT_TRUE(fixture.load(QStringLiteral("AlertSettingsView { width: 700; height: 1400; app: AppModel; settings: AppModel.settings; store: AppModel.store }")))
        << fixture.view.lastErrors().toStdString();
    QObject *devices = fixture.object(QStringLiteral("alertDevices"));
    // The list is null until it has arrived; an empty list counts as arrived.
    ASSERT_TRUE(waitUntil([&] { return devices->property("devices").isValid() && !devices->property("devices").isNull(); }));

    const QVariantList listed = devices->property("devices").toList();
    // With no device listed there is no row to look at. Otherwise this device has to come first.
    if (!listed.isEmpty()) {
        EXPECT_TRUE(listed.first().toMap().value(QStringLiteral("isCurrent")).toBool());
        // This device's switch is the setting; it is never removed from here.
        QQuickItem *row = fixture.item(QStringLiteral("alertDevice.") + listed.first().toMap().value(QStringLiteral("id")).toString());
        ASSERT_TRUE(row);
        // The change is made in the settings and not with the switch, which shows that the switch
        // follows the setting.
        fixture.model().settings()->setAlertsOnThisDevice(false);
        fixture.view.settle();
        EXPECT_FALSE(row->findChild<QObject *>(QStringLiteral("deviceAlerts"))->property("checked").toBool());
        EXPECT_FALSE(row->findChild<QQuickItem *>(QStringLiteral("removeDevice"))->isVisible());
    }

    QObject *mute = fixture.object(QStringLiteral("muteSmoker"));
    ASSERT_TRUE(mute);
    fixture.click(QStringLiteral("muteSmoker"));
    EXPECT_EQ(fixture.model().settings()->mutedSmokers().size(), 1);

    fixture.click(QStringLiteral("sendTestAlert"));
    // The button is off as soon as the click returns, so a second test alert cannot be started
    // while the first is under way. The wait then ends on any status text: the test asks for an
    // outcome, not for a success.
    EXPECT_FALSE(fixture.item(QStringLiteral("sendTestAlert"))->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !textOf(fixture.object(QStringLiteral("testAlertStatus"))).isEmpty(); }));
    EXPECT_TRUE(fixture.item(QStringLiteral("sendTestAlert"))->isEnabled());
}

// This computer's row: its host name, however long, leaves room for its badge and its switch; the
// name gives way first.
TEST(AlertsPane, ThisComputersLongNameKeepsItsBadgeAndSwitchInTheRow)
{
    // A text size, and whether the long host name still shows whole at that size.
    struct Row
    {
        cinderly::TypeSize size;
        bool nameFits;
    };
    for (const Row each : {Row{cinderly::TypeSize::large, true}, Row{cinderly::TypeSize::accessibility2, false}}) {
        SCOPED_TRACE(int(each.size));
        SettingsFixture fixture;
        ASSERT_TRUE(fixture.harness.startAndLoad());
        // Each size has its own fixture, and so its own engine and theme. The scale is set before
        // the section loads, which lays it out at that size from the start.
        cinderly::Theme::of(&fixture.view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(each.size));
        QQuickItem *section = fixture.load(
            QStringLiteral("AlertDevicesSection { width: 520; settings: AppModel.settings; store: AppModel.store }"));
        ASSERT_TRUE(section) << fixture.view.lastErrors().toStdString();
        // The service's own list first, so that it does not replace the one given here.
        ASSERT_TRUE(waitUntil([&] { return section->property("devices").isValid() && !section->property("devices").isNull(); }));
        // One entry replaces the whole list. isCurrent makes it this computer's row, and the id
        // becomes part of the object name by which the row is found below.
        section->setProperty("devices", QVariantList{QVariantMap{
                                            {QStringLiteral("id"), QStringLiteral("device-computer")},
                                            {QStringLiteral("displayName"), QStringLiteral("pitmaster-workstation-in-the-garage.local")},
                                            {QStringLiteral("clientName"), QStringLiteral("Computer")},
                                            {QStringLiteral("isCurrent"), true},
                                            {QStringLiteral("lastSeenAt"), QDateTime::currentDateTimeUtc()},
                                        }});
        fixture.view.settle();
        QQuickItem *row = fixture.item(QStringLiteral("alertDevice.device-computer"));
        ASSERT_TRUE(row);
        QQuickItem *toggle = row->findChild<QQuickItem *>(QStringLiteral("deviceAlerts"));
        QQuickItem *name = row->findChild<QQuickItem *>(QStringLiteral("deviceName"));
        QQuickItem *badge = row->findChild<QQuickItem *>(QStringLiteral("thisDeviceBadge"));
        ASSERT_TRUE(toggle && name && badge);
        // The parts may sit inside nested items, so their edges are first mapped to the row's
        // coordinates. Half a unit allows for fractional layout, and the width check keeps a part
        // squeezed to nothing from passing.
        for (QQuickItem *part : {toggle, badge}) {
            const QRectF inRow = part->mapRectToItem(row, QRectF(0, 0, part->width(), part->height()));
            EXPECT_LE(inRow.right(), row->width() + 0.5) << part->objectName().toStdString();
            EXPECT_GT(part->width(), 0);
        }
        // The name has to end at or before the left edge of the badge, so a long name cannot run
        // underneath it.
        EXPECT_LE(name->mapRectToItem(row, QRectF(0, 0, name->width(), name->height())).right(),
                  badge->mapRectToItem(row, QRectF(0, 0, badge->width(), badge->height())).left());
        // A text reports truncated once it has been shortened, so this also fails if the name is
        // cut at the size where it should fit.
        EXPECT_EQ(name->property("truncated").toBool(), !each.nameFits);
    }
}

} // namespace
} // namespace settingstest
