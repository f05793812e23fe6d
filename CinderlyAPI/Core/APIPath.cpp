#include "CinderlyAPI/Core/APIPath.h"

#include "CinderlyAPI/Core/CinderlyError.h"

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
        try {
            path += tessel::encodedPathSegment(segments.at(index), pathLiterals);
        } catch (const tessel::PathSegmentError &) {
            // The id stays out of the text: it came from outside.
            throw CinderlyError::invalidRequest(u"Bad path segment"_s);
        }
    }
    return path;
}

} // namespace cinderly::api
