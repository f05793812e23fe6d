#include "CinderlyAPI/Core/APIPath.h"

#include "TesselCore/PathSegment.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

QString encodeAPIPath(const QStringList &segments)
{
    // The characters a URL path allows, less the ones that split or end it.
    static const QByteArray pathLiterals = QByteArrayLiteral("!$&'()*+,=:@");
    QString path = u"/api/v1/"_s;
    for (qsizetype index = 0; index < segments.size(); ++index) {
        if (index > 0)
            path += u'/';
        path += tessel::encodedPathSegment(segments.at(index), pathLiterals);
    }
    return path;
}

} // namespace cinderly::api
