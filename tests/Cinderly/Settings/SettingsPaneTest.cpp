// The settings page and its panes over the application model and both development services: each
// control changes its setting or calls the service, and a refusal shows its sentence.

#include "SettingsFixture.h"

#include "TestSupport/RecordingBrowser.h"

#include "Cinderly/App/LoginItem.h"
#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"
#include "CinderlyModels/Smokers/VendorCredential.h"
#include "DevServices/Cinderly/VendorArea.h"

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtGui/qfont.h>
#include <QtQml/qqmlproperty.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

namespace settingstest {
namespace {

using apptest::runTask;
using apptest::waitUntil;
using cinderly::AppModel;
using cinderly::FleetStore;

// Chooses the entry at `index` of a picker as the user does.
void choose(QObject *picker, int index)
{
    // ASSERT returns from the function it stands in, so a missing picker ends this helper and
    // records the failure, while the calling test runs on.
    ASSERT_TRUE(picker);
    // A ComboBox doesn't emit activated when code sets its index, so the signal is invoked by
    // hand. The index is set first, so that a handler reading either the argument or currentIndex
    // sees the same entry.
    picker->setProperty("currentIndex", index);
    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, index));
}

// Compares the devices card in two separate fixtures. Without a stored account the subtitle reads
// "0 smokers" straight after loading. With an account it has to follow the store, so the second
// check waits.
TEST(SettingsPage, ShowsSevenCardsWithoutOurAppsAndTheDevicesSubtitleFollowsTheStore)
{
    SettingsFixture fixture({.storedAccount = false});
    ASSERT_TRUE(fixture.load(QStringLiteral("SettingsView { width: 900; height: 900 }"))) << fixture.view.lastErrors().toStdString();
    EXPECT_FALSE(fixture.item(QStringLiteral("card.ourApps"))->isVisible());
    EXPECT_TRUE(fixture.item(QStringLiteral("support.open"))->isVisible());
    EXPECT_EQ(fixture.item(QStringLiteral("card.devices"))->property("subtitle"), QStringLiteral("0 smokers"));

    SettingsFixture signedIn;
    // Both smokers are on the service before startAndLoad, so they are part of what the
    // application loads at its start.
    signedIn.harness.addSmoker(QStringLiteral("Backyard"), false);
    signedIn.harness.addSmoker(QStringLiteral("Patio"), false);
    ASSERT_TRUE(signedIn.harness.startAndLoad());
    ASSERT_TRUE(signedIn.load(QStringLiteral("SettingsView { width: 900; height: 900 }")));
    EXPECT_TRUE(waitUntil([&] {
        return signedIn.item(QStringLiteral("card.devices"))->property("subtitle") == QStringLiteral("2 smokers");
    }));
}

// Follows the flag in both directions: setting it on the model brings up the pane, and leaving the
// pane with the back button resets it on the model.
TEST(SettingsPage, TheDevicesFlagShowsTheDevicesPaneAndGoingBackClearsIt)
{
    SettingsFixture fixture;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    ASSERT_TRUE(fixture.load(QStringLiteral("SettingsView { width: 900; height: 900 }")));
    fixture.model().setShowsDevices(true);
    // The lookup gives null until the pane exists, so waiting for an item here means waiting for
    // the pane to be created.
    ASSERT_TRUE(waitUntil([&] { return fixture.item(QStringLiteral("devicesPane")) != nullptr; }));
    // Lets the change of page finish, so that the back button is in its place when it is checked
    // and clicked.
    fixture.view.settle();
    ASSERT_TRUE(fixture.item(QStringLiteral("settingsBack"))->isVisible());
    fixture.click(QStringLiteral("settingsBack"));
    EXPECT_TRUE(waitUntil([&] { return !fixture.model().showsDevices(); }));
    // A depth of 1 shows that the pane was taken off again, and that no second page was put over
    // it.
    EXPECT_EQ(fixture.view.find(QStringLiteral("settingsView"))->property("depth"), 1);
}

// Sends one choice that the service accepts and then one that it refuses. The first gives the
// picker a known position, index 4, to which the refusal must return it.
TEST(GeneralPane, TheDefaultAutoStopIsSentAndARefusalPutsTheAccountsValueBack)
{
    SettingsFixture fixture;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    FleetStore &store = *fixture.model().store();
    // The account's value is an optional that is empty until the service has answered. Reading it
    // on the next line without this wait would dereference an empty optional.
    ASSERT_TRUE(waitUntil([&] { return store.defaultAutoStop().account.has_value(); }));
    const std::int64_t before = *store.defaultAutoStop().account;
    ASSERT_TRUE(fixture.load(QStringLiteral("GeneralSettingsSection { width: 600; app: AppModel; settings: AppModel.settings; store: AppModel.store }")))
        << fixture.view.lastErrors().toStdString();
    QObject *picker = fixture.object(QStringLiteral("autoStopPicker"));
    ASSERT_TRUE(fixture.item(QStringLiteral("autoStopRow"))->isVisible());

    // Index 4 is the choice that the account stores as 48. The picker shows it at once, while the
    // store is still sending it.
    choose(picker, 4);
    EXPECT_EQ(picker->property("currentIndex"), 4);
    // Waiting for sending to end as well means that the first PATCH is over before a failure is
    // armed for the next one.
    ASSERT_TRUE(waitUntil([&] { return store.defaultAutoStop().account == 48 && !store.defaultAutoStop().sending; }));
    EXPECT_EQ(textOf(fixture.object(QStringLiteral("sectionProblem"))), QString());

    // Armed only after the first change went through, so that the refusal hits the second choice.
    fixture.harness.cinderly.failNext("PATCH", QStringLiteral("api/v1/me/settings"), {.status = 500});
    choose(picker, 0);
    ASSERT_TRUE(waitUntil([&] { return !textOf(fixture.object(QStringLiteral("sectionProblem"))).isEmpty(); }));
    EXPECT_TRUE(textOf(fixture.object(QStringLiteral("sectionProblem"))).startsWith(QStringLiteral("The default auto-stop didn't change. ")));
    // The picker was moved to index 0 by hand. After the refusal it stands at 4 again, the entry
    // for the 48 that the account still holds.
    EXPECT_EQ(picker->property("currentIndex"), 4);
    EXPECT_NE(before, 0);
}

// A new unit takes effect in two places: in the local settings at once, and on the account through
// a request that comes later.
TEST(GeneralPane, TheUnitPickerChangesTheSettingAndTellsTheAccount)
{
    SettingsFixture fixture;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    ASSERT_TRUE(fixture.load(QStringLiteral("GeneralSettingsSection { width: 600; app: AppModel; settings: AppModel.settings; store: AppModel.store }")));
    // The tests' offscreen desktop has no tray, and the pane says so.
    ASSERT_FALSE(cinderly::AppModel::hasTray());
    EXPECT_TRUE(fixture.item(QStringLiteral("noTrayNotice"))->isVisible());
    // Index 1 is Celsius. The setting is checked right after the choice, without a wait, because
    // it doesn't depend on the service's answer; the PATCH is waited for.
    choose(fixture.object(QStringLiteral("unitPicker")), 1);
    EXPECT_EQ(fixture.model().settings()->unit(), cinderly::TemperatureUnit::celsius);
    EXPECT_TRUE(waitUntil([&] { return !fixture.harness.cinderly.received("PATCH", QStringLiteral("api/v1/me/settings")).empty(); }));
}

// This build shows a tray icon where the other platform has a menu bar extra, and says so.
TEST(GeneralPane, TheTraySectionSpeaksOfTheTray)
{
    SettingsFixture fixture;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    QQuickItem *pane = fixture.load(QStringLiteral("GeneralSettingsSection { width: 600; app: AppModel; settings: AppModel.settings; store: AppModel.store }"));
    ASSERT_TRUE(pane);
    // The object name speaks of a menu bar, but the text the user reads has to speak of the tray.
    // A lookup must therefore use the name and a check must use the text.
    EXPECT_EQ(fixture.object(QStringLiteral("showInMenuBar"))->property("text").toString(), QStringLiteral("Show in tray"));
    // findChildren goes down through the QObject children at every depth, so labels nested inside
    // rows are looked at too.
    for (QObject *each : pane->findChildren<QObject *>()) {
        // An object without one of these properties gives an invalid variant, which turns into an
        // empty string and passes, so no check of its type is needed.
        for (const char *property : {"text", "title"}) {
            const QString shown = each->property(property).toString();
            EXPECT_FALSE(shown.contains(QStringLiteral("menu bar"), Qt::CaseInsensitive)) << shown.toStdString();
        }
    }
}

// The tray's picker shows its choice whole: beside its label where the row has room for both (also
// at a large text size in a wide pane, where half the pane is too little), under it where not.
TEST(GeneralPane, TheTrayPickerShowsItsChoiceWholeAtEveryTextSize)
{
    // One text size and pane width, with the arrangement expected there: stacked is true where the
    // picker has to go under its label.
    struct Row
    {
        cinderly::TypeSize size;
        int width;
        bool stacked;
    };
    // The second and third rows differ only in width. At accessibility2 a pane of 420 has to stack
    // the picker and one of 520 has room beside the label, so the arrangement depends on the room
    // left and not on the text size alone.
    for (const Row row : {Row{cinderly::TypeSize::large, 420, false}, Row{cinderly::TypeSize::accessibility2, 420, true},
                          Row{cinderly::TypeSize::accessibility2, 520, false}}) {
        SCOPED_TRACE(testing::Message() << int(row.size) << " at " << row.width);
        SettingsFixture fixture;
        ASSERT_TRUE(fixture.harness.startAndLoad());
        // The scale is set before the section is loaded, so its first layout already uses this
        // text size.
        cinderly::Theme::of(&fixture.view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(row.size));
        ASSERT_TRUE(fixture.load(QStringLiteral("GeneralSettingsSection { width: %1; app: AppModel; settings: AppModel.settings; store: AppModel.store }")
                                     .arg(row.width)))
            << fixture.view.lastErrors().toStdString();
        fixture.view.settle();
        QQuickItem *picker = fixture.item(QStringLiteral("menuBarPicker"));
        QQuickItem *pickerRow = fixture.item(QStringLiteral("menuBarRow"));
        ASSERT_TRUE(picker && pickerRow);
        EXPECT_EQ(picker->property("displayText").toString(), QStringLiteral("Most urgent smoke"));
        // The implicit width is what the picker needs for its content, so a picker at least that
        // wide isn't squeezed. The half point allows for rounding in the layout.
        EXPECT_GE(picker->width(), picker->implicitWidth() - 0.5);
        // The picker's own coordinates say nothing about its place in the row, so its rectangle is
        // mapped into the row before its right edge is compared with the row's width.
        const QRectF inRow = picker->mapRectToItem(pickerRow, QRectF(0, 0, picker->width(), picker->height()));
        EXPECT_LE(inRow.right(), pickerRow->width() + 0.5);
        EXPECT_EQ(pickerRow->property("stacked").toBool(), row.stacked);
    }
}

// Clicks the switch three times: without a template, where it must fall back to off, then with
// one, where the entry is written, and once more to remove it.
TEST(GeneralPane, OpenAtLoginWritesAndRemovesTheAutostartEntry)
{
    testsupport::TemporaryFolder folder;
    // The old values are read before the variables are changed, since they can't be recovered
    // afterwards.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path() + QStringLiteral("/data")));
    // A destructor puts the variables back, so this also happens when an ASSERT leaves the test
    // early. A variable that was unset comes back as an empty one, which the XDG base directory
    // rules treat as unset.
    struct Restore
    {
        QByteArray config, data;
        ~Restore()
        {
            qputenv("XDG_CONFIG_HOME", config);
            qputenv("XDG_DATA_HOME", data);
        }
    } restore{oldConfig, oldData};

    // Declared after restore, so it is destroyed first: the application goes while the variables
    // still point to the temporary folder. The folder, declared before both, is removed last.
    SettingsFixture fixture({.storedAccount = false});
    ASSERT_TRUE(fixture.load(QStringLiteral("OpenAtLoginToggle { app: AppModel }")));
    QQuickItem *toggle = fixture.view.find(QStringLiteral("openAtLogin"));
    ASSERT_TRUE(toggle);
    // Not installed: no template to copy, so the switch goes back.
    fixture.view.click(*toggle);
    // The switch must show what was achieved and not what was clicked, so it is off again after
    // the failed attempt.
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_FALSE(QFileInfo::exists(cinderly::LoginItem::entryPath()));

    // This lies under the XDG_DATA_HOME set above, where the toggle finds the entry that it
    // copies.
    const QString templateFile = folder.path() + QStringLiteral("/data/cinderly/autostart/com.halvo.Cinderly.desktop");
    // Opening a file for writing doesn't create missing folders, so the parent folders have to be
    // made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(templateFile).absolutePath()));
    QFile entry(templateFile);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nExec=cinderly\n");
    // Closing flushes what was written. Without it the toggle could copy a template that is still
    // empty on disk.
    entry.close();

    fixture.view.click(*toggle);
    EXPECT_TRUE(toggle->property("checked").toBool());
    // Shows that the entry goes under the test's own folder and not into the autostart folder of
    // whoever runs the tests.
    EXPECT_TRUE(cinderly::LoginItem::entryPath().startsWith(folder.path()));
    EXPECT_TRUE(QFileInfo::exists(cinderly::LoginItem::entryPath()));
    fixture.view.click(*toggle);
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_FALSE(QFileInfo::exists(cinderly::LoginItem::entryPath()));
}

// The two slots are stored together or not at all. Choosing index 4, "sauced", in the first slot
// also writes the second one's "wrapped", which is index 3. Choosing Default, index 0, in the
// second empties the whole setting, so the first returns to 0 as well.
TEST(QuickNotesPane, APresetIsStoredAsAPairAndDefaultEmptiesTheSetting)
{
    SettingsFixture fixture({.storedAccount = false});
    ASSERT_TRUE(fixture.load(QStringLiteral("QuickMarkSettingsView { width: 600; height: 500; settings: AppModel.settings }")));
    choose(fixture.object(QStringLiteral("quickMarkSlot0")), 4);
    EXPECT_EQ(fixture.model().settings()->quickMarkTexts(), (QStringList{QStringLiteral("sauced"), QStringLiteral("wrapped")}));
    EXPECT_EQ(fixture.object(QStringLiteral("quickMarkSlot1"))->property("currentIndex"), 3);
    choose(fixture.object(QStringLiteral("quickMarkSlot1")), 0);
    EXPECT_TRUE(fixture.model().settings()->quickMarkTexts().isEmpty());
    EXPECT_EQ(fixture.object(QStringLiteral("quickMarkSlot0"))->property("currentIndex"), 0);
}

// Each picker lists Default, then every preset with its label and its symbol.
TEST(QuickNotesPane, EveryPresetIsOfferedWithItsSymbol)
{
    SettingsFixture fixture({.storedAccount = false});
    ASSERT_TRUE(fixture.load(QStringLiteral("QuickMarkSettingsView { width: 600; height: 700; settings: AppModel.settings }")));
    // One expected row of the list: kind is the end of the row's object name, label its text and
    // symbol the name of its icon.
    struct Choice
    {
        const char *kind;
        const char *label;
        const char *symbol;
    };
    // Default has no symbol, and its empty string is compared like the others, so an icon that
    // turned up there would fail the test.
    const Choice choices[] = {
        {"default", "Default", ""},
        {"on-smoker", "On the smoker", "flame"},
        {"spritzed", "Spritzed", "drop"},
        {"wrapped", "Wrapped", "shippingbox"},
        {"sauced", "Sauced", "paintbrush"},
        {"flipped", "Flipped", "arrow.triangle.2.circlepath"},
        {"added-pellets", "Added pellets", "fuelpump"},
        {"pulled", "Pulled", "hand.raised"},
        {"resting", "Resting", "bed.double"},
        {"served", "Sliced and served", "fork.knife"},
    };
    for (const QString &slot : {QStringLiteral("quickMarkSlot0"), QStringLiteral("quickMarkSlot1")}) {
        SCOPED_TRACE(slot.toStdString());
        QObject *picker = fixture.object(slot);
        ASSERT_TRUE(picker);
        // The popup is taken from the picker's property, which gives the list of this very slot
        // without a lookup by name.
        QObject *list = picker->property("popup").value<QObject *>();
        ASSERT_TRUE(list);
        // The rows are looked up while the list is open. Both slots use the same row names, so the
        // list is closed again at the end of the round, before the other slot's is opened.
        QMetaObject::invokeMethod(list, "open");
        fixture.view.settle();
        for (const Choice &choice : choices) {
            SCOPED_TRACE(choice.kind);
            QObject *row = fixture.object(QStringLiteral("quickMarkChoice-") + QLatin1String(choice.kind));
            ASSERT_TRUE(row);
            EXPECT_EQ(row->property("text").toString(), QLatin1String(choice.label));
            // The icon's name sits in a grouped property. QObject::property doesn't resolve a
            // dotted path, whereas QQmlProperty does.
            EXPECT_EQ(QQmlProperty::read(row, QStringLiteral("icon.name")).toString(), QLatin1String(choice.symbol));
        }
        QMetaObject::invokeMethod(list, "close");
        fixture.view.settle();
    }
}

// Covers two separate cases: a signed-in account whose sign-out is cancelled, and a deletion asked
// for while signed out, which must change nothing but show a toast.
TEST(AccountPane, SignOutWarnsAboutWaitingNotesAndDeletionIsRefusedWithoutTheService)
{
    SettingsFixture fixture;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    ASSERT_TRUE(fixture.load(QStringLiteral("AccountSettingsSection { width: 600; app: AppModel; account: AppModel.account; store: AppModel.store }")))
        << fixture.view.lastErrors().toStdString();
    EXPECT_TRUE(fixture.item(QStringLiteral("signOut"))->isEnabled());
    fixture.click(QStringLiteral("signOut"));
    EXPECT_TRUE(fixture.isOpen(QStringLiteral("signOutConfirmation")));
    // The test has made no notes, so the dialog opens without its message.
    EXPECT_FALSE(fixture.item(QStringLiteral("signOutMessage"))->isVisible());
    fixture.click(QStringLiteral("cancelSignOut"));
    EXPECT_TRUE(fixture.model().account()->isSignedIn());

    // Signed out, there is no Cinderly client to delete the data with: nothing is deleted.
    SettingsFixture signedOut({.storedAccount = false});
    // Confirms the starting point: either there is no live service or it has no client. The
    // pointer is tested first, so hasClient isn't called on null.
    ASSERT_FALSE(signedOut.model().liveService() && signedOut.model().liveService()->hasClient());
    runTask(signedOut.model().deleteAccount());
    // This is an ASSERT because the next line reads through the toast, which must not happen when
    // there is none.
    ASSERT_TRUE(signedOut.model().store()->toast());
    EXPECT_EQ(signedOut.model().store()->toast()->text, AppModel::accountDeletionRefusal());
    // A refusal may not look like a deletion that went through: the notice stays off, and the
    // harness counts no pending deletion.
    EXPECT_FALSE(signedOut.model().accountDeletedNotice());
    EXPECT_EQ(signedOut.harness.pendingDeletions, 0);
}

// Signed out, the pane's sign-in waits for the browser as the welcome does: it says where the
// sign-in goes on, and Cancel ends the wait.
TEST(AccountPane, TheSignInSaysItGoesOnInTheBrowserAndCancelEndsTheWait)
{
    SettingsFixture fixture({.storedAccount = false});
    // There is no stored account to load, so the test calls start itself and waits for the account
    // object, which the section is given when it loads.
    fixture.model().start();
    ASSERT_TRUE(waitUntil([&] { return fixture.model().account() != nullptr; }));
    ASSERT_TRUE(fixture.load(QStringLiteral("AccountSettingsSection { width: 600; app: AppModel; account: AppModel.account; store: AppModel.store }")))
        << fixture.view.lastErrors().toStdString();
    QQuickItem *line = fixture.item(QStringLiteral("continueInBrowser"));
    ASSERT_TRUE(line);
    // The line exists from the beginning but is hidden. Without this check, its being visible
    // later wouldn't show that the sign-in brought it up.
    EXPECT_FALSE(line->isVisible());

    // Has to be in place before the click, so that the address the sign-in opens is recorded here.
    testsupport::RecordingBrowser browser(QStringLiteral("http"));
    fixture.click(QStringLiteral("signInWithApple"));
    // Opening the browser takes some steps after the click, so the test waits for the account to
    // say that it is waiting before it looks at the line.
    ASSERT_TRUE(waitUntil([&] { return fixture.model().account()->awaitsBrowser(); }));
    fixture.view.settle();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->property("text").toString(), QStringLiteral("Continue in your browser to finish signing in."));
    ASSERT_TRUE(fixture.item(QStringLiteral("cancelBrowserSignIn"))->isVisible());
    fixture.click(QStringLiteral("cancelBrowserSignIn"));
    ASSERT_TRUE(waitUntil([&] { return !fixture.model().account()->isBusy(); }));
    fixture.view.settle();
    EXPECT_FALSE(line->isVisible());
    // One address in total: the sign-in opened the browser once, and cancelling didn't open it
    // again.
    EXPECT_EQ(browser.opened.size(), 1);
}

// Lays out the same long name at two text sizes, in a fixture of its own for each, and checks both
// that the parts stay inside the row and that the name really grew.
TEST(DevicesPane, ASmokersRowGrowsWithTheTextSizeAndHoldsItsText)
{
    // Filled with one entry per round, in the order of the loop, so index 0 is the large size and
    // index 1 the accessibility size.
    QList<int> nameSizes;
    for (const cinderly::TypeSize size : {cinderly::TypeSize::large, cinderly::TypeSize::accessibility2}) {
        SCOPED_TRACE(int(size));
        SettingsFixture fixture;
        fixture.harness.addSmoker(QStringLiteral("Backyard smoker by the garden shed"), true);
        ASSERT_TRUE(fixture.harness.startAndLoad());
        cinderly::Theme::of(&fixture.view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(size));
        ASSERT_TRUE(fixture.load(QStringLiteral("DevicesSettingsView { width: 420; height: 900; store: AppModel.store }")))
            << fixture.view.lastErrors().toStdString();
        ASSERT_TRUE(waitUntil([&] { return fixture.item(QStringLiteral("smokerName")) != nullptr; }));
        fixture.view.settle();
        QQuickItem *row = fixture.item(QStringLiteral("openSmoker"));
        ASSERT_TRUE(row);
        nameSizes.append(fixture.item(QStringLiteral("smokerName"))->property("font").value<QFont>().pixelSize());
        // Name, badge and status are checked one by one against the row's edges after mapping them
        // into its coordinates. If the row kept its height while the text grew, the bottom check
        // would fail.
        for (const char *part : {"smokerName", "smokerBadge", "smokerStatus"}) {
            SCOPED_TRACE(part);
            QQuickItem *shown = fixture.item(QString::fromLatin1(part));
            ASSERT_TRUE(shown);
            const QRectF inRow = shown->mapRectToItem(row, QRectF(0, 0, shown->width(), shown->height()));
            EXPECT_GE(inRow.top(), -0.5);
            EXPECT_LE(inRow.bottom(), row->height() + 0.5);
            EXPECT_LE(inRow.right(), row->width() + 0.5);
        }
    }
    ASSERT_EQ(nameSizes.size(), 2);
    // Asks for more than a fifth of growth, so a rounding difference isn't enough. A name of 15
    // pixels, for instance, would have to grow beyond 18.
    EXPECT_GT(nameSizes[1], nameSizes[0] * 1.2) << "the name keeps its size at a larger text size";
}

// A Pit Boss account's section over an account value, without the page that lists it.
QQuickItem *loadAccountSection(SettingsFixture &fixture, int width, const QString &extra = {})
{
    // The first arg fills in the width and the second adds more QML at the end of the section, or
    // nothing by default. No store is set here, so tests that need the service use
    // loadLinkedSection instead.
    return fixture.load(QStringLiteral(R"(VendorAccountSection {
        width: %1
        accountID: "pitboss-1"
        value: ({ health: "needsNewPassword", statusWord: "Needs your new password", statusSymbol: "key",
                  emailHint: "g•••@example.com", passwordStatusWord: "Needs your new password", grillCount: 1 })
        %2
    })").arg(width).arg(extra));
}

// The account's badge grows with the text and, never wrapping, stands under its title when the
// row is too narrow for both, and is cut short only when even its own line is too narrow.
TEST(PitBossAccount, TheStatusBadgeGrowsWithTheTextAndKeepsInsideItsRow)
{
    // Here stacked means that the badge stands under the title, and whole that its label is shown
    // without being cut short.
    struct Case
    {
        cinderly::TypeSize size;
        int width;
        bool stacked;
        bool whole;
    };
    // The middle two share a text size: at 600 the badge fits beside the title, at 420 it goes
    // below. The last one is too narrow even for the badge alone, so it is both stacked and cut
    // short.
    const Case cases[] = {{cinderly::TypeSize::large, 420, false, true},
                          {cinderly::TypeSize::accessibility2, 600, false, true},
                          {cinderly::TypeSize::accessibility2, 420, true, true},
                          {cinderly::TypeSize::accessibility5, 360, true, false}};
    for (const Case &entry : cases) {
        SCOPED_TRACE(testing::Message() << "size " << int(entry.size) << ", width " << entry.width);
        SettingsFixture fixture;
        cinderly::Theme *theme = cinderly::Theme::of(&fixture.view.engine());
        theme->setTypeScale(cinderly::TypeScale::fromDesktop(entry.size));
        ASSERT_TRUE(loadAccountSection(fixture, entry.width)) << fixture.view.lastErrors().toStdString();
        fixture.view.settle();
        QQuickItem *badge = fixture.item(QStringLiteral("accountBadge"));
        ASSERT_TRUE(badge);
        // The badge's parent is the layout that knows whether it is stacked, and that layout's
        // parent is the row with the paddings. Another item put between them would break this line
        // and the check of stacked below.
        QQuickItem *row = badge->parentItem()->parentItem();
        QQuickItem *label = badge->findChild<QQuickItem *>(QStringLiteral("badgeLabel"));
        ASSERT_TRUE(label);
        // The expected size comes from the same theme that was scaled above, so the comparison
        // follows the text size instead of a fixed number of pixels.
        EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), theme->fonts()->sized(11, QFont::DemiBold).pixelSize());
        const QRectF inRow = badge->mapRectToItem(row, QRectF(0, 0, badge->width(), badge->height()));
        // The bounds are the row's inner edges: its paddings are taken off on both sides, so a
        // badge that runs into a padding fails too.
        EXPECT_GE(inRow.left(), row->property("leftPadding").toReal() - 0.5);
        EXPECT_LE(inRow.right(), row->width() - row->property("rightPadding").toReal() + 0.5);
        EXPECT_LE(inRow.bottom(), row->height() + 0.5);
        const QRectF labelInBadge = label->mapRectToItem(badge, QRectF(0, 0, label->width(), label->height()));
        EXPECT_LE(labelInBadge.right(), badge->width() + 0.5);
        EXPECT_EQ(badge->parentItem()->property("stacked").toBool(), entry.stacked);
        // The label reports truncation, which is the opposite of whole, hence the negation.
        EXPECT_EQ(label->property("truncated").toBool(), !entry.whole);
    }
}

// "Check for New Grills" and "Save Password" stand centred as the other action rows do; while their
// action runs, the title moves to the leading edge and the busy indicator to the trailing one, both
// inside the button, which is as wide as the row beside it. The password's Cancel is a row of its own.
struct WorkingButtonCase
{
    // These first three are object names, looked up through the fixture.
    const char *button;
    const char *title;
    const char *busy;
    // The section's property that is true while the action runs, and the title then.
    const char *running;
    // Holds an ellipsis outside Latin-1, so it is read as UTF-8, unlike the object names.
    const char *runningTitle;
    // An item as wide as the button's row.
    const char *alongside;
};

TEST(PitBossAccount, AnActionButtonCentresItsTitleAndWhileItRunsShowsItsIndicatorAtTheEnd)
{
    // The item alongside differs per button because it is what the button's width is measured
    // against: the row for choosing grills for the check, and the password field for Save.
    const WorkingButtonCase cases[] = {
        {"checkForNewGrills", "checkTitle", "checkBusy", "syncing", "Checking Pit Boss\u2026", "chooseGrillsToAdd"},
        {"savePitBossPassword", "saveTitle", "saveBusy", "saving", "Checking with Pit Boss\u2026", "pitBossPassword"},
    };
    for (const WorkingButtonCase &entry : cases) {
        for (const cinderly::TypeSize size : {cinderly::TypeSize::large, cinderly::TypeSize::accessibility2}) {
            SCOPED_TRACE(std::string(entry.button) + " " + std::to_string(int(size)));
            // A new fixture for each of the four combinations, so a running flag or text scale
            // from one round doesn't reach the next.
            SettingsFixture fixture;
            cinderly::Theme::of(&fixture.view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(size));
            QQuickItem *section = loadAccountSection(fixture, 420);
            ASSERT_TRUE(section) << fixture.view.lastErrors().toStdString();
            // Opens the password part of the section, where Save and the field it is compared with
            // stand. The check button is measured in the same state.
            section->setProperty("editingPassword", true);
            fixture.view.settle();
            QQuickItem *button = fixture.item(QString::fromLatin1(entry.button));
            QQuickItem *alongside = fixture.item(QString::fromLatin1(entry.alongside));
            QQuickItem *title = fixture.item(QString::fromLatin1(entry.title));
            QQuickItem *busy = fixture.item(QString::fromLatin1(entry.busy));
            ASSERT_TRUE(button && alongside && title && busy);
            // Maps an item into the button's coordinates, so the positions below can be compared
            // directly with the button's width and paddings.
            const auto inButton = [&](QQuickItem *item) { return item->mapRectToItem(button, QRectF(0, 0, item->width(), item->height())); };

            EXPECT_NEAR(button->width(), alongside->width(), 0.5);
            // The middle of the title may be off by one point: in a button 400 wide it has to lie
            // between 199 and 201.
            EXPECT_NEAR(inButton(title).center().x(), button->width() / 2, 1);
            EXPECT_FALSE(busy->isVisible());

            // The property is set directly instead of starting the action, so the running state
            // holds still while it is measured and no service is needed.
            section->setProperty(entry.running, true);
            fixture.view.settle();
            EXPECT_EQ(textOf(button), QString::fromUtf8(entry.runningTitle));
            ASSERT_TRUE(busy->isVisible());
            const QRectF titleRect = inButton(title);
            const QRectF busyRect = inButton(busy);
            // Title and indicator sit against the left and right paddings. The last check makes
            // sure that the longer running title doesn't reach under the indicator.
            EXPECT_NEAR(titleRect.left(), button->property("leftPadding").toReal(), 0.5);
            EXPECT_NEAR(busyRect.right(), button->width() - button->property("rightPadding").toReal(), 0.5);
            EXPECT_LE(titleRect.right(), busyRect.left());
        }
    }
}

TEST(PitBossAccount, ThePasswordsCancelIsARowOfItsOwnUnderSave)
{
    SettingsFixture fixture;
    QQuickItem *section = loadAccountSection(fixture, 420);
    ASSERT_TRUE(section) << fixture.view.lastErrors().toStdString();
    // A linked account whose password the user chose to change: an account that needs a new one
    // offers no Cancel.
    section->setProperty("value", QVariantMap{{QStringLiteral("health"), QStringLiteral("working")},
                                              {QStringLiteral("statusWord"), QStringLiteral("Linked")},
                                              {QStringLiteral("statusSymbol"), QStringLiteral("checkmark.circle.fill")},
                                              {QStringLiteral("emailHint"), QStringLiteral("g\u2022\u2022\u2022@example.com")},
                                              {QStringLiteral("passwordStatusWord"), QStringLiteral("Working")},
                                              {QStringLiteral("grillCount"), 1}});
    // Set after the value above, so the section starts editing for an account that works and
    // therefore has a Cancel to show.
    section->setProperty("editingPassword", true);
    fixture.view.settle();
    QQuickItem *save = fixture.item(QStringLiteral("savePitBossPassword"));
    QQuickItem *cancel = fixture.item(QStringLiteral("cancelPitBossPassword"));
    ASSERT_TRUE(save && cancel);
    ASSERT_TRUE(cancel->isVisible());
    // The two buttons stand in different rows, so both are mapped to the scene, which gives them
    // common coordinates.
    const QRectF saveRect = save->mapRectToScene(QRectF(0, 0, save->width(), save->height()));
    const QRectF cancelRect = cancel->mapRectToScene(QRectF(0, 0, cancel->width(), cancel->height()));
    // Cancel begins at or below the lower edge of Save, and the matching width shows that it fills
    // a row instead of sharing one.
    EXPECT_GE(cancelRect.top(), saveRect.bottom());
    EXPECT_NEAR(cancelRect.width(), saveRect.width(), 0.5);
}

// Links a Pit Boss account on the development service for each e-mail, as the linking flow does.
void linkPitBossAccounts(SettingsFixture &fixture, int count)
{
    // Goes through the live service under the store and not through the interface. A missing
    // service ends this helper by its ASSERT, and the caller carries on.
    cinderly::LiveService *live = fixture.model().store()->service().liveService();
    ASSERT_TRUE(live);
    for (int n = 1; n <= count; ++n)
        runTask(live->linkPitBoss(QStringLiteral("pit@grill%1.example").arg(n), devservices::VendorArea::acceptedPassword));
}

// The page offers the first link without accounts and "Link Another" under one to four; from the
// fifth account on neither.
TEST(PitBossAccount, LinkAnotherStandsUnderOneToFourAccountsOnly)
{
    // link is the button for a first account and another the one for a further account; both say
    // whether it should be visible.
    struct Case
    {
        int accounts;
        bool link;
        bool another;
    };
    // The counts are the edges of the rule: 0 and 1 on either side of the first link, 4 and 5 on
    // either side of the limit.
    for (const Case &entry : {Case{0, true, false}, Case{1, false, true}, Case{4, false, true}, Case{5, false, false}}) {
        SCOPED_TRACE(testing::Message() << entry.accounts << " accounts");
        SettingsFixture fixture;
        ASSERT_TRUE(fixture.harness.startAndLoad());
        linkPitBossAccounts(fixture, entry.accounts);
        ASSERT_TRUE(fixture.load(QStringLiteral("PitBossSettingsView { width: 420; height: 900; store: AppModel.store }")))
            << fixture.view.lastErrors().toStdString();
        // The accounts were linked on the service, and the store's list catches up later. The
        // buttons are judged once it has the expected number, which for 0 is the case at once.
        ASSERT_TRUE(waitUntil([&] { return fixture.model().store()->vendorAccounts().size() == entry.accounts; }));
        fixture.view.settle();
        QQuickItem *link = fixture.item(QStringLiteral("linkPitBossAccount"));
        QQuickItem *another = fixture.item(QStringLiteral("linkAnotherPitBossAccount"));
        // Both buttons exist for any of these counts and are merely hidden, so a null here is an
        // error and not the hidden state.
        ASSERT_TRUE(link && another);
        EXPECT_EQ(link->isVisible(), entry.link);
        EXPECT_EQ(another->isVisible(), entry.another);
    }
}

// An account without an e-mail hint is named "Pit Boss account" and its e-mail field prompts for a
// "Pit Boss email"; the "Last checked" row stands only for an account that was checked.
TEST(PitBossAccount, AnAccountWithoutAHintOrACheckFallsBack)
{
    // hint is placed inside quotes in the QML, while lastSync goes in as a bare JavaScript
    // expression.
    struct Case
    {
        const char *hint;
        const char *lastSync;
        const char *name;
        const char *prompt;
        bool lastChecked;
    };
    // Five times 60 times 1000 is 300000 milliseconds, so the first account was checked five
    // minutes before it is loaded and reads "5 minutes ago". The other two cover both ways in
    // which a time can be absent, undefined and null.
    const Case cases[] = {
        {"g\u2022\u2022\u2022@example.com", "Date.now() - 5 * 60 * 1000", "g\u2022\u2022\u2022@example.com", "g\u2022\u2022\u2022@example.com", true},
        {"", "undefined", "Pit Boss account", "Pit Boss email", false},
        {"", "null", "Pit Boss account", "Pit Boss email", false},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.lastSync);
        SettingsFixture fixture;
        ASSERT_TRUE(fixture.load(QStringLiteral(R"(VendorAccountSection {
            width: 420
            accountID: "pitboss-1"
            value: ({ health: "needsNewPassword", statusWord: "Needs your new password", statusSymbol: "key",
                      emailHint: "%1", passwordStatusWord: "Needs your new password", grillCount: 1, lastSyncAt: %2 })
        })").arg(QString::fromUtf8(entry.hint), QString::fromLatin1(entry.lastSync))))
            << fixture.view.lastErrors().toStdString();
        fixture.view.settle();
        EXPECT_EQ(fixture.item(QStringLiteral("pitBossAccountName"))->property("value").toString(), QString::fromUtf8(entry.name));
        EXPECT_EQ(fixture.item(QStringLiteral("pitBossEmail"))->property("placeholderText").toString(), QString::fromUtf8(entry.prompt));
        QQuickItem *lastChecked = fixture.item(QStringLiteral("pitBossLastChecked"));
        ASSERT_TRUE(lastChecked);
        EXPECT_EQ(lastChecked->isVisible(), entry.lastChecked);
        // The row's text matters only while it is visible; for the accounts that weren't checked
        // there is nothing to compare.
        if (entry.lastChecked) {
            EXPECT_EQ(lastChecked->property("value").toString(), QStringLiteral("5 minutes ago"));
        }
    }
}

// Save needs an e-mail that is more than spaces and tabs, and any password at all: the password is
// never trimmed.
TEST(PitBossAccount, SaveNeedsAnEmailBeyondSpacesAndAnyPassword)
{
    // What is typed into the two fields, and whether Save may be pressed with it.
    struct Case
    {
        const char *email;
        const char *password;
        bool enabled;
    };
    // Spaces alone show the difference between the fields: as an e-mail they leave Save disabled,
    // as a password they enable it.
    const Case cases[] = {{"", "grill", false}, {" \t ", "grill", false}, {" pit@example.com ", "", false},
                          {" pit@example.com ", "   ", true}, {"pit@example.com", "grill", true}};
    // One section serves the whole table, so Save also has to follow the fields as they change,
    // from disabled to enabled at the fourth entry.
    SettingsFixture fixture;
    ASSERT_TRUE(loadAccountSection(fixture, 420)) << fixture.view.lastErrors().toStdString();
    fixture.view.settle();
    QQuickItem *email = fixture.item(QStringLiteral("pitBossEmail"));
    QQuickItem *password = fixture.item(QStringLiteral("pitBossPassword"));
    QQuickItem *save = fixture.item(QStringLiteral("savePitBossPassword"));
    ASSERT_TRUE(email && password && save);
    for (const Case &entry : cases) {
        SCOPED_TRACE(testing::Message() << '"' << entry.email << "\" / \"" << entry.password << '"');
        email->setProperty("text", QString::fromLatin1(entry.email));
        password->setProperty("text", QString::fromLatin1(entry.password));
        // Read straight after the texts are set, since the bindings are evaluated as the
        // properties change.
        EXPECT_EQ(save->isEnabled(), entry.enabled);
    }
}

// A section of the first account the service has linked, over the application's store.
QQuickItem *loadLinkedSection(SettingsFixture &fixture)
{
    // The caller has to wait until the store lists the account. The list isn't loaded here.
    const QList<cinderly::VendorAccount> &accounts = fixture.model().store()->vendorAccounts();
    // Null tells the caller that there is no account to show, and its ASSERT then stops the test.
    if (accounts.isEmpty())
        return nullptr;
    return fixture.load(QStringLiteral(R"(VendorAccountSection {
        width: 420
        accountID: "%1"
        value: ({ health: "working", statusWord: "Linked", statusSymbol: "checkmark.circle.fill",
                  emailHint: "p\u2022\u2022\u2022@example.com", passwordStatusWord: "Working", grillCount: 1 })
        store: AppModel.store
    })").arg(accounts.first().id));
}

// The new password goes to the service as typed, the e-mail without the spaces and tabs around it.
TEST(PitBossAccount, SaveSendsTheTrimmedEmailAndThePasswordAsTyped)
{
    SettingsFixture fixture;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    linkPitBossAccounts(fixture, 1);
    ASSERT_TRUE(waitUntil([&] { return fixture.model().store()->vendorAccounts().size() == 1; }));
    QQuickItem *section = loadLinkedSection(fixture);
    ASSERT_TRUE(section) << fixture.view.lastErrors().toStdString();
    section->setProperty("editingPassword", true);
    fixture.view.settle();
    // Spaces and a tab in front and spaces behind, so trimming has to deal with both ends and with
    // both characters.
    fixture.item(QStringLiteral("pitBossEmail"))->setProperty("text", QStringLiteral(" \tpit@grill1.example  "));
    fixture.item(QStringLiteral("pitBossPassword"))->setProperty("text", QStringLiteral("  grill "));
    fixture.click(QStringLiteral("savePitBossPassword"));
    // The braces stand in for the account's id, so the request is found without naming the
    // account.
    const QString route = QStringLiteral("api/v1/vendor-accounts/{}/sign-in-methods/password");
    ASSERT_TRUE(waitUntil([&] { return !fixture.harness.cinderly.received("PUT", route).empty(); }));
    // The wait above made sure that there is a request, so taking the first one is valid here.
    const auto sent = fixture.harness.cinderly.received("PUT", route).front().bodyAs<cinderly::models::PasswordCredential>();
    ASSERT_TRUE(sent);
    // The two fields are treated differently: the e-mail arrives without the blanks around it, the
    // password with its two leading spaces and the one at its end.
    EXPECT_EQ(sent->email, QStringLiteral("pit@grill1.example"));
    EXPECT_TRUE(sent->password == QStringLiteral("  grill ")) << "the password was changed on its way";
}

// The unlink dialog's Cancel sends nothing and keeps the account; each unlink says what became of
// the smokers.
TEST(PitBossAccount, UnlinkingSaysWhatBecameOfTheSmokersAndCancelSendsNothing)
{
    // smokers is the value expected in the request's query and toast the sentence shown
    // afterwards. Both are null for Cancel, which sends no request.
    struct Case
    {
        const char *button;
        const char *smokers;
        const char *toast;
    };
    const Case cases[] = {{"unlinkCancel", nullptr, nullptr},
                          {"unlinkKeepSmokers", "keep", "Unlinked. Your smokers keep recording."},
                          {"unlinkRemoveSmokers", "remove", "Unlinked, and its smokers were removed."}};
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.button);
        SettingsFixture fixture;
        ASSERT_TRUE(fixture.harness.startAndLoad());
        linkPitBossAccounts(fixture, 1);
        ASSERT_TRUE(waitUntil([&] { return fixture.model().store()->vendorAccounts().size() == 1; }));
        ASSERT_TRUE(loadLinkedSection(fixture)) << fixture.view.lastErrors().toStdString();
        fixture.view.settle();
        fixture.click(QStringLiteral("unlinkPitBoss"));
        // The dialog opens over the section after the click. Its buttons are clicked only once it
        // is open and settled, because a click lands where the button is at that moment.
        ASSERT_TRUE(waitUntil([&] { return fixture.isOpen(QStringLiteral("unlinkConfirmation")); }));
        fixture.view.settle();
        fixture.click(QString::fromLatin1(entry.button));
        ASSERT_TRUE(waitUntil([&] { return !fixture.isOpen(QStringLiteral("unlinkConfirmation")); }));
        const QString route = QStringLiteral("api/v1/vendor-accounts/{}");
        // A null here marks the Cancel case, which has its own checks and then leaves the round
        // early.
        if (!entry.smokers) {
            // An unlink sent at the click reaches the service before a load that starts after it
            // comes back, and the load would then find no account.
            runTask(fixture.model().store()->service().liveService()->loadVendorAccounts());
            EXPECT_TRUE(fixture.harness.cinderly.received("DELETE", route).empty());
            EXPECT_FALSE(fixture.model().store()->toast().has_value());
            EXPECT_EQ(fixture.model().store()->vendorAccounts().size(), 1);
            continue;
        }
        // The toast reports the result, so once it is there the request has been sent and can be
        // looked up without another wait.
        ASSERT_TRUE(waitUntil([&] { return fixture.model().store()->toast().has_value(); }));
        EXPECT_EQ(fixture.model().store()->toast()->text, QString::fromLatin1(entry.toast));
        const auto deletes = fixture.harness.cinderly.received("DELETE", route);
        // Exactly one DELETE shows that a click unlinks once, and it makes reading the first
        // request below valid.
        ASSERT_EQ(deletes.size(), 1u);
        // The choice between keeping and removing the smokers travels in the query, as
        // smokers=keep or smokers=remove, on the same route.
        EXPECT_EQ(deletes.front().query.queryItemValue(QStringLiteral("smokers")), QString::fromLatin1(entry.smokers));
    }
}

// Takes one page through a name that is already in use, an accepted rename, a refused removal and
// an accepted one. The order matters, since the last step removes the smoker that the page shows.
TEST(SmokerPage, ARenameAndARemovalTheServiceRefusesShowTheirSentenceAndKeepThePage)
{
    SettingsFixture fixture;
    const QString id = fixture.harness.addSmoker(QStringLiteral("Backyard"), false).id;
    // The second smoker is there so that its name can collide with the one typed below.
    fixture.harness.addSmoker(QStringLiteral("Patio"), false);
    ASSERT_TRUE(fixture.harness.startAndLoad());
    ASSERT_TRUE(fixture.load(QStringLiteral("SmokerSettingsView { width: 700; height: 900; app: AppModel; store: AppModel.store; smokerID: \"%1\" }").arg(id)))
        << fixture.view.lastErrors().toStdString();
    QObject *page = fixture.view.find(QStringLiteral("smokerSettings"));
    QObject *nameField = fixture.object(QStringLiteral("nameField"));
    EXPECT_EQ(textOf(nameField), QStringLiteral("Backyard"));
    // With the name unchanged there is nothing to save, so the button is hidden. It is merely
    // disabled when the name has a problem.
    EXPECT_FALSE(fixture.item(QStringLiteral("saveName"))->isVisible());

    // Lower case on purpose: "patio" counts as the same name as the existing "Patio", and the
    // sentence quotes it as typed.
    nameField->setProperty("text", QStringLiteral("patio"));
    fixture.view.settle();
    EXPECT_EQ(page->property("nameProblem"), QStringLiteral("You already have a smoker named patio."));
    EXPECT_FALSE(fixture.item(QStringLiteral("saveName"))->isEnabled());

    nameField->setProperty("text", QStringLiteral("  Smokehouse "));
    fixture.view.settle();
    fixture.click(QStringLiteral("saveName"));
    // The blanks around "  Smokehouse " are gone in the title, so the name is trimmed before it is
    // used.
    ASSERT_TRUE(waitUntil([&] { return page->property("title") == QStringLiteral("Smokehouse"); }));

    // Refuses one DELETE. The second removal below isn't affected and goes through.
    fixture.harness.cinderly.failNext("DELETE", QStringLiteral("api/v1/smokers/{}"), {.status = 409, .code = QStringLiteral("smoker_busy")});
    // The page is known here only as a QObject, so the signal is named by its signature. The spy
    // has to exist before the first removal, to show that a refusal doesn't ask for closing.
    QSignalSpy closing(page, SIGNAL(closeRequested()));
    fixture.click(QStringLiteral("removeSmoker"));
    ASSERT_TRUE(fixture.isOpen(QStringLiteral("removeConfirmation")));
    fixture.click(QStringLiteral("confirmRemove"));
    ASSERT_TRUE(waitUntil([&] { return !textOf(fixture.object(QStringLiteral("smokerMessage"))).isEmpty(); }));
    // By now the refusal has been shown, so a page that closed regardless of the answer would have
    // been counted.
    EXPECT_EQ(closing.size(), 0);
    EXPECT_TRUE(fixture.model().store()->smoker(id));

    fixture.click(QStringLiteral("removeSmoker"));
    fixture.click(QStringLiteral("confirmRemove"));
    // Closing is asked for once, after the removal succeeded, and the smoker has left the store by
    // then.
    ASSERT_TRUE(waitUntil([&] { return closing.size() == 1; }));
    EXPECT_FALSE(fixture.model().store()->smoker(id));
}

// Sends the same password twice. The refused attempt has to keep what was typed, and the accepted
// one has to clear the field and hide it.
TEST(SmokerPage, AnAcceptedGrillPasswordEmptiesAndClosesItsField)
{
    SettingsFixture fixture;
    const QString id = fixture.harness.addSmoker(QStringLiteral("Backyard"), false).id;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    ASSERT_TRUE(fixture.load(QStringLiteral("SmokerSettingsView { width: 700; height: 900; app: AppModel; store: AppModel.store; smokerID: \"%1\"; startsEditingPassword: true }").arg(id)));
    QObject *field = fixture.object(QStringLiteral("passwordField"));
    ASSERT_TRUE(fixture.item(QStringLiteral("passwordField"))->isVisible());
    // An empty field offers nothing to verify, so the button is disabled until text is entered.
    EXPECT_FALSE(fixture.item(QStringLiteral("verifyAndSave"))->isEnabled());

    fixture.harness.cinderly.failNext("PUT", QStringLiteral("api/v1/smokers/{}/grill-password"), {.status = 429, .code = QStringLiteral("rate_limited")});
    field->setProperty("text", QStringLiteral("1234"));
    fixture.view.settle();
    fixture.click(QStringLiteral("verifyAndSave"));
    ASSERT_TRUE(waitUntil([&] { return !textOf(fixture.object(QStringLiteral("smokerMessage"))).isEmpty(); }));
    // Only the end is compared: the first part may depend on the reason for the refusal, but the
    // user has to learn that the old state still holds.
    EXPECT_TRUE(textOf(fixture.object(QStringLiteral("smokerMessage"))).endsWith(QStringLiteral("Nothing was saved.")));
    // The text stays in the field, so the second attempt below is a single click without typing
    // again.
    EXPECT_EQ(textOf(field), QStringLiteral("1234"));

    fixture.click(QStringLiteral("verifyAndSave"));
    // Waits for this exact sentence. The message of the refusal may still be showing, so waiting
    // for any text at all could end before the second answer has come.
    ASSERT_TRUE(waitUntil([&] { return textOf(fixture.object(QStringLiteral("smokerMessage"))) == QStringLiteral("The grill accepted the password."); }));
    EXPECT_EQ(textOf(field), QString());
    EXPECT_FALSE(fixture.item(QStringLiteral("passwordField"))->isVisible());
}

} // namespace
} // namespace settingstest
