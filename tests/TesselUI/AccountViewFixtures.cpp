/*
 * Supplies the QML document, its input map and a saved service status for the account view tests.
 * A test makes its model from a harness and passes accountPane with accountModelInput to a
 * ViewHost. A status has to be saved before the model is made, since it reaches the model only
 * through the harness's defaults.
 */
#include "AccountViewFixtures.h"

#include "Platform/Json/Json.h"

using namespace Qt::StringLiterals;

namespace viewtest {

const QByteArray accountPane = R"(
Item {
    id: host
    required property AccountModel accountModel
    width: 480
    height: 800

    PresentationAnchorReader {
        id: anchorReader
    }
    AccountSection {
        id: section
        width: parent.width
        model: host.accountModel
        anchor: anchorReader.anchor
        offlineHint: "Changes wait until you are online."
    }
    AccountDeletionConfirmation {
        model: host.accountModel
        isPresented: section.confirmsDeletion
        onDismissed: section.confirmsDeletion = false
    }
}
)";


QVariantMap accountModelInput(tessel::AccountModel &model)
{
    // The map holds a bare pointer, so the model must outlive the view made from it.
    return {{u"accountModel"_s, QVariant::fromValue<QObject *>(&model)}};
}

void rememberServiceStatus(accounttest::AccountHarness &harness, const tessel::ServiceStatus &status,
                           const tessel::DistributionChannel &channel)
{
    const tessel::ServiceSnapshot snapshot{status, u"com.halvo.Cinderly"_s, u"1.0"_s, channel,
                                           std::chrono::system_clock::now()};
    // A failed save fails the test here, before a model is made without the status.
    EXPECT_TRUE(harness.defaults->setString(u"Cinderly.serviceSnapshot"_s,
                                QString::fromUtf8(platform::json::encode(snapshot, platform::json::Form::Tessel))));
}

} // namespace viewtest
