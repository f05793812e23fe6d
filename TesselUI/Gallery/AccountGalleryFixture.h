#pragma once

// Account models for the gallery's account sections, each in a state a section shows: signed in,
// signed in while the computer is offline, a session that expired, signed out after a sign-in
// that did not finish, and signed out while the browser shows the sign-in page. Their clients send
// nothing, but the last one's, which asks a development service run in this process on loopback,
// and their clock never moves, so no check-in comes round again.

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QWindow;

namespace devservices {
class TesselDevService;
}
namespace platform {
class TestClock;
}

namespace tessel {

class AccountModel;

class AccountGalleryFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tessel::AccountModel *signedIn READ signedIn CONSTANT)
    Q_PROPERTY(tessel::AccountModel *offline READ offline CONSTANT)
    Q_PROPERTY(tessel::AccountModel *expired READ expired CONSTANT)
    Q_PROPERTY(tessel::AccountModel *signedOut READ signedOut CONSTANT)
    // A sign-in whose page stays open in a browser that is not there.
    Q_PROPERTY(tessel::AccountModel *browserWait READ browserWait CONSTANT)
    // The browser wait has begun: a picture shows the states as they stand.
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

public:
    explicit AccountGalleryFixture(QObject *parent = nullptr);
    ~AccountGalleryFixture() override;

    AccountModel *signedIn() const { return m_signedIn.get(); }
    AccountModel *offline() const { return m_offline.get(); }
    AccountModel *expired() const { return m_expired.get(); }
    AccountModel *signedOut() const { return m_signedOut.get(); }
    AccountModel *browserWait() const { return m_browserWait.get(); }
    bool settled() const;

Q_SIGNALS:
    void settledChanged();

private:
    // The models' waits sleep on it; it goes after them.
    std::unique_ptr<platform::TestClock> m_clock;
    std::unique_ptr<AccountModel> m_signedIn;
    std::unique_ptr<AccountModel> m_offline;
    std::unique_ptr<AccountModel> m_expired;
    std::unique_ptr<AccountModel> m_signedOut;
    std::unique_ptr<devservices::TesselDevService> m_service;
    // The window the waiting sign-in belongs to; never shown.
    std::unique_ptr<QWindow> m_anchor;
    std::unique_ptr<AccountModel> m_browserWait;
};

} // namespace tessel
