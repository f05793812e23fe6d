#include "ClientTestSupport.h"

#include "TesselTransport/URLSessionTransport.h"

#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselLogger.h"

#include <typeinfo>

using namespace Qt::StringLiterals;

namespace transporttest {

::testing::AssertionResult isTesselError(const std::exception_ptr &failure, const tessel::TesselError &expected)
{
    if (!failure)
        return ::testing::AssertionFailure() << "nothing was thrown";
    try {
        std::rethrow_exception(failure);
    } catch (const tessel::TesselError &error) {
        if (error == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << error.what() << " was thrown";
    } catch (const std::exception &error) {
        return ::testing::AssertionFailure() << typeid(error).name() << " was thrown: " << error.what();
    }
}

tessel::ClientIdentity testIdentity()
{
    return {u"com.halvo.Cinderly"_s, u"1.0"_s, u"7"_s, tessel::DistributionChannel::direct(), tessel::ClientPlatform::macos};
}

tessel::TesselConfiguration testConfiguration(const QUrl &baseURL)
{
    return {u"cinderly"_s, baseURL, u"com.halvo.cinderly.auth"_s};
}

void ScriptedTransport::answer(qint64 status, QByteArray body, tessel::TransportResponse::Headers headers)
{
    script({tessel::TransportResponse(status, headers, std::move(body))});
}

platform::Task<tessel::TransportResponse> ScriptedTransport::send(tessel::TesselRequest request,
                                                                  std::optional<QString> uploading)
{
    m_sent.push_back({std::move(request), std::move(uploading)});
    Outcome outcome = m_outcomes.empty() ? Outcome(tessel::TransportResponse(200, {}, "{}")) : m_outcomes.front();
    if (m_outcomes.size() > 1)
        m_outcomes.pop_front();
    if (const auto *error = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*error);
    co_return std::get<tessel::TransportResponse>(outcome);
}

tessel::TesselClient scriptedClient(std::shared_ptr<ScriptedTransport> transport, bool online)
{
    return tessel::TesselClient(testConfiguration(QUrl(u"https://tessel.test"_s)), testIdentity(), std::move(transport),
                                [online] { return online; });
}

tessel::TesselClient devClient(const devservices::TesselDevService &service, platform::Clock *clock)
{
    return tessel::TesselClient(testConfiguration(service.baseURL()), testIdentity(),
                                std::make_shared<tessel::URLSessionTransport>(clock), [] { return true; });
}

LogRecorder::LogRecorder()
{
    tessel::TesselLogger::setSink([this](tessel::LogLevel level, const QString &category, const QString &line) {
        if (category != u"tessel.transport"_s)
            return;
        const qsizetype arrow = line.indexOf(u" \u2192 "_s);
        std::lock_guard lock(m_mutex);
        m_lines.append(tessel::rawValue(level) + u' ' + (arrow < 0 ? line : line.mid(arrow + 3)));
    });
}

LogRecorder::~LogRecorder()
{
    tessel::TesselLogger::setSink({});
}

QStringList LogRecorder::lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

} // namespace transporttest
