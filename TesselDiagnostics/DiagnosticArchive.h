#pragma once

#include "TesselDiagnostics/DiagnosticFile.h"
#include "TesselDiagnostics/LogSelection.h"
#include "TesselDiagnostics/LogTimeRange.h"
#include "TesselDiagnostics/LogTimeframe.h"
#include "TesselDiagnostics/SupportAttachment.h"
#include "TesselDiagnostics/SupportLogSummary.h"
#include "TesselDiagnostics/ZipEntry.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tessel {

class DiagnosticLogStore;

// "Tessel-Support.zip": the report, the caller's named texts and the saved log lines of a span, each
// text redacted, in a stored ZIP file of at most 50 MiB. Every build works in folders of its own
// under the temporary folder; the archive stays until discard().
//
// The selection and the writing run on workers in a task of their own: a caller that stops waiting
// does not stop them, and an archive finished for nobody is removed at once.
struct DiagnosticArchive
{
    using TimePoint = std::chrono::system_clock::time_point;
    // Applied to every text before redaction.
    using Transform = std::function<QString(const QString &)>;

    static constexpr qint64 logByteBudget = 8'388'608;
    static constexpr qint64 maximumBytes = 52'428'800;
    static constexpr qsizetype maximumEntries = 65'535;
    static constexpr qsizetype maximumAttachmentNameBytes = 255;

    static QString fileName(); // "Tessel-Support.zip"
    static QString folderPrefix(); // "Tessel-Support"

    // The archive of a time frame ending at now, in a new folder. A span without entries still gives
    // the report. Throws DiagnosticArchiveError, or DomainError from the files.
    static platform::Task<DiagnosticFile> build(QString header, LogTimeframe timeframe, QList<SupportAttachment> attachments,
                                                std::shared_ptr<DiagnosticLogStore> store, TimePoint now,
                                                Transform transform = {});
    // The archive of an explicit range, written to destination; noLogEntries when the range holds none.
    static platform::Task<DiagnosticFile> build(QString header, LogTimeRange range, QString destination,
                                                QList<SupportAttachment> attachments,
                                                std::shared_ptr<DiagnosticLogStore> store, Transform transform = {});
    // What a build of the same time frame and time would report, without building it.
    static platform::Task<SupportLogSummary> logSummary(LogTimeframe timeframe, std::shared_ptr<DiagnosticLogStore> store,
                                                        TimePoint now);

    // Removes an archive's folder, but only one this process made for an archive; anything else is
    // left alone. Never fails.
    static void discard(const QString &archive);

    // The lower-cased title of a time frame; "selected interval" for an explicit range.
    static QString intervalTitle(std::optional<LogTimeframe> timeframe);
    // The four summary lines of report.txt.
    static QString logSummaryText(const SupportLogSummary &summary, const QString &intervalTitle,
                                  const LogTimeRange &range, const DiagnosticLogStore &store);

    // The ZIP bytes of the entries, all stored, with fixed times: the same entries always give the
    // same bytes. Throws DiagnosticArchiveError::tooLarge for input past the plain ZIP limits.
    static QByteArray zipData(const QList<ZipEntry> &entries);
    static quint32 crc32(QByteArrayView bytes);

    // Steps, for tests.

    // Copies the store's files of the range into a scratch folder, selects from the copies on a
    // worker and removes the folder again.
    static platform::Task<LogSelection::Result> selectLogs(LogTimeRange range, std::shared_ptr<DiagnosticLogStore> store);
    // report.txt, the attachments with usable and unique names, then logs/<file> per log.
    static QList<ZipEntry> entries(const QString &report, const QList<SupportAttachment> &attachments,
                                   const QList<SelectedLog> &logs, const Transform &transform);
    // Transform, redaction, UTF-8.
    static QByteArray encodedText(const QString &text, const Transform &transform);

    struct Assembly
    {
        QString header;
        LogSelection::Result selection;
        QString intervalTitle;
        LogTimeRange range;
        QList<SupportAttachment> attachments;
        Transform transform;
        std::optional<QString> destination;
        // Lower only in tests, which need not move 50 MiB of text to reach it.
        qint64 byteLimit = maximumBytes;
    };
    // Checks the sizes, writes the archive and describes it. Blocks; runs on a worker.
    static DiagnosticFile assemble(const Assembly &assembly, const DiagnosticLogStore &store);
};

} // namespace tessel
