#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbusmessage.h>

namespace cinderly {

// One application per user session: the first start owns "com.halvo.Cinderly" on the session bus,
// and a later start hands its arguments (a link, a shortcut) to it and ends. The hand-over never
// lets the bus start the application from its service file: an owner gone meanwhile is no one to
// hand to. Without a session bus the application runs alone.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.halvo.Cinderly.Application")

public:
    enum class Role {
        // This process owns the name and receives later starts.
        primary,
        // Another process owns it and took the arguments: this one ends.
        handedOver,
        // The owner did not take the arguments.
        handOverFailed,
        // No session bus: this process runs on its own.
        alone,
    };

    // The most a later start may hand over.
    static constexpr qsizetype argumentLimit = 16;
    static constexpr qsizetype argumentBytes = 8192;

    static QString serviceName();
    static QString objectPath();
    // A later start's call to the owner.
    static QDBusMessage activateCall(const QStringList &arguments);

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    Role claim(QDBusConnection bus, const QStringList &arguments);
    Role role() const { return m_role; }

public Q_SLOTS:
    // Called over the bus by a later start; its arguments without the program's name.
    Q_SCRIPTABLE void Activate(const QStringList &arguments);

Q_SIGNALS:
    void activated(const QStringList &arguments);

private:
    Role m_role = Role::alone;
    QDBusConnection m_bus{QString()};
};

} // namespace cinderly
