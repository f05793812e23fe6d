// Where a window opens the first time: centred on the main window, inside the screen's available
// area, and no larger than that area allows.

#include "AppFixture.h"

#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/WindowRegistry.h"

#include "ViewTestSupport/ViewHarness.h"

#include "Platform/Windows/WindowPlacement.h"

#include <QtGui/qscreen.h>
#include <QtQuick/qquickwindow.h>

#include <gtest/gtest.h>

namespace apptest {
namespace {

TEST(WindowPlacement, CentresOnItsAnchorAndStaysClearOfPanels)
{
    // A screen of 1600 by 1000 with a panel of 40 along its bottom; decorations of 4 at the sides
    // and below, 24 above.
    const QRect room(0, 0, 1600, 960);
    const QMargins margins(4, 24, 4, 4);
    struct Case
    {
        const char *name;
        QRect anchor;
        QSize size;
        QSize minimum;
        QRect frame;
    };
    const Case cases[] = {
        {"centred on the anchor", QRect(200, 100, 1188, 808), QSize(720, 600), QSize(480, 540), QRect(430, 190, 728, 628)},
        {"no anchor: centred in the room", QRect(), QSize(720, 600), QSize(480, 540), QRect(436, 166, 728, 628)},
        {"an anchor at the left edge", QRect(0, 100, 400, 300), QSize(720, 600), QSize(480, 540), QRect(0, 0, 728, 628)},
        {"kept above the panel", QRect(600, 700, 400, 260), QSize(720, 600), QSize(480, 540), QRect(436, 332, 728, 628)},
        {"taller than the room: as tall as it", QRect(200, 100, 1188, 808), QSize(720, 1100), QSize(480, 540), QRect(430, 0, 728, 960)},
        {"its minimum taller than the room: top in the room", QRect(200, 100, 1188, 808), QSize(720, 1100), QSize(480, 1000),
         QRect(430, 0, 728, 1028)},
        {"an anchor on a second screen to the right", QRect(1700, 100, 400, 300), QSize(720, 600), QSize(480, 540),
         QRect(872, 0, 728, 628)},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(platform::centredPlacement(each.anchor, room, each.size, each.minimum, margins), each.frame);
    }
}

TEST(WindowPlacement, AFrameLargerThanTheRoomKeepsItsTopLeftInIt)
{
    const QRect room(100, 50, 800, 600);
    EXPECT_EQ(platform::keptWithin(QRect(-300, 900, 1000, 700), room), QRect(100, 50, 1000, 700));
    EXPECT_EQ(platform::keptWithin(QRect(850, 600, 100, 100), room), QRect(800, 550, 100, 100));
    EXPECT_EQ(platform::keptWithin(QRect(850, 600, 100, 100), QRect()), QRect(850, 600, 100, 100));
}

// Every window but the main one, through the registry as the menus and buttons open them.
TEST(WindowPlacement, EverySecondaryWindowOpensCentredOnTheMainWindowOnTheScreen)
{
    AppHarness harness;
    viewtest::useSoftwareRendererAndStyle();
    cinderly::CinderlyApplication::Options options;
    options.model = harness.environment();
    options.trayIcon = false;
    options.quit = [] {};
    options.trayShown = [] { return true; };
    cinderly::CinderlyApplication application(std::move(options));
    cinderly::WindowRegistry &windows = application.windows();

    QQuickWindow *main = windows.open(QStringLiteral("main"));
    ASSERT_TRUE(main);
    const QRect room = main->screen()->availableGeometry();
    main->setGeometry(QRect(room.center() - QPoint(150, 100), QSize(300, 200)));
    ASSERT_TRUE(waitUntil([&] { return main->isExposed(); }));
    const QPoint centre = main->frameGeometry().center();

    for (const auto &[scene, value] : {std::pair{QStringLiteral("support"), QString()}, std::pair{QStringLiteral("settings"), QString()},
                                       std::pair{QStringLiteral("about"), QString()}, std::pair{QStringLiteral("smoke"), QStringLiteral("smk-1")}}) {
        SCOPED_TRACE(scene.toStdString());
        QQuickWindow *opened = windows.open(scene, value);
        ASSERT_TRUE(opened);
        const QRect frame = opened->frameGeometry();
        EXPECT_TRUE(room.contains(QRect(frame.topLeft(), frame.size().boundedTo(room.size())))) << frame.x() << ',' << frame.y();
        EXPECT_LE(frame.width(), std::max(room.width(), opened->minimumWidth()));
        // Across: a frame as wide as the room is centred in it, as the main window is.
        EXPECT_NEAR(frame.center().x(), centre.x(), 1);
        if (frame.height() < room.height()) {
            EXPECT_NEAR(frame.center().y(), centre.y(), 1);
        }
        // Asked for again, it stays where it is, wherever the main window has gone.
        // (The offscreen platform shifts a window shown again by its frame's margins.)
        opened->close();
        const QPoint before = opened->position();
        main->setPosition(main->position() + QPoint(40, 30));
        const QPoint after = windows.open(scene, value)->position();
        EXPECT_NEAR(after.x(), before.x(), 2);
        EXPECT_NEAR(after.y(), before.y(), 2);
        main->setPosition(main->position() - QPoint(40, 30));
    }
}

} // namespace
} // namespace apptest
