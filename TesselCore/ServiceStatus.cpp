/*
 * Decodes the service's status, and stores and restores it as a snapshot tied to one build. Both
 * object decoders reset their target and then go through forEachMember, which adds the key to a
 * failure on its way out. A status tolerates absent keys, while a snapshot counts its five and
 * refuses to load without them. statusFor then decides whether a stored status applies to the
 * running build and whether its verdicts must be worked out again.
 */
#include "TesselCore/ServiceStatus.h"

#include "TesselCore/ReferenceDate.h"
#include "TesselCore/VersionNumber.h"

namespace tessel {

namespace json = platform::json;

namespace {

// Reads an object's members by key, naming the key in a failure.
template<class Handler>
void forEachMember(const json::Element &element, Handler &&handler)
{
    json::ObjectReader reader = element.toObject();
    std::string_view key;
    json::Element value;
    while (reader.next(key, value)) {
        try {
            handler(key, value);
        } catch (json::DecodeError &error) {
            // Each nested level adds its own key in front while the error travels outwards, so a
            // bad value inside "status" is reported with both keys.
            error.prependKey(key);
            throw;
        }
    }
}

// A null leaves the flag as it was, which is the default because the caller resets the status
// first.
void decodeFlag(const json::Element &value, bool &flag)
{
    if (!value.isNull())
        flag = value.toBool();
}

} // namespace

std::optional<bool> ServiceStatus::isRelease() const
{
    if (!isPrerelease)
        return std::nullopt;
    return !*isPrerelease;
}

ServiceStatus ServiceStatus::evaluated(QStringView version) const
{
    ServiceStatus result = *this;
    // Without a stored isPrerelease neither verdict is worked out, and a stored isDeprecated is
    // dropped with it.
    if (!isPrerelease) {
        result.isPrerelease.reset();
        result.isDeprecated.reset();
        return result;
    }
    // Only the two verdicts change; the version texts and both flags are carried over from the
    // copy.
    result.isPrerelease = VersionNumber::isNewer(version, productionVersion);
    result.isDeprecated = VersionNumber::isOlder(version, minimumVersion);
    return result;
}

void jsonDecode(const json::Element &element, ServiceStatus &status)
{
    // Clears what a reused object held, so an absent key cannot keep an old value. Keys not listed
    // below are ignored.
    status = ServiceStatus{};
    forEachMember(element, [&](std::string_view key, const json::Element &value) {
        if (key == "service")
            json::decodeValue(value, status.service);
        else if (key == "project")
            json::decodeValue(value, status.project);
        else if (key == "productionVersion")
            json::decodeValue(value, status.productionVersion);
        else if (key == "minimumVersion")
            json::decodeValue(value, status.minimumVersion);
        else if (key == "isPrerelease")
            json::decodeValue(value, status.isPrerelease);
        else if (key == "isDeprecated")
            json::decodeValue(value, status.isDeprecated);
        else if (key == "accountConfigured")
            decodeFlag(value, status.accountConfigured);
        else if (key == "diagnosticsEnabled")
            decodeFlag(value, status.diagnosticsEnabled);
    });
}

// A snapshot written by version 1.4 and read by 1.5 of the same bundle and channel gives the
// re-evaluated status and true. Read by 1.4 again, it gives the stored status untouched and false.
std::optional<std::pair<ServiceStatus, bool>> ServiceSnapshot::statusFor(const ClientIdentity &identity) const
{
    if (bundleID != identity.bundleID || channel != identity.channel)
        return std::nullopt;
    if (appVersion == identity.version)
        return std::pair{status, false};
    return std::pair{status.evaluated(identity.version), true};
}

// The keys written here must stay the same as those the decoder below requires, or a stored
// snapshot no longer loads.
void jsonEncode(json::Writer &writer, const ServiceSnapshot &snapshot)
{
    writer.beginObject();
    writer.writeKey(std::string_view("status"));
    json::encodeValue(writer, snapshot.status);
    writer.writeKey(std::string_view("bundleID"));
    writer.writeString(QStringView(snapshot.bundleID));
    writer.writeKey(std::string_view("appVersion"));
    writer.writeString(QStringView(snapshot.appVersion));
    writer.writeKey(std::string_view("channel"));
    jsonEncode(writer, snapshot.channel);
    writer.writeKey(std::string_view("checkedAt"));
    writer.writeDouble(secondsSinceReferenceDate(snapshot.checkedAt));
    writer.endObject();
}

// The target is reset and filled in place, so after a throw it may be partly filled and should not
// be used.
void jsonDecode(const json::Element &element, ServiceSnapshot &snapshot)
{
    snapshot = ServiceSnapshot{};
    // One mark for each required key, set once its value has decoded. The indexes follow the order
    // of names below.
    bool seen[5] = {};
    forEachMember(element, [&](std::string_view key, const json::Element &value) {
        if (key == "status") {
            json::decodeValue(value, snapshot.status);
            seen[0] = true;
        } else if (key == "bundleID") {
            json::decodeValue(value, snapshot.bundleID);
            seen[1] = true;
        } else if (key == "appVersion") {
            json::decodeValue(value, snapshot.appVersion);
            seen[2] = true;
        } else if (key == "channel") {
            jsonDecode(value, snapshot.channel);
            seen[3] = true;
        } else if (key == "checkedAt") {
            const auto time = timeFromReferenceDate(value.toDouble());
            // Thrown inside the handler, so the error also carries the key "checkedAt".
            if (!time)
                throw json::DecodeError::dataCorrupted(QStringLiteral("The time is out of range."));
            snapshot.checkedAt = *time;
            seen[4] = true;
        }
    });
    const char *names[] = {"status", "bundleID", "appVersion", "channel", "checkedAt"};
    // Only the first missing key in this order is reported: without "status" and "channel", the
    // error names "status".
    for (int i = 0; i < 5; ++i) {
        if (!seen[i])
            throw json::DecodeError::missingKey(names[i]);
    }
}

void jsonEncode(json::Writer &writer, const DistributionChannel &channel)
{
    writer.writeString(QStringView(channel.rawValue));
}

// Takes whatever text is given; no list of known channels is consulted here.
void jsonDecode(const json::Element &element, DistributionChannel &channel)
{
    channel.rawValue = element.toString();
}

} // namespace tessel

PLATFORM_JSON_INSTANTIATE_CODERS(tessel::ServiceStatus);
