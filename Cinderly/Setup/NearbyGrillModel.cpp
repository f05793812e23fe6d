/*
 * Runs the search for nearby grills and the proof that a chosen one belongs to the user.
 * startSearching takes a scanner from the flow's live service and passes its changes on as one
 * signal, on which the rows are rebuilt from the scanner's list. choose keeps a copy of a grill
 * from that list, and proveOwnership sends that copy with the password in a task launched on the
 * flow. A smoker that comes back is reported to the flow, which then goes on to naming it.
 */
#include "Cinderly/Setup/NearbyGrillModel.h"

#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/NearbyGrillScanner.h"
#include "Cinderly/Setup/SetupFlowModel.h"
#include "Cinderly/Setup/SetupTexts.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qvariantmap.h>

namespace cinderly {

NearbyGrillModel::NearbyGrillModel(QObject *parent)
    : QObject(parent)
{
}

NearbyGrillModel::~NearbyGrillModel()
{
    stop();
}

void NearbyGrillModel::setFlow(SetupFlowModel *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    Q_EMIT flowChanged();
}

QString NearbyGrillModel::scannerProblem() const
{
    return m_scanner ? m_scanner->problemText() : QString();
}

bool NearbyGrillModel::isScanning() const
{
    return m_scanner && m_scanner->isScanning();
}

QVariantList NearbyGrillModel::grills() const
{
    QVariantList rows;
    if (!m_scanner)
        return rows;
    for (const NearbyGrill &grill : m_scanner->grills()) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), grill.id},
            {QStringLiteral("title"), setuptext::nearbyTitle(grill)},
            {QStringLiteral("detail"), setuptext::nearbyDetail(grill)},
            {QStringLiteral("wifiConnected"), grill.wifiConnected},
            {QStringLiteral("selectable"), grill.wifiConnected && grill.supported},
            {QStringLiteral("chosen"), m_chosen && m_chosen->id == grill.id},
        });
    }
    return rows;
}

void NearbyGrillModel::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    Q_EMIT passwordChanged();
}

void NearbyGrillModel::startSearching()
{
    LiveService *service = m_flow ? m_flow->liveService() : nullptr;
    // The old scanner is stopped before the assignment below destroys it, and its connections go
    // with it.
    if (m_scanner)
        m_scanner->stopScan();
    m_scanner = service ? service->nearbyScanner() : nullptr;
    if (m_scanner) {
        connect(m_scanner.get(), &NearbyGrillScanner::grillsChanged, this, &NearbyGrillModel::scannerChanged);
        connect(m_scanner.get(), &NearbyGrillScanner::problemChanged, this, &NearbyGrillModel::scannerChanged);
        connect(m_scanner.get(), &NearbyGrillScanner::scanningChanged, this, &NearbyGrillModel::scannerChanged);
    }
    m_started = true;
    // Sent before the scan starts, and also when no scanner was given, so the screen sees started
    // turn true in either case.
    Q_EMIT scannerChanged();
    if (m_scanner)
        m_scanner->startScan();
}

void NearbyGrillModel::searchAgain()
{
    // Restarts the present scanner and does nothing without one; only startSearching fetches a new
    // one.
    if (m_scanner)
        m_scanner->startScan();
}

void NearbyGrillModel::choose(const QString &grillID)
{
    if (!m_scanner)
        return;
    for (const NearbyGrill &grill : m_scanner->grills()) {
        if (grill.id == grillID && grill.wifiConnected && grill.supported) {
            // This is a copy, so the choice does not depend on the scanner's list, which may
            // change or be replaced.
            m_chosen = grill;
            Q_EMIT chosenChanged();
            // The chosen flag is part of each row, and the rows are announced by scannerChanged,
            // so chosenChanged alone would leave the old mark showing.
            Q_EMIT scannerChanged();
            return;
        }
    }
}

void NearbyGrillModel::setProving(bool proving, QString problem)
{
    // The state and the problem share one signal, so a change in either must send it.
    if (m_proving == proving && m_problem == problem)
        return;
    m_proving = proving;
    m_problem = std::move(problem);
    Q_EMIT provingChanged();
}

void NearbyGrillModel::proveOwnership()
{
    if (!m_chosen || m_proving || !m_flow)
        return;
    // Starting a new attempt also clears the problem left by the last one.
    setProving(true, {});
    // An empty field is sent as no password at all, not as an empty string.
    const std::optional<QString> password = m_password.isEmpty() ? std::nullopt : std::optional(m_password);
    QPointer<NearbyGrillModel> self(this);
    QPointer<SetupFlowModel> flow = m_flow;
    platform::launch(flow.data(), [self, flow, grill = *m_chosen, password]() -> platform::Task<void> {
        std::optional<Smoker> made;
        QString failure;
        try {
            LiveService *service = flow->liveService();
            if (!service)
                throw ServiceError::notConnected();
            made = co_await service->proveNearbyGrill(grill, password);
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            failure = failureDescription(std::current_exception());
        }
        // On success the failure text is empty, so this ends the attempt without showing a
        // problem.
        if (self)
            self->setProving(false, failure);
        // The flow is told even if this model has gone, so a grill proved after the user left the
        // screen is still added.
        if (made && flow)
            flow->smokerAdded(*made, SetupStep::named(0));
    });
}

void NearbyGrillModel::stop()
{
    // The scanner is stopped but kept, so searchAgain() can start it once more.
    if (m_scanner)
        m_scanner->stopScan();
}

} // namespace cinderly

#include "moc_NearbyGrillModel.cpp"
