// The texts of a diagnostic archive: the log summary of the report and the encoded entries.

#include "TesselDiagnostics/DiagnosticArchive.h"
#include "TesselDiagnostics/DiagnosticRedaction.h"

#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/LogTimestamp.h"

#include <QtCore/qset.h>

using namespace Qt::StringLiterals;

namespace tessel {

QString DiagnosticArchive::intervalTitle(std::optional<LogTimeframe> timeframe)
{
    return timeframe ? title(*timeframe).toLower() : u"selected interval"_s;
}

QString DiagnosticArchive::logSummaryText(const SupportLogSummary &summary, const QString &intervalTitle,
                                          const LogTimeRange &range, const DiagnosticLogStore &store)
{
    QString span = u"Logs: "_s + intervalTitle + u", "_s;
    // A range without a start prints only its "through" part.
    if (range.start)
        span += u"from "_s + LogTimestamp::format(*range.start) + u' ';
    span += u"through "_s + LogTimestamp::format(range.end);

    QString entries = u"Log entries: "_s + QString::number(summary.entryCount) + u", "_s
                      + QString::number(summary.byteCount) + u" bytes"_s;
    if (summary.leftOutOlder)
        entries += u", older entries left out to stay within "_s + QString::number(logByteBudget) + u" bytes"_s;

    QString logging = u"Diagnostic logging: "_s;
    // The store can be enabled without a known start time; the line then says just "on".
    if (const auto since = store.enabledAt())
        logging += u"on since "_s + LogTimestamp::format(*since);
    else
        logging += store.isEnabled() ? u"on"_s : u"off"_s;

    const QString retention =
        u"Saved log retention: "_s + QString::number(DiagnosticLogStore::retentionDays) + u" days"_s;
    return QStringList{span, entries, logging, retention}.join(u'\n');
}

QByteArray DiagnosticArchive::encodedText(const QString &text, const Transform &transform)
{
    // Redaction runs last, so it also covers whatever the transform puts into the text. An unset
    // transform leaves the text as it is.
    return DiagnosticRedaction::redact(transform ? transform(text) : text).toUtf8();
}

QList<ZipEntry> DiagnosticArchive::entries(const QString &report, const QList<SupportAttachment> &attachments,
                                           const QList<SelectedLog> &logs, const Transform &transform)
{
    QList<ZipEntry> list;
    list.reserve(1 + attachments.size() + logs.size());
    list.append({u"report.txt"_s, encodedText(report, transform)});

    // Seeding the set keeps an attachment from taking the report's name, or "." and "..", which
    // name directories rather than files.
    QSet<QString> used{u"report.txt"_s, u"."_s, u".."_s};
    for (const SupportAttachment &attachment : attachments) {
        QStringView name = attachment.name;
        // Only the view is shortened, not the attachment's own name. "a/b/" becomes "a/b" and then
        // yields "b"; a name of slashes alone ends up empty and is skipped below.
        while (name.endsWith(u'/'))
            name.chop(1);
        const QString component = name.mid(name.lastIndexOf(u'/') + 1).toString();
        // The limit counts UTF-8 bytes, so "é" takes two. Of attachments that share a last
        // component the first one wins, and the others are left out without an error.
        if (component.isEmpty() || component.toUtf8().size() > maximumAttachmentNameBytes || used.contains(component))
            continue;
        used.insert(component);
        list.append({component, encodedText(attachment.text, transform)});
    }
    for (const SelectedLog &log : logs) {
        // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole name. Attachment names
        // hold no slash, so none can collide with an entry under "logs/".
        const QString name = log.name.mid(log.name.lastIndexOf(u'/') + 1);
        // Bytes that are not UTF-8 come out as U+FFFD.
        list.append({u"logs/"_s + name, encodedText(QString::fromUtf8(log.data), transform)});
    }
    return list;
}

} // namespace tessel
