/*
 * Formats the tail of the log as text.
 */
#include "TesselCore/DiagnosticLog.h"

#include "TesselCore/LogTimestamp.h"

namespace tessel {

QString DiagnosticLog::text(qsizetype last) const
{
    if (last < 1)
        return {};
    QString result;
    // With 5 entries and last 2 the loop starts at index 3; with last 10 the start would be -5 and
    // is raised to 0.
    for (qsizetype i = std::max<qsizetype>(0, entries.size() - last); i < entries.size(); ++i) {
        const DiagnosticLogEntry &entry = entries[i];
        if (!result.isEmpty())
            result += u'\n';
        result += LogTimestamp::internetDateTime(entry.at) + u' ' + rawValue(entry.level) + u' ' + entry.category + u' '
            + entry.message;
    }
    return result;
}

} // namespace tessel
