#pragma once

#include <QtCore/qstring.h>

#include <optional>

namespace tessel {

// What the support window presents: one ticket's conversation, or the new-ticket composer.
struct SupportPresentation
{
    // None for the new-ticket composer.
    std::optional<QString> ticketID;

    static SupportPresentation ticket(QString id) { return {std::move(id)}; }
    static SupportPresentation newTicket() { return {}; }

    // The ticket's id, or "new-ticket".
    QString id() const { return ticketID.value_or(QStringLiteral("new-ticket")); }

    bool operator==(const SupportPresentation &) const = default;
};

enum class SupportNotificationStatus { notSetUp, allowed, denied, unsupported };

QString supportNotificationStatusTitle(SupportNotificationStatus status);
// Only from "not set up" may the user be asked.
inline bool canRequest(SupportNotificationStatus status)
{
    return status == SupportNotificationStatus::notSetUp;
}

} // namespace tessel
