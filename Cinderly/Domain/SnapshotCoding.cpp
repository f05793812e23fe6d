// The JSON form of "snapshot.json", which the widget program reads: keys as the members are named,
// dates as milliseconds since 1970, optional values left out when empty.

#include "Cinderly/Domain/ContainerJson.h"
#include "Cinderly/Domain/SharedSnapshot.h"

namespace cinderly {

namespace {

using platform::json::Element;
using platform::json::Writer;
using containerjson::ObjectFields;
using containerjson::read;
using containerjson::readDate;
using containerjson::writeDate;

template<class T>
void writeMember(Writer &writer, std::string_view key, const T &value)
{
    writer.writeKey(key);
    platform::json::encodeValue(writer, value);
}

template<class T>
void writeMember(Writer &writer, std::string_view key, const std::optional<T> &value)
{
    if (value)
        writeMember(writer, key, *value);
}

void writeDateMember(Writer &writer, std::string_view key, Date value)
{
    writer.writeKey(key);
    writeDate(writer, value);
}

void writeDateMember(Writer &writer, std::string_view key, const std::optional<Date> &value)
{
    if (value)
        writeDateMember(writer, key, *value);
}

template<class T>
std::optional<T> readOptional(const ObjectFields &fields, std::string_view key)
{
    if (const std::optional<Element> element = fields.optional(key))
        return read<T>(*element);
    return std::nullopt;
}

std::optional<Date> readOptionalDate(const ObjectFields &fields, std::string_view key)
{
    if (const std::optional<Element> element = fields.optional(key))
        return readDate(*element);
    return std::nullopt;
}

} // namespace

void jsonEncode(Writer &writer, const ProbeSnapshot &value)
{
    writer.beginObject();
    writeMember(writer, "index", value.index);
    writeMember(writer, "name", value.name);
    writeMember(writer, "value", value.value);
    writeMember(writer, "connected", value.connected);
    writeMember(writer, "target", value.target);
    writeDateMember(writer, "etaAt", value.etaAt);
    writeMember(writer, "stalled", value.stalled);
    writeMember(writer, "startValue", value.startValue);
    writer.endObject();
}

void jsonDecode(const Element &element, ProbeSnapshot &value)
{
    const ObjectFields fields(element);
    value.index = read<std::int64_t>(fields.required("index"));
    value.name = read<QString>(fields.required("name"));
    value.value = readOptional<double>(fields, "value");
    value.connected = read<bool>(fields.required("connected"));
    value.target = readOptional<double>(fields, "target");
    value.etaAt = readOptionalDate(fields, "etaAt");
    value.stalled = read<bool>(fields.required("stalled"));
    value.startValue = readOptional<double>(fields, "startValue");
}

void jsonEncode(Writer &writer, const SparkPoint &value)
{
    writer.beginObject();
    writeDateMember(writer, "time", value.time);
    writeMember(writer, "grill", value.grill);
    writeMember(writer, "setpoint", value.setpoint);
    // The one place where null stands in the file: a probe without a value at this point.
    writeMember(writer, "probes", value.probes);
    writeMember(writer, "segment", value.segment);
    writer.endObject();
}

void jsonDecode(const Element &element, SparkPoint &value)
{
    const ObjectFields fields(element);
    value.time = readDate(fields.required("time"));
    value.grill = readOptional<double>(fields, "grill");
    value.setpoint = readOptional<double>(fields, "setpoint");
    value.probes = read<QList<std::optional<double>>>(fields.required("probes"));
    value.segment = read<std::int64_t>(fields.required("segment"));
}

void jsonEncode(Writer &writer, const SparkMark &value)
{
    writer.beginObject();
    writeDateMember(writer, "time", value.time);
    writeMember(writer, "label", value.label);
    writeMember(writer, "kind", value.kind);
    writeMember(writer, "isAutomatic", value.isAutomatic);
    writer.endObject();
}

void jsonDecode(const Element &element, SparkMark &value)
{
    const ObjectFields fields(element);
    value.time = readDate(fields.required("time"));
    value.label = read<QString>(fields.required("label"));
    value.kind = read<QString>(fields.required("kind"));
    value.isAutomatic = read<bool>(fields.required("isAutomatic"));
}

void jsonEncode(Writer &writer, const RecentSmokeSnapshot &value)
{
    writer.beginObject();
    writeMember(writer, "id", value.id);
    writeMember(writer, "title", value.title);
    writeMember(writer, "headline", value.headline);
    writeDateMember(writer, "startedAt", value.startedAt);
    writer.endObject();
}

void jsonDecode(const Element &element, RecentSmokeSnapshot &value)
{
    const ObjectFields fields(element);
    value.id = read<QString>(fields.required("id"));
    value.title = read<QString>(fields.required("title"));
    value.headline = read<QString>(fields.required("headline"));
    value.startedAt = readDate(fields.required("startedAt"));
}

void jsonEncode(Writer &writer, const SmokerSnapshot &value)
{
    writer.beginObject();
    writeMember(writer, "id", value.id);
    writeMember(writer, "name", value.name);
    writeMember(writer, "cookID", value.cookID);
    writeMember(writer, "cookTitle", value.cookTitle);
    writeMember(writer, "state", value.state);
    writeMember(writer, "grill", value.grill);
    writeMember(writer, "setpoint", value.setpoint);
    writeMember(writer, "setpointStep", value.setpointStep);
    writeMember(writer, "setpointMin", value.setpointMin);
    writeMember(writer, "setpointMax", value.setpointMax);
    writeMember(writer, "probes", value.probes);
    writeDateMember(writer, "lastReadingAt", value.lastReadingAt);
    writeDateMember(writer, "startedAt", value.startedAt);
    writeDateMember(writer, "autoStopAt", value.autoStopAt);
    writeMember(writer, "alarmTitle", value.alarmTitle);
    writeMember(writer, "lastCookTitle", value.lastCookTitle);
    writeDateMember(writer, "lastCookDate", value.lastCookDate);
    writeMember(writer, "hasOnSmokerMark", value.hasOnSmokerMark);
    writeMember(writer, "sparkline", value.sparkline);
    writeMember(writer, "marks", value.marks);
    writeMember(writer, "commandLine", value.commandLine);
    writer.endObject();
}

void jsonDecode(const Element &element, SmokerSnapshot &value)
{
    const ObjectFields fields(element);
    value.id = read<QString>(fields.required("id"));
    value.name = read<QString>(fields.required("name"));
    value.cookID = readOptional<QString>(fields, "cookID");
    value.cookTitle = readOptional<QString>(fields, "cookTitle");
    value.state = read<CookState>(fields.required("state"));
    value.grill = readOptional<double>(fields, "grill");
    value.setpoint = readOptional<double>(fields, "setpoint");
    value.setpointStep = read<double>(fields.required("setpointStep"));
    value.setpointMin = read<double>(fields.required("setpointMin"));
    value.setpointMax = read<double>(fields.required("setpointMax"));
    value.probes = read<QList<ProbeSnapshot>>(fields.required("probes"));
    value.lastReadingAt = readOptionalDate(fields, "lastReadingAt");
    value.startedAt = readOptionalDate(fields, "startedAt");
    value.autoStopAt = readOptionalDate(fields, "autoStopAt");
    value.alarmTitle = readOptional<QString>(fields, "alarmTitle");
    value.lastCookTitle = readOptional<QString>(fields, "lastCookTitle");
    value.lastCookDate = readOptionalDate(fields, "lastCookDate");
    value.hasOnSmokerMark = read<bool>(fields.required("hasOnSmokerMark"));
    value.sparkline = read<QList<SparkPoint>>(fields.required("sparkline"));
    value.marks = read<QList<SparkMark>>(fields.required("marks"));
    value.commandLine = readOptional<QString>(fields, "commandLine");
}

QByteArray SharedSnapshot::encoded() const
{
    Writer writer(platform::json::Form::Cinderly);
    writer.beginObject();
    writeDateMember(writer, "generatedAt", generatedAt);
    writeMember(writer, "unit", unit);
    writeMember(writer, "signedIn", signedIn);
    writeMember(writer, "smokers", smokers);
    writeMember(writer, "recentSmokes", recentSmokes);
    writeMember(writer, "quickMarks", quickMarks);
    writer.endObject();
    return writer.toByteArray();
}

SharedSnapshot SharedSnapshot::decoded(const QByteArray &json)
{
    const platform::json::Document document(json);
    const ObjectFields fields(document.root());
    SharedSnapshot snapshot;
    snapshot.generatedAt = readDate(fields.required("generatedAt"));
    snapshot.unit = read<TemperatureUnit>(fields.required("unit"));
    snapshot.signedIn = read<bool>(fields.required("signedIn"));
    snapshot.smokers = read<QList<SmokerSnapshot>>(fields.required("smokers"));
    snapshot.recentSmokes = read<QList<RecentSmokeSnapshot>>(fields.required("recentSmokes"));
    snapshot.quickMarks = readOptional<QList<MarkPreset>>(fields, "quickMarks");
    return snapshot;
}

} // namespace cinderly
