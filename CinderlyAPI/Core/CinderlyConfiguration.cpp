/*
 * Supplies the two built-in service origins, derives the live socket's origin from the base URL,
 * and hashes a configuration in step with its equality.
 */
#include "CinderlyAPI/Core/CinderlyConfiguration.h"

#include "CinderlyAPI/Core/CinderlyBuildConfiguration.h"

#include <QtCore/qlogging.h>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// A constant of the build that does not parse is a programming error.
QUrl builtInOrigin(const QString &text)
{
    // The host is tested too, because a relative reference such as "example" is a valid QUrl with
    // no host.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        qFatal("The built-in Cinderly service origin %s is not a URL", qPrintable(text));
    return url;
}

} // namespace

const QUrl &CinderlyConfiguration::productionBaseURL()
{
    // Parsed once, on first use, so a bad constant ends the program at that call and not at
    // start-up.
    static const QUrl url = builtInOrigin(CinderlyBuildConfiguration::productionBaseURL());
    return url;
}

const QUrl &CinderlyConfiguration::localDevelopmentBaseURL()
{
    static const QUrl url = builtInOrigin(CinderlyBuildConfiguration::localDevelopmentBaseURL());
    return url;
}

QUrl CinderlyConfiguration::socketBaseURL() const
{
    QUrl socket = baseURL;
    socket.setScheme(baseURL.scheme() == u"http"_s ? u"ws"_s : u"wss"_s);
    return socket.isValid() ? socket : baseURL;
}

size_t qHash(const CinderlyConfiguration &configuration, size_t seed)
{
    // Presence is hashed apart from the value, because an absent ID and an empty one compare
    // unequal although value_or gives the same text for both.
    seed = qHashMulti(seed, configuration.baseURL, configuration.identity, configuration.installationID.has_value(),
                      configuration.installationID.value_or(QString()), qint64(configuration.timeout.count()),
                      configuration.userAgent.has_value());
    return configuration.userAgent ? ::qHash(*configuration.userAgent, seed) : seed;
}

} // namespace cinderly::api
