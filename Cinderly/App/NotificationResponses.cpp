/*
 * Turns alerts into notification payloads, and clicks on notifications back into calls on the
 * AppModel. userInfo nests an alert's values under one key, payload unwraps them, and text reads
 * each as a string or as absent. respond looks for a support ticket first, then filters the ids
 * through acceptable, then picks a branch by the action's identifier, which has to match the ones
 * that actions gives the buttons. Stopping, extending and starting a phase end in a request to the
 * model, while a mark is added at once. Nothing is remembered between calls.
 */
#include "Cinderly/App/NotificationResponses.h"

#include "Cinderly/App/AppModel.h"

#include "CinderlyModels/Presentation/SupportRequests.h"

#include "Platform/Tasks/Cancellation.h"

#include <QtCore/qurl.h>

namespace cinderly::NotificationResponses {

QString defaultAction()
{
    return QStringLiteral("default");
}

QList<Action> actions(const QString &category)
{
    const Action open{QStringLiteral("OPEN"), QStringLiteral("Open")};
    if (category == u"probe-target-reached")
        return {{QStringLiteral("MARK_PULLED"), QStringLiteral("Pulled")}, open};
    if (category == u"grill-off")
        return {{QStringLiteral("STOP_MONITORING"), QStringLiteral("Stop Recording"), true}, open};
    if (category == u"smoke-phase-due")
        return {{QStringLiteral("START_PHASE"), QStringLiteral("Start Now"), true}, open};
    if (category == u"auto-stop-soon")
        return {{QStringLiteral("EXTEND_4_HOURS"), QStringLiteral("Extend 4 Hours"), true}, open};
    if (category == u"new-grill-found")
        return {{QStringLiteral("ADD_GRILL"), QStringLiteral("Add")}, {QStringLiteral("NOT_NOW"), QStringLiteral("Not Now")}};
    if (category == u"vendor-account-attention")
        return {{QStringLiteral("UPDATE"), QStringLiteral("Update")}};
    return {};
}

QVariantMap payload(const QVariantMap &userInfo)
{
    const QVariant nested = userInfo.value(QStringLiteral("cinderly"));
    // Only a real map counts as nested: with a plain string under the key, the whole user info is
    // the payload.
    if (nested.metaType() == QMetaType::fromType<QVariantMap>())
        return nested.toMap();
    return userInfo;
}

std::optional<QString> text(const QVariantMap &payload, const QString &key)
{
    const QVariant value = payload.value(key);
    // The type is compared, not converted: toString would turn the number 7 into "7", while here
    // it counts as absent. An empty string is still a value, so it ends the fallbacks in
    // smokeAndPhaseIDs.
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return value.toString();
}

SmokeAndPhase smokeAndPhaseIDs(const QVariantMap &payload)
{
    const QVariant valuesVariant = payload.value(QStringLiteral("values"));
    const QVariantMap values = valuesVariant.metaType() == QMetaType::fromType<QVariantMap>() ? valuesVariant.toMap()
                                                                                            : QVariantMap();
    SmokeAndPhase found;
    found.smokeID = text(payload, QStringLiteral("smokeId"));
    if (!found.smokeID)
        found.smokeID = text(values, QStringLiteral("smokeId"));
    if (!found.smokeID) {
        if (const std::optional<QString> address = text(payload, QStringLiteral("url"))) {
            const QUrl url(*address);
            const QStringList segments = url.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
            if (url.host(QUrl::FullyEncoded) == u"smoke" && !segments.isEmpty())
                found.smokeID = segments.first();
        }
    }
    found.phaseID = text(payload, QStringLiteral("phaseId"));
    if (!found.phaseID)
        found.phaseID = text(values, QStringLiteral("phaseId"));
    return found;
}

QVariantMap userInfo(const ActiveAlert &alert)
{
    QVariantMap values{{QStringLiteral("alertId"), alert.id}, {QStringLiteral("kind"), alert.kind}};
    // A missing id leaves its key out, so that text later answers nullopt and not an empty id.
    if (alert.smokerID)
        values.insert(QStringLiteral("smokerId"), *alert.smokerID);
    if (alert.cookID)
        values.insert(QStringLiteral("cookId"), *alert.cookID);
    return {{QStringLiteral("cinderly"), values}};
}

namespace {

// An id that a click hands on must be one the services could have issued.
std::optional<QString> acceptable(const std::optional<QString> &id)
{
    return id && AppModel::isAcceptableID(*id) ? id : std::nullopt;
}

// Drops what a quick action answers or throws: the store's toasts have told the user.
platform::Task<void> dropOutcome(platform::Task<QString> action)
{
    try {
        // Cancellation has to pass through, so that a cancelled caller stops; its handler must
        // stay ahead of the catch-all, which would swallow it.
        co_await std::move(action);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
    }
}

} // namespace

// The action and user info are taken by value because the coroutine can outlive the caller's
// arguments once it suspends. The model is held as a plain pointer and must live until the task
// ends.
platform::Task<void> respond(AppModel *model, QString action, QVariantMap userInfo)
{
    if (!model)
        co_return;
    // Looked up in the whole user info, before payload unwraps it; a ticket settles the click
    // whichever button was pressed.
    if (const std::optional<QString> ticket = models::SupportPush::ticketID(userInfo, QStringLiteral("cinderly"))) {
        model->supportRequests()->request(ticket);
        co_return;
    }
    const QVariantMap values = payload(userInfo);
    const std::optional<QString> smokerText = text(values, QStringLiteral("smokerId"));
    const std::optional<QString> smokerID = acceptable(smokerText);
    const std::optional<QString> cookID = acceptable(text(values, QStringLiteral("cookId")));
    const std::optional<QString> vendorAccountID = acceptable(text(values, QStringLiteral("vendorAccountId")));
    const SmokeAndPhase smoke = smokeAndPhaseIDs(values);
    const std::optional<QString> smokeID = acceptable(smoke.smokeID);
    const std::optional<QString> phaseID = acceptable(smoke.phaseID);
    // Taken before any wait, so a request carries the time of the click and not the time the model
    // became ready.
    const Date tapped = currentDate();
    // A smoker named by an id no service could have issued is no smoker of ours: acting on the
    // recording chosen for a missing smoker instead would change the wrong grill.
    const bool namesUnknownSmoker = smokerText && !smokerID;

    if (action == u"START_PHASE") {
        if (smokeID && phaseID)
            model->requestGrillAction({AppModel::GrillAction::Kind::startPhase, std::nullopt, *smokeID, *phaseID, tapped});
    } else if (action == u"MARK_PULLED") {
        // With no smoker id in the payload, smokerID is nullopt and the mark still goes ahead;
        // with an unacceptable one, nothing happens.
        if (!namesUnknownSmoker)
            co_await dropOutcome(model->addMark(smokerID, MarkPreset::pulled, std::nullopt));
    } else if (action == u"STOP_MONITORING" || action == u"EXTEND_4_HOURS") {
        if (namesUnknownSmoker)
            co_return;
        // Has to come before resolveCook, so that the recording is chosen from a ready model.
        co_await model->waitUntilReady();
        // The recording is chosen as the quick action chooses it, and now: the question names its
        // smoker, and a confirmation acts on that smoker, whatever changed while the user read it.
        std::optional<Cook> cook;
        // Only IntentFailure is answered here; other exceptions leave through the task to whoever
        // awaits it.
        try {
            cook = model->resolveCook(smokerID);
        } catch (const IntentFailure &failure) {
            // Nothing records there: nothing to ask, and the tapped button says why it did nothing.
            if (FleetStore *store = model->store())
                store->showFailure(failure.message());
            co_return;
        }
        const auto kind = action == u"STOP_MONITORING" ? AppModel::GrillAction::Kind::stopRecording
                                                        : AppModel::GrillAction::Kind::extendRecording;
        model->requestGrillAction({kind, cook->smokerID, {}, {}, tapped});
    } else if (action == u"ADD_GRILL") {
        if (vendorAccountID)
            model->setPresentedSetup(AppModel::SetupEntry::chooseGrills(*vendorAccountID));
        else
            model->showNewGrills();
    } else if (action == u"NOT_NOW") {
    } else if (action == u"UPDATE") {
        model->setSelectedTab(AppModel::AppTab::settings);
    } else if (smokeID) {
        // "OPEN", the body click and identifiers without a branch above end up here, and the first
        // id present wins: smoke, then cook, then smoker. "NOT_NOW" has its own empty branch so
        // that ids in its payload open nothing.
        model->openSmoke(*smokeID);
    } else if (cookID) {
        model->open(QStringLiteral("cinderly://cook/") + *cookID);
    } else if (smokerID) {
        model->open(QStringLiteral("cinderly://smoker/") + *smokerID);
    }
}

} // namespace cinderly::NotificationResponses
