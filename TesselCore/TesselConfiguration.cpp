/*
 * Derives two things from the configured base address: the root below which the endpoints lie, and
 * the host spelled as it was written. The host is cut out of the text by hand because QUrl would
 * lower-case it.
 */
#include "TesselCore/TesselConfiguration.h"

#include "TesselCore/TesselBuildConfiguration.h"

using namespace Qt::StringLiterals;

namespace tessel {

QUrl TesselConfiguration::apiRootURL() const
{
    QUrl root = baseURL;
    QString path = root.path(QUrl::FullyEncoded);
    if (!path.endsWith(u'/'))
        path += u'/';
    // The project id is one path segment whatever it holds.
    path += QString::fromLatin1(QUrl::toPercentEncoding(projectID)) + u"/v1"_s;
    root.setPath(path, QUrl::TolerantMode);
    return root;
}

QString TesselConfiguration::configuredHost() const
{
    QString written = baseURLText;
    // The built-in addresses were written in the build's configuration.
    if (written.isEmpty() && baseURL == productionBaseURL())
        written = TesselBuildConfiguration::productionBaseURL();
    else if (written.isEmpty() && baseURL == stagingBaseURL())
        written = TesselBuildConfiguration::stagingBaseURL();
    if (written.isEmpty())
        return baseURL.host(QUrl::FullyEncoded);
    const QStringView text(written);
    const qsizetype schemeEnd = text.indexOf(u"://");
    if (schemeEnd < 0)
        return {};
    QStringView authority = text.mid(schemeEnd + 3);
    for (qsizetype index = 0; index < authority.size(); ++index) {
        if (authority[index] == u'/' || authority[index] == u'?' || authority[index] == u'#') {
            authority.truncate(index);
            break;
        }
    }
    // Without "@" lastIndexOf gives -1, so mid(0) keeps the whole text.
    authority = authority.mid(authority.lastIndexOf(u'@') + 1);
    // An IPv6 host holds colons of its own, so it ends at the bracket: "[::1]:8443" gives "[::1]".
    // An unclosed bracket gives an empty host.
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        return close < 0 ? QString() : authority.first(close + 1).toString();
    }
    const qsizetype port = authority.indexOf(u':');
    return (port < 0 ? authority : authority.first(port)).toString();
}

const QUrl &TesselConfiguration::productionBaseURL()
{
    static const QUrl url(TesselBuildConfiguration::productionBaseURL(), QUrl::StrictMode);
    return url;
}

const QUrl &TesselConfiguration::stagingBaseURL()
{
    static const QUrl url(TesselBuildConfiguration::stagingBaseURL(), QUrl::StrictMode);
    return url;
}

} // namespace tessel
