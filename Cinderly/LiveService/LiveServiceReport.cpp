// The service's state as a support attachment.

#include "Cinderly/LiveService/LiveService.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qstringconverter.h>

using namespace Qt::StringLiterals;

namespace cinderly {

QString iso8601UTCText(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date), QTimeZone::utc()).toString(u"yyyy-MM-dd'T'HH:mm:ss'Z'"_s);
}

platform::Task<QString> LiveService::stateReport()
{
    QJsonObject cookSmokeIDs;
    for (auto entry = m_cookSmokeIDs.cbegin(); entry != m_cookSmokeIDs.cend(); ++entry)
        cookSmokeIDs.insert(entry.key(), entry.value());
    // Live feeds and the outboxes join the report as they join the service.
    QJsonObject report;
    report.insert(u"generatedAt"_s, iso8601UTCText(now()));
    report.insert(u"streams"_s, QJsonArray());
    report.insert(u"cookSmokeIds"_s, cookSmokeIDs);
    report.insert(u"pendingNotes"_s, 0);
    report.insert(u"pendingMarks"_s, 0);
    report.insert(u"noteStorageIssue"_s, u"none"_s);
    report.insert(u"markStorageIssue"_s, u"none"_s);
    // Members sorted at every level, indented; "/" written escaped as the report's readers expect.
    QByteArray bytes = QJsonDocument(report).toJson(QJsonDocument::Indented);
    bytes.replace("/", "\\/");
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    if (decode.hasError())
        co_return u"State unavailable"_s;
    co_return text;
}

} // namespace cinderly
