#include "TesselUI/ActionResult.h"

#include <QtQml/qjsengine.h>
#include <QtQml/qqmlengine.h>

namespace tessel {

ActionResult::ActionResult(QObject *owner)
    : QObject(owner)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::JavaScriptOwnership);
}

ActionResult *ActionResult::settledWith(QObject *owner, Settlement settlement)
{
    auto *result = new ActionResult(owner);
    post(result, std::move(settlement));
    return result;
}

QString ActionResult::outcome() const
{
    switch (m_outcome) {
    case Outcome::running: return QStringLiteral("running");
    case Outcome::succeeded: return QStringLiteral("succeeded");
    case Outcome::failed: return QStringLiteral("failed");
    case Outcome::cancelled: return QStringLiteral("cancelled");
    }
    return {};
}

void ActionResult::post(QPointer<ActionResult> result, Settlement settlement)
{
    if (!result)
        return;
    QMetaObject::invokeMethod(
        result.data(), [result, settlement = std::move(settlement)]() mutable {
            if (result)
                result->settle(std::move(settlement));
        },
        Qt::QueuedConnection);
}

void ActionResult::settle(Settlement settlement)
{
    if (m_outcome != Outcome::running)
        return;
    m_outcome = settlement.outcome;
    // A cancellation carries no sentence, whatever the action said.
    if (m_outcome == Outcome::failed)
        m_failure = std::move(settlement.failure);
    m_newID = std::move(settlement.newID);
    m_value = std::move(settlement.value);
    Q_EMIT settled();
    // From now on a script that holds it decides how long it lives. One that no script ever held
    // has a C++ caller, which may delete it; else it goes with its owner, as nothing collects it.
    if (qjsEngine(this))
        setParent(nullptr);
}

} // namespace tessel

#include "moc_ActionResult.cpp"
