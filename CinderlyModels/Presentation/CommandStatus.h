#pragma once

#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Presentation/CinderlyFormatter.h"
#include "CinderlyModels/Presentation/StatusTone.h"
#include "Platform/Json/RawValues.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <optional>

namespace cinderly::models {

// One line of progress of a grill command: a step with its symbol and tone, and a sentence.
struct CommandStatus
{
    enum class Step { willSend, sending, sent, confirmed, notConfirmed, notSent, replaced };

    Step step = Step::sending;
    QString text;

    CommandStatus(Step step, QString text) : step(step), text(std::move(text)) {}
    // target: the caller's text of the value the command sets; reported: of the value the grill
    // shows now, when known.
    CommandStatus(const Command &command, const QString &target, const std::optional<QString> &reported,
                  const CinderlyFormatter &formatter);

    // A change made here and not sent yet.
    static CommandStatus willSend(const QString &target);
    // The reason part of a refused command, continuing "Not sent: ".
    static QString rejectionText(const std::optional<CommandDetailCode> &detailCode, const std::optional<QString> &detail,
                                 const QString &target);

    static QString symbol(Step step);
    static StatusTone tone(Step step);
    // How long a settled line stays before it clears; none for lines that stay.
    static std::optional<std::chrono::seconds> clearDelay(Step step);

    bool operator==(const CommandStatus &) const = default;
};

constexpr auto jsonRawValues(CommandStatus::Step)
{
    using enum CommandStatus::Step;
    return platform::json::rawValues<CommandStatus::Step>({{willSend, "willSend"}, {sending, "sending"}, {sent, "sent"},
                                                           {confirmed, "confirmed"}, {notConfirmed, "notConfirmed"},
                                                           {notSent, "notSent"}, {replaced, "replaced"}});
}

inline size_t qHash(const CommandStatus &status, size_t seed = 0)
{
    return qHashMulti(seed, platform::json::rawValue(status.step), status.text);
}

} // namespace cinderly::models
