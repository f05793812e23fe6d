#include "Cinderly/DesignSystem/AppearanceMonitor.h"

#include <QtCore/qcoreevent.h>
#include <QtCore/qloggingcategory.h>
#include <QtDBus/qdbusargument.h>
#include <QtDBus/qdbusextratypes.h>
#include <QtDBus/qdbusmessage.h>
#include <QtDBus/qdbuspendingcall.h>
#include <QtDBus/qdbuspendingreply.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpalette.h>
#include <QtGui/qpa/qplatformtheme.h>
// The platform theme's own palette is reached only through Qt's private interface.
#include <QtGui/private/qguiapplication_p.h>

namespace cinderly {

namespace {

Q_LOGGING_CATEGORY(lcAppearance, "cinderly.appearance")

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// The platform theme's palette, not the application's: once a Theme leads the application palette,
// that one is Cinderly's own last choice and says nothing of the desktop's. None without a GUI.
std::optional<bool> platformPaletteDark()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
    const QPalette *palette = theme ? theme->palette(QPlatformTheme::SystemPalette) : nullptr;
    if (!palette)
        return std::nullopt;
    return paletteLooksDark(*palette);
}

} // namespace

Appearance appearanceFor(std::optional<unsigned> colorScheme, bool paletteDark)
{
    if (colorScheme == 1u)
        return Appearance::darkAqua();
    if (colorScheme == 2u)
        return Appearance::aqua();
    return paletteDark ? Appearance::darkAqua() : Appearance::aqua();
}

bool paletteLooksDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

std::optional<unsigned> colorSchemeValue(const QVariant &value)
{
    QVariant inner = value;
    // At most two wrappings: the reply's variant, and older portals' second one inside it.
    for (int depth = 0; depth < 3; ++depth) {
        if (inner.canConvert<QDBusVariant>() && inner.metaType() == QMetaType::fromType<QDBusVariant>()) {
            inner = inner.value<QDBusVariant>().variant();
            continue;
        }
        if (inner.metaType() == QMetaType::fromType<QDBusArgument>()) {
            QDBusVariant unwrapped;
            inner.value<QDBusArgument>() >> unwrapped;
            inner = unwrapped.variant();
            continue;
        }
        break;
    }
    if (inner.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    return inner.toUInt();
}

AppearanceMonitor::AppearanceMonitor(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (auto *application = QCoreApplication::instance())
        application->installEventFilter(this);
    update();
    if (m_bus.isConnected()) {
        // The slot's signature names QDBusVariant, which Qt DBus finds only once it is registered.
        qRegisterMetaType<QDBusVariant>();
        if (!m_bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                           SLOT(portalSettingChanged(QString,QString,QDBusVariant))))
            qCWarning(lcAppearance, "The desktop portal's SettingChanged signal did not connect: a change of the colour "
                                    "scheme is not followed");
        readPortal();
    }
}

void AppearanceMonitor::readPortal()
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    call << appearanceGroup << colorSchemeKey;
    // No portal answers quickly with an error; a stuck one must not hold the palette's answer back.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &AppearanceMonitor::portalAnswered);
}

void AppearanceMonitor::portalAnswered(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    const QDBusMessage reply = watcher->reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    m_colorScheme = colorSchemeValue(reply.arguments().constFirst());
    update();
}

void AppearanceMonitor::portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group != appearanceGroup || key != colorSchemeKey)
        return;
    m_colorScheme = colorSchemeValue(QVariant::fromValue(value));
    update();
}

bool AppearanceMonitor::eventFilter(QObject *watched, QEvent *event)
{
    // A platform theme tells of a new palette in one of two ways: a theme change, which Qt sends
    // to every window (the GTK theme), or an application palette of its own (qt6ct).
    if ((event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance())
        || event->type() == QEvent::ThemeChange)
        update();
    return QObject::eventFilter(watched, event);
}

void AppearanceMonitor::update()
{
    if (const std::optional<bool> dark = platformPaletteDark())
        m_platformPaletteDark = *dark;
    const Appearance next = appearanceFor(m_colorScheme, m_platformPaletteDark);
    if (next == m_appearance)
        return;
    m_appearance = next;
    Q_EMIT appearanceChanged(m_appearance);
}

} // namespace cinderly

#include "moc_AppearanceMonitor.cpp"
