#include "Cinderly/DesignSystem/Theme.h"

#include "ViewTestSupport/ViewHarness.h"

#include <gtest/gtest.h>

#include <optional>

#include <QtCore/qdir.h>
#include <QtGui/qfont.h>
#include <QtTest/qtest.h>
#include <QtQuick/qquickitem.h>

using namespace Qt::StringLiterals;

namespace livedevicetest {
namespace {

// The device page over the gallery's fixtures in every look: it loads without a warning, shows
// its device, and, when CINDERLY_VIEW_PICTURES names a folder, leaves a picture of each there for
// people to look at.
TEST(GalleryPictures, TheDevicePageLoadsInEveryLookForEachFixtureDevice)
{
    struct Look
    {
        const char *name;
        bool dark;
        bool large;
    };
    const Look looks[] = {{"light", false, false}, {"dark", true, false}, {"light-large", false, true}, {"dark-large", true, true}};
    const QString folder = qEnvironmentVariable("CINDERLY_VIEW_PICTURES");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    viewtest::ViewHarness view({u"Cinderly.LiveDevice"_s, u"Cinderly.LiveDevice.Gallery"_s}, QSize(600, 1500));
    cinderly::Theme &theme = *cinderly::Theme::of(&view.engine());
    for (const Look &look : looks) {
        theme.setAppearance(look.dark ? cinderly::Appearance::darkAqua() : cinderly::Appearance::aqua());
        theme.setTypeScale(cinderly::TypeScale::fromDesktop(look.large ? cinderly::TypeSize::accessibility2
                                                                         : cinderly::TypeSize::large));
        for (const QString &device : {u"four-probes"_s, u"one-probe"_s, u"offline"_s, u"alarm"_s}) {
            QQuickItem *root = view.load(uR"(Item {
                width: 600; height: 1500
                LiveDeviceFixture { id: fixture }
                DeviceLiveView { anchors.fill: parent; store: fixture.store; smokeID: fixture.smokeID; deviceID: "%1" }
            })"_s.arg(device));
            ASSERT_TRUE(root) << look.name << " " << device.toStdString() << view.lastErrors().toStdString();
            const QImage picture = view.grab();
            EXPECT_TRUE(view.get(u"probeGrid"_s).isVisible()) << device.toStdString();
            // An offline grill takes no light or power command; its recording can still stop.
            const bool offline = device == u"offline"_s;
            EXPECT_EQ(view.get(u"lightButton"_s).isEnabled(), !offline) << device.toStdString();
            EXPECT_EQ(view.get(u"turnOffButton"_s).isEnabled(), !offline) << device.toStdString();
            EXPECT_TRUE(view.get(u"stopButton"_s).isEnabled()) << device.toStdString();
            if (!folder.isEmpty())
                picture.save(QDir(folder).filePath(device + u'-' + QLatin1String(look.name) + u".png"_s));
        }
        // Each sheet over the page of the smoker with four probes.
        const std::pair<QString, QString> sheets[] = {{u"setpoint"_s, u"setpointSheet"_s},
                                                      {u"target"_s, u"probeTargetSheet"_s},
                                                      {u"autoStop"_s, u"autoStopSheet"_s},
                                                      {u"grillPassword"_s, u"grillPasswordSheet"_s}};
        for (const auto &[sheet, sheetName] : sheets) {
            QQuickItem *root = view.load(uR"(Item {
                width: 600; height: 1500
                LiveDeviceFixture { id: fixture }
                DeviceLiveView { anchors.fill: parent; store: fixture.store; smokeID: fixture.smokeID; deviceID: "four-probes" }
            })"_s);
            ASSERT_TRUE(root) << view.lastErrors().toStdString();
            const QVariant which = QVariantMap{{u"kind"_s, sheet}, {u"probe"_s, 0}};
            QMetaObject::invokeMethod(&view.get(u"deviceLiveView"_s), "openSheet", Q_ARG(QVariant, which));
            QObject *opened = root->findChild<QObject *>(sheetName);
            ASSERT_TRUE(opened) << sheet.toStdString();
            // Drawn once its opening has ended.
            EXPECT_TRUE(QTest::qWaitFor([&] { return opened->property("opened").toBool(); }, 2000)) << sheet.toStdString();
            const QImage picture = view.grab();
            if (!folder.isEmpty())
                picture.save(QDir(folder).filePath(u"sheet-"_s + sheet + u'-' + QLatin1String(look.name) + u".png"_s));
        }
    }
}


// The Ember buttons of the device page and its sheets are as high as their places give them: the
// control grid's 32, the setpoint sheet's "Set" 30, the probe target's "Clear Target" 28, and a
// device that did not start the prominent "Try Again" and "Don't Use" 28 side by side. At the large
// text size they grow, the buttons of a row alike.
TEST(EmberButtons, EachIsAsHighAsItsPlaceGivesIt)
{
    viewtest::ViewHarness view({u"Cinderly.LiveDevice"_s, u"Cinderly.LiveDevice.Gallery"_s}, QSize(600, 1500));
    struct Case
    {
        const char *device;
        const char *sheet;
        const char *button;
        qreal height;
        const char *beside;
    };
    const Case cases[] = {
        {"four-probes", "", "lightButton", 32, "stopButton"},
        {"four-probes", "", "turnOffButton", 32, nullptr},
        {"four-probes", "setpoint", "setpointSend", 30, nullptr},
        {"four-probes", "target", "clearTarget", 28, nullptr},
        {"failed", "", "failedRetry", 28, "failedDontUse"},
    };
    const auto shown = [&](const char *name) {
        QQuickItem *button = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            view.settle();
            button = qobject_cast<QQuickItem *>(view.findObject(QString::fromLatin1(name)));
            return button && button->isVisible();
        }, 2000)) << name;
        return button;
    };
    for (const bool large : {false, true}) {
        cinderly::Theme::of(&view.engine())
            ->setTypeScale(cinderly::TypeScale::fromDesktop(large ? cinderly::TypeSize::accessibility2 : cinderly::TypeSize::large));
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.button << (large ? " at the large size" : ""));
            QQuickItem *root = view.load(uR"(Item {
                width: 600; height: 1500
                RecordedDeviceFixture { id: fixture }
                DeviceLiveView { anchors.fill: parent; store: fixture.store; smokeID: fixture.smokeID; deviceID: "%1" }
            })"_s.arg(QLatin1String(c.device)));
            ASSERT_TRUE(root) << view.lastErrors().toStdString();
            if (*c.sheet) {
                const QVariant which = QVariantMap{{u"kind"_s, QString::fromLatin1(c.sheet)}, {u"probe"_s, 0}};
                QMetaObject::invokeMethod(&view.get(u"deviceLiveView"_s), "openSheet", Q_ARG(QVariant, which));
            }
            QQuickItem *button = shown(c.button);
            ASSERT_TRUE(button);
            if (large)
                EXPECT_GT(button->height(), c.height);
            else
                EXPECT_EQ(button->height(), c.height);
            if (c.beside) {
                QQuickItem *other = shown(c.beside);
                ASSERT_TRUE(other);
                EXPECT_EQ(other->height(), button->height()) << c.beside;
            }
        }
    }
}

// The device menu is as wide as its longest title asks: at the large text size no item of it is
// cut short, for a device that records and for one that did not start.
TEST(DeviceMenu, AtTheLargeTextSizeCutsNoItemShort)
{
    const QString folder = qEnvironmentVariable("CINDERLY_VIEW_PICTURES");
    viewtest::ViewHarness view({u"Cinderly.LiveDevice"_s, u"Cinderly.LiveDevice.Gallery"_s}, QSize(600, 1200));
    cinderly::Theme::of(&view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(cinderly::TypeSize::accessibility2));
    struct Case
    {
        const char *device;
        QStringList items;
    };
    const Case cases[] = {
        {"four-probes", {u"menu-autoStop"_s, u"menu-stop"_s, u"menu-powerOff"_s, u"menu-remove"_s}},
        {"failed", {u"menu-retry"_s, u"menu-dontUse"_s, u"menu-remove"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        QQuickItem *root = view.load(uR"(Item {
            width: 600; height: 1200
            RecordedDeviceFixture { id: fixture }
            DeviceLiveView { anchors.fill: parent; store: fixture.store; smokeID: fixture.smokeID; deviceID: "%1" }
        })"_s.arg(QLatin1String(c.device)));
        ASSERT_TRUE(root) << view.lastErrors().toStdString();
        view.settle();
        view.click(view.get(u"deviceMenuButton"_s));
        QObject *menu = view.findObject(u"deviceMenu"_s);
        ASSERT_TRUE(menu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
        view.settle();
        EXPECT_EQ(menu->property("count").toInt(), c.items.size());
        for (const QString &name : c.items) {
            auto *item = qobject_cast<QQuickItem *>(view.findObject(name));
            ASSERT_TRUE(item) << name.toStdString();
            const auto *title = item->property("contentItem").value<QQuickItem *>();
            ASSERT_TRUE(title);
            EXPECT_FALSE(title->property("truncated").toBool()) << title->property("text").toString().toStdString();
        }
        if (!folder.isEmpty() && QDir().mkpath(folder))
            view.grab().save(QDir(folder).filePath(u"menu-"_s + QLatin1String(c.device) + u"-large.png"_s));
    }
}

// A device whose recording stopped sums it up in the metric tiles the library shows: in columns at
// least 150 points wide within the page (a line above them that did not wrap once pushed them past
// it), each label inside its tile and at one size across them.
TEST(GalleryPictures, ARecordedDeviceShowsItsSummaryInMetricTilesThatFitThePage)
{
    for (const cinderly::TypeSize size : {cinderly::TypeSize::large, cinderly::TypeSize::accessibility2}) {
        for (const int width : {360, 600}) {
            SCOPED_TRACE(testing::Message() << "size " << int(size) << ", width " << width);
            viewtest::ViewHarness view({u"Cinderly.LiveDevice"_s, u"Cinderly.LiveDevice.Gallery"_s}, QSize(width, 2400));
            cinderly::Theme::of(&view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(size));
            QQuickItem *root = view.load(uR"(Item {
                width: %1; height: 2400
                RecordedDeviceFixture { id: fixture }
                DeviceLiveView { anchors.fill: parent; store: fixture.store; smokeID: fixture.smokeID; deviceID: "recorded" }
            })"_s.arg(width));
            ASSERT_TRUE(root) << view.lastErrors().toStdString();
            view.settle();
            QQuickItem &grid = view.get(u"recordedTiles"_s);
            QList<QQuickItem *> tiles;
            for (QQuickItem *child : grid.childItems()) {
                if (child->objectName() == u"metricTile")
                    tiles.append(child);
            }
            ASSERT_GE(tiles.size(), 3);
            std::optional<int> labelSize;
            for (QQuickItem *tile : std::as_const(tiles)) {
                SCOPED_TRACE(tile->property("metric").toMap().value(u"label"_s).toString().toStdString());
                EXPECT_GE(tile->width(), 150 - 0.5);
                const QRectF inPage = tile->mapRectToItem(root, QRectF(0, 0, tile->width(), tile->height()));
                EXPECT_GE(inPage.left(), -0.5);
                EXPECT_LE(inPage.right(), width + 0.5);
                QQuickItem *text = tile->findChild<QQuickItem *>(u"capText"_s);
                ASSERT_TRUE(text);
                const QRectF textInTile = text->mapRectToItem(tile, QRectF(0, 0, text->width(), text->height()));
                EXPECT_LE(textInTile.right(), tile->width() + 0.5);
                EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5);
                const int shown = text->property("font").value<QFont>().pixelSize();
                if (labelSize) {
                    EXPECT_EQ(shown, *labelSize);
                }
                labelSize = shown;
            }
        }
    }
}

} // namespace
} // namespace livedevicetest
