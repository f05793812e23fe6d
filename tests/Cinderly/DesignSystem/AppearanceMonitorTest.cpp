// The desktop portal's colour scheme, read at start and followed as it changes, on a bus of the
// test's own with a portal double on it.

#include "PortalDouble.h"
#include "TesselDevice/PrivateSessionBus.h"

#include "Cinderly/DesignSystem/AppearanceMonitor.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/DesignSystem/Theme.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qprocess.h>
#include <QtDBus/qdbuspendingcall.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpalette.h>
#include <QtGui/qpa/qplatformtheme.h>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtGui/qwindow.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtestsystem.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using cinderly::Appearance;
using cinderly::AppearanceMonitor;

namespace {

const char freshProcessVariable[] = "DESIGNTEST_FRESH_PROCESS";

// Runs the current test again in a program of its own, as the application makes its monitor before
// anything else touched the bus's types; true in the parent, which then only checks the outcome.
bool ranInFreshProcess()
{
    if (qEnvironmentVariableIsSet(freshProcessVariable))
        return false;
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(freshProcessVariable), u"1"_s);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter="_s + QString::fromLatin1(test.test_suite_name()) + u'.' + QString::fromLatin1(test.name())});
    const bool ended = child.waitForFinished(60'000);
    EXPECT_TRUE(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << child.readAll().toStdString();
    return true;
}

class PortalColourScheme : public ::testing::Test
{
protected:
    void SetUp() override
    {
        delegated = ranInFreshProcess();
        if (delegated)
            return;
        DEVICETEST_NEED(bus.problem());
        portal = std::make_unique<designtest::PortalDouble>(bus.address(), 1u);
        ASSERT_TRUE(portal->isServing());
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), u"application"_s));
        ASSERT_TRUE(connection->isConnected());
    }
    void TearDown() override
    {
        connection.reset();
        QDBusConnection::disconnectFromBus(u"application"_s);
    }

    // A Read of the portal answers after every signal it sent before: once it is in, so are they.
    void portalDone()
    {
        QDBusMessage read = QDBusMessage::createMethodCall(u"org.freedesktop.portal.Desktop"_s, u"/org/freedesktop/portal/desktop"_s,
                                                           u"org.freedesktop.portal.Settings"_s, u"Read"_s);
        read << u"org.freedesktop.appearance"_s << u"color-scheme"_s;
        QDBusPendingCallWatcher watcher(connection->asyncCall(read));
        QSignalSpy answered(&watcher, &QDBusPendingCallWatcher::finished);
        ASSERT_TRUE(watcher.isFinished() || answered.wait());
        QCoreApplication::processEvents();
    }

    bool delegated = false;
    devicetest::PrivateSessionBus bus;
    std::unique_ptr<designtest::PortalDouble> portal;
    std::unique_ptr<QDBusConnection> connection;
};

TEST_F(PortalColourScheme, FollowsEachChangeOfTheColourSchemeAsItComes)
{
    if (delegated)
        return;
    AppearanceMonitor monitor(*connection);
    QSignalSpy changes(&monitor, &AppearanceMonitor::appearanceChanged);
    ASSERT_TRUE(changes.wait()) << "the answer at start";
    ASSERT_EQ(monitor.appearance(), Appearance::darkAqua());

    // The offscreen palette is light, so no preference follows it.
    const struct
    {
        unsigned scheme;
        Appearance expected;
    } rows[] = {
        {2, Appearance::aqua()},
        {1, Appearance::darkAqua()},
        {0, Appearance::aqua()},
        {1, Appearance::darkAqua()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.scheme);
        changes.clear();
        portal->setColorScheme(row.scheme);
        ASSERT_TRUE(changes.wait());
        EXPECT_EQ(monitor.appearance(), row.expected);
    }
}

// The application palette a Theme leads is Cinderly's own choice, not the desktop's: with no
// preference the look goes back to the platform's palette (light offscreen), from dark and from
// light alike.
TEST_F(PortalColourScheme, NoPreferenceFollowsThePlatformsPaletteNotTheOneCinderlyLeads)
{
    if (delegated)
        return;
    AppearanceMonitor monitor(*connection);
    QQmlEngine engine;
    cinderly::Theme &theme = *cinderly::Theme::of(&engine);
    theme.follow(monitor);
    theme.leadApplicationPalette();
    QSignalSpy changes(&monitor, &AppearanceMonitor::appearanceChanged);
    ASSERT_TRUE(changes.wait()) << "the answer at start";
    ASSERT_EQ(monitor.appearance(), Appearance::darkAqua());
    ASSERT_TRUE(cinderly::paletteLooksDark(QGuiApplication::palette()));

    const struct
    {
        unsigned scheme;
        Appearance expected;
    } rows[] = {
        {0, Appearance::aqua()}, {1, Appearance::darkAqua()}, {2, Appearance::aqua()},
        {0, Appearance::aqua()}, {1, Appearance::darkAqua()}, {0, Appearance::aqua()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.scheme);
        portal->setColorScheme(row.scheme);
        portalDone();
        EXPECT_EQ(monitor.appearance(), row.expected);
        EXPECT_EQ(theme.dark(), cinderly::isDark(row.expected));
        EXPECT_EQ(cinderly::paletteLooksDark(QGuiApplication::palette()), cinderly::isDark(row.expected));
    }
}

// A platform theme whose palette the test changes while the program runs, put in the place of the
// offscreen platform's own for as long as it lives.
class StandInPlatformTheme final : public QPlatformTheme
{
public:
    explicit StandInPlatformTheme(const QPalette &palette)
        : m_palette(palette)
        , m_replaced(std::exchange(QGuiApplicationPrivate::platform_theme, this))
    {
    }
    ~StandInPlatformTheme() override { QGuiApplicationPrivate::platform_theme = m_replaced; }

    const QPalette *palette(Palette type) const override { return type == SystemPalette ? &m_palette : nullptr; }
    void setPalette(const QPalette &palette) { m_palette = palette; }

private:
    QPalette m_palette;
    QPlatformTheme *m_replaced;
};

QPalette platformPalette(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(0x32, 0x32, 0x32) : QColor(0xef, 0xef, 0xef));
    palette.setColor(QPalette::WindowText, dark ? QColor(0xf0, 0xf0, 0xf0) : QColor(0x10, 0x10, 0x10));
    return palette;
}

// With no preference from the portal, the look follows the platform theme's palette as it changes
// while the program runs, told either way a platform theme tells it; and the application palette
// stays Cinderly's own, also after a platform theme set its palette in its place.
TEST_F(PortalColourScheme, NoPreferenceFollowsThePlatformThemesPaletteAsItChanges)
{
    if (delegated)
        return;
    portal->setColorScheme(0);
    StandInPlatformTheme platform(platformPalette(false));
    // Qt tells a theme change to the windows.
    QWindow window;
    QQmlEngine engine;
    cinderly::Theme &theme = *cinderly::Theme::of(&engine);
    AppearanceMonitor monitor(*connection);
    theme.follow(monitor);
    theme.leadApplicationPaletteSoon();
    QSignalSpy changes(&monitor, &AppearanceMonitor::appearanceChanged);
    portalDone();
    ASSERT_EQ(monitor.appearance(), Appearance::aqua());

    enum class Told { themeChange, applicationPalette };
    const struct
    {
        const char *name;
        Told told;
        bool dark;
    } rows[] = {
        {"to dark, as a theme change", Told::themeChange, true},
        {"back to light, as a theme change", Told::themeChange, false},
        {"to dark, as a palette the platform theme sets", Told::applicationPalette, true},
        {"a dark palette again, set again", Told::applicationPalette, true},
        {"back to light, as a palette the platform theme sets", Told::applicationPalette, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        platform.setPalette(platformPalette(row.dark));
        if (row.told == Told::themeChange) {
            QWindowSystemInterface::handleThemeChange(nullptr);
            QWindowSystemInterface::flushWindowSystemEvents();
        } else {
            QGuiApplication::setPalette(platformPalette(row.dark));
        }
        EXPECT_EQ(monitor.appearance(), row.dark ? Appearance::darkAqua() : Appearance::aqua());
        EXPECT_EQ(theme.dark(), row.dark);
        // Once the events it posted are in, the application palette is the Theme's again.
        const QColor own = row.dark ? cinderly::Palette::windowBackground().dark : cinderly::Palette::windowBackground().light;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::palette().color(QPalette::Window) == own; }))
            << QGuiApplication::palette().color(QPalette::Window).name().toStdString();
    }

    // The portal's preference stands above the palette.
    portal->setColorScheme(1);
    ASSERT_TRUE(changes.wait());
    platform.setPalette(platformPalette(false));
    QGuiApplication::setPalette(platformPalette(false));
    EXPECT_EQ(monitor.appearance(), Appearance::darkAqua());
    QGuiApplication::setPalette(QPalette());
}

TEST_F(PortalColourScheme, OtherSettingsChangeNothing)
{
    if (delegated)
        return;
    AppearanceMonitor monitor(*connection);
    QSignalSpy changes(&monitor, &AppearanceMonitor::appearanceChanged);
    ASSERT_TRUE(changes.wait());
    changes.clear();

    portal->announce(u"org.freedesktop.appearance"_s, u"accent-color"_s, 2);
    portal->announce(u"org.gnome.desktop.interface"_s, u"color-scheme"_s, 2);
    // Signals from one sender arrive in order: once this one is in, the two before it were too.
    portal->setColorScheme(2);
    ASSERT_TRUE(changes.wait());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(monitor.appearance(), Appearance::aqua());
}

} // namespace
