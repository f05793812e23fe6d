/*
 * Formats a person's name and describes failed Apple sign-ins, with one text for the user and
 * another, carrying only the numeric code, for logs.
 */
#include "TesselAccount/AppleAuthorization.h"

#include <QtCore/qstringlist.h>

using namespace Qt::StringLiterals;

namespace tessel {

QString PersonName::formatted() const
{
    QStringList parts;
    // Parts holding only spaces are skipped: a blank prefix, "A " and "B" give "A B".
    for (const QString *part : {&namePrefix, &givenName, &middleName, &familyName, &nameSuffix}) {
        const QString trimmed = part->trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts.join(u' ');
}

// m_code is declared before m_what, so safeDescription() already reads a set code; what() then
// returns this stored text.
AppleAuthorizationError::AppleAuthorizationError(Code code) : m_code(code), m_what(safeDescription().toStdString()) {}

QString AppleAuthorizationError::localizedDescription() const
{
    switch (m_code) {
    case Code::canceled:
        return u"Sign in with Apple was cancelled."_s;
    case Code::notHandled:
        return u"Sign in with Apple is not available on this computer."_s;
    case Code::unknown:
    case Code::invalidResponse:
    case Code::failed:
    case Code::notInteractive:
        break;
    }
    return u"Apple sign-in could not be completed. Try again."_s;
}

QString AppleAuthorizationError::safeDescription() const
{
    return u"AppleAuthorizationError(AuthorizationErrorDomain "_s + QString::number(int(m_code)) + u')';
}

} // namespace tessel
