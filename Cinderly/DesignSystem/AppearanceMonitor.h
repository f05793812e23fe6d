#pragma once

// The desktop's light or dark choice, as the desktop portal's colour-scheme setting says it, and
// when the portal has none, as the lightness of the platform theme's own palette suggests, read
// again at each theme or palette change. One per application; each Theme follows it.

#include "Cinderly/DesignSystem/Appearance.h"

#include <QtCore/qobject.h>
#include <QtDBus/qdbusconnection.h>

#include <optional>

class QDBusPendingCallWatcher;
class QDBusVariant;
class QPalette;
class QVariant;

namespace cinderly {

// The portal's values: 0 no preference, 1 prefers dark, 2 prefers light. Anything else, or no
// answer, leaves the choice to the palette.
Appearance appearanceFor(std::optional<unsigned> colorScheme, bool paletteLooksDark);
bool paletteLooksDark(const QPalette &palette);
// The portal wraps its value in one or two variants, depending on its version.
std::optional<unsigned> colorSchemeValue(const QVariant &value);

class AppearanceMonitor : public QObject
{
    Q_OBJECT

public:
    explicit AppearanceMonitor(const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    Appearance appearance() const { return m_appearance; }

Q_SIGNALS:
    void appearanceChanged(const cinderly::Appearance &appearance);

private Q_SLOTS:
    // Qt DBus delivers a bus signal only to a slot named by its signature text.
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void readPortal();
    void portalAnswered(QDBusPendingCallWatcher *watcher);
    void update();

    QDBusConnection m_bus;
    std::optional<unsigned> m_colorScheme;
    bool m_platformPaletteDark = false;
    Appearance m_appearance;
};

} // namespace cinderly
