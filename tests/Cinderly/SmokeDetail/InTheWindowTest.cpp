// The smoke page as the application's windows show it, over the application model: pushed in the
// main window under its back bar, or alone as a smoke window's content with a bar of its own.

#include "../MainWindow/MainWindowFixture.h"

#include "DevServices/Cinderly/SmokesArea.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace smokedetailtest {
namespace {

using apptest::waitUntil;

bool isInside(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

class SmokeInTheWindow : public ::testing::Test
{
protected:
    // A smoke of the account with a food, so that the page asks for the earlier smokes of it.
    QString addSmoke(const QString &title)
    {
        auto &stored = fixture.harness.cinderly.area<devservices::SmokesArea>().addSmoke(fixture.harness.accountID, title);
        cinderly::models::SmokeFood food;
        food.id = u"food-"_s + stored.smoke.id;
        food.smokeId = stored.smoke.id;
        food.foodType = u"pork_ribs"_s;
        stored.foods.push_back(food);
        return stored.smoke.id;
    }
    // A scheduled smoker without a recording, which the page may remove at once.
    void addDevice(const QString &smokeID)
    {
        cinderly::models::SmokeDevice device;
        device.id = u"device-1"_s;
        device.kind = cinderly::models::DeviceKind::smoker;
        device.name = u"Backyard"_s;
        device.kindLabel = u"Smoker"_s;
        device.state = cinderly::models::DeviceState::scheduled;
        fixture.harness.cinderly.area<devservices::SmokesArea>().find(fixture.harness.accountID, smokeID)->smoke.devices.push_back(device);
    }
    QQuickItem *onlyShown(const QString &name)
    {
        const QList<QQuickItem *> items = viewtest::shownItems(fixture.view.root(), name);
        return items.size() == 1 ? items.first() : nullptr;
    }

    mainwindowtest::ViewFixture fixture;
};

// The page's Add Note, Photos and More stand at the trailing end of the window's bar: the main
// window's back bar, or the page's own in a smoke window. A smoke that a sheet of the page makes
// opens over it with the same application model (its card of earlier smokes shows), the bar goes
// back to the first smoke, and the toolbar is always the one of the smoke on screen.
TEST_F(SmokeInTheWindow, TheToolbarStandsAtTheBarsEndAndAPushedSmokeHasTheApplication)
{
    const QString first = addSmoke(u"Ribs for Friday"_s);
    const QString made = addSmoke(u"Ribs again"_s);
    ASSERT_TRUE(fixture.harness.startAndLoad());
    struct Host
    {
        const char *name;
        QString qml;
        const char *bar;
        const char *back;
        QString rootTitle;
        bool opensThroughTheApplication;
    };
    const QList<Host> hosts{
        {"main window", u"MainView { anchors.fill: parent; sheets: queue; SheetQueue { id: queue } }"_s, "backBar", "backButton",
         u"Cinderly"_s, true},
        {"smoke window",
         u"Loader { anchors.fill: parent; Component.onCompleted: setSource(\"qrc:/qt/qml/Cinderly/SmokeDetail/SmokeDetailView.qml\", { smokeID: \"%1\" }) }"_s
             .arg(first),
         "smokePageBar", "smokePageBack", QString(), false},
    };
    for (const Host &host : hosts) {
        SCOPED_TRACE(host.name);
        ASSERT_TRUE(fixture.load(host.qml)) << fixture.view.lastErrors().toStdString();
        if (host.opensThroughTheApplication)
            fixture.model().openSmoke(first);
        QQuickItem *toolbar = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (toolbar = onlyShown(u"smokeToolbar"_s)) != nullptr; }));
        fixture.settle();
        QQuickItem *bar = fixture.item(QString::fromLatin1(host.bar));
        ASSERT_TRUE(bar && bar->isVisible());
        EXPECT_TRUE(isInside(toolbar, bar));
        const QRectF toolbarBox = toolbar->mapRectToScene(toolbar->boundingRect());
        const QRectF barBox = bar->mapRectToScene(bar->boundingRect());
        EXPECT_NEAR(toolbarBox.right(), barBox.right(), 0.5);
        // The bar's ends are the content's.
        QQuickItem *content = onlyShown(u"layout-wide"_s);
        ASSERT_TRUE(content);
        const QRectF contentBox = content->mapRectToScene(content->boundingRect());
        EXPECT_NEAR(barBox.right(), contentBox.right(), 0.5);
        EXPECT_NEAR(barBox.left(), contentBox.left(), 0.5);
        // Nothing else stands in a row of its own above the page.
        EXPECT_EQ(viewtest::shownItems(fixture.view.root(), u"smokePageBar"_s).size(), std::string(host.bar) == "smokePageBar" ? 1 : 0);

        QObject *sheets = fixture.object(u"sheetHost"_s);
        ASSERT_TRUE(sheets);
        QMetaObject::invokeMethod(sheets, "created", Q_ARG(QString, made));
        // Back with the keyboard as with the bar's button.
        ASSERT_TRUE(waitUntil([&] { return onlyShown(QString::fromLatin1(host.back)) != nullptr; }));
        QTest::keyClick(&fixture.view.window(), Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(waitUntil([&] { return onlyShown(u"smokeToolbar"_s) == toolbar; }));
        QMetaObject::invokeMethod(sheets, "created", Q_ARG(QString, made));
        // The new smoke's own card of earlier smokes asks the application's service.
        ASSERT_TRUE(waitUntil([&] {
            const QList<QQuickItem *> pages = viewtest::shownItems(fixture.view.root(), u"smokeDetailPage"_s);
            return std::any_of(pages.cbegin(), pages.cend(), [&](QQuickItem *page) {
                return page->property("smokeID").toString() == made && !viewtest::shownItems(page, u"previousSmokesCard"_s).isEmpty();
            });
        }));
        QQuickItem *back = onlyShown(QString::fromLatin1(host.back));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->property("text").toString(), u"Ribs for Friday"_s);
        QQuickItem *pushedToolbar = onlyShown(u"smokeToolbar"_s);
        ASSERT_TRUE(pushedToolbar);
        EXPECT_NE(pushedToolbar, toolbar);
        EXPECT_TRUE(isInside(pushedToolbar, bar));

        fixture.view.click(*back);
        ASSERT_TRUE(waitUntil([&] { return onlyShown(u"smokeToolbar"_s) == toolbar; }));
        QQuickItem *backAgain = onlyShown(QString::fromLatin1(host.back));
        EXPECT_EQ(backAgain ? backAgain->property("text").toString() : QString(), host.rootTitle);
    }
}

// The buttons on screen that go back.
QList<QQuickItem *> shownBacks(QQuickItem *root)
{
    QList<QQuickItem *> found;
    if (!root || !root->isVisible())
        return found;
    if (root->inherits("QQuickAbstractButton") && root->objectName().contains(u"back"_s, Qt::CaseInsensitive))
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found.append(shownBacks(child));
    return found;
}

// The device page opened from a smoke is one page under the window's one way back, titled with
// the device's name, with the device menu at the bar's end where the smoke's toolbar stood; a
// device that leaves the smoke leaves a page without a title or menu, and back is the smoke again.
TEST_F(SmokeInTheWindow, TheDevicePageIsOnePageUnderTheBarWithItsMenuAtTheBarsEnd)
{
    const QString inMain = addSmoke(u"Brisket for Sunday"_s);
    const QString inWindow = addSmoke(u"Brisket for Monday"_s);
    addDevice(inMain);
    addDevice(inWindow);
    ASSERT_TRUE(fixture.harness.startAndLoad());
    struct Host
    {
        const char *name;
        QString smokeID;
        QString qml;
        const char *bar;
        const char *back;
        QString smokeTitle;
        bool opensThroughTheApplication;
    };
    const QList<Host> hosts{
        {"main window", inMain, u"MainView { anchors.fill: parent; sheets: queue; SheetQueue { id: queue } }"_s, "backBar",
         "backButton", u"Brisket for Sunday"_s, true},
        {"smoke window", inWindow,
         u"Loader { anchors.fill: parent; Component.onCompleted: setSource(\"qrc:/qt/qml/Cinderly/SmokeDetail/SmokeDetailView.qml\", { smokeID: \"%1\" }) }"_s
             .arg(inWindow),
         "smokePageBar", "smokePageBack", u"Brisket for Monday"_s, false},
    };
    for (const Host &host : hosts) {
        SCOPED_TRACE(host.name);
        ASSERT_TRUE(fixture.load(host.qml)) << fixture.view.lastErrors().toStdString();
        if (host.opensThroughTheApplication)
            fixture.model().openSmoke(host.smokeID);
        QQuickItem *toolbar = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (toolbar = onlyShown(u"smokeToolbar"_s)) != nullptr; }));
        QQuickItem *chip = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (chip = onlyShown(u"deviceChip-device-1"_s)) != nullptr; }));
        fixture.view.click(*chip);
        QQuickItem *device = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (device = onlyShown(u"deviceLiveView"_s)) != nullptr; }));
        // Where it stands once it has slid in.
        ASSERT_TRUE(waitUntil([&] { return !fixture.item(u"smokeStack"_s)->property("busy").toBool(); }));
        fixture.settle();
        EXPECT_EQ(device->property("app").value<QObject *>(), &fixture.model());
        // It scrolls once: in its own scroll over its whole height, in none around it.
        for (QQuickItem *above = device->parentItem(); above; above = above->parentItem())
            EXPECT_FALSE(above->inherits("QQuickFlickable")) << above->metaObject()->className();
        const QList<QQuickItem *> inside = device->findChildren<QQuickItem *>();
        const auto scrolls = std::count_if(inside.cbegin(), inside.cend(), [&](QQuickItem *item) {
            return item->inherits("QQuickFlickable") && item->isVisible() && qFuzzyCompare(item->height(), device->height());
        });
        EXPECT_EQ(scrolls, 1);

        const QList<QQuickItem *> backs = shownBacks(fixture.view.root());
        ASSERT_EQ(backs.size(), 1);
        EXPECT_EQ(backs.first(), onlyShown(QString::fromLatin1(host.back)));
        EXPECT_EQ(backs.first()->property("text").toString(), host.smokeTitle);
        const QList<QQuickItem *> names = viewtest::shownItems(device, u"deviceName"_s);
        ASSERT_EQ(names.size(), 1);
        EXPECT_EQ(names.first()->property("text").toString(), u"Backyard"_s);

        // The device's menu where the smoke's toolbar stood.
        EXPECT_TRUE(viewtest::shownItems(fixture.view.root(), u"smokeToolbar"_s).isEmpty());
        QQuickItem *bar = fixture.item(QString::fromLatin1(host.bar));
        QQuickItem *menuButton = onlyShown(u"deviceMenuButton"_s);
        ASSERT_TRUE(bar && menuButton);
        EXPECT_TRUE(isInside(menuButton, bar));
        const QRectF buttonBox = menuButton->mapRectToScene(menuButton->boundingRect());
        const QRectF barBox = bar->mapRectToScene(bar->boundingRect());
        EXPECT_NEAR(buttonBox.right(), barBox.right(), 0.5);
        EXPECT_GE(buttonBox.width(), buttonBox.height());
        // The bar's ends are the device page's content's, narrower than the smoke's.
        const QRectF nameBox = names.first()->mapRectToScene(QRectF(0, 0, names.first()->width(), names.first()->height()));
        EXPECT_NEAR(barBox.left(), nameBox.left(), 0.5);
        EXPECT_NEAR(barBox.right(), nameBox.right(), 0.5);
        fixture.view.click(*menuButton);
        ASSERT_TRUE(waitUntil([&] { return fixture.isOpen(u"deviceMenu"_s); }));
        QQuickItem *dontUse = fixture.item(u"menu-dontUse"_s);
        QQuickItem *remove = fixture.item(u"menu-remove"_s);
        ASSERT_TRUE(dontUse && remove);
        EXPECT_EQ(dontUse->property("text").toString(), u"Don't Use"_s);
        EXPECT_EQ(remove->property("text").toString(), u"Remove from Smoke"_s);

        // A device without a recording goes at once: the page has neither its title nor its menu.
        fixture.view.click(*remove);
        ASSERT_TRUE(waitUntil([&] { return onlyShown(u"deviceGone"_s) != nullptr; }));
        fixture.settle();
        EXPECT_TRUE(viewtest::shownItems(fixture.view.root(), u"deviceMenuButton"_s).isEmpty());
        EXPECT_TRUE(viewtest::shownItems(device, u"deviceName"_s).isEmpty());
        ASSERT_EQ(shownBacks(fixture.view.root()).size(), 1);

        fixture.view.click(*shownBacks(fixture.view.root()).first());
        ASSERT_TRUE(waitUntil([&] {
            return onlyShown(u"smokeToolbar"_s) == toolbar && viewtest::shownItems(fixture.view.root(), u"deviceLiveView"_s).isEmpty();
        }));
    }
}

} // namespace
} // namespace smokedetailtest
