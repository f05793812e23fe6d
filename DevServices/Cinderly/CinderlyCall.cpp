/*
 * Builds the service's refusals and checks the fields that clients write. A handler chains checks
 * on a FieldChecks and then asks refusal() once, which gives nullopt or a 422 made by the same
 * call's refuse(), so it carries that call's request id. FieldChecks keeps only a reference to the
 * call and must not outlive it.
 */
#include "DevServices/Cinderly/CinderlyCall.h"

#include "Platform/Json/Json.h"

#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtimezone.h>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

struct EnvelopeDetail
{
    QString code;
    QString message;
    bool retryable = false;
    std::optional<cinderly::models::JSONValue::Object> details;
};
struct Envelope
{
    EnvelopeDetail error;
    QString requestId;
};
BOOST_DESCRIBE_STRUCT(EnvelopeDetail, (), (code, message, retryable, details))
BOOST_DESCRIBE_STRUCT(Envelope, (), (error, requestId))

} // namespace

QByteArray errorEnvelope(const QString &code, const QString &message, bool retryable, const QString &requestID,
                         const std::optional<cinderly::models::JSONValue::Object> &details)
{
    return cinderly::models::CinderlyJSON::encode(Envelope{{code, message, retryable, details}, requestID});
}

DevResponse CinderlyCall::refuse(int status, const QString &code, const QString &message, bool retryable,
                                 std::optional<cinderly::models::JSONValue::Object> details) const
{
    return DevResponse::json(errorEnvelope(code, message, retryable, requestID, details), status);
}

// One of the system's zone files ("Etc/UTC" and the other links included), or one Qt lists where
// the system has no such files. Qt alone would also take offsets ("UTC+02:00") and POSIX rules,
// which are no names.
bool isZoneName(const QString &id)
{
    // Allows one to three segments, as in "America/Argentina/Buenos_Aires". No dot is allowed, so
    // an id cannot climb out of the zone directory with "..".
    static const QRegularExpression name(u"^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+){0,2}$"_s);
    if (id.size() > 64 || !name.match(id).hasMatch() || id.startsWith(u"posix/"_s) || id.startsWith(u"right/"_s))
        return false;
    QFile zone(u"/usr/share/zoneinfo/"_s + id);
    // A file that opens decides alone, by the four bytes that begin a compiled zone file; a plain
    // text file there, such as "leapseconds", is refused. When nothing opens, the list from Qt
    // decides, and it is fetched once, on first need.
    if (zone.open(QIODevice::ReadOnly))
        return zone.read(4) == "TZif";
    static const QList<QByteArray> listed = QTimeZone::availableTimeZoneIds();
    return listed.contains(id.toLatin1());
}

FieldChecks &FieldChecks::timeZone(const QString &field, const std::optional<QString> &id)
{
    if (id && !isZoneName(*id))
        fail(field, u"Unknown time zone."_s);
    return *this;
}

FieldChecks &FieldChecks::text(const QString &field, const std::optional<QString> &text, qsizetype maxScalars)
{
    if (!text)
        return *this;
    // size() counts UTF-16 units, and each surrogate pair is two units for one scalar. A letter
    // followed by one emoji has size 3 and one pair, so it counts as 2. A lone surrogate counts as
    // one.
    qsizetype scalars = text->size();
    for (qsizetype i = 0; i + 1 < text->size(); ++i) {
        if (text->at(i).isHighSurrogate() && text->at(i + 1).isLowSurrogate())
            --scalars;
    }
    if (scalars > maxScalars)
        fail(field, u"At most %1 characters."_s.arg(maxScalars));
    return *this;
}

void FieldChecks::fail(const QString &field, const QString &message)
{
    // An empty m_field means that nothing has failed yet, so checks must be given a non-empty
    // field name. Later failures are dropped.
    if (m_field.isEmpty()) {
        m_field = field;
        m_message = message;
    }
}

std::optional<DevResponse> FieldChecks::refusal() const
{
    if (m_field.isEmpty())
        return std::nullopt;
    // The message carries the field name, as in "timeZone: Unknown time zone.", while
    // details.fields maps the name to the bare message.
    return m_call.refuse(422, u"validation_failed"_s, m_field + u": "_s + m_message, false,
                         cinderly::models::JSONValue::Object{
                             {u"fields"_s, cinderly::models::JSONValue::Object{{m_field, m_message}}}});
}

} // namespace devservices
