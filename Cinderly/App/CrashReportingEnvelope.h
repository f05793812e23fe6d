#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qurl.h>

#include <chrono>
#include <map>
#include <optional>

namespace cinderly::api {
struct DiagnosticEvent;
}

// What the reporting client sends, in the envelope format of Sentry (which GlitchTip and other
// self-hosted services speak too): one event per envelope, posted to the DSN's project.
namespace cinderly::CrashReportingEnvelope {

// A DSN, https://KEY@HOST[:PORT]/PROJECT. With `loopbackAllowed` (a development build) also
// plain http to 127.0.0.1, [::1] or localhost, for the development receiver.
struct ReportingAddress
{
    QUrl envelopeURL;
    QByteArray publicKey;
    QString dsn;

    static std::optional<ReportingAddress> parse(const QString &text, bool loopbackAllowed);
    // The X-Sentry-Auth header's value.
    QByteArray authorization(const QString &clientVersion) const;
};

// What every event of this process carries besides its own facts.
struct EventContext
{
    QByteArray release;
    QByteArray environment = "production";
    // JSON objects: the scope's tags and user, texts as they were set.
    QByteArray tags = "{}";
    QByteArray user;
    QList<QByteArray> breadcrumbs;
};

QByteArray tagsJSON(const std::map<QString, QString> &tags);
// Only the account id: no other personal data is sent.
QByteArray userJSON(const std::optional<QString> &accountID);
// A diagnostic event as a breadcrumb: category "cinderly", the event's name as its message, its
// fields as data, level error for a failure.
QByteArray breadcrumbJSON(const api::DiagnosticEvent &event);

// 32 hex digits, as an event id is written.
QByteArray newEventID();

QByteArray messageEvent(const QByteArray &eventID, const QString &message, const EventContext &context,
                        std::chrono::system_clock::time_point at);

// A crash report as the handler wrote it, made an event; none when the report is damaged (cut
// short, of another version, or with a line that does not read). The exception's text is redacted
// and cut as diagnostics are, and a module's path under `homeFolder`, as spelled or with its links
// resolved, starts with "~" instead.
struct CrashEvent
{
    QByteArray eventID;
    QByteArray json;
};
std::optional<CrashEvent> crashEvent(const QByteArray &report, const QString &homeFolder);

QByteArray envelope(const QByteArray &eventID, const QByteArray &eventJSON, const ReportingAddress &address,
                    std::chrono::system_clock::time_point sentAt);

} // namespace cinderly::CrashReportingEnvelope
