#pragma once

// The main window's views read the application model, the one singleton of their engine:
// attachApplication gives the gallery's engine a model over the live device views' fixture records
// and a few plans and past smokes, with a toast and an alarm standing, that never starts, so
// nothing reaches the network, the user's files, the tray or the desktop, and no timer of its own
// ever fires. The fixture itself is an empty store that has loaded (a new account's dashboard) or
// is still loading, the update check in each state it can stand in, and an account model for the
// welcome view whose sign-in did not finish, on a computer that is offline (its client sends
// nothing).

#include "Cinderly/FleetStore/IdleFleetFixture.h"

#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class QQmlEngine;

namespace platform {
class TestClock;
}

namespace tessel {
class AccountModel;
}

namespace cinderly {

class AppUpdates;

class MainWindowGalleryFixture : public cinderly::IdleFleetFixture
{
    Q_OBJECT
    QML_ELEMENT
    // Checking; up to date; nothing released; failed; available with a download, with an App
    // Store page and without a link.
    Q_PROPERTY(QVariantList updateStates READ updateStates CONSTANT)
    // The account model's type is TesselUI's, which this module does not import.
    Q_PROPERTY(QObject *signInAccount READ signInAccount CONSTANT)
    // An account whose session has expired.
    Q_PROPERTY(QObject *expiredAccount READ expiredAccount CONSTANT)
    // The store's first load still running: nothing listed yet.
    Q_PROPERTY(bool loading READ loading WRITE setLoading NOTIFY loadingChanged)

public:
    explicit MainWindowGalleryFixture(QObject *parent = nullptr);
    ~MainWindowGalleryFixture() override;

    QVariantList updateStates() const;
    QObject *signInAccount() const;
    QObject *expiredAccount() const;
    bool loading() const;
    void setLoading(bool loading);

    // Made once an engine, before its first view; it lives as long as the engine.
    static void attachApplication(QQmlEngine &engine);

Q_SIGNALS:
    void loadingChanged();

private:
    // The checks still running wait on it; it goes after them.
    std::unique_ptr<platform::TestClock> m_clock;
    std::vector<std::unique_ptr<AppUpdates>> m_updates;
    std::unique_ptr<tessel::AccountModel> m_account;
    std::unique_ptr<tessel::AccountModel> m_expiredAccount;
};

} // namespace cinderly
