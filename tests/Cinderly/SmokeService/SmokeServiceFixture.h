#pragma once

#include "RecordingSmokeStore.h"

#include "LiveServiceFixture.h"

#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyMedia/PhotoCache.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "TestSupport/TemporaryFolder.h"

#include <memory>

namespace smoketest {

// A signed-in account on the in-process Cinderly service with a live service on the test clock
// and its smoke service, publishing into a recording store; photos and exports in a private
// folder of the test.
class SmokeServiceTest : public livetest::LiveServiceTest
{
protected:
    SmokeServiceTest();
    ~SmokeServiceTest() override;

    devservices::SmokesArea &smokesArea();
    // A planned smoke of the account on the service, with one phase of four hours.
    QString addServiceSmoke(const QString &title);
    // The smoke loaded into the store.
    cinderly::Smoke loadIntoStore(const QString &smokeID);
    // The body of the last request of this method and path, decoded.
    template<class T>
    T lastBody(const QByteArray &method, const QString &path) const;

    testsupport::TemporaryFolder folder;
    RecordingSmokeStore smokeStore;
    std::unique_ptr<cinderly::media::PhotoCache> photos;
    std::unique_ptr<cinderly::SmokeService> smokes;
};

} // namespace smoketest

#include "CinderlyModels/Foundation/CinderlyJSON.h"

template<class T>
T smoketest::SmokeServiceTest::lastBody(const QByteArray &method, const QString &path) const
{
    const auto requests = cinderlyService.received(method, path);
    if (requests.empty())
        throw std::logic_error("no such request");
    return cinderly::models::CinderlyJSON::decode<T>(requests.back().body);
}
