/*
 * Derives the texts and button states of the grill choice from the linking that the setup flow
 * owns, and forwards the user's actions to it. Its own state is the list of smokers added so far
 * and the handle of the running load. The linking's signals are passed on as `changed`, which
 * refreshes the derived properties together. Adds and syncs run on the flow, so they can outlast
 * this object, while the load is cancelled with it.
 */
#include "Cinderly/Setup/ChooseGrillsModel.h"

#include "Cinderly/Fleet/PitBossLinkingModel.h"
#include "Cinderly/Setup/SetupFlowModel.h"
#include "Cinderly/Setup/SetupTexts.h"
#include "Cinderly/SmokeService/PitBossLinking.h"

#include "Platform/Json/RawValues.h"

namespace cinderly {

ChooseGrillsModel::ChooseGrillsModel(QObject *parent)
    : QObject(parent)
{
}

ChooseGrillsModel::~ChooseGrillsModel()
{
    m_load.cancel();
}

void ChooseGrillsModel::setFlow(SetupFlowModel *flow)
{
    if (m_flow == flow)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
    m_flow = flow;
    if (PitBossLinking *model = linking()) {
        m_connections.append(connect(model, &PitBossLinking::statusChanged, this, &ChooseGrillsModel::changed));
        m_connections.append(connect(model, &PitBossLinking::grillsChanged, this, &ChooseGrillsModel::changed));
    }
    // Both signals are needed: flowChanged covers only the flow, while the derived properties
    // listen to `changed`.
    Q_EMIT flowChanged();
    Q_EMIT changed();
}

// Null without a flow, and possibly with one, so callers check the result. A flow's own linking()
// must not be null.
PitBossLinking *ChooseGrillsModel::linking() const
{
    return m_flow ? m_flow->linking()->linking() : nullptr;
}

QString ChooseGrillsModel::statusRow() const
{
    const PitBossLinking *model = linking();
    // Rows already listed hide the status, so a reload over existing grills never shows "loading".
    if (!model || !model->grills().isEmpty())
        return {};
    if (model->loadingGrills())
        return QStringLiteral("loading");
    // Without an account there is nothing to call empty, so no status shows.
    return model->accountID() ? QStringLiteral("empty") : QString();
}

QString ChooseGrillsModel::limitFooter() const
{
    const PitBossLinking *model = linking();
    return model ? setuptext::limitFooter(model->remainingSlots(), model->addableCount()) : QString();
}

QString ChooseGrillsModel::addingText() const
{
    const PitBossLinking *model = linking();
    return model ? setuptext::addingText(int(model->chosen().size())) : QString();
}

bool ChooseGrillsModel::canAdd() const
{
    const PitBossLinking *model = linking();
    return model && !model->chosen().isEmpty() && !model->adding();
}

bool ChooseGrillsModel::canSync() const
{
    const PitBossLinking *model = linking();
    return model && !model->syncing() && model->accountID();
}

// Speaks only of a mixed result: with no smoker added or no failure left there is nothing to
// explain. The names cover all adds of this screen, not just the last.
QString ChooseGrillsModel::outcome() const
{
    const PitBossLinking *model = linking();
    if (!model || m_added.isEmpty() || model->failures().isEmpty())
        return {};
    QList<QString> names;
    for (const Smoker &smoker : m_added)
        names.append(smoker.name);
    return setuptext::partialOutcome(names);
}

QString ChooseGrillsModel::symbol(const QString &status, bool chosen) const
{
    const auto parsed = platform::json::fromRawValue<DiscoveredGrill::Status>(QStringView(status));
    // A status text that matches no known value gets the symbol of an unsupported grill.
    return setuptext::grillSymbol(parsed.value_or(DiscoveredGrill::Status::notSupported), chosen);
}

QString ChooseGrillsModel::hint(bool canAdd, bool chosen) const
{
    return setuptext::grillHint(canAdd, chosen);
}

void ChooseGrillsModel::startLoading(const QString &accountID)
{
    PitBossLinking *model = linking();
    if (!model || accountID.isEmpty())
        return;
    // The previous load is cancelled first, so a new account or a repeated call replaces it.
    m_load.cancel();
    m_load = platform::launch(this, [model, accountID]() -> platform::Task<void> {
        // A failed load leaves its sentence in the linking's problem.
        co_await model->loadGrills(accountID);
    });
}

void ChooseGrillsModel::stopLoading()
{
    m_load.cancel();
}

void ChooseGrillsModel::add()
{
    PitBossLinking *model = linking();
    // Tested here as well as in the property, so a second call while an add runs does nothing.
    if (!model || !canAdd())
        return;
    // The flow owns the add: it finishes, and hands its smokers on, after the user went back.
    // Those of earlier adds went with the screen; what this one made still reaches the flow.
    QPointer<ChooseGrillsModel> self(this);
    // A separate guarded pointer, because the screen may be gone, or the flow with it, when the
    // add returns.
    QPointer<SetupFlowModel> flow = m_flow;
    platform::launch(flow.data(), [self, flow, model]() -> platform::Task<void> {
        QList<Smoker> added = co_await model->add();
        if (self) {
            self->m_added.append(added);
            Q_EMIT self->changed();
            // Hands on earlier adds too. If a first add makes A and leaves B out, the flow hears
            // nothing yet; once a second makes B without failures, it receives A and B.
            added = self->m_added;
        }
        if (model->failures().isEmpty() && !added.isEmpty() && flow)
            flow->grillsAdded(added);
    });
}

void ChooseGrillsModel::sync()
{
    PitBossLinking *model = linking();
    if (!model || !canSync())
        return;
    // Launched on the flow and capturing only the linking, so the sync doesn't depend on this
    // screen.
    platform::launch(m_flow.data(), [model]() -> platform::Task<void> { co_await model->sync(); });
}

// The way on when failures kept add() from calling the flow. With nothing added it does nothing.
void ChooseGrillsModel::continueWithAdded()
{
    if (m_flow && !m_added.isEmpty())
        m_flow->grillsAdded(m_added);
}

void ChooseGrillsModel::manageSmokers()
{
    if (m_flow)
        m_flow->manageSmokers();
}

} // namespace cinderly

#include "moc_ChooseGrillsModel.cpp"
