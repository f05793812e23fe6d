// Adding a linked account's grills: what the screen says when some are left out, "Continue",
// "Manage Smokers", and an add that outlives its screen.

#include "SetupFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Setup/ChooseGrillsModel.h"
#include "Cinderly/Setup/SetupFlowModel.h"
#include "Cinderly/SmokeService/PitBossLinking.h"
#include "DevServices/Cinderly/VendorArea.h"

#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace setuptest {
namespace {

using apptest::waitUntil;
using Entry = cinderly::AppModel::SetupEntry;
using Failure = devservices::CinderlyDevService::Failure;

const QString smokersPath = QStringLiteral("api/v1/smokers");

// Signed in to Pit Boss, with these grills of the linked account listed and all chosen.
void listGrills(SetupFixture &fixture, const QStringList &names)
{
    ASSERT_TRUE(fixture.signIn(devservices::VendorArea::acceptedPassword));
    QList<cinderly::DiscoveredGrill> grills;
    for (const QString &name : names) {
        grills.append({.id = QStringLiteral("g-") + name, .vendorAccountID = *fixture.linking().accountID(), .nickname = name,
                       .status = cinderly::DiscoveredGrill::Status::ready, .defaultName = name});
    }
    fixture.linking().apply(grills, *fixture.linking().accountID());
    fixture.view.settle();
    ASSERT_EQ(fixture.linking().chosen().size(), names.size());
}

// Presses the add button; true once the add has ended on the screen or gone on to naming.
bool add(SetupFixture &fixture)
{
    fixture.click(QStringLiteral("addGrills"));
    const bool ended = waitUntil([&] {
        return !fixture.linking().adding() &&
               (fixture.shown() == QStringLiteral("nameSmokerStep") || !fixture.linking().failures().isEmpty());
    });
    fixture.view.settle();
    return ended;
}

bool shows(SetupFixture &fixture, const QString &name)
{
    const QQuickItem *item = fixture.find(name);
    return item && item->isVisible();
}

TEST(ChooseGrills, WhatAnAddLeftOutIsShownAndContinueGoesOnWithWhatWasAdded)
{
    struct Row
    {
        const char *name;
        QStringList grills;
        // The first add request fails so.
        std::optional<Failure> refusal;
        // Empty when the outcome section is hidden.
        QString outcome;
        bool limit;
        int added;
    };
    const Failure invalid{.status = 422, .code = QStringLiteral("validation_failed")};
    const Failure full{.status = 409, .code = QStringLiteral("smoker_limit_reached")};
    const Failure down{.status = 503, .code = QStringLiteral("unavailable"), .retryable = true};
    const std::vector<Row> rows{
        {"every grill added", {QStringLiteral("Alder"), QStringLiteral("Birch")}, std::nullopt, {}, false, 2},
        {"one of two added", {QStringLiteral("Alder"), QStringLiteral("Birch")}, invalid,
         QStringLiteral("Added Birch. The others weren't added; the reasons are above."), false, 1},
        {"two of three added", {QStringLiteral("Alder"), QStringLiteral("Birch"), QStringLiteral("Cedar")}, invalid,
         QStringLiteral("Added 2 grills. The others weren't added; the reasons are above."), false, 2},
        {"the account is full", {QStringLiteral("Alder"), QStringLiteral("Birch")}, full, {}, true, 0},
        {"the service is down", {QStringLiteral("Alder"), QStringLiteral("Birch")}, down, {}, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetupFixture fixture;
        ASSERT_TRUE(fixture.loadFlow(QStringLiteral("linkPitBoss"))) << fixture.view.lastErrors().toStdString();
        listGrills(fixture, row.grills);
        if (row.refusal)
            fixture.harness.cinderly.failNext("POST", smokersPath, *row.refusal);
        ASSERT_TRUE(add(fixture));

        EXPECT_EQ(fixture.model().store()->smokers().size(), row.added);
        EXPECT_EQ(shows(fixture, QStringLiteral("outcomeSection")), !row.outcome.isEmpty());
        if (!row.outcome.isEmpty()) {
            EXPECT_EQ(fixture.get(QStringLiteral("outcomeText")).property("text").toString(), row.outcome);
        }
        EXPECT_EQ(shows(fixture, QStringLiteral("limitSection")), row.limit);
        if (!row.refusal) {
            // Nothing left out: the flow goes on by itself.
            EXPECT_EQ(fixture.shown(), QStringLiteral("nameSmokerStep"));
            EXPECT_EQ(fixture.flow()->addedCount(), row.added);
            continue;
        }
        EXPECT_EQ(fixture.shown(), QStringLiteral("chooseGrillsStep"));
        EXPECT_EQ(fixture.flow()->addedCount(), 0);
        if (row.outcome.isEmpty())
            continue;
        fixture.click(QStringLiteral("continueWithAdded"));
        ASSERT_TRUE(fixture.waitFor(QStringLiteral("nameSmokerStep")));
        EXPECT_EQ(fixture.flow()->addedCount(), row.added);
        EXPECT_EQ(fixture.flow()->addedName(0), QStringLiteral("Birch"));
    }
}

TEST(ChooseGrills, AnAddWithNothingLeftOutGoesOnWithTheGrillsOfEarlierAddsToo)
{
    SetupFixture fixture;
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("linkPitBoss"))) << fixture.view.lastErrors().toStdString();
    listGrills(fixture, {QStringLiteral("Alder"), QStringLiteral("Birch")});
    fixture.harness.cinderly.failNext("POST", smokersPath, {.status = 422, .code = QStringLiteral("validation_failed")});
    ASSERT_TRUE(add(fixture));
    ASSERT_EQ(fixture.flow()->addedCount(), 0);

    // The account's list is back after the add; its own grill is added now, and nothing fails.
    const QList<cinderly::DiscoveredGrill> listed = fixture.linking().grills();
    ASSERT_EQ(listed.size(), 1);
    fixture.linking().toggle(listed.first());
    ASSERT_TRUE(add(fixture));
    EXPECT_EQ(fixture.shown(), QStringLiteral("nameSmokerStep"));
    ASSERT_EQ(fixture.flow()->addedCount(), 2);
    EXPECT_EQ(fixture.flow()->addedName(0), QStringLiteral("Birch"));
    EXPECT_EQ(fixture.flow()->addedName(1), QStringLiteral("Backyard"));
}

TEST(ChooseGrills, ManageSmokersClosesTheFlowOnTheSettings)
{
    SetupFixture fixture;
    fixture.model().setPresentedSetup(Entry{Entry::Kind::linkPitBoss, {}});
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("linkPitBoss"))) << fixture.view.lastErrors().toStdString();
    listGrills(fixture, {QStringLiteral("Alder")});
    fixture.harness.cinderly.failNext("POST", smokersPath, {.status = 409, .code = QStringLiteral("smoker_limit_reached")});
    ASSERT_TRUE(add(fixture));
    ASSERT_TRUE(shows(fixture, QStringLiteral("manageSmokers")));

    QSignalSpy closes(fixture.flow(), &cinderly::SetupFlowModel::closeRequested);
    fixture.click(QStringLiteral("manageSmokers"));
    EXPECT_EQ(closes.size(), 1);
    EXPECT_EQ(fixture.model().selectedTab(), cinderly::AppModel::AppTab::settings);
    EXPECT_EQ(fixture.model().presentedSetup(), std::nullopt);
}

TEST(ChooseGrills, AnAddThatOutlivesItsScreenStillHandsItsSmokersToTheFlow)
{
    struct Row
    {
        const char *name;
        std::optional<Failure> refusal;
        int handedOn;
    };
    const std::vector<Row> rows{
        {"nothing left out", std::nullopt, 2},
        {"a grill left out", Failure{.status = 422, .code = QStringLiteral("validation_failed")}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetupFixture fixture;
        ASSERT_TRUE(fixture.loadFlow(QStringLiteral("linkPitBoss"))) << fixture.view.lastErrors().toStdString();
        listGrills(fixture, {QStringLiteral("Alder"), QStringLiteral("Birch")});
        if (row.refusal)
            fixture.harness.cinderly.failNext("POST", smokersPath, *row.refusal);
        // The user goes back while the add runs, and the screen that started it is gone.
        fixture.flow()->back();
        auto screen = std::make_unique<cinderly::ChooseGrillsModel>();
        screen->setFlow(fixture.flow());
        screen->add();
        screen.reset();

        EXPECT_TRUE(waitUntil([&] {
            return !fixture.linking().adding() && (fixture.flow()->addedCount() > 0 || !fixture.linking().failures().isEmpty());
        }));
        fixture.view.settle();
        EXPECT_EQ(fixture.flow()->addedCount(), row.handedOn);
        EXPECT_EQ(fixture.shown(), row.handedOn ? QStringLiteral("nameSmokerStep") : QStringLiteral("linkPitBossStep"));
    }
}

} // namespace
} // namespace setuptest
