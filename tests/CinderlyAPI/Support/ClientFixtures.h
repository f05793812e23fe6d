#pragma once

#include "Support/ScriptedTransport.h"

#include "CinderlyAPI/Core/AuthProvider.h"
#include "CinderlyAPI/Core/CinderlyClient.h"

#include <QtCore/qstringlist.h>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Clock;
}

namespace apitest {

// The identity and configuration of a client under test.
cinderly::api::AppIdentity testIdentity();
cinderly::api::CinderlyConfiguration testConfiguration(const QUrl &baseURL = QUrl(QStringLiteral("https://cinderly.test")));

// Collects what a client reports.
class RecordedEvents
{
public:
    cinderly::api::DiagnosticsSink sink() const;
    const std::vector<cinderly::api::DiagnosticEvent> &events() const { return *m_events; }
    QStringList names() const;
    // The first event of that name; fails the test when there is none.
    cinderly::api::DiagnosticEvent named(const QString &name) const;

private:
    std::shared_ptr<std::vector<cinderly::api::DiagnosticEvent>> m_events =
        std::make_shared<std::vector<cinderly::api::DiagnosticEvent>>();
};

// An auth provider that answers from a script and records what it was asked and told.
class ScriptedAuth final : public cinderly::api::AuthProvider
{
public:
    using Answer = std::variant<std::optional<cinderly::api::AuthCredential>, std::exception_ptr>;

    struct Rejection
    {
        cinderly::api::AuthCredential credential;
        cinderly::api::AuthRejection reason;
    };

    // Answers in order; the last repeats.
    explicit ScriptedAuth(std::vector<Answer> answers) : m_answers(std::move(answers)) {}

    platform::Task<std::optional<cinderly::api::AuthCredential>> credential(bool refresh) override;
    platform::Task<void> rejected(cinderly::api::AuthCredential credential, cinderly::api::AuthRejection reason) override;

    // The refresh flag of each request for a credential, in order.
    const std::vector<bool> &asked() const { return m_asked; }
    const std::vector<Rejection> &rejections() const { return m_rejections; }

private:
    std::vector<Answer> m_answers;
    std::size_t m_next = 0;
    std::vector<bool> m_asked;
    std::vector<Rejection> m_rejections;
};

// A client at https://cinderly.test over the scripted transport.
cinderly::api::CinderlyClient scriptedClient(std::shared_ptr<ScriptedTransport> transport,
                                             std::shared_ptr<cinderly::api::AuthProvider> auth,
                                             const RecordedEvents &events = RecordedEvents(),
                                             platform::Clock *clock = nullptr);

} // namespace apitest
