// Support notifications: the payload's ticket, and the request held until it is opened.

#include "CinderlyModels/Presentation/SupportRequests.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"

#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

namespace support_requests_test {

using cinderly::models::SupportRequests;
namespace SupportPush = cinderly::models::SupportPush;

// The tests follow a support ticket from a notification's payload to the moment it is opened.
// Reading the payload is a plain function that gives a ticket or nothing. The request object then
// holds two separate things, a flag that support was asked for and an optional pending ticket, and
// signals when either changes. Opening runs as a task that calls a supplied opener with the
// pending ticket and drops that ticket when the opener answers true, so the last test has to run
// the pending tasks before it looks at the result.
const QString ticketA = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
const QString ticketB = QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7");

// Takes each value as a variant so that a row can pass the wrong type as easily as the wrong
// value. The extra key and the second top-level entry are there to show that unknown content does
// not cause a refusal.
QVariantMap payload(QVariant version, QVariant project, QVariant ticket)
{
    QVariantMap support{{QStringLiteral("supportVersion"), version}, {QStringLiteral("project"), project}, {QStringLiteral("ticketID"), ticket},
                        {QStringLiteral("extra"), 3}};
    return {{QStringLiteral("tessel"), support}, {QStringLiteral("aps"), QVariantMap()}};
}

TEST(SupportPush, acceptsOnlyVersionOneOfThisProjectWithAUuidTicket)
{
    const QString cinderly = QStringLiteral("cinderly");
    struct Case { const char *name; QVariantMap userInfo; std::optional<QString> expected; };
    QVariantHash asHash{{QStringLiteral("supportVersion"), qlonglong(1)}, {QStringLiteral("project"), cinderly}, {QStringLiteral("ticketID"), ticketB}};
    // The version is judged by the type it is held in as well as by its value: 1 and 1.0 pass,
    // while text "1" and true are refused although a variant converts both to 1. The ticket comes
    // back exactly as received, upper case included. Braces need a refusal of their own, because
    // Qt's UUID parser accepts them.
    const Case cases[] = {
        {"lower-case ticket, returned as received", payload(1, cinderly, ticketA), ticketA},
        {"upper-case ticket", payload(qlonglong(1), cinderly, ticketB), ticketB},
        {"version from JSON as a whole double", payload(1.0, cinderly, ticketA), ticketA},
        {"a hash with text keys", {{QStringLiteral("tessel"), asHash}}, ticketB},
        {"version 2", payload(2, cinderly, ticketA), std::nullopt},
        {"version as text", payload(QStringLiteral("1"), cinderly, ticketA), std::nullopt},
        {"version as a boolean", payload(true, cinderly, ticketA), std::nullopt},
        {"another project", payload(1, QStringLiteral("tessel"), ticketA), std::nullopt},
        {"project differs in case", payload(1, QStringLiteral("Cinderly"), ticketA), std::nullopt},
        {"ticket that is no UUID", payload(1, cinderly, QStringLiteral("ticket-42")), std::nullopt},
        {"ticket in braces", payload(1, cinderly, u'{' + ticketA + u'}'), std::nullopt},
        {"ticket as a number", payload(1, cinderly, 42), std::nullopt},
        {"no support dictionary", {{QStringLiteral("tessel"), QStringLiteral("x")}}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SupportPush::ticketID(c.userInfo, cinderly), c.expected) << c.name;
}

TEST(SupportRequests, recordsRequestsAndNotifiesOnlyOfChanges)
{
    SupportRequests requests;
    QSignalSpy pendingChanged(&requests, &SupportRequests::pendingTicketIDChanged);
    QSignalSpy requestedChanged(&requests, &SupportRequests::isRequestedChanged);

    // A ticket that is no UUID is ignored as a whole: it does not even raise the flag, as a
    // request without a ticket does next.
    requests.request(QStringLiteral("ticket-42"));
    EXPECT_FALSE(requests.isRequested());
    EXPECT_FALSE(requests.pendingTicketID());

    requests.request();
    EXPECT_TRUE(requests.isRequested());
    EXPECT_FALSE(requests.pendingTicketID());
    requests.request(ticketA);
    EXPECT_EQ(requests.pendingTicketID(), ticketA);
    EXPECT_EQ(requests.property("pendingTicketID").toString(), ticketA);
    EXPECT_EQ(pendingChanged.count(), 1);
    EXPECT_EQ(requestedChanged.count(), 1);

    // Repeating the same ticket and setting the flag to the value it already has must emit
    // nothing, so both counts stay at 1.
    requests.request(ticketA);
    requests.setIsRequested(true);
    EXPECT_EQ(pendingChanged.count(), 1);
    EXPECT_EQ(requestedChanged.count(), 1);

    // Taking the request answers true once and lowers the flag, which is the second change of it.
    // The pending ticket stays, since opening it is a separate step.
    EXPECT_TRUE(requests.takeRequest());
    EXPECT_FALSE(requests.takeRequest());
    EXPECT_EQ(requestedChanged.count(), 2);
    EXPECT_EQ(requests.pendingTicketID(), ticketA);
}

TEST(SupportRequests, clearsTheOpenedTicketButKeepsOneThatArrivedMeanwhile)
{
    SupportRequests requests;
    requests.request(ticketA);
    std::vector<QString> opened;
    // Makes an opener that records the id, may let another ticket arrive while it is running, and
    // then gives the chosen answer. The inner lambda is a coroutine, so its captures live in the
    // lambda object and not in the coroutine's frame; the opener must therefore outlive the task
    // it returns.
    auto open = [&](bool answer, std::optional<QString> arriving) {
        return [&opened, &requests, answer, arriving](QString id) -> platform::Task<bool> {
            opened.push_back(id);
            if (arriving)
                requests.request(*arriving);
            co_return answer;
        };
    };
    // Starts the opening and runs the queued tasks to the end, so each call below sees the final
    // state. The ASSERT leaves only this lambda, and the test itself goes on.
    auto run = [&](SupportRequests::TicketOpener opener) {
        auto handle = platform::launchDetached(requests.openPendingTicket(std::move(opener)));
        platform::runPendingTasks();
        ASSERT_TRUE(handle.isFinished());
        handle.result();
    };

    // An answer of false keeps ticket A for another try. On the second run B arrives while A is
    // being opened, so the pending ticket is no longer the opened one and must survive; the third
    // run opens B and clears it. The opener is thus called with A, A and B.
    run(open(false, std::nullopt));
    EXPECT_EQ(requests.pendingTicketID(), ticketA);
    run(open(true, ticketB));
    EXPECT_EQ(requests.pendingTicketID(), ticketB);
    run(open(true, std::nullopt));
    EXPECT_FALSE(requests.pendingTicketID());
    run(open(true, std::nullopt));   // nothing pending: the opener is not called
    EXPECT_EQ(opened, (std::vector<QString>{ticketA, ticketA, ticketB}));
}

} // namespace support_requests_test
