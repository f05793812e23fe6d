#pragma once

#include "CinderlyAPI/Core/APIError.h"
#include "CinderlyAPI/Core/APIRequest.h"
#include "CinderlyAPI/Core/APIResponse.h"
#include "CinderlyAPI/Core/AuthProvider.h"
#include "CinderlyAPI/Core/CinderlyConfiguration.h"
#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyAPI/Core/DiagnosticEvent.h"
#include "CinderlyAPI/Core/HTTPTransport.h"
#include "CinderlyAPI/Core/ResponseTypeName.h"
#include "CinderlyAPI/Operations/Conditional.h"
#include "CinderlyAPI/Operations/PageRequest.h"
#include "CinderlyAPI/Operations/PagedSequence.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Live/CookComparison.h"

#include "Platform/Json/Errors.h"
#include "Platform/Tasks/Task.h"

#include <QtCore/qbytearray.h>

#include <memory>
#include <optional>

namespace platform {
class Clock;
}

namespace cinderly::models {
struct CreateOwnershipChallengeRequest;
struct DiscoveredGrillList;
struct OwnershipChallenge;
struct VendorAccount;
struct VendorAccountWithGrills;
struct VendorCredential;
struct CreateMarkRequest;
struct FoodItemInput;
struct FoodItemResult;
struct FoodItemUpdate;
struct JournalPresets;
struct Mark;
struct UpdateMarkRequest;
struct Cook;
struct CookDetail;
struct CookEventPage;
struct CookExport;
struct CookListItem;
struct CookQuery;
struct CookSummary;
struct DeleteAccountResponse;
struct Me;
struct NotificationSettings;
struct NotificationSettingsUpdate;
struct PreviousCooks;
struct ReadingSeries;
struct Session;
struct Settings;
struct SettingsUpdate;
struct StartCookRequest;
struct Timestamp;
struct UpdateCookRequest;
enum class ExportFormat;
enum class ReadingResolution;
enum class TemperatureUnit;
struct AlertRule;
struct AlertRuleUpdate;
struct Command;
struct CommandRequest;
struct CreateSmokerRequest;
struct Device;
struct GrillPasswordResponse;
struct Invitation;
struct LiveSnapshot;
struct Member;
struct Smoker;
struct SmokerDiagnostics;
struct LiveActivityRegistration;
struct RegisterDeviceRequest;
struct RegisterLiveActivityRequest;
struct DeviceSmokerAlerts;
struct DeviceUpdate;
struct TestAlertResponse;
struct CreateExportRequest;
struct Export;
struct SmokerSimulation;
} // namespace cinderly::models

// The smoke records (the smoke operations' block below).
namespace cinderly::models {
struct AddSmokeDeviceRequest;
struct CopySmokeRequest;
struct CreateSmokeEntryRequest;
struct CreateSmokeRequest;
struct FinishSmokeRequest;
struct ReplaceSmokePhasesRequest;
struct SmokeDetail;
struct SmokeEntry;
struct SmokeExport;
struct SmokeFood;
struct SmokeFoodInput;
struct SmokeFoodUpdate;
struct SmokeListItem;
struct SmokePhoto;
struct SmokeQuery;
struct StartSmokePhaseRequest;
struct UpdateSmokeDeviceRequest;
struct UpdateSmokeEntryRequest;
struct UpdateSmokeRequest;
enum class PhotoRendition;
} // namespace cinderly::models

namespace cinderly::api {

struct ExportFileDownload;
struct Health;
struct SmokerCreation;

// The client of the Cinderly service. Every operation fills one APIRequest and hands it to send():
// the one road to the network and back. send() asks the auth provider for a credential, builds
// the HTTP request with the identity headers, performs it through the transport, reports each
// answer to the diagnostics sink, and returns a success or throws CinderlyError; after a refused
// credential it makes at most one more attempt. send<T>() does the same and decodes the body.
//
// A client is a handle to fixed shared parts: copies are cheap and equal, and a call keeps the
// parts it uses alive until it ends. It holds no other state; any number of calls may run at once.
//
// An operation builds its request into a local and then awaits the send:
//
//     const APIRequest request = APIRequest{u"getSmoker"_s, HTTPMethod::get, encodeAPIPath({u"smokers"_s, id})};
//     co_return (co_await send<models::Smoker>(request)).value;
//
// (GCC 12 destroys a braced temporary inside a co_await expression twice.) An operation reads the
// client when it starts, so the client object must outlive only the start of its calls.
class CinderlyClient
{
public:
    CinderlyClient(CinderlyConfiguration configuration, std::shared_ptr<AuthProvider> auth,
                   std::shared_ptr<HTTPTransport> transport, DiagnosticsSink diagnostics,
                   platform::Clock *clock = nullptr);

    const CinderlyConfiguration &configuration() const;
    const std::shared_ptr<AuthProvider> &auth() const;
    const std::shared_ptr<HTTPTransport> &transport() const;
    const DiagnosticsSink &diagnostics() const;
    // Reports an event to the sink at once, when there is one.
    void report(const DiagnosticEvent &event) const;

    // The raw answer of a status 200 to 299 or 304; any other status throws CinderlyError::api.
    // A 304 is returned like a success: what it means is the caller's business.
    platform::Task<APIResponse<QByteArray>> send(APIRequest request) const;
    // The answer's body decoded as T. A body that does not decode is reported as
    // "api_decode_failed" and throws CinderlyError::invalidResponse; the body is not kept.
    template<class T>
    platform::Task<APIResponse<T>> send(APIRequest request) const
    {
        return sendDecoding<T>(m_shared, std::move(request));
    }
    platform::Task<void> sendIgnoringBody(APIRequest request) const;

    // The HTTP request of one attempt; throws CinderlyError::invalidRequest.
    HTTPRequest urlRequest(const APIRequest &request, const std::optional<AuthCredential> &credential) const;
    // The headers every request starts from: identity, "Accept", installation, user agent.
    HeaderTable defaultHeaders() const;
    // One transport call; its failures as CinderlyError (transport, cancelled) or unchanged.
    platform::Task<HTTPResponse> perform(HTTPRequest request) const;
    // The refusal of an answer outside 2xx and 304: from its error body, else from its status.
    static APIError apiError(qint64 status, const QByteArray &body, const HTTPResponse &response);
    // The answer's "WWW-Authenticate" says error="expired".
    static bool isExpiredChallenge(const HTTPResponse &response);

    // The same client for another installation id.
    CinderlyClient withInstallationID(std::optional<QString> installationID) const;
    // Asks the provider for a fresh credential ahead of need; drops it and any failure.
    platform::Task<void> primeCredential() const;

    // The account's devices: the installations that receive alerts, their Live Activities and their
    // alert settings per smoker.
    platform::Task<models::Device> registerDevice(models::RegisterDeviceRequest body) const;
    platform::Task<models::LiveActivityRegistration> registerLiveActivity(QString deviceID,
                                                                          models::RegisterLiveActivityRequest body) const;
    platform::Task<void> endLiveActivity(QString deviceID, QString activityID) const;
    platform::Task<std::vector<models::Device>> listDevices() const;
    platform::Task<models::Device> updateDevice(QString deviceID, models::DeviceUpdate update) const;
    platform::Task<void> deleteDevice(QString deviceID) const;
    platform::Task<models::TestAlertResponse> sendTestAlert(QString deviceID) const;
    platform::Task<models::DeviceSmokerAlerts> updateDeviceSmokerAlerts(QString deviceID, QString smokerID,
                                                                        models::DeviceSmokerAlerts alerts) const;

    // The service's health (no credential), the account, its settings and its e-mail alerts.
    platform::Task<Health> getHealth() const;
    platform::Task<models::Session> getSession() const;
    platform::Task<models::Me> getMe() const;
    // Always confirms with "DELETE": the caller cannot send anything else.
    platform::Task<models::DeleteAccountResponse> deleteAccount() const;
    platform::Task<models::Settings> updateSettings(models::SettingsUpdate update) const;
    platform::Task<models::NotificationSettings> getNotificationSettings() const;
    platform::Task<models::NotificationSettings> updateNotificationSettings(models::NotificationSettingsUpdate update) const;
    platform::Task<models::NotificationSettings> verifyAlertEmail(QString code) const;

    // Linked vendor accounts, the grills found on them, and ownership proofs over Bluetooth.
    platform::Task<std::vector<models::VendorAccount>> listVendorAccounts() const;
    platform::Task<models::VendorAccountWithGrills> linkVendorAccount(QString adapter, models::VendorCredential credential) const;
    platform::Task<models::VendorAccountWithGrills> linkPitBoss(QString email, QString password, std::optional<QString> country) const;
    platform::Task<models::VendorAccount> getVendorAccount(QString vendorAccountID) const;
    platform::Task<void> unlinkVendorAccount(QString vendorAccountID, bool keepSmokers) const;
    platform::Task<models::VendorAccount> addVendorSignInMethod(QString vendorAccountID, models::VendorCredential credential) const;
    platform::Task<models::VendorAccount> updateVendorPassword(QString vendorAccountID, QString email, QString password,
                                                               std::optional<QString> country) const;
    platform::Task<models::DiscoveredGrillList> listDiscoveredGrills(QString vendorAccountID) const;
    platform::Task<models::DiscoveredGrillList> syncVendorAccount(QString vendorAccountID) const;
    platform::Task<models::OwnershipChallenge> createOwnershipChallenge(models::CreateOwnershipChallengeRequest body,
                                                                        IdempotencyKey key) const;
    platform::Task<models::OwnershipChallenge> getOwnershipChallenge(QString challengeID) const;
    platform::Task<models::OwnershipChallenge> confirmOwnershipChallenge(QString challengeID,
                                                                         std::optional<QString> grillPassword) const;

    // Exports of a cook, a smoke or the whole account as a ZIP file, and simulated smokers.
    platform::Task<models::Export> createExport(models::CreateExportRequest body, IdempotencyKey key) const;
    platform::Task<std::vector<models::Export>> listExports() const;
    platform::Task<models::Export> getExport(QString exportID) const;
    // The ZIP file's bytes in memory, as they came: for a smoke's export, not an account's.
    platform::Task<QByteArray> downloadExport(QString exportID) const;
    // The same download as an authorised request, not sent. Holds the credential: hand it to nothing
    // but this client's transport, which follows no redirect and keeps no cookie or cache.
    platform::Task<HTTPRequest> downloadExportRequest(QString exportID) const;
    // The export's file saved to disk as it arrives, never whole in memory; a redirect to storage is
    // followed once, without the credential. Waits as long as bytes keep coming. Gives the file's path.
    platform::Task<QString> downloadExportFile(QString exportID, ExportFileDownload download) const;
    platform::Task<models::Smoker> createSimulator(QString name) const;
    platform::Task<models::SmokerSimulation> getSimulation(QString smokerID) const;
    platform::Task<models::SmokerSimulation> configureSimulation(QString smokerID, models::SmokerSimulation simulation) const;
    // Starts or stops the simulation and leaves its parameters.
    platform::Task<models::SmokerSimulation> configureSimulation(QString smokerID, bool running) const;

    // Cooks: started, listed, read with summary, readings and events, changed, stopped, exported.
    platform::Task<models::Cook> startCook(QString smokerID, models::StartCookRequest body, IdempotencyKey key) const;
    platform::Task<models::Page<models::CookListItem>> listCooks(models::CookQuery query, PageRequest page) const;
    PagedSequence<models::CookListItem> cookPages(models::CookQuery query, std::optional<qint64> pageSize) const;
    platform::Task<models::PreviousCooks> listPreviousCooks(QString foodType, std::optional<QString> excludeCookID,
                                                            std::optional<qint64> limit) const;
    // Throws invalidRequest, sending nothing, unless there are 2 to 4 ids.
    platform::Task<models::CompareResponse> compareCooks(QStringList cookIDs, models::CompareResponse::Alignment alignment,
                                                         std::optional<qint64> maxPoints,
                                                         std::optional<models::TemperatureUnit> unit) const;
    platform::Task<models::CookDetail> getCook(QString cookID) const;
    platform::Task<models::Cook> updateCook(QString cookID, models::UpdateCookRequest body) const;
    platform::Task<void> deleteCook(QString cookID) const;
    platform::Task<models::Cook> stopCook(QString cookID) const;
    platform::Task<models::Cook> extendCook(QString cookID, qint64 hours) const;
    platform::Task<models::CookSummary> getCookSummary(QString cookID) const;
    platform::Task<models::ReadingSeries> getReadings(QString cookID, std::optional<models::Timestamp> from,
                                                      std::optional<models::Timestamp> to, std::optional<qint64> maxPoints,
                                                      std::optional<models::ReadingResolution> resolution) const;
    platform::Task<models::CookEventPage> listCookEvents(QString cookID, qint64 after, std::optional<qint64> limit) const;
    // The body as it came: JSON, or a ZIP of CSV files.
    platform::Task<QByteArray> exportCook(QString cookID, models::ExportFormat format) const;
    platform::Task<models::CookExport> cookExport(QString cookID) const;

    // A cook's marks and food items, and the journal presets read only when they changed.
    platform::Task<models::Mark> createMark(QString cookID, models::CreateMarkRequest body, IdempotencyKey key) const;
    platform::Task<std::vector<models::Mark>> listMarks(QString cookID) const;
    platform::Task<models::Mark> updateMark(QString cookID, QString markID, models::UpdateMarkRequest body) const;
    platform::Task<void> deleteMark(QString cookID, QString markID) const;
    platform::Task<models::FoodItemResult> createFoodItem(QString cookID, models::FoodItemInput body, IdempotencyKey key) const;
    platform::Task<models::FoodItemResult> updateFoodItem(QString cookID, QString foodItemID, models::FoodItemUpdate body) const;
    platform::Task<void> deleteFoodItem(QString cookID, QString foodItemID) const;
    platform::Task<Conditional<models::JournalPresets>> getJournalPresets(std::optional<QString> etag) const;

    // Smokers, their grill passwords, members and invitations.
    platform::Task<std::vector<models::Smoker>> listSmokers() const;
    platform::Task<SmokerCreation> createSmoker(models::CreateSmokerRequest body) const;
    platform::Task<models::Smoker> getSmoker(QString smokerID) const;
    platform::Task<models::Smoker> updateSmoker(QString smokerID, QString name) const;
    platform::Task<void> deleteSmoker(QString smokerID, bool keepCooks) const;
    // The password in clear: never log or print the answer.
    platform::Task<std::optional<QString>> getGrillPassword(QString smokerID) const;
    platform::Task<models::Smoker> setGrillPassword(QString smokerID, QString grillPassword) const;
    platform::Task<std::vector<models::Member>> listMembers(QString smokerID) const;
    platform::Task<void> removeMember(QString smokerID, QString accountID) const;
    platform::Task<models::Invitation> createInvitation(QString smokerID) const;
    platform::Task<models::Smoker> acceptInvitation(QString code) const;

    // A smoker's live state, diagnostics, alert rules and commands.
    platform::Task<Conditional<models::LiveSnapshot>> getLiveSnapshot(QString smokerID, std::optional<QString> etag) const;
    platform::Task<models::SmokerDiagnostics> getSmokerDiagnostics(QString smokerID) const;
    platform::Task<std::vector<models::AlertRule>> listAlertRules(QString smokerID) const;
    platform::Task<models::AlertRule> updateAlertRule(QString smokerID, QString kind, models::AlertRuleUpdate update) const;
    platform::Task<models::Page<models::Command>> listCommands(QString smokerID, PageRequest page) const;
    PagedSequence<models::Command> commandPages(QString smokerID, std::optional<qint64> pageSize) const;
    platform::Task<models::Command> createCommand(QString smokerID, models::CommandRequest command, IdempotencyKey key) const;
    platform::Task<models::Command> getCommand(QString smokerID, QString commandID) const;

    // ---- Smokes (Operations/SmokeJournalOperations.cpp, Operations/SmokeOperations.cpp) ----
    // The journal of a smoke: the whole smoke read, notes added, changed and deleted, photos
    // uploaded, deleted and downloaded. Entry text and photo bytes are never logged.
    platform::Task<models::SmokeDetail> getSmoke(QString smokeID) const;
    // The journal outbox passes the key it stored with the note, so a replay carries the same key.
    platform::Task<models::SmokeEntry> createSmokeEntry(QString smokeID, models::CreateSmokeEntryRequest body,
                                                        IdempotencyKey key) const;
    platform::Task<models::SmokeEntry> updateSmokeEntry(QString smokeID, QString entryID,
                                                        models::UpdateSmokeEntryRequest body) const;
    platform::Task<void> deleteSmokeEntry(QString smokeID, QString entryID) const;
    // A multipart form of the two JPEG renditions, sent as given; a new boundary per call.
    platform::Task<models::SmokePhoto> uploadSmokePhoto(QString smokeID, QString entryID, QByteArray display,
                                                        QByteArray thumb, IdempotencyKey key) const;
    // Under its smoke, not its entry.
    platform::Task<void> deleteSmokePhoto(QString smokeID, QString photoID) const;
    // The JPEG bytes of one rendition, or notModified when the caller's tag still holds. An answer
    // larger than photoDownloadMaxBytes fails as the transport's byte limit.
    platform::Task<Conditional<QByteArray>> getPhoto(QString photoID, models::PhotoRendition rendition,
                                                     std::optional<QString> etag) const;

    // Smokes listed, created, changed, copied, finished, exported and deleted, with their phases,
    // devices and foods.
    platform::Task<models::Page<models::SmokeListItem>> listSmokes(models::SmokeQuery query, PageRequest page) const;
    PagedSequence<models::SmokeListItem> smokePages(models::SmokeQuery query, std::optional<qint64> pageSize) const;
    platform::Task<models::SmokeDetail> createSmoke(models::CreateSmokeRequest body, IdempotencyKey key) const;
    platform::Task<models::SmokeDetail> updateSmoke(QString smokeID, models::UpdateSmokeRequest body) const;
    platform::Task<void> deleteSmoke(QString smokeID) const;
    platform::Task<models::SmokeDetail> copySmoke(QString smokeID, models::CopySmokeRequest body, IdempotencyKey key) const;
    platform::Task<models::SmokeDetail> replaceSmokePhases(QString smokeID, models::ReplaceSmokePhasesRequest body) const;
    platform::Task<models::SmokeDetail> startSmokePhase(QString smokeID, QString phaseID, models::StartSmokePhaseRequest body,
                                                        IdempotencyKey key) const;
    platform::Task<models::SmokeDetail> finishSmoke(QString smokeID, models::FinishSmokeRequest body, IdempotencyKey key) const;
    // The body as it came.
    platform::Task<QByteArray> exportSmoke(QString smokeID) const;
    platform::Task<models::SmokeExport> smokeExport(QString smokeID) const;
    platform::Task<models::SmokeDetail> addSmokeDevice(QString smokeID, models::AddSmokeDeviceRequest body,
                                                       IdempotencyKey key) const;
    platform::Task<models::SmokeDetail> updateSmokeDevice(QString smokeID, QString deviceID,
                                                          models::UpdateSmokeDeviceRequest body) const;
    platform::Task<models::SmokeDetail> stopSmokeDevice(QString smokeID, QString deviceID) const;
    platform::Task<void> removeSmokeDevice(QString smokeID, QString deviceID, bool deleteData) const;
    platform::Task<models::SmokeFood> createSmokeFood(QString smokeID, models::SmokeFoodInput body, IdempotencyKey key) const;
    platform::Task<models::SmokeFood> updateSmokeFood(QString smokeID, QString foodID, models::SmokeFoodUpdate body) const;
    platform::Task<void> deleteSmokeFood(QString smokeID, QString foodID) const;
    // ---- end of smokes ----

    bool operator==(const CinderlyClient &) const = default;

private:
    struct Shared;

    static platform::Task<APIResponse<QByteArray>> sendWith(std::shared_ptr<const Shared> shared, APIRequest request);
    static platform::Task<void> sendIgnoringBodyWith(std::shared_ptr<const Shared> shared, APIRequest request);
    static platform::Task<HTTPResponse> performWith(std::shared_ptr<const Shared> shared, HTTPRequest request);
    static platform::Task<void> primeWith(std::shared_ptr<const Shared> shared);
    static HTTPRequest urlRequestWith(const Shared &shared, const APIRequest &request,
                                      const std::optional<AuthCredential> &credential);
    // Reports "api_decode_failed" and makes the error a typed send throws for an undecodable body.
    static CinderlyError decodeFailure(const Shared &shared, const QString &operationID,
                                       const APIResponse<QByteArray> &answer, const QString &typeName,
                                       const platform::json::DecodeError &error);

    template<class T>
    static platform::Task<APIResponse<T>> sendDecoding(std::shared_ptr<const Shared> shared, APIRequest request)
    {
        const QString operationID = request.operationID;
        APIResponse<QByteArray> answer = co_await sendWith(shared, std::move(request));
        std::optional<T> value;
        try {
            value.emplace(models::CinderlyJSON::decode<T>(answer.value));
        } catch (const platform::json::DecodeError &error) {
            throw decodeFailure(*shared, operationID, answer, ResponseTypeName<T>::name(), error);
        }
        APIResponse<T> decoded{std::move(*value), answer.status, std::move(answer.requestID), answer.replayed,
                               std::move(answer.etag)};
        co_return decoded;
    }

    explicit CinderlyClient(std::shared_ptr<const Shared> shared) : m_shared(std::move(shared)) {}

    std::shared_ptr<const Shared> m_shared;
};

} // namespace cinderly::api
