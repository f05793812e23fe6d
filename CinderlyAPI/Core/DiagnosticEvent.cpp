/*
 * Makes diagnostic events, reduces exceptions to their key and value fields, and renders events as
 * log lines, JSON and hashes. An exception pointer is rethrown to recover its type, then tested as
 * a CinderlyError, as a JSON decoding failure, and last through platformErrorForm, which takes any
 * std::exception. Fields hold their texts as given; logLine is where they pass through
 * logSafeText. JSON goes through a private form in both directions, so that the time is written
 * and read as a models::Timestamp.
 */
#include "CinderlyAPI/Core/DiagnosticEvent.h"

#include "CinderlyAPI/Core/CinderlyError.h"

#include "CinderlyModels/Foundation/Timestamp.h"

#include "TesselCore/LogSafeText.h"

#include "Platform/Json/Json.h"

#include <QtCore/qstringlist.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// The wire form of an event; the time as the service's milliseconds.
struct DiagnosticEventForm
{
    QString name;
    models::Timestamp at;
    DiagnosticFields fields;
};
// Reflection sees only the members listed here, so a member added to the struct has to be added to
// this list too.
BOOST_DESCRIBE_STRUCT(DiagnosticEventForm, (), (name, at, fields))

QString typeName(const std::type_info &type)
{
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence free as the deleter. When it fails, the
    // mangled name is used as it is.
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                                &std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}

// "series.readings[2].value" as "series.readings.2.value"; a missing key's own name is dropped,
// so the path names the object that lacks it.
QString codingPath(const platform::json::DecodeError &error)
{
    QStringList keys;
    QString current;
    // Ends the key being collected and skips empty ones, so the neighbouring "]" and "." in
    // "readings[2].value" do not add a blank key. The result is readings, 2, value; for a missing
    // key it is cut to "readings.2".
    const auto flush = [&] {
        if (!current.isEmpty())
            keys.append(std::exchange(current, {}));
    };
    for (const QChar character : error.path()) {
        if (character == u'.' || character == u'[' || character == u']')
            flush();
        else
            current += character;
    }
    // No separator follows the last key, so it is still waiting in current.
    flush();
    if (error.kind() == platform::json::DecodeError::Kind::MissingKey && !keys.isEmpty())
        keys.removeLast();
    return keys.join(u'.');
}

QString requestIDOrNone(const std::optional<QString> &requestID)
{
    return requestID.value_or(u"none"_s);
}

// Reports statuses, codes, domains and request IDs, and leaves out free text such as the service's
// message or the reason.
DiagnosticFields cinderlyErrorFields(const CinderlyError &error)
{
    // kind() is the variant's index cast to Kind, so the dereferences and std::get below rely on
    // Kind and Case listing their alternatives in the same order.
    switch (error.kind()) {
    case CinderlyError::Kind::api: {
        const APIError &refusal = *error.apiError();
        return {{u"status"_s, QString::number(refusal.status)},
                {u"code"_s, refusal.code.rawValue},
                {u"requestId"_s, requestIDOrNone(refusal.requestID)}};
    }
    case CinderlyError::Kind::transport:
        return {{u"domain"_s, error.urlError()->domain()}, {u"code"_s, QString::number(error.urlError()->code())}};
    case CinderlyError::Kind::invalidResponse: {
        const auto &invalid = std::get<CinderlyError::InvalidResponse>(error.value());
        return {{u"status"_s, QString::number(invalid.status)},
                {u"requestId"_s, requestIDOrNone(invalid.requestID)},
                {u"code"_s, u"invalid-response"_s}};
    }
    // Listed by name and not under a default, so that a compiler can warn when a new Kind is not
    // handled.
    case CinderlyError::Kind::invalidRequest:
    case CinderlyError::Kind::notSignedIn:
    case CinderlyError::Kind::cancelled:
        break;
    }
    return {{u"code"_s, u"client-error"_s}};
}

} // namespace

// The event's time is the moment of construction on the wall clock, not a time given by the
// caller.
DiagnosticEvent::DiagnosticEvent(QString name, DiagnosticFields fields)
    : name(std::move(name))
    , at(std::chrono::system_clock::now())
    , fields(std::move(fields))
{
}

QString DiagnosticEvent::logLine() const
{
    QString line = tessel::logSafeText(name);
    for (const auto &[key, value] : fields)
        line += u' ' + tessel::logSafeText(key) + u'=' + tessel::logSafeText(value);
    return line;
}

DiagnosticFields DiagnosticEvent::fieldsFor(const std::exception_ptr &error)
{
    return diagnosticFields(error);
}

DiagnosticFields diagnosticFields(const std::exception &error)
{
    if (const auto *cinderly = dynamic_cast<const CinderlyError *>(&error))
        return cinderlyErrorFields(*cinderly);
    if (const auto *decoding = dynamic_cast<const platform::json::DecodeError *>(&error))
        return {{u"code"_s, u"decode-error"_s}, {u"path"_s, codingPath(*decoding)}};
    // Of the tests in platformErrorForm, only the DomainError one and the type name can apply
    // here, the other two having failed above.
    const PlatformErrorForm form = platformErrorForm(error);
    return {{u"domain"_s, form.domain}, {u"code"_s, QString::number(form.code)}};
}

// The pointer must not be null, because rethrowing a null exception_ptr is undefined.
DiagnosticFields diagnosticFields(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return diagnosticFields(failure);
    } catch (...) {
        // Reached by thrown values that do not derive from std::exception, such as an int.
        return {{u"domain"_s, u"unknown"_s}, {u"code"_s, u"0"_s}};
    }
}

PlatformErrorForm platformErrorForm(const std::exception &error)
{
    if (const auto *domainError = dynamic_cast<const tessel::DomainError *>(&error))
        return {domainError->domain(), domainError->code()};
    // The code is the position in Kind, so cancelled gives 5; reordering Kind would change the
    // reported numbers.
    if (const auto *cinderly = dynamic_cast<const CinderlyError *>(&error))
        return {u"cinderly::api::CinderlyError"_s, qint64(cinderly->kind())};
    if (const auto *decoding = dynamic_cast<const platform::json::DecodeError *>(&error))
        return {u"platform::json::DecodeError"_s, qint64(decoding->kind())};
    // typeid on a polymorphic reference gives the type actually thrown, not std::exception.
    return {typeName(typeid(error)), 0};
}

size_t qHash(const DiagnosticEvent &event, size_t seed)
{
    // Each field is hashed with the seed left by the one before, so the order of the fields counts
    // as well as their number.
    seed = qHashMulti(seed, event.name, qint64(event.at.time_since_epoch().count()), event.fields.size());
    for (const auto &[key, value] : event.fields)
        seed = qHashMulti(seed, key, value);
    return seed;
}

void PrintTo(const DiagnosticEvent &event, std::ostream *out)
{
    *out << event.logLine().toStdString();
}

void jsonEncode(platform::json::Writer &writer, const DiagnosticEvent &event)
{
    platform::json::encodeValue(writer, DiagnosticEventForm{event.name, models::Timestamp::fromDate(event.at), event.fields});
}

// Decodes into a local form first, so a failure thrown midway leaves the caller's event as it was.
void jsonDecode(const platform::json::Element &element, DiagnosticEvent &event)
{
    DiagnosticEventForm form;
    platform::json::decodeValue(element, form);
    event.name = std::move(form.name);
    event.at = std::chrono::system_clock::time_point(form.at.date().time_since_epoch());
    event.fields = std::move(form.fields);
}

} // namespace cinderly::api
