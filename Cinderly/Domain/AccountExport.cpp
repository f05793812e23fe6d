/*
 * Builds an export's archive name and its caption from the scope, the format and the creation
 * time.
 */
#include "Cinderly/Domain/AccountExport.h"

#include "Cinderly/Domain/TextRules.h"

#include <QtCore/qdatetime.h>

using namespace Qt::StringLiterals;

namespace cinderly {

QString AccountExport::fileName(const QTimeZone &timeZone) const
{
    // The zone decides the day: 23:30 UTC on 15 December is already the 16th one hour further
    // east.
    const QDate day = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(createdAt), timeZone).date();
    // A component the calendar cannot give counts as 0.
    const int year = day.isValid() ? day.year() : 0;
    const int month = day.isValid() ? day.month() : 0;
    const int dayOfMonth = day.isValid() ? day.day() : 0;
    QString scopeWord;
    if (std::holds_alternative<Scope::All>(scope.value))
        scopeWord = u"all-smokes"_s;
    else if (std::holds_alternative<Scope::Recording>(scope.value))
        scopeWord = u"recording"_s;
    else
        scopeWord = u"smoke"_s;
    // Zero padding keeps names in date order when sorted as text; an invalid day gives
    // "0000-00-00".
    return u"Cinderly-"_s + QString::asprintf("%04d-%02d-%02d", year, month, dayOfMonth) + u'-' + scopeWord + u'-'
        + format.toLower() + u".zip"_s;
}

QString AccountExport::scopeCaption(const std::optional<QString> &smokeTitle) const
{
    if (std::holds_alternative<Scope::All>(scope.value))
        return u"All smokes"_s;
    if (std::holds_alternative<Scope::Recording>(scope.value))
        return u"One recording"_s;
    // Only a smoke's scope gets this far, so a title passed with another scope is ignored. A blank
    // title falls through to the general wording.
    if (smokeTitle) {
        const QString trimmed = trimmingSpacesAndTabs(*smokeTitle);
        if (!trimmed.isEmpty())
            return trimmed + u", with photos"_s;
    }
    return u"One smoke, with photos"_s;
}

} // namespace cinderly
