/*
 * Runs the client's device calls against a development service and compares both the request sent
 * and the answer decoded. The fixture seeds one smoker and one registered device, then a table of
 * rows drives the calls in sequence. The rows share the service's state, so a row may depend on
 * what an earlier one changed. A separate test covers ids the service does not know.
 */
#include "OperationsFixture.h"

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Devices.h"

#include "DevServices/Cinderly/SmokersArea.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using apitest::OperationRow;
using cinderly::api::CinderlyClient;
using testsupport::runTask;

namespace {

class DeviceOperationsTest : public apitest::OperationsTest
{
protected:
    // The rows spell out smk-1 and dev-1, so seed exactly one smoker and one device here; another
    // one added before them would shift those ids.
    DeviceOperationsTest()
    {
        service.area<devservices::SmokersArea>().addSmoker(accountID, u"Kettle"_s);
        // No push token is set on the registration, which the sendTestAlert row counts on when it
        // expects 0 results.
        cinderly::models::RegisterDeviceRequest registration;
        registration.installationId = u"inst-1"_s;
        registration.client = cinderly::models::ClientKind::macos;
        registration.name = u"Mac"_s;
        deviceID = runTask(client().registerDevice(registration)).id;
    }

    // Id the service gave the registered device; the test hands it to checkRows as the argument
    // for the row calls.
    QString deviceID;
};

// In order: the device is changed, alerted, given a Live Activity, then removed.
const std::vector<OperationRow> &deviceOperationRows()
{
    // Built once and returned by reference, which stays valid because the vector is static.
    static const std::vector<OperationRow> rows{
        {"listDevices",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // front() needs a non-empty list, which the registration in the fixture's constructor
             // provides.
             const auto devices = co_await client.listDevices();
             co_return devices.front().id + u' ' + devices.front().name;
         },
         "GET /api/v1/devices HTTP/1.1", std::nullopt, {}, u"dev-1 Mac"_s},
        {"updateDevice",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // The false travels as alertsEnabled and comes back as " off". The slash in the name
             // stays as it is in the JSON body, unlike the slash in a path further down.
             const auto device = co_await client.updateDevice(id, cinderly::models::DeviceUpdate{u"Studio/Mac"_s, false});
             co_return device.name + (device.alertsEnabled ? u" on"_s : u" off"_s);
         },
         "PATCH /api/v1/devices/dev-1 HTTP/1.1", QByteArray(R"({"alertsEnabled":false,"name":"Studio/Mac"})"), {},
         u"Studio/Mac off"_s},
        {"sendTestAlert",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // A device without a push token has no channel for the service to try.
             const auto response = co_await client.sendTestAlert(id);
             co_return QString::number(response.results.size()) + u" results"_s;
         },
         "POST /api/v1/devices/dev-1/test-alert HTTP/1.1", std::nullopt, {}, u"0 results"_s},
        {"updateDeviceSmokerAlerts",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // The same kind is listed twice on purpose. The request carries both copies, but the
             // stored answer holds one, hence "1 probe-approaching".
             const cinderly::models::DeviceSmokerAlerts alerts{
                 true, {cinderly::models::AlertKind::probeApproaching, cinderly::models::AlertKind::probeApproaching}};
             const auto stored = co_await client.updateDeviceSmokerAlerts(id, u"smk-1"_s, alerts);
             co_return QString::number(stored.mutedKinds.size()) + u' ' + stored.mutedKinds.front().rawValue;
         },
         "PUT /api/v1/devices/dev-1/smokers/smk-1/alerts HTTP/1.1",
         QByteArray(R"({"enabled":true,"mutedKinds":["probe-approaching","probe-approaching"]})"), {}, u"1 probe-approaching"_s},
        {"endLiveActivity",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // The activity has to be registered before it can be ended. The row's expected
             // request line is that of the DELETE, not of this registration.
             cinderly::models::RegisterLiveActivityRequest activity;
             activity.cookId = u"cook-1"_s;
             activity.activityId = u"act/1"_s;
             activity.pushToken = u"t"_s;
             co_await client.registerLiveActivity(id, activity);
             // The slash in the id must be sent as %2F, otherwise act/1 would split into two path
             // segments.
             co_await client.endLiveActivity(id, u"act/1"_s);
             co_return u"ended"_s;
         },
         "DELETE /api/v1/devices/dev-1/live-activities/act%2F1 HTTP/1.1", std::nullopt, {}, u"ended"_s},
        {"deleteDevice",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             co_await client.deleteDevice(id);
             co_return u"deleted"_s;
         },
         "DELETE /api/v1/devices/dev-1 HTTP/1.1", std::nullopt, {}, u"deleted"_s},
        {"listDevices empty",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // Depends on the deleteDevice row: the one seeded device is gone, so the count falls
             // from 1 to 0.
             co_return QString::number((co_await client.listDevices()).size());
         },
         "GET /api/v1/devices HTTP/1.1", std::nullopt, {}, u"0"_s},
    };
    return rows;
}

TEST_F(DeviceOperationsTest, EachOperationSendsItsRowAndDecodesTheAnswer)
{
    checkRows(deviceOperationRows(), deviceID);
}

TEST_F(DeviceOperationsTest, AGoneDeviceOrSmokerIsTheServicesNotFound)
{
    const cinderly::models::DeviceSmokerAlerts alerts{false, {}};
    // One half of each pair exists and the other does not: the real device with unknown smk-9,
    // then unknown dev-9 with the seeded smk-1.
    for (const auto &[device, smoker] : {std::pair{deviceID, u"smk-9"_s}, std::pair{u"dev-9"_s, u"smk-1"_s}}) {
        try {
            runTask(client().updateDeviceSmokerAlerts(device, smoker, alerts));
            // ADD_FAILURE does not end the test, so the second pair is still tried if the first is
            // wrongly accepted.
            ADD_FAILURE() << "stored alerts for " << device.toStdString() << ' ' << smoker.toStdString();
        } catch (const cinderly::api::CinderlyError &error) {
            EXPECT_EQ(error.code(), u"not_found"_s);
        }
    }
}

} // namespace
