// The service's state as a support attachment.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/LiveFeed.h"

#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyAPI/Outbox/MarkOutbox.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qstringconverter.h>

using namespace Qt::StringLiterals;

namespace cinderly {

// Formats in whole seconds, dropping the milliseconds: 1500 ms after the epoch gives
// 1970-01-01T00:00:01Z. The Z is literal text and holds only because the time is built in UTC.
QString iso8601UTCText(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date), QTimeZone::utc()).toString(u"yyyy-MM-dd'T'HH:mm:ss'Z'"_s);
}

// Describes what is held in memory at the time of the call, without asking the service. A part
// that is absent is written as 0 or "none", so the same keys are present whatever the state.
platform::Task<QString> LiveService::stateReport()
{
    QJsonObject cookSmokeIDs;
    for (auto entry = m_cookSmokeIDs.cbegin(); entry != m_cookSmokeIDs.cend(); ++entry)
        cookSmokeIDs.insert(entry.key(), entry.value());
    QJsonObject report;
    report.insert(u"generatedAt"_s, iso8601UTCText(now()));
    QJsonArray streams;
    for (const auto &[smokerID, feed] : m_feeds) {
        const live::ResumeCursor cursor = feed->session->resumeCursor();
        QJsonObject stream;
        stream.insert(u"smokerId"_s, smokerID);
        stream.insert(u"connection"_s, feed->state.connection.description());
        // Sequence and reading time are written as text, which lets "none" stand for a feed that
        // has no position yet.
        stream.insert(u"lastSequence"_s, cursor.lastSeq ? QString::number(*cursor.lastSeq) : u"none"_s);
        stream.insert(u"lastReadingAt"_s,
                      cursor.lastReadingAt ? QString::number(cursor.lastReadingAt->milliseconds) : u"none"_s);
        streams.append(stream);
    }
    report.insert(u"streams"_s, streams);
    report.insert(u"cookSmokeIds"_s, cookSmokeIDs);
    const auto issueText = [](const std::optional<api::OutboxStorageIssue> &issue) {
        return issue ? issue->operation : u"none"_s;
    };
    report.insert(u"pendingNotes"_s, m_outbox ? qint64(m_outbox->pending().size()) : 0);
    report.insert(u"pendingMarks"_s, m_markOutbox ? qint64(m_markOutbox->pending().size()) : 0);
    report.insert(u"noteStorageIssue"_s, m_outbox ? issueText(m_outbox->storageIssue()) : u"none"_s);
    report.insert(u"markStorageIssue"_s, m_markOutbox ? issueText(m_markOutbox->storageIssue()) : u"none"_s);
    // Members sorted at every level, indented; "/" written escaped as the report's readers expect.
    QByteArray bytes = QJsonDocument(report).toJson(QJsonDocument::Indented);
    // Works on the finished bytes because a slash can occur in this JSON only inside a string,
    // where the escaped form means the same character: "a/b" becomes "a\/b".
    bytes.replace("/", "\\/");
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    // Bytes that do not decode as UTF-8 give a fixed sentence, so the caller gets readable text
    // instead of an exception.
    if (decode.hasError())
        co_return u"State unavailable"_s;
    co_return text;
}

} // namespace cinderly
