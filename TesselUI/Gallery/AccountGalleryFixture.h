#pragma once

// Account models for the gallery's account sections, each in a state a section shows: signed in,
// signed in while the computer is offline, a session that expired, and signed out after a sign-in
// that did not finish. Their clients send nothing and their clock never moves, so no check-in
// reaches the network or comes round again.

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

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

public:
    explicit AccountGalleryFixture(QObject *parent = nullptr);
    ~AccountGalleryFixture() override;

    AccountModel *signedIn() const { return m_signedIn.get(); }
    AccountModel *offline() const { return m_offline.get(); }
    AccountModel *expired() const { return m_expired.get(); }
    AccountModel *signedOut() const { return m_signedOut.get(); }

private:
    // The models' waits sleep on it; it goes after them.
    std::unique_ptr<platform::TestClock> m_clock;
    std::unique_ptr<AccountModel> m_signedIn;
    std::unique_ptr<AccountModel> m_offline;
    std::unique_ptr<AccountModel> m_expired;
    std::unique_ptr<AccountModel> m_signedOut;
};

} // namespace tessel
