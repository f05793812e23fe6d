/*
 * Builds clients with a fixed identity and configuration, and supplies the doubles that record
 * their diagnostics and script their credentials. A scripted client reports into the event list
 * through a sink, and tests read that list afterwards.
 */
#include "Support/ClientFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace apitest {

cinderly::api::AppIdentity testIdentity()
{
    return {u"com.halvo.Cinderly"_s, u"1.0"_s, u"7"_s, u"direct"_s, u"macos"_s, cinderly::models::ClientKind::macos};
}

cinderly::api::CinderlyConfiguration testConfiguration(const QUrl &baseURL)
{
    return {baseURL, testIdentity(), u"INSTALLATION-0123456789"_s, std::chrono::seconds(30), std::nullopt};
}

cinderly::api::DiagnosticsSink RecordedEvents::sink() const
{
    // The sink captures the shared pointer, not this object, so it stays valid after a temporary
    // RecordedEvents is gone, as with the default argument of scriptedClient.
    return [events = m_events](const cinderly::api::DiagnosticEvent &event) { events->push_back(event); };
}

QStringList RecordedEvents::names() const
{
    QStringList names;
    for (const cinderly::api::DiagnosticEvent &event : *m_events)
        names.append(event.name);
    return names;
}

cinderly::api::DiagnosticEvent RecordedEvents::named(const QString &name) const
{
    for (const cinderly::api::DiagnosticEvent &event : *m_events) {
        if (event.name == name)
            return event;
    }
    // ADD_FAILURE does not end the test, so the caller carries on with a default event.
    ADD_FAILURE() << "no event " << name.toStdString();
    return {};
}

platform::Task<std::optional<cinderly::api::AuthCredential>> ScriptedAuth::credential(bool refresh)
{
    // Recorded before the answer is chosen, so calls that end in an exception count too.
    m_asked.push_back(refresh);
    // With two answers, successive calls read 0, 1, 1. For an empty script size() - 1 wraps to the
    // largest value, and at(0) throws std::out_of_range.
    const Answer answer = m_answers.at(std::min(m_next, m_answers.size() - 1));
    ++m_next;
    if (const auto *error = std::get_if<std::exception_ptr>(&answer))
        std::rethrow_exception(*error);
    co_return std::get<std::optional<cinderly::api::AuthCredential>>(answer);
}

platform::Task<void> ScriptedAuth::rejected(cinderly::api::AuthCredential credential, cinderly::api::AuthRejection reason)
{
    m_rejections.push_back({std::move(credential), reason});
    co_return;
}

cinderly::api::CinderlyClient scriptedClient(std::shared_ptr<ScriptedTransport> transport,
                                             std::shared_ptr<cinderly::api::AuthProvider> auth, const RecordedEvents &events,
                                             platform::Clock *clock)
{
    return cinderly::api::CinderlyClient(testConfiguration(), std::move(auth), std::move(transport),
                                         events.sink(), clock);
}

} // namespace apitest
