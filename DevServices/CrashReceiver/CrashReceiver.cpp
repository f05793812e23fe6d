/*
 * Takes crash reports over loopback HTTP in the Sentry envelope format and keeps them in memory.
 * answer checks path and authorisation, applies a configured refusal, has parse split the body
 * into items, stores the envelope and announces the status through the answered signal. With
 * printing on, it also picks out the event item and prints the one-line description that summary
 * builds. The JSON helpers member and text give empty results for absent or mistyped values, so
 * the lookups need few checks of their own.
 */
#include "DevServices/CrashReceiver/CrashReceiver.h"

#include "Platform/Json/Element.h"

#include <QtCore/qregularexpression.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using platform::json::Element;

namespace devservices {

namespace {

// Accepts a missing element or a non-object and gives back a default one, which lets calls be
// nested as in member(member(root, "user"), "id"). With duplicate keys the first wins.
Element member(const Element &object, std::string_view name)
{
    if (object.isMissing() || object.type() != Element::Type::Object)
        return {};
    auto members = object.toObject();
    std::string_view key;
    Element value;
    while (members.next(key, value)) {
        if (key == name)
            return value;
    }
    return {};
}

QString text(const Element &element)
{
    return !element.isMissing() && element.type() == Element::Type::String ? element.toString() : QString();
}

// The envelope's header line, then items: a header line and a payload of its "length" bytes, or
// up to the next line break without one.
std::optional<CrashReceiver::Envelope> parse(const QByteArray &body)
{
    CrashReceiver::Envelope envelope;
    qsizetype at = body.indexOf('\n');
    // The envelope header must end in a line break, even when no items follow.
    if (at < 0)
        return std::nullopt;
    envelope.header = body.left(at);
    ++at;
    while (at < body.size()) {
        const qsizetype end = body.indexOf('\n', at);
        CrashReceiver::Item item;
        item.header = body.mid(at, end < 0 ? -1 : end - at);
        // An empty line where an item header should be ends the envelope; the items read so far
        // are kept.
        if (item.header.isEmpty())
            break;
        at = end < 0 ? body.size() : end + 1;
        try {
            const platform::json::Document header(item.header);
            const Element length = member(header.root(), "length");
            if (!length.isMissing()) {
                const std::int64_t bytes = length.toInt64();
                // Compared with the bytes that remain rather than by adding to at, so a huge
                // length cannot overflow the sum.
                if (bytes < 0 || bytes > body.size() - at)
                    return std::nullopt;
                // Counting bytes lets a payload contain line breaks: with length 5, "ab\ncd" is
                // taken whole. The break after it is optional and is skipped below, so that it is
                // not read as an empty header.
                item.payload = body.mid(at, bytes);
                at += bytes;
                if (at < body.size() && body[at] == '\n')
                    ++at;
            } else {
                const qsizetype next = body.indexOf('\n', at);
                item.payload = body.mid(at, next < 0 ? -1 : next - at);
                at = next < 0 ? body.size() : next + 1;
            }
            // One item without a textual type rejects the whole envelope, not just that item.
            if (text(member(header.root(), "type")).isEmpty())
                return std::nullopt;
        } catch (const std::exception &) {
            return std::nullopt;
        }
        envelope.items.append(item);
    }
    return envelope;
}

} // namespace

// Gives the first event item's payload. An empty result means there is none, or that its payload
// is empty.
QByteArray CrashReceiver::Envelope::event() const
{
    for (const Item &item : items) {
        try {
            const platform::json::Document header(item.header);
            if (text(member(header.root(), "type")) == u"event")
                return item.payload;
        } catch (const std::exception &) {
        }
    }
    return {};
}

CrashReceiver::CrashReceiver(quint16 port, QObject *parent)
    : LoopbackHttpServer(port, parent)
{
}

QString CrashReceiver::dsn() const
{
    // The final path segment is the project number, which has to be digits to fit the route in
    // answer.
    return u"http://development@127.0.0.1:%1/1"_s.arg(port());
}

// Yields, for example, "crash SIGSEGV: bad access (2 breadcrumbs, tags os=mac, user 7)". Input
// that cannot be read gives a fixed text instead of an exception.
QString CrashReceiver::summary(const QByteArray &event)
{
    try {
        const platform::json::Document document(event);
        const Element root = document.root();
        QString what;
        const Element exception = member(member(root, "exception"), "values");
        if (!exception.isMissing() && exception.type() == Element::Type::Array) {
            auto values = exception.toArray();
            Element first;
            // Only the first exception is named; an empty list leaves this part of the summary
            // blank.
            if (values.next(first))
                what = u"crash %1: %2"_s.arg(text(member(first, "type")), text(member(first, "value")));
        } else {
            what = u"message \"%1\""_s.arg(text(member(member(root, "message"), "formatted")));
        }
        qsizetype breadcrumbs = 0;
        const Element list = member(member(root, "breadcrumbs"), "values");
        if (!list.isMissing() && list.type() == Element::Type::Array) {
            auto values = list.toArray();
            for (Element value; values.next(value);)
                ++breadcrumbs;
        }
        QStringList tags;
        const Element tagObject = member(root, "tags");
        if (!tagObject.isMissing() && tagObject.type() == Element::Type::Object) {
            auto members = tagObject.toObject();
            std::string_view key;
            // A tag whose value is not a string still appears, with nothing after the "=".
            for (Element value; members.next(key, value);)
                tags.append(QString::fromUtf8(key.data(), qsizetype(key.size())) + u'=' + text(value));
        }
        const QString user = text(member(member(root, "user"), "id"));
        return u"%1 (%2 breadcrumbs, tags %3%4)"_s.arg(what).arg(breadcrumbs).arg(tags.join(u", "_s),
                                                        user.isEmpty() ? QString() : u", user "_s + user);
    } catch (const std::exception &) {
        return u"an event that does not read"_s;
    }
}

devhttp::Response CrashReceiver::answer(const QHttpServerRequest &request)
{
    static const QRegularExpression route(u"^/api/[0-9]+/envelope/?$"_s);
    if (request.method() != QHttpServerRequest::Method::Post || !route.match(request.url().path()).hasMatch())
        return devhttp::Response::json(R"({"detail":"not found"})", 404);
    const std::optional<QByteArray> auth = devhttp::headerValue(request.headers(), "X-Sentry-Auth");
    if (!auth || !auth->startsWith("Sentry ") || !auth->contains("sentry_key="))
        return devhttp::Response::json(R"({"detail":"missing authorization"})", 401);
    // A non-zero m_refusal is itself the status sent. The body is neither parsed nor stored, but
    // the signal is emitted, unlike for the 404 and 401 above.
    if (m_refusal != 0) {
        Q_EMIT answered(m_refusal);
        return devhttp::Response::json(R"({"detail":"refused"})", m_refusal);
    }
    const std::optional<Envelope> envelope = parse(request.body());
    if (!envelope) {
        Q_EMIT answered(400);
        return devhttp::Response::json(R"({"detail":"invalid envelope"})", 400);
    }
    // Stored before the signal, so a directly connected slot already finds the envelope in
    // m_received.
    m_received.append(*envelope);
    if (m_prints) {
        const QByteArray event = envelope->event();
        std::printf("Crash receiver: %s\n", qPrintable(event.isEmpty() ? u"an envelope without an event"_s : summary(event)));
        // Output to a pipe or file is usually buffered, so without the flush the line could show
        // up late.
        std::fflush(stdout);
    }
    Q_EMIT answered(200);
    // Stays "{}" if the envelope header is not readable JSON, which does not fail the request; a
    // header without an event_id gives an empty id.
    QByteArray id = "{}";
    try {
        const platform::json::Document header(envelope->header);
        id = "{\"id\":\"" + text(member(header.root(), "event_id")).toLatin1() + "\"}";
    } catch (const std::exception &) {
    }
    return devhttp::Response::json(id);
}

} // namespace devservices

#include "moc_CrashReceiver.cpp"
