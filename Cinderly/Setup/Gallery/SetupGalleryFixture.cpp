/*
 * Fills a set-up flow with made-up data, so its screens can be shown without a sign-in or a
 * search. The grills go straight into the flow's linking object, while the smoker goes through
 * grillsAdded, the report that screens use as well. Nothing is kept here between calls, and a null
 * flow is ignored.
 */
#include "Cinderly/Setup/Gallery/SetupGalleryFixture.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/Fleet/PitBossLinkingModel.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Setup/SetupFlowModel.h"
#include "Cinderly/SmokeService/PitBossLinking.h"

namespace cinderly {

namespace {

// The id is built from the nickname, so "Patio" becomes "disc-Patio"; two rows with the same
// nickname would share an id.
DiscoveredGrill grill(const QString &nickname, DiscoveredGrill::Status status, const QString &statusLine, bool isNew)
{
    DiscoveredGrill made;
    made.id = QStringLiteral("disc-") + nickname;
    made.vendorAccountID = QStringLiteral("va-gallery");
    made.nickname = nickname;
    made.modelLine = QStringLiteral("Pit Boss Navigator 1150");
    made.status = status;
    made.statusLine = statusLine;
    made.isNew = isNew;
    made.defaultName = nickname;
    return made;
}

} // namespace

void SetupGalleryFixture::showGrills(SetupFlowModel *flow) const
{
    if (!flow)
        return;
    using enum DiscoveredGrill::Status;
    // The account id passed last is the one grill() puts on each row, so the list and its account
    // agree.
    flow->linking()->linking()->apply(
        {
            grill(QStringLiteral("Backyard"), ready, QStringLiteral("Pit Boss Navigator 1150 · New on your Pit Boss account"), true),
            grill(QStringLiteral("Cabin"), onAnotherAccount,
                  QStringLiteral("On another Cinderly account. Adding it moves it to yours, and the other account is told."), false),
            grill(QStringLiteral("Patio"), alreadyAdded, QStringLiteral("Already in Cinderly as Patio"), false),
            grill(QStringLiteral("Lake house"), notSupported,
                  QStringLiteral("This grill uses a different Wi-Fi service that Cinderly doesn't support."), false),
            grill(QStringLiteral("Old pellet grill"), removedFromAccount, QStringLiteral("No longer on your Pit Boss account."), false),
        },
        QStringLiteral("va-gallery"));
}

void SetupGalleryFixture::addSmoker(SetupFlowModel *flow) const
{
    if (!flow)
        return;
    Smoker smoker;
    smoker.id = QStringLiteral("sm-gallery");
    smoker.name = QStringLiteral("Backyard");
    smoker.profile.brand = QStringLiteral("Pit Boss");
    smoker.profile.modelCode = QStringLiteral("PB1150");
    smoker.profile.modelName = QStringLiteral("Navigator 1150");
    smoker.profile.setpointMin = 180;
    smoker.profile.setpointMax = 500;
    smoker.profile.setpointStep = 5;
    // Channel indexes count from 0 while the labels count from 1.
    smoker.profile.probes = {ProbeChannel{.index = 0, .label = QStringLiteral("Probe 1")},
                             ProbeChannel{.index = 1, .label = QStringLiteral("Probe 2")}};
    smoker.profile.hasLight = true;
    // Because the list is not empty, the flow emits pathChanged as well as addedChanged, so bound
    // screens reread both the path and the smokers.
    flow->grillsAdded({smoker});
}

} // namespace cinderly

#include "moc_SetupGalleryFixture.cpp"
