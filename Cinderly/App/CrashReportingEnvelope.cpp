/*
 * Builds the bytes the client posts and reads back the line-based reports that crashes leave.
 * messageEvent and crashEvent both open a JSON object, let writeCommon fill in the shared keys,
 * add their own and close it; envelope then puts the two header lines in front. Tags, user and
 * breadcrumbs travel as finished JSON text and are inserted raw, so they must be valid before they
 * reach writeCommon. crashEvent checks a whole report before it writes anything, so a rejected one
 * yields no half-made event. Apart from the compiled address pattern, nothing is kept between
 * calls.
 */
#include "Cinderly/App/CrashReportingEnvelope.h"

#include "CinderlyAPI/Core/DiagnosticEvent.h"

#include "TesselDiagnostics/DiagnosticDescription.h"
#include "TesselDiagnostics/DiagnosticRedaction.h"

#include "Platform/Json/Element.h"
#include "Platform/Json/Writer.h"
#include "Platform/SecureRandom.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qregularexpression.h>

#include <csignal>
#include <cstring>

using namespace Qt::StringLiterals;
using platform::json::Form;
using platform::json::Writer;

namespace cinderly::CrashReportingEnvelope {

namespace {

// This is the architecture of the running build. Crash events use it as well, both for the device
// and for each image, because a report has no line for it.
constexpr std::string_view architecture()
{
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "arm64";
#else
    return "unknown";
#endif
}

// Cut to whole milliseconds before the division: 1234 ms after the epoch gives 1.234.
double secondsSince1970(std::chrono::system_clock::time_point at)
{
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count()) / 1000.0;
}

// Refers to the bytes without copying them, so the view must not outlive the array it was made
// from.
std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

// A text from a report line is written into the event only when it is one JSON object.
bool isObject(const QByteArray &json)
{
    // Text that does not parse makes Document throw; here that only means "not an object", so one
    // bad line does not end the reading of a report.
    try {
        const platform::json::Document document(json);
        return document.root().type() == platform::json::Element::Type::Object;
    } catch (const std::exception &) {
        return false;
    }
}

// The caller must have begun the event's object and must end it: this writes keys into it and
// leaves it open. An empty release or user is left out, while tags are always written, which is
// why their default is "{}" and not an empty text.
void writeCommon(Writer &out, const QByteArray &eventID, const EventContext &context, double timestamp)
{
    out.writeKey("event_id");
    out.writeString(view(eventID));
    out.writeKey("timestamp");
    out.writeDouble(timestamp);
    out.writeKey("platform");
    out.writeString("native");
    if (!context.release.isEmpty()) {
        out.writeKey("release");
        out.writeString(view(context.release));
    }
    out.writeKey("environment");
    out.writeString(view(context.environment));
    out.writeKey("tags");
    out.writeRawValue(view(context.tags));
    if (!context.user.isEmpty()) {
        out.writeKey("user");
        out.writeRawValue(view(context.user));
    }
    out.writeKey("breadcrumbs");
    out.beginObject();
    out.writeKey("values");
    out.beginArray();
    for (const QByteArray &breadcrumb : context.breadcrumbs)
        out.writeRawValue(view(breadcrumb));
    out.endArray();
    out.endObject();
    out.writeKey("contexts");
    out.beginObject();
    out.writeKey("device");
    out.beginObject();
    out.writeKey("arch");
    out.writeString(architecture());
    out.endObject();
    out.writeKey("os");
    out.beginObject();
    out.writeKey("name");
    out.writeString("Linux");
    out.endObject();
    out.endObject();
    out.writeKey("sdk");
    out.beginObject();
    out.writeKey("name");
    out.writeString("cinderly.crash-reporting");
    out.writeKey("version");
    out.writeString("1");
    out.endObject();
}

// Also the list of signals a report may name: crashEvent refuses a number for which this returns
// null. Zero is among those, so a signal of 0 there can stand for "no signal line".
const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return nullptr;
    }
}

// Sentry's debug id of an ELF file: the build id's first 16 bytes as a GUID, its first three
// fields read little-endian.
QByteArray debugID(QByteArray buildID)
{
    // A longer build id is cut to 16 bytes and a shorter one filled with zeros, so the fixed
    // positions below always exist.
    buildID = buildID.leftJustified(16, '\0', true);
    std::reverse(buildID.begin(), buildID.begin() + 4);
    std::reverse(buildID.begin() + 4, buildID.begin() + 6);
    std::reverse(buildID.begin() + 6, buildID.begin() + 8);
    // Bytes 01 02 03 04 05 06 07 08 at the start come out as "04030201-0605-0807"; the last eight
    // bytes keep their order.
    const QByteArray hex = buildID.toHex();
    return hex.left(8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' + hex.mid(20, 12);
}

std::optional<quint64> hexNumber(const QByteArray &text)
{
    // Eighteen characters are "0x" and sixteen digits, the most that 64 bits can need. A bare "0x"
    // fails in the conversion.
    if (!text.startsWith("0x") || text.size() > 18)
        return std::nullopt;
    bool ok = false;
    const quint64 value = text.mid(2).toULongLong(&ok, 16);
    return ok ? std::optional(value) : std::nullopt;
}

// One "module" line of a report. The build id is held as raw bytes, not hex, and is empty when the
// line has "-" in its place.
struct Module
{
    quint64 base = 0;
    quint64 size = 0;
    QByteArray buildID;
    QByteArray path;
};

// The home folder as spelled and with its links resolved: the program's own path comes resolved
// (from /proc/self/exe), a library's as it was loaded.
QStringList homeFolderSpellings(const QString &homeFolder)
{
    QStringList spellings;
    // cleanPath drops a trailing slash, which withoutHomeFolder needs because it looks for the
    // slash right after the prefix. canonicalFilePath is empty when the folder does not exist, and
    // such a spelling is skipped.
    for (const QString &home : {QDir::cleanPath(homeFolder), QFileInfo(homeFolder).canonicalFilePath()}) {
        if (!home.isEmpty() && home != u"/" && !spellings.contains(home))
            spellings.append(home);
    }
    return spellings;
}

// A module loaded from the home folder would name the user's login: "~" stands for the folder.
QString withoutHomeFolder(const QString &path, const QStringList &homeSpellings)
{
    for (const QString &home : homeSpellings) {
        // The slash after the prefix keeps neighbours apart: with the home "/home/a",
        // "/home/a/x.so" becomes "~/x.so" but "/home/ab/x.so" stays as it is.
        if (path.startsWith(home) && path.size() > home.size() && path[home.size()] == u'/')
            return u'~' + path.mid(home.size());
    }
    return path;
}

} // namespace

std::optional<ReportingAddress> ReportingAddress::parse(const QString &text, bool loopbackAllowed)
{
    // The pattern covers the whole text, so a key with a ":secret" part, a path before the project
    // number or a query is refused.
    static const QRegularExpression form(uR"(^(https?)://([A-Za-z0-9]+)@([A-Za-z0-9.-]+|\[::1\])(:[0-9]{1,5})?/([0-9]+)$)"_s);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString host = match.captured(3);
    // Plain http needs both the permission and one of these three exact host texts; https is taken
    // for any host the pattern allows.
    if (match.captured(1) == u"http"
        && (!loopbackAllowed || (host != u"127.0.0.1" && host != u"[::1]" && host != u"localhost")))
        return std::nullopt;
    ReportingAddress address;
    address.publicKey = match.captured(2).toLatin1();
    address.dsn = text;
    address.envelopeURL = QUrl(match.captured(1) + u"://"_s + host + match.captured(4) + u"/api/"_s + match.captured(5)
                               + u"/envelope/"_s);
    // The pattern lets through any port of up to five digits; QUrl turns down one above 65535.
    if (!address.envelopeURL.isValid())
        return std::nullopt;
    return address;
}

QByteArray ReportingAddress::authorization(const QString &clientVersion) const
{
    return "Sentry sentry_version=7, sentry_key=" + publicKey + ", sentry_client=cinderly/" + clientVersion.toLatin1();
}

// The map keeps its keys sorted, so equal tags give equal text, and no tags give an empty object.
QByteArray tagsJSON(const std::map<QString, QString> &tags)
{
    Writer out(Form::Cinderly);
    out.beginObject();
    for (const auto &[key, value] : tags) {
        out.writeKey(key);
        out.writeString(value);
    }
    out.endObject();
    return out.toByteArray();
}

QByteArray userJSON(const std::optional<QString> &accountID)
{
    // No account gives no bytes, which writeCommon reads as "leave the key out"; an account id
    // that is an empty text would still be written.
    if (!accountID)
        return {};
    Writer out(Form::Cinderly);
    out.beginObject();
    out.writeKey("id");
    out.writeString(*accountID);
    out.endObject();
    return out.toByteArray();
}

QByteArray breadcrumbJSON(const api::DiagnosticEvent &event)
{
    const auto write = [&event](bool withData) {
        Writer out(Form::Cinderly);
        out.beginObject();
        out.writeKey("timestamp");
        out.writeDouble(secondsSince1970(event.at));
        out.writeKey("category");
        out.writeString("cinderly");
        out.writeKey("message");
        out.writeString(event.name);
        if (withData) {
            out.writeKey("data");
            out.beginObject();
            for (const auto &[key, value] : event.fields) {
                out.writeKey(key);
                out.writeString(value);
            }
            out.endObject();
        }
        out.writeKey("level");
        // The level is read from the event's name alone, and the match is case-sensitive.
        out.writeString(event.name.contains(u"failed") ? "error" : "info");
        out.endObject();
        return out.toByteArray();
    };
    // The crash handler keeps breadcrumbs in slots of a fixed size: one too long keeps its name.
    QByteArray json = write(true);
    // Measured in bytes of the finished JSON: at 1024 the fields are still kept, at 1025 the
    // breadcrumb is written again without them.
    if (json.size() > 1024)
        json = write(false);
    return json;
}

QByteArray newEventID()
{
    // Sixteen random bytes make 32 digits, and toHex writes them in lower case, the spelling
    // crashEvent demands of an id.
    return platform::SecureRandom::bytes(16).toHex();
}

QByteArray messageEvent(const QByteArray &eventID, const QString &message, const EventContext &context,
                        std::chrono::system_clock::time_point at)
{
    Writer out(Form::Cinderly);
    out.beginObject();
    writeCommon(out, eventID, context, secondsSince1970(at));
    out.writeKey("level");
    out.writeString("info");
    out.writeKey("message");
    out.beginObject();
    out.writeKey("formatted");
    out.writeString(message);
    out.endObject();
    out.endObject();
    return out.toByteArray();
}

// Works in two passes: the loop reads each line into the locals, and the writer starts only once
// they have passed every check. Damage to the numbers, ids or structure rejects the report, while
// a bad tags, user or breadcrumb line costs only itself.
std::optional<CrashEvent> crashEvent(const QByteArray &report, const QString &homeFolder)
{
    // The report ends in "end" and a newline, so the split leaves an empty last element with "end"
    // before it. The four elements needed at least are the heading, one line, "end" and that empty
    // one. A file cut short fails here.
    const QList<QByteArray> lines = report.split('\n');
    if (lines.size() < 4 || lines.first() != "cinderly-crash-report 1" || lines.value(lines.size() - 2) != "end"
        || !lines.last().isEmpty())
        return std::nullopt;

    EventContext context;
    QByteArray eventID;
    // Below zero means that no time has been read; a negative time in the report is refused by the
    // same check after the loop.
    double timestamp = -1;
    int signal = 0;
    qint64 signalCode = 0;
    quint64 faultAddress = 0;
    std::optional<std::pair<QByteArray, QByteArray>> exception;
    QList<quint64> frames;
    QList<Module> modules;
    for (qsizetype index = 1; index < lines.size() - 2; ++index) {
        const QByteArray &line = lines[index];
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        if (key == "event") {
            // fromHex skips characters that are not hex digits and toHex writes lower case, so
            // only 32 lower-case digits survive the round trip unchanged.
            if (value.size() != 32 || QByteArray::fromHex(value).toHex() != value)
                return std::nullopt;
            eventID = value;
        } else if (key == "time") {
            bool ok = false;
            timestamp = double(value.toLongLong(&ok));
            if (!ok)
                return std::nullopt;
        } else if (key == "release") {
            context.release = value;
        } else if (key == "signal") {
            // "11 1 0x0" is SIGSEGV with code 1 at address 0. value() gives an empty text for a
            // missing part, so a short line fails its conversions instead of reading past the
            // list.
            const QList<QByteArray> parts = value.split(' ');
            bool numberOK = false;
            bool codeOK = false;
            signal = parts.value(0).toInt(&numberOK);
            signalCode = parts.value(1).toLongLong(&codeOK);
            const std::optional<quint64> address = hexNumber(parts.value(2));
            if (parts.size() != 3 || !numberOK || !codeOK || !address || !signalName(signal))
                return std::nullopt;
            faultAddress = *address;
        } else if (key == "exception") {
            // The type comes before the first tab; any later tab belongs to the text.
            const qsizetype tab = value.indexOf('\t');
            if (tab < 0)
                return std::nullopt;
            exception = std::pair(value.left(tab), value.mid(tab + 1));
        } else if (key == "frame") {
            const std::optional<quint64> address = hexNumber(value);
            if (!address)
                return std::nullopt;
            frames.append(*address);
        } else if (key == "module") {
            const QList<QByteArray> parts = value.split(' ');
            // More than four parts are fine, since a path may contain spaces.
            if (parts.size() < 4)
                return std::nullopt;
            const std::optional<quint64> base = hexNumber(parts[0]);
            const std::optional<quint64> size = hexNumber(parts[1]);
            const QByteArray buildID = parts[2] == "-" ? QByteArray() : QByteArray::fromHex(parts[2]);
            if (!base || !size || (parts[2] != "-" && buildID.toHex() != parts[2]))
                return std::nullopt;
            // The path is everything after the first three parts and their three spaces. In
            // "0x1000 0x200 - /opt/a b.so" it starts at 6 + 5 + 1 + 3 = 15 and keeps its own
            // space.
            modules.append({*base, *size, buildID, value.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3)});
        } else if (key == "tags") {
            // A text the dying process was changing at that moment is left out, not the report.
            if (isObject(value))
                context.tags = value;
        } else if (key == "user") {
            if (isObject(value))
                context.user = value;
        } else if (key == "breadcrumb") {
            if (isObject(value))
                context.breadcrumbs.append(value);
        } else {
            // A key not handled above turns the whole report away, so a new kind of line has to be
            // read here before reports can contain it.
            return std::nullopt;
        }
    }
    // The last test demands exactly one cause: a report with both a signal and an exception is
    // refused, and so is one with neither.
    if (eventID.isEmpty() || timestamp < 0 || (signal == 0) == !exception)
        return std::nullopt;

    Writer out(Form::Cinderly);
    out.beginObject();
    writeCommon(out, eventID, context, timestamp);
    out.writeKey("level");
    out.writeString("fatal");
    out.writeKey("exception");
    out.beginObject();
    out.writeKey("values");
    out.beginArray();
    out.beginObject();
    out.writeKey("type");
    if (exception) {
        out.writeString(view(exception->first));
        // The exception's text is the program's own words about what failed, and may hold what
        // the user typed or an address with a secret in it.
        out.writeKey("value");
        // Redaction comes before the cut, since a cut through the middle of a secret could leave a
        // piece that is no longer recognised.
        out.writeString(tessel::DiagnosticDescription::clamp(tessel::DiagnosticRedaction::redact(QString::fromUtf8(exception->second))));
    } else {
        out.writeString(signalName(signal));
        out.writeKey("value");
        out.writeString(QString::fromLocal8Bit(strsignal(signal)) + u" at 0x"_s + QString::number(faultAddress, 16));
    }
    out.writeKey("mechanism");
    out.beginObject();
    out.writeKey("type");
    out.writeString(exception ? "uncaught_exception" : "signalhandler");
    out.writeKey("handled");
    out.writeBool(false);
    // Only a signal has a number and code to tell; an uncaught exception is described by its type
    // and text alone.
    if (!exception) {
        out.writeKey("synthetic");
        out.writeBool(true);
        out.writeKey("meta");
        out.beginObject();
        out.writeKey("signal");
        out.beginObject();
        out.writeKey("number");
        out.writeInt64(signal);
        out.writeKey("code");
        out.writeInt64(signalCode);
        out.writeKey("name");
        out.writeString(signalName(signal));
        out.endObject();
        out.endObject();
    }
    out.endObject();
    out.writeKey("stacktrace");
    out.beginObject();
    out.writeKey("frames");
    out.beginArray();
    // Sentry lists the outermost frame first.
    for (qsizetype index = frames.size() - 1; index >= 0; --index) {
        // The report's frames run from the innermost outwards, so three frames a, b, c are written
        // as c, b, a.
        out.beginObject();
        out.writeKey("instruction_addr");
        out.writeString(("0x" + QByteArray::number(frames[index], 16)).constData());
        out.endObject();
    }
    out.endArray();
    // A signal's first frame is the interrupted instruction; every other one is a return address.
    out.writeKey("instruction_addr_adjustment");
    out.writeString(exception ? "all" : "all_but_first");
    out.endObject();
    out.endObject();
    out.endArray();
    out.endObject();
    out.writeKey("debug_meta");
    out.beginObject();
    out.writeKey("images");
    out.beginArray();
    // Worked out once before the loop, because resolving the links asks the file system.
    const QStringList homeSpellings = homeFolderSpellings(homeFolder);
    for (const Module &module : modules) {
        out.beginObject();
        out.writeKey("type");
        out.writeString("elf");
        out.writeKey("code_file");
        out.writeString(withoutHomeFolder(QString::fromLocal8Bit(module.path), homeSpellings));
        out.writeKey("image_addr");
        out.writeString(("0x" + QByteArray::number(module.base, 16)).constData());
        out.writeKey("image_size");
        out.writeUInt64(module.size);
        // A module without a build id is still listed with its address and size, but has neither
        // of the two ids.
        if (!module.buildID.isEmpty()) {
            out.writeKey("code_id");
            // The code id is the full build id in its own byte order, unlike the debug id, which
            // is reordered and always 16 bytes long.
            out.writeString(view(module.buildID.toHex()));
            out.writeKey("debug_id");
            out.writeString(view(debugID(module.buildID)));
        }
        out.writeKey("arch");
        out.writeString(architecture());
        out.endObject();
    }
    out.endArray();
    out.endObject();
    out.endObject();
    // The id is returned beside the JSON so that the client can spot a report already queued and
    // name it in the envelope without parsing the event.
    return CrashEvent{eventID, out.toByteArray()};
}

// Three lines: the envelope's header, the item's header and the event. The length counts the bytes
// of the event alone, without the final newline, so {"a":1} has length 7; it must be taken from
// the very bytes appended after it.
QByteArray envelope(const QByteArray &eventID, const QByteArray &eventJSON, const ReportingAddress &address,
                    std::chrono::system_clock::time_point sentAt)
{
    Writer header(Form::Cinderly);
    header.beginObject();
    header.writeKey("event_id");
    header.writeString(view(eventID));
    header.writeKey("dsn");
    header.writeString(address.dsn);
    header.writeKey("sent_at");
    // Written in UTC with milliseconds. This is the time the envelope was made, which for a crash
    // report is later than the event's own timestamp.
    header.writeString(QDateTime::fromMSecsSinceEpoch(
                           std::chrono::duration_cast<std::chrono::milliseconds>(sentAt.time_since_epoch()).count(), Qt::UTC)
                           .toString(Qt::ISODateWithMs));
    header.endObject();
    return header.toByteArray() + "\n{\"type\":\"event\",\"content_type\":\"application/json\",\"length\":"
        + QByteArray::number(eventJSON.size()) + "}\n" + eventJSON + '\n';
}

} // namespace cinderly::CrashReportingEnvelope
