#pragma once

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <exception>
#include <functional>
#include <iosfwd>
#include <map>

namespace platform::json {
class Element;
class Writer;
} // namespace platform::json

namespace cinderly::api {

using DiagnosticFields = std::map<QString, QString>;

// What happened on the wire, as a name, a time and a few text facts: "api_response",
// "socket_closed", "note_queue_load_failed". No credential and no idempotency key is ever a value.
struct DiagnosticEvent
{
    QString name;
    std::chrono::system_clock::time_point at;
    DiagnosticFields fields;

    DiagnosticEvent() = default;
    // Made now.
    DiagnosticEvent(QString name, DiagnosticFields fields = {});

    // The name, then "key=value" by key in code-point order, joined by blanks; the time is not
    // part of it. Values come from the service, so keys and values are written log-safe
    // (tessel::logSafeText): no value can forge a line of its own.
    QString logLine() const;

    // The fields that describe an error (diagnosticFields()).
    static DiagnosticFields fieldsFor(const std::exception_ptr &error);

    bool operator==(const DiagnosticEvent &) const = default;
};

// Where every event of a client goes; called at once on the reporting task.
using DiagnosticsSink = std::function<void(const DiagnosticEvent &event)>;

// The facts of an error: "status", "code" and "requestId" of a service refusal; "domain" and
// "code" of a transport failure or any other platform error; "code" "decode-error" with the
// "path" ("series.readings.2") of a body that did not decode; "code" "invalid-response" or
// "client-error" for the client's own failures.
DiagnosticFields diagnosticFields(const std::exception &error);
DiagnosticFields diagnosticFields(const std::exception_ptr &error);

// An error as a domain and a code, as platform errors name themselves; errors of this system
// that have none get their type's name and the number of their case.
struct PlatformErrorForm
{
    QString domain;
    qint64 code = 0;
};
PlatformErrorForm platformErrorForm(const std::exception &error);

size_t qHash(const DiagnosticEvent &event, size_t seed = 0);
void PrintTo(const DiagnosticEvent &event, std::ostream *out);

// {"name", "at" (milliseconds since 1970), "fields"}; all three required when reading.
void jsonEncode(platform::json::Writer &writer, const DiagnosticEvent &event);
void jsonDecode(const platform::json::Element &element, DiagnosticEvent &event);

} // namespace cinderly::api
