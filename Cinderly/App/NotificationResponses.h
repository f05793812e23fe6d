#pragma once

#include "Cinderly/Domain/ActiveAlert.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

#include <optional>

namespace cinderly {

class AppModel;

// What a notification carries and what its buttons and its body do. The payload's keys sit under
// "cinderly" or at the top level of the user info; every value is read as a text.
namespace NotificationResponses {

struct Action
{
    QString identifier;
    QString title;
    // Changes a grill: done only after the user confirms it in the application.
    bool changesGrill = false;
    bool operator==(const Action &) const = default;
};

// The body click, answered like "OPEN".
QString defaultAction();
// The buttons of a category, in order; none for a kind without a category.
QList<Action> actions(const QString &category);

QVariantMap payload(const QVariantMap &userInfo);
// From "smokeId", else "values"."smokeId", else a "url" whose host is "smoke"; the phase from
// "phaseId", else "values"."phaseId".
struct SmokeAndPhase
{
    std::optional<QString> smokeID;
    std::optional<QString> phaseID;
};
SmokeAndPhase smokeAndPhaseIDs(const QVariantMap &payload);
std::optional<QString> text(const QVariantMap &payload, const QString &key);

// The user info of a notification posted for an alert.
QVariantMap userInfo(const ActiveAlert &alert);

// Answers a click on a notification or one of its buttons. The smoker's actions go to the quick
// actions with the payload's smoker id, or none, and the quick actions choose the recording; those
// that change a grill are not run here: the model asks the user to confirm them. Ids that could not
// have come from the services are dropped, and a smoker id of that kind stops the smoker's actions.
platform::Task<void> respond(AppModel *model, QString action, QVariantMap userInfo);

} // namespace NotificationResponses

} // namespace cinderly
