#include "AccountViewFixtures.h"

#include "Platform/Json/Json.h"

using namespace Qt::StringLiterals;

namespace viewtest {

QVariantMap accountModelInput(tessel::AccountModel &model)
{
    return {{u"accountModel"_s, QVariant::fromValue<QObject *>(&model)}};
}

void rememberServiceStatus(accounttest::AccountHarness &harness, const tessel::ServiceStatus &status,
                           const tessel::DistributionChannel &channel)
{
    const tessel::ServiceSnapshot snapshot{status, u"com.halvo.Cinderly"_s, u"1.0"_s, channel,
                                           std::chrono::system_clock::now()};
    harness.defaults->setString(u"Cinderly.serviceSnapshot"_s,
                                QString::fromUtf8(platform::json::encode(snapshot, platform::json::Form::Tessel)));
}

} // namespace viewtest
