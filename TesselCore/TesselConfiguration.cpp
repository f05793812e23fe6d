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
