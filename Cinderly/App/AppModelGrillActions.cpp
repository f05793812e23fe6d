// Grill actions asked for from outside the application: a notification's button never changes a
// grill by itself; the application asks the user first.

#include "Cinderly/App/AppModel.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskHandle.h"

namespace cinderly {

// Replaces a request still waiting for its answer: one action is held at a time. Nothing goes to
// the grill until answerGrillAction runs with confirmed set.
void AppModel::requestGrillAction(GrillAction action)
{
    m_grillAction = std::move(action);
    Q_EMIT grillActionChanged();
}

QString AppModel::grillActionQuestion() const
{
    if (!m_grillAction)
        return {};
    // With no smoker id, or no active cook under it, the question still reads whole: "Keep
    // recording on the smoker for 4 more hours?"
    const std::optional<Cook> cook
        = m_grillAction->smokerID ? store()->activeCook(*m_grillAction->smokerID) : std::optional<Cook>();
    const QString name = cook ? cook->smokerName : QStringLiteral("the smoker");
    switch (m_grillAction->kind) {
    case GrillAction::Kind::stopRecording:
        return QStringLiteral("Stop recording on ") + name + QStringLiteral("? Its temperatures stay with the smoke.");
    case GrillAction::Kind::extendRecording:
        return QStringLiteral("Keep recording on ") + name + QStringLiteral(" for 4 more hours?");
    case GrillAction::Kind::startPhase: {
        // The names are looked up each time the question is asked for. A smoke or phase the store
        // doesn't hold falls through to the general question below.
        const std::optional<Smoke> smoke = store()->smoke(m_grillAction->smokeID);
        if (smoke) {
            for (const SmokePhase &phase : smoke->phases) {
                if (phase.id == m_grillAction->phaseID)
                    return QStringLiteral("Start ") + phase.name + QStringLiteral(" of ") + smoke->title + QStringLiteral(" now?");
            }
        }
        return QStringLiteral("Start the next phase now?");
    }
    }
    return {};
}

QString AppModel::grillActionTitle() const
{
    if (!m_grillAction)
        return {};
    switch (m_grillAction->kind) {
    case GrillAction::Kind::stopRecording:
        return QStringLiteral("Stop Recording");
    case GrillAction::Kind::extendRecording:
        return QStringLiteral("Extend 4 Hours");
    case GrillAction::Kind::startPhase:
        return QStringLiteral("Start Now");
    }
    return {};
}

void AppModel::confirmGrillAction(bool confirmed)
{
    platform::launch(this, answerGrillAction(confirmed));
}

platform::Task<void> AppModel::answerGrillAction(bool confirmed)
{
    if (!m_grillAction)
        co_return;
    // Taken out before the first suspension, so a second answer finds nothing to do, and a new
    // request arriving during the wait can't change the action being carried out.
    const GrillAction action = *std::exchange(m_grillAction, std::nullopt);
    // Emitted ahead of the check on confirmed, so a refusal also tells listeners that the request
    // is gone.
    Q_EMIT grillActionChanged();
    if (!confirmed)
        co_return;
    // The result is ignored: once the time limit has passed, the action is tried with whatever the
    // store holds by then.
    co_await waitUntilReady();
    try {
        if (action.kind == GrillAction::Kind::startPhase) {
            if (QPointer<SmokeService> smokes = smokeService()) {
                try {
                    co_await smokes->loadSmoke(action.smokeID);
                } catch (const platform::CancellationError &) {
                    // Without this rethrow the catch-all below would swallow the cancellation, and
                    // a cancelled task would go on to start the phase.
                    throw;
                } catch (...) {
                    // The phase is tried all the same; the store says what failed.
                }
            }
            QPointer<FleetStore> target = store();
            co_await target->startPhase(action.smokeID, action.phaseID, action.at);
            co_return;
        }
        // Both calls look the cook up again now. If the named smoker's recording ended while the
        // question was open, resolveCook throws, and the catch-all below ends the task.
        if (action.kind == GrillAction::Kind::stopRecording)
            co_await stopRecording(action.smokerID);
        else
            co_await extendRecording(action.smokerID);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // The quick actions' failures are shown by the store's toasts.
    }
}

} // namespace cinderly
