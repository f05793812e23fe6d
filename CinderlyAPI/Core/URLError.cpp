/*
 * Gives network failures their domain and code, and a log text made from the code alone: timedOut
 * reads "URLError(-1001)".
 */
#include "CinderlyAPI/Core/URLError.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace cinderly::api {

URLError::URLError(int code)
    : tessel::DomainError(tessel::ErrorDomain::network(), code)
{
}

QString URLError::safeDescription() const
{
    return u"URLError("_s + QString::number(code()) + u')';
}

void PrintTo(const URLError &error, std::ostream *out)
{
    *out << error.safeDescription().toStdString();
}

} // namespace cinderly::api
