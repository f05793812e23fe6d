#pragma once

// The live service's records that views list or edit, as script objects (see FleetActions).

#include "Cinderly/Domain/AccountExport.h"
#include "Cinderly/Domain/AlertDevice.h"
#include "Cinderly/Domain/EmailAlerts.h"
#include "Cinderly/LiveService/AlertRuleSetting.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qvariantmap.h>

namespace cinderly {

class LiveService;

// { kind, enabled, degrees, unit, durationMs }; absent members left out.
QVariantMap alertRuleObject(const AlertRuleSetting &rule);
// Reads such an object; throws script::InputError naming what does not fit.
AlertRuleSetting alertRule(const QVariantMap &object);
// { id, name, displayName, client, clientName, lastSeenAt, alertsEnabled, isCurrent }.
QVariantMap alertDeviceObject(const AlertDevice &device);
// { id, scope ("smoke", "all", "recording"), smokeID, format, state ("preparing", "ready",
// "failed", "expired"), bytes, expiresAt, createdAt, fileName, scopeCaption }.
QVariantMap exportObject(const AccountExport &exported);
// { address, verified, enabled, kinds, stage ("awaitingCode", "on", "off", "noAddress"), coverage }.
QVariantMap emailAlertsObject(const EmailAlerts &alerts);

// Downloads the export of that id as the service lists it now; the file's path.
platform::Task<QString> downloadExport(LiveService *live, QString exportID);

} // namespace cinderly
