#include "OutboxFixture.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/URLError.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace apitest {

UnreadableQueue::UnreadableQueue(const QString &folder, const QByteArray &queued) : m_folder(folder)
{
    EXPECT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/queue.json"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(queued) == queued.size());
    file.close();
    if (::chown(QFile::encodeName(folder).constData(), 65534, 65534) != 0) {
        EXPECT_EQ(::chmod(QFile::encodeName(file.fileName()).constData(), 0), 0);
    }
}

void UnreadableQueue::restore()
{
    if (std::exchange(m_restored, true))
        return;
    (void)::chown(QFile::encodeName(m_folder).constData(), ::geteuid(), ::getegid());
    (void)::chmod(QFile::encodeName(m_folder + QStringLiteral("/queue.json")).constData(), 0600);
}

SwitchableTransport::SwitchableTransport() : m_online(std::make_unique<cinderly::api::URLSessionTransport>()) {}

SwitchableTransport::~SwitchableTransport() = default;

platform::Task<cinderly::api::HTTPResponse> SwitchableTransport::data(cinderly::api::HTTPRequest request)
{
    if (offline)
        throw cinderly::api::URLError(cinderly::api::URLError::notConnectedToInternet);
    return m_online->data(std::move(request));
}

cinderly::api::CinderlyClient OutboxTest::outboxClient() const
{
    return cinderly::api::CinderlyClient(testConfiguration(service.baseURL()),
                                         std::make_shared<cinderly::api::TokenAuthProvider>(session), m_transport,
                                         events.sink());
}

cinderly::api::CinderlyClient OutboxTest::misconfiguredClient() const
{
    return cinderly::api::CinderlyClient(testConfiguration(QUrl()), std::make_shared<cinderly::api::TokenAuthProvider>(session),
                                         m_transport, events.sink());
}

} // namespace apitest
