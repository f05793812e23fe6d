/*
 * Shows the grills of one PitBossLinking flow to QML as list rows keyed by grill id. The flow
 * holds the grills, the choices and the last problem; the model keeps no copy, and rowValues()
 * reads them by key after the flow's signals or a change of store call for a refresh. Each step
 * runs in the flow and goes to startAction with a function that makes its settlement, mostly
 * through outcome().
 */
#include "Cinderly/Fleet/PitBossLinkingModel.h"

#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/SmokeService/PitBossLinking.h"

#include "Platform/Json/RawValues.h"

namespace cinderly {

PitBossLinkingModel::PitBossLinkingModel(QObject *parent)
    : KeyedListModel({"grillID", "vendorAccountID", "nickname", "modelLine", "status", "statusLine", "isNew",
                      "defaultName", "canAdd", "chosen", "overLimit", "failure"},
                     parent)
{
    // Both lambdas read m_store when called, not now. The QPointer turns null when the store is
    // destroyed, so the flow then gets null for both instead of a dangling pointer.
    PitBossLinking::App app;
    app.store = [this]() -> SmokeStoreInterface * { return m_store.data(); };
    app.service = [this]() -> LiveService * { return m_store ? m_store->service().liveService() : nullptr; };
    m_linking = std::make_unique<PitBossLinking>(std::move(app));
    QObject::connect(m_linking.get(), &PitBossLinking::grillsChanged, this, &PitBossLinkingModel::grillsChanged);
    // Failures of an add arrive with the status.
    QObject::connect(m_linking.get(), &PitBossLinking::statusChanged, this, [this] { refreshAll(); });
}

// Defined here because the header only forward declares PitBossLinking, and the unique_ptr needs
// the complete type to delete it.
PitBossLinkingModel::~PitBossLinkingModel() = default;

void PitBossLinkingModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    // The limit counts the store's smokers.
    refreshAll();
    Q_EMIT storeChanged();
}

void PitBossLinkingModel::grillsChanged()
{
    QStringList keys;
    for (const DiscoveredGrill &grill : m_linking->grills())
        keys.append(grill.id);
    setKeys(keys);
    // The keys hold ids alone, so a grill that kept its id but changed its status needs this
    // refresh.
    refreshAll();
}

QVariantList PitBossLinkingModel::rowValues(const QString &key) const
{
    QVariantList values;
    const DiscoveredGrill *grill = recordWithID(m_linking->grills(), key);
    if (!grill) {
        // A key whose grill is gone gives twelve invalid values. Both branches must match the
        // constructor's role list in number and order.
        values.resize(12);
        return values;
    }
    const std::optional<QString> failure = m_linking->failure(*grill);
    values << grill->id << grill->vendorAccountID << grill->nickname << grill->modelLine
           << platform::json::rawValue(grill->status) << grill->statusLine << grill->isNew << grill->defaultName
           << grill->canAdd() << m_linking->chosen().contains(grill->id) << m_linking->isOverLimit(*grill)
           << (failure ? QVariant(*failure) : QVariant());
    return values;
}

ActionResult::Settlement PitBossLinkingModel::outcome(bool succeeded, QVariant value) const
{
    const std::optional<QString> &problem = m_linking->problem();
    // A problem overrides success: true with a problem set still fails, and false without one
    // fails with an empty text.
    if (!succeeded || problem)
        return ActionResult::Settlement::failed(problem.value_or(QString()));
    return ActionResult::Settlement::success(std::move(value));
}

ActionResult *PitBossLinkingModel::link()
{
    return startAction(this, m_linking.get(), m_linking->link(),
                               [this](bool linked) { return outcome(linked, m_linking->accountID().value_or(QString())); });
}

ActionResult *PitBossLinkingModel::loadGrills(const QString &vendorAccountID)
{
    return startAction(this, m_linking.get(), m_linking->loadGrills(vendorAccountID),
                               [this](bool loaded) { return outcome(loaded); });
}

ActionResult *PitBossLinkingModel::sync()
{
    // The step has no result of its own, so only the flow's problem can make it fail.
    return startAction(this, m_linking.get(), m_linking->sync(),
                               [this] { return outcome(true, m_linking->syncNote().value_or(QString())); });
}

ActionResult *PitBossLinkingModel::add()
{
    return startAction(this, m_linking.get(), m_linking->add(), [this](const QList<Smoker> &smokers) {
        // A batch of which nothing was added ends in the flow's problem; some failing grills do not.
        if (smokers.isEmpty() && m_linking->problem())
            return outcome(false);
        // If three were chosen and one was added, this succeeds with 1, even with a problem set.
        return ActionResult::Settlement::success(int(smokers.size()));
    });
}

void PitBossLinkingModel::toggle(const QString &grillID)
{
    // An id no longer among the grills is ignored.
    if (const DiscoveredGrill *grill = recordWithID(m_linking->grills(), grillID))
        m_linking->toggle(*grill);
}

void PitBossLinkingModel::end()
{
    m_linking->end();
}

} // namespace cinderly

#include "moc_PitBossLinkingModel.cpp"
