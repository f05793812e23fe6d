#pragma once

#include "TesselDiagnostics/LogTimeRange.h"
#include "TesselDiagnostics/SupportLogSummary.h"
#include "TesselDiagnostics/TimestampReader.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

namespace tessel {

// The saved log lines of one file that a report carries.
struct SelectedLog
{
    QString name; // the file's name, without its folder
    QByteArray data;

    bool operator==(const SelectedLog &) const = default;
};

// Chooses the lines of a time range from daily log files within a byte budget, newest first, so a
// report keeps the entries closest to now. Pure file reading; it blocks, so it runs on a worker.
// Memory stays within a chunk, a partial line and twice the budget per file.
struct LogSelection
{
    static constexpr qsizetype chunkBytes = 1024 * 1024;

    struct Result
    {
        QList<SelectedLog> logs; // oldest file first; files that gave nothing are absent
        SupportLogSummary summary;

        bool operator==(const Result &) const = default;
    };

    struct FileLines
    {
        QByteArray data;
        bool leftOutOlder = false;
    };

    // files oldest first, as the log store lists and copies them. Walks from the newest file and
    // stops at the first one that had to be cut to the budget, so what is kept is always the newest
    // stretch of the range without holes. Throws DomainError when a file cannot be opened or read.
    static Result select(const QStringList &files, const LogTimeRange &range, qint64 budget);

    // Steps of the above.
    static FileLines selectLines(const QString &file, const LogTimeRange &range, qint64 budget, TimestampReader &reader);
    // The newest whole lines within budget; a line longer than the budget is dropped whole.
    static QByteArray keepNewestLines(const QByteArray &data, qint64 budget);
    // The complete lines of data whose timestamp reads.
    static qint64 countEntries(QByteArrayView data, TimestampReader &reader);
};

} // namespace tessel
