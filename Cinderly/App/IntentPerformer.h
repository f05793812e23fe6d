#pragma once

#include "Cinderly/Domain/CommandStatus.h"
#include "Cinderly/Domain/MarkPreset.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace cinderly {

// The failure of a quick action: one sentence that is shown or spoken as it stands.
class IntentFailure : public std::runtime_error
{
public:
    explicit IntentFailure(QString message) : std::runtime_error("quick action failed"), m_message(std::move(message)) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The operations that outside callers (the desktop's actions, notification buttons) ask of the
// running application. Each answers one sentence or throws IntentFailure.
class IntentPerformer
{
public:
    virtual ~IntentPerformer() = default;

    virtual platform::Task<QString> addMark(std::optional<QString> smokerID, MarkPreset preset,
                                            std::optional<std::int64_t> probeIndex) = 0;
    virtual platform::Task<QString> stepSetpoint(QString smokerID, std::int64_t steps) = 0;
    // The command's status once the service has answered it.
    virtual platform::Task<CommandStatus> setSetpoint(std::optional<QString> smokerID, double fahrenheit) = 0;
    virtual platform::Task<QString> stopRecording(std::optional<QString> smokerID) = 0;
    virtual platform::Task<QString> extendRecording(std::optional<QString> smokerID) = 0;
    virtual platform::Task<QString> startRecording(std::optional<QString> smokerID) = 0;
    virtual std::optional<double> nearestSetpoint(std::optional<QString> smokerID, double fahrenheit) const = 0;

protected:
    IntentPerformer() = default;
    IntentPerformer(const IntentPerformer &) = default;
    IntentPerformer &operator=(const IntentPerformer &) = default;
};

} // namespace cinderly
