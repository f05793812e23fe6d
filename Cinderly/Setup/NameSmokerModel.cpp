/*
 * Edits the name of one smoker, picked by its index among those the flow has added. The text is
 * kept here until save() checks and trims it, sends it to the live service if it differs, and then
 * tells the flow the new name and that naming is done. Smoker data is read afresh from the flow's
 * navigation, so a changed flow, index or list of added smokers has to be announced through
 * smokerChanged and summaryChanged.
 */
#include "Cinderly/Setup/NameSmokerModel.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/Setup/SetupFlowModel.h"
#include "Cinderly/Setup/SetupTexts.h"

#include "Cinderly/Domain/TextRules.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"

namespace cinderly {

NameSmokerModel::NameSmokerModel(QObject *parent)
    : QObject(parent)
{
}

void NameSmokerModel::setFlow(SetupFlowModel *flow)
{
    if (m_flow == flow)
        return;
    // The old flow's connections go first; otherwise it would still refresh this model after being
    // replaced.
    QObject::disconnect(m_unitConnection);
    QObject::disconnect(m_addedConnection);
    m_flow = flow;
    if (flow && flow->app())
        m_unitConnection = connect(flow->app()->settings(), &AppSettings::unitChanged, this, &NameSmokerModel::summaryChanged);
    if (flow) {
        // The run's smokers may come after the screen: a smoker that arrives shows its name.
        m_addedConnection = connect(flow, &SetupFlowModel::addedChanged, this, [this] {
            // Only an empty name is filled in, so text the user is typing survives later
            // addedChanged signals, including the one that renamed() causes.
            if (m_name.isEmpty())
                reset();
            Q_EMIT smokerChanged();
            Q_EMIT summaryChanged();
        });
    }
    reset();
    Q_EMIT smokerChanged();
    Q_EMIT summaryChanged();
}

void NameSmokerModel::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    reset();
    Q_EMIT smokerChanged();
    Q_EMIT summaryChanged();
}

std::optional<Smoker> NameSmokerModel::smoker() const
{
    return m_flow ? m_flow->navigation().addedSmoker(m_index) : std::nullopt;
}

bool NameSmokerModel::exists() const
{
    return smoker().has_value();
}

void NameSmokerModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

QString NameSmokerModel::summaryLine() const
{
    const std::optional<Smoker> named = smoker();
    if (!named)
        return {};
    const TemperatureUnit unit = m_flow->app() ? m_flow->app()->settings()->unit() : TemperatureUnit::fahrenheit;
    return named->profile.summaryLine(unit);
}

void NameSmokerModel::reset()
{
    // With no smoker at the index, the current text stays as it is.
    if (const std::optional<Smoker> named = smoker())
        setName(named->name);
}

void NameSmokerModel::setProblem(const QString &problem)
{
    if (m_problem == problem)
        return;
    m_problem = problem;
    Q_EMIT problemChanged();
}

void NameSmokerModel::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

void NameSmokerModel::save()
{
    const std::optional<Smoker> named = smoker();
    if (!named || m_saving)
        return;
    if (const std::optional<QString> refused = setuptext::nameProblem(m_name)) {
        setProblem(*refused);
        return;
    }
    const QString trimmed = trimmingSpacesAndTabs(m_name);
    // Typing spaces around the old name is no change: " Backyard " trims to "Backyard", so no
    // request is sent. The flow is known to exist here, since smoker() found a value through it.
    if (trimmed == named->name) {
        m_flow->nameDone(m_index);
        return;
    }
    // A second press while the rename is under way would send it twice and move on twice.
    setSaving(true);
    // The flow owns the task: a rename finishes, and moves the flow on, after the user went back.
    QPointer<NameSmokerModel> self(this);
    QPointer<SetupFlowModel> flow = m_flow;
    // The index, id and trimmed name are copied, so changing the index or the text during the
    // request cannot redirect it.
    const int index = m_index;
    platform::launch(flow.data(), [self, flow, index, id = named->id, trimmed]() -> platform::Task<void> {
        std::optional<QString> failure;
        try {
            LiveService *service = flow->liveService();
            if (!service)
                throw ServiceError::notConnected();
            co_await service->updateSmoker(id, trimmed);
        } catch (const platform::CancellationError &) {
            // Cancellation is passed on rather than turned into a problem text, and the flow does
            // not move on.
            throw;
        } catch (...) {
            failure = failureDescription(std::current_exception());
        }
        // The screen's model may be gone by now; the flow is still told of the new name below.
        if (self) {
            self->setSaving(false);
            if (failure)
                self->setProblem(*failure);
        }
        if (!failure && flow) {
            // The name is stored before the flow moves on, so whatever reacts to the path change
            // already reads the new one.
            flow->renamed(index, trimmed);
            flow->nameDone(index);
        }
    });
}

void NameSmokerModel::useAll()
{
    if (m_flow)
        m_flow->useAllNames();
}

} // namespace cinderly

#include "moc_NameSmokerModel.cpp"
