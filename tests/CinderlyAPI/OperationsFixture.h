#pragma once

#include "Support/ClientFixtures.h"

#include "CinderlyAPI/Core/CinderlyClient.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "Platform/Tasks/TestClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace apitest {

// One operation as the service sees it and what the caller gets back, summed up as text.
struct OperationRow
{
    const char *operation;
    std::function<platform::Task<QString>(cinderly::api::CinderlyClient client, QString id)> run;
    QByteArray requestLine;
    // Exactly the body sent; none for a request without one.
    std::optional<QByteArray> body;
    QByteArray idempotencyKey;
    QString answer;
    // Off where the body holds what the service made up (an invitation's code).
    bool bodyChecked = true;
};

// A signed-in account on the in-process double and clients that reach it over loopback.
class OperationsTest : public ::testing::Test
{
protected:
    OperationsTest();

    cinderly::api::CinderlyClient client();
    QByteArray lastRequestLine() const;
    // A header of the last request as sent; empty when it was not.
    QByteArray lastHeader(QByteArrayView name) const;
    // Runs the rows in order against one id and checks each one's request and answer.
    void checkRows(const std::vector<OperationRow> &rows, const QString &id);

    // What the service's export jobs and simulated smokers wait on.
    platform::TestClock serviceClock;
    devservices::TesselDevService tessel;
    devservices::CinderlyDevService service{tessel, devservices::CinderlyDevService::Options{.clock = &serviceClock}};
    const QString session;
    QString accountID;
    RecordedEvents events;
};

cinderly::api::IdempotencyKey rowKey(const char *raw);

} // namespace apitest
