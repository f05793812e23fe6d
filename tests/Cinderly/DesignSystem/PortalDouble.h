#pragma once

#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbusvirtualobject.h>

#include <optional>

namespace designtest {

// The desktop portal's Settings interface on a bus of the test's own: it answers Read for the
// colour scheme with the value it holds, and announces each change as the portal does.
class PortalDouble final : public QDBusVirtualObject
{
public:
    // A connection of its own to the bus at `address`, owning the portal's name.
    explicit PortalDouble(const QString &address, std::optional<unsigned> colorScheme);
    ~PortalDouble() override;

    bool isServing() const { return m_serving; }
    void setColorScheme(unsigned value);
    // A change of another setting, which must change nothing.
    void announce(const QString &group, const QString &key, unsigned value);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    QString m_connectionName;
    QDBusConnection m_bus;
    std::optional<unsigned> m_colorScheme;
    bool m_serving = false;
};

} // namespace designtest
