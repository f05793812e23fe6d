#pragma once

#include "TesselAccount/AccountTestSupport.h"

#include "TesselCore/ServiceStatus.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qvariantmap.h>

namespace viewtest {

// A host's account pane: the section, the window it is in as the anchor, and the deletion
// confirmation bound to the section's flag. Its one input is the account model.
extern const QByteArray accountPane;

// The host document's one required input: the account model.
QVariantMap accountModelInput(tessel::AccountModel &model);

// Leaves the service status a check-in of this build would have saved, for the next model the
// harness makes.
void rememberServiceStatus(accounttest::AccountHarness &harness, const tessel::ServiceStatus &status,
                           const tessel::DistributionChannel &channel = tessel::DistributionChannel::direct());

} // namespace viewtest
