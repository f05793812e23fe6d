// Finding a grill nearby over a scanner and an ownership check the test drives: what the search
// shows as the scanner changes, which grills can be chosen, the password and the check.

#include "SetupFixture.h"

#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/NearbyGrillScanner.h"
#include "Cinderly/LiveService/ServiceError.h"
#include "Cinderly/Setup/SetupFlowModel.h"

#include "Platform/Tasks/TestClock.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qpointer.h>
#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace setuptest {
namespace {

using namespace std::chrono_literals;
using apptest::waitUntil;
using cinderly::NearbyGrill;

// Reports what the test sets, and counts the searches and stops it is asked for.
class ScriptedScanner final : public cinderly::NearbyGrillScanner
{
public:
    explicit ScriptedScanner(int &stops) : stops(stops) {}

    QList<NearbyGrill> grills() const override { return m_grills; }
    std::optional<QString> problem() const override { return m_problem; }
    void setProblem(std::optional<QString> problem) override
    {
        if (std::exchange(m_problem, std::move(problem)) != m_problem)
            Q_EMIT problemChanged();
    }
    bool isScanning() const override { return m_scanning; }
    void startScan() override
    {
        ++starts;
        setScanning(true);
    }
    void stopScan() override
    {
        ++stops;
        setScanning(false);
    }

    void setGrills(QList<NearbyGrill> grills)
    {
        m_grills = std::move(grills);
        Q_EMIT grillsChanged();
    }
    void setScanning(bool scanning)
    {
        if (std::exchange(m_scanning, scanning) != scanning)
            Q_EMIT scanningChanged();
    }

    int starts = 0;
    // Kept by the source: a scanner goes with its screen.
    int &stops;

private:
    QList<NearbyGrill> m_grills;
    std::optional<QString> m_problem;
    bool m_scanning = false;
};

// Hands out scripted scanners; an ownership check takes a second of its own clock and then
// answers with `made`, or refuses with `refusal` without one.
class ScriptedNearby final : public cinderly::NearbyGrillSource
{
public:
    std::unique_ptr<cinderly::NearbyGrillScanner> makeScanner() override
    {
        auto made = std::make_unique<ScriptedScanner>(stops);
        scanner = made.get();
        return made;
    }
    platform::Task<cinderly::Smoker> prove(NearbyGrill grill, std::optional<QString> password) override
    {
        checks.emplace_back(grill.id, password);
        co_await clock.sleep(1s);
        if (made)
            co_return *made;
        throw cinderly::ServiceError::message(refusal);
    }

    QPointer<ScriptedScanner> scanner;
    int stops = 0;
    std::vector<std::pair<QString, std::optional<QString>>> checks;
    std::optional<cinderly::Smoker> made;
    QString refusal = QStringLiteral("The grill didn't report the code online. Check that it's connected to Wi-Fi, then try again. Nothing was added.");
    platform::TestClock clock;
};

NearbyGrill grill(const QString &id, NearbyGrill::Signal signal, bool wifiConnected, bool supported, bool hasPassword = false)
{
    return {.id = id, .board = QStringLiteral("PBV4"), .signal = signal, .wifiConnected = wifiConnected, .supported = supported,
            .hasPassword = hasPassword};
}

// The nearby screen over a scripted source, its search started.
class NearbyFixture : public SetupFixture
{
public:
    NearbyFixture()
    {
        model().store()->service().liveService()->setNearbyGrills(source);
        loadFlow(QStringLiteral("nearby"));
        click(QStringLiteral("startSearching"));
    }

    ScriptedScanner &scanner() { return *source->scanner; }
    bool shows(const QString &name) const
    {
        const QQuickItem *item = find(name);
        return item && item->isVisible();
    }
    QQuickItem &row(const QString &grillID) const { return get(QStringLiteral("nearbyGrill_") + grillID); }
    static QQuickItem *inRow(QQuickItem &row, const QString &name)
    {
        return qobject_cast<QQuickItem *>(viewtest::findObject(row, name));
    }
    QString text(const QString &name) const { return get(name).property("text").toString(); }

    std::shared_ptr<ScriptedNearby> source = std::make_shared<ScriptedNearby>();
};

TEST(NearbyGrill, TheSearchShowsWhatTheScannerReportsAsItChanges)
{
    struct Row
    {
        const char *name;
        std::optional<QString> problem;
        bool scanning;
        QList<NearbyGrill> grills;
        bool searching;
        bool noGrill;
        bool searchAgain;
    };
    const QList<NearbyGrill> two{grill(QStringLiteral("a"), NearbyGrill::Signal::strong, true, true),
                                 grill(QStringLiteral("b"), NearbyGrill::Signal::fair, false, true)};
    const QString off = QStringLiteral("Bluetooth is off.");
    const std::vector<Row> rows{
        {"searching", std::nullopt, true, {}, true, false, false},
        {"grills come in while it searches", std::nullopt, true, two, true, false, false},
        {"done with grills", std::nullopt, false, two, false, false, true},
        {"done with none", std::nullopt, false, {}, false, true, true},
        {"a problem hides the rest", off, false, {}, false, false, false},
        {"a problem while searching", off, true, two, false, false, false},
    };
    NearbyFixture fixture;
    ASSERT_TRUE(fixture.source->scanner);
    EXPECT_EQ(fixture.scanner().starts, 1);
    EXPECT_FALSE(fixture.shows(QStringLiteral("startSearching")));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fixture.scanner().setGrills(row.grills);
        fixture.scanner().setScanning(row.scanning);
        fixture.scanner().setProblem(row.problem);
        fixture.view.settle();
        EXPECT_EQ(fixture.shows(QStringLiteral("scannerProblem")), row.problem.has_value());
        if (row.problem) {
            EXPECT_EQ(fixture.text(QStringLiteral("scannerProblem")), *row.problem);
        }
        for (const NearbyGrill &each : two)
            EXPECT_EQ(fixture.shows(QStringLiteral("nearbyGrill_") + each.id), row.grills.contains(each)) << each.id.toStdString();
        EXPECT_EQ(fixture.shows(QStringLiteral("nearbySearching")), row.searching);
        EXPECT_EQ(fixture.shows(QStringLiteral("noGrillNearby")), row.noGrill);
        EXPECT_EQ(fixture.shows(QStringLiteral("searchAgain")), row.searchAgain);
    }

    // Searching again asks the same scanner.
    fixture.scanner().setProblem(std::nullopt);
    fixture.scanner().setScanning(false);
    fixture.click(QStringLiteral("searchAgain"));
    EXPECT_EQ(fixture.scanner().starts, 2);
    EXPECT_TRUE(fixture.shows(QStringLiteral("nearbySearching")));
}

TEST(NearbyGrill, OnlyAGrillOnWiFiThatIsSupportedCanBeChosen)
{
    struct Row
    {
        NearbyGrill grill;
        const char *detail;
        bool warning;
        bool choosable;
    };
    // Those that cannot be chosen first: a click on them leaves nothing chosen.
    const std::vector<Row> rows{
        {grill(QStringLiteral("offline"), NearbyGrill::Signal::fair, false, true), "Signal Fair · Not on Wi-Fi", true, false},
        {grill(QStringLiteral("unsupported"), NearbyGrill::Signal::weak, true, false), "Signal Weak · On Wi-Fi", false, false},
        {grill(QStringLiteral("neither"), NearbyGrill::Signal::weak, false, false), "Signal Weak · Not on Wi-Fi", true, false},
        {grill(QStringLiteral("ready"), NearbyGrill::Signal::strong, true, true), "Signal Strong · On Wi-Fi", false, true},
    };
    const QString warning =
        QStringLiteral("This grill isn't on Wi-Fi. Connect it with the Pit Boss app first. Cinderly reaches grills only through the internet.");
    NearbyFixture fixture;
    QList<NearbyGrill> grills;
    for (const Row &row : rows)
        grills.append(row.grill);
    fixture.scanner().setGrills(grills);
    fixture.scanner().setScanning(false);
    fixture.view.settle();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.grill.id.toStdString());
        QQuickItem &button = fixture.row(row.grill.id);
        EXPECT_EQ(NearbyFixture::inRow(button, QStringLiteral("grillDetail"))->property("text").toString(), QString::fromUtf8(row.detail));
        const QQuickItem *shownWarning = NearbyFixture::inRow(button, QStringLiteral("wifiWarning"));
        EXPECT_EQ(shownWarning->isVisible(), row.warning);
        EXPECT_EQ(shownWarning->property("text").toString(), warning);
        EXPECT_EQ(button.isEnabled(), row.choosable);
        fixture.click(QStringLiteral("nearbyGrill_") + row.grill.id);
        fixture.view.settle();
        EXPECT_EQ(fixture.shows(QStringLiteral("chosenSection")), row.choosable);
        // A choice redraws the rows.
        EXPECT_EQ(NearbyFixture::inRow(fixture.row(row.grill.id), QStringLiteral("chosenMark"))->isVisible(), row.choosable);
    }
}

TEST(NearbyGrill, TheChosenGrillIsCheckedWithItsPasswordOrWithoutOne)
{
    NearbyFixture fixture;
    fixture.scanner().setGrills({grill(QStringLiteral("open"), NearbyGrill::Signal::strong, true, true),
                                 grill(QStringLiteral("locked"), NearbyGrill::Signal::strong, true, true, true)});
    fixture.scanner().setScanning(false);
    const QString idle = QStringLiteral("Set when the grill was added to the Pit Boss app. For some grills it matches the Pit Boss account password.");
    const QString checking = QStringLiteral("Cinderly writes a one-time code to the grill and watches for it online. This takes up to a minute.");

    fixture.click(QStringLiteral("nearbyGrill_open"));
    EXPECT_FALSE(fixture.shows(QStringLiteral("grillPassword")));
    EXPECT_EQ(fixture.text(QStringLiteral("chosenFooter")), idle);
    // Choosing another moves the mark and keeps what was typed.
    QObject *nearby = fixture.object(QStringLiteral("nearbyGrillModel"));
    ASSERT_TRUE(nearby);
    nearby->setProperty("password", QStringLiteral("0042"));
    fixture.click(QStringLiteral("nearbyGrill_locked"));
    EXPECT_TRUE(fixture.shows(QStringLiteral("grillPassword")));
    EXPECT_EQ(fixture.text(QStringLiteral("chosenFooter")), idle);
    EXPECT_FALSE(NearbyFixture::inRow(fixture.row(QStringLiteral("open")), QStringLiteral("chosenMark"))->isVisible());
    EXPECT_TRUE(NearbyFixture::inRow(fixture.row(QStringLiteral("locked")), QStringLiteral("chosenMark"))->isVisible());
    EXPECT_EQ(fixture.text(QStringLiteral("grillPassword")), QStringLiteral("0042"));

    struct Row
    {
        const char *name;
        QString typed;
        std::optional<QString> sent;
    };
    const std::vector<Row> rows{
        {"an empty password is none", QString(), std::nullopt},
        {"a typed password", QStringLiteral("0042"), QStringLiteral("0042")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        nearby->setProperty("password", row.typed);
        fixture.click(QStringLiteral("proveOwnership"));
        ASSERT_FALSE(fixture.source->checks.empty());
        EXPECT_EQ(fixture.source->checks.back(), std::make_pair(QStringLiteral("locked"), row.sent));
        fixture.view.settle();
        EXPECT_EQ(fixture.text(QStringLiteral("proveOwnership")), QStringLiteral("Checking that this grill is yours…"));
        EXPECT_FALSE(fixture.get(QStringLiteral("proveOwnership")).isEnabled());
        EXPECT_EQ(fixture.text(QStringLiteral("chosenFooter")), checking);
        EXPECT_FALSE(fixture.shows(QStringLiteral("nearbyProblemSection")));

        fixture.source->clock.advance(1s);
        ASSERT_TRUE(waitUntil([&] { return !nearby->property("proving").toBool(); }));
        fixture.view.settle();
        EXPECT_EQ(fixture.text(QStringLiteral("proveOwnership")), QStringLiteral("Continue"));
        EXPECT_TRUE(fixture.get(QStringLiteral("proveOwnership")).isEnabled());
        EXPECT_EQ(fixture.text(QStringLiteral("chosenFooter")), idle);
        EXPECT_EQ(fixture.text(QStringLiteral("nearbyProblem")), fixture.source->refusal);
        EXPECT_EQ(fixture.text(QStringLiteral("grillPassword")), row.typed);
    }

    // A grill proven the user's is the smoker the run goes on to name.
    fixture.source->made = cinderly::Smoker{.id = QStringLiteral("sm-9"), .name = QStringLiteral("Patio")};
    fixture.click(QStringLiteral("proveOwnership"));
    EXPECT_FALSE(fixture.shows(QStringLiteral("nearbyProblemSection"))) << "a new check clears the last problem";
    fixture.source->clock.advance(1s);
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("nameSmokerStep")));
    EXPECT_EQ(fixture.flow()->addedName(0), QStringLiteral("Patio"));
    EXPECT_EQ(fixture.flow()->addedCount(), 1);
}

TEST(NearbyGrill, LeavingTheScreenStopsTheSearch)
{
    SetupFixture fixture;
    auto source = std::make_shared<ScriptedNearby>();
    fixture.model().store()->service().liveService()->setNearbyGrills(source);
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("addSmoker"))) << fixture.view.lastErrors().toStdString();
    fixture.click(QStringLiteral("addNearby"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("nearbyGrillStep")));
    fixture.click(QStringLiteral("startSearching"));
    ASSERT_TRUE(source->scanner);
    EXPECT_TRUE(source->scanner->isScanning());
    EXPECT_EQ(source->stops, 0);
    fixture.click(QStringLiteral("setupBack"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("addSmokerStep")));
    EXPECT_GE(source->stops, 1);
}

} // namespace
} // namespace setuptest
