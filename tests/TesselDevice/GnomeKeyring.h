#pragma once

#include "PrivateSessionBus.h"

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qprocess.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

namespace devicetest {

// A real gnome-keyring on a private bus, its login keyring made and unlocked with a throwaway
// password, in folders of its own. No prompt can show: an unlock prompt ends as dismissed.
class GnomeKeyring
{
public:
    explicit GnomeKeyring(const PrivateSessionBus &bus);
    ~GnomeKeyring();

    GnomeKeyring(const GnomeKeyring &) = delete;
    GnomeKeyring &operator=(const GnomeKeyring &) = delete;

    // Empty once the keyring is ready to use.
    const QString &problem() const { return m_problem; }

    // Locks the login keyring, as the desktop does when the screen locks.
    void lock() const;
    // Unlocks it with its password, as logging in does.
    void unlock() const;

    // What secret-tool prints for the arguments, run against this keyring, both outputs in one.
    QString secretTool(const QStringList &arguments) const;

private:
    QString m_busAddress;
    QString m_connectionName;
    testsupport::TemporaryFolder m_folder;
    QProcess m_daemon;
    QString m_problem;
};

} // namespace devicetest
