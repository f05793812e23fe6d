/*
 * Changes account settings optimistically: the new values show before the request goes out, then
 * the service's answer confirms them or a failure withdraws them.
 */
#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/FleetStore/FleetService.h"

#include "Platform/Tasks/TaskErrors.h"

namespace cinderly {

// An empty argument means that setting isn't being changed. The result is empty on success,
// otherwise the same text that is stored as the settings problem.
platform::Task<std::optional<QString>> FleetStore::updateAccountSettings(std::optional<TemperatureUnit> unit,
                                                                         std::optional<std::int64_t> defaultAutoStopHours)
{
    // Shown at once and kept while the request runs.
    if (unit) {
        m_accountUnit.send(*unit);
        Q_EMIT accountUnitChanged();
    }
    if (defaultAutoStopHours) {
        m_defaultAutoStop.send(*defaultAutoStopHours);
        Q_EMIT defaultAutoStopChanged();
    }
    // An earlier attempt's problem must not stay up beside the new values.
    setAccountSettingsProblem(std::nullopt);
    changed();

    std::optional<AccountSettings> answered;
    QString failure;
    try {
        answered = co_await m_service.updateAccountSettings(unit, defaultAutoStopHours);
    } catch (const platform::CancellationError &) {
        // Cancellation goes to the caller and never becomes a problem text.
        throw;
    } catch (...) {
        failure = failureDescription(std::current_exception());
    }

    // Each side is cleared only while it holds what this change sent: a newer change keeps showing.
    std::optional<QString> problem;
    if (answered) {
        // Both settings take the service's answer, even one this call didn't send, so both signals
        // follow unconditionally.
        m_accountUnit.confirm(unit, answered->unit);
        Q_EMIT accountUnitChanged();
        m_defaultAutoStop.confirm(defaultAutoStopHours, answered->defaultAutoStopHours);
        Q_EMIT defaultAutoStopChanged();
    } else {
        // Without an answer, only what was sent has anything to withdraw.
        if (unit) {
            m_accountUnit.fail(*unit);
            Q_EMIT accountUnitChanged();
        }
        if (defaultAutoStopHours) {
            m_defaultAutoStop.fail(*defaultAutoStopHours);
            Q_EMIT defaultAutoStopChanged();
        }
        const QString setting = unit ? QStringLiteral("The temperature unit") : QStringLiteral("The default auto-stop");
        problem = setting + QStringLiteral(" didn't change. ") + failure;
        setAccountSettingsProblem(problem);
    }
    changed();
    co_return problem;
}

} // namespace cinderly
