#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <memory>
#include <optional>

namespace devicetest {

class PrivateSessionBus;

// A Secret Service of the test's own on a private bus: one keyring, aliased "default", that can be
// locked, and prompts that the test answers, cancels or leaves open. It speaks only the plain
// session. It answers on a thread of its own, so the blocking calls under test can reach it.
class FakeSecretService
{
public:
    enum class PromptAnswer {
        unlock,  // the user types the password
        cancel,  // the user cancels, or no prompt can be shown
        none,    // nobody is there: the prompt stays until dismissed
    };

    struct Item
    {
        QByteArray secret;
        QString label;
    };

    explicit FakeSecretService(const PrivateSessionBus &bus);
    ~FakeSecretService();

    FakeSecretService(const FakeSecretService &) = delete;
    FakeSecretService &operator=(const FakeSecretService &) = delete;

    // Empty once the service is on the bus.
    QString problem() const;

    // No keyring at all, as on a system where none was ever made; a prompt makes one.
    void removeKeyring();
    void setLocked(bool locked);
    void setPromptAnswer(PromptAnswer answer);
    // A frozen service takes every call and answers none.
    void setFrozen(bool frozen);

    void put(const QString &service, const QString &account, Item item);
    std::optional<Item> item(const QString &service, const QString &account) const;

    // How many prompts were shown, and how many of them the caller dismissed.
    int promptsShown() const;
    int promptsDismissed() const;

private:
    struct State;
    class Object;
    std::shared_ptr<State> m_state;
};

} // namespace devicetest
