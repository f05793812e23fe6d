// The add-a-smoker flow's navigation: where each entry opens and what follows each screen's report.

#include "Cinderly/Setup/SetupNavigation.h"

#include <QtCore/qstringlist.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using cinderly::SetupNavigation;
using cinderly::SetupRoot;
using cinderly::SetupStart;
using cinderly::SetupStep;

// Whole optionals are compared, so a row fails if the root, the text after the colon or the cancel
// flag differs. An entry matches only with its exact case, which is why "FirstRun" gives nothing,
// and "chooseGrills:" is refused because nothing follows the colon, while "chooseGrills:va-7"
// keeps "va-7".
TEST(SetupStart, OpensEachEntryOnItsScreenAndOnlyTheFirstRunWithoutCancel)
{
    struct Row
    {
        const char *entry;
        // An empty optional means the entry must be refused rather than opened on some default
        // screen.
        std::optional<SetupStart> start;
    };
    const Row rows[] = {
        {"firstRun", SetupStart{SetupRoot::units, {}, false}},
        {"addSmoker", SetupStart{SetupRoot::addSmoker, {}, true}},
        {"linkPitBoss", SetupStart{SetupRoot::link, {}, true}},
        {"nearby", SetupStart{SetupRoot::nearby, {}, true}},
        {"chooseGrills:va-7", SetupStart{SetupRoot::choose, QStringLiteral("va-7"), true}},
        {"chooseGrills:", std::nullopt},
        {"", std::nullopt},
        {"FirstRun", std::nullopt},
    };
    for (const Row &row : rows) {
        // All rows share one expectation, so the trace is what tells which entry failed.
        SCOPED_TRACE(row.entry);
        EXPECT_EQ(SetupStart::fromEntry(QString::fromLatin1(row.entry)), row.start);
    }
}

// Identities are the text form of a step. Each step is written out and read back, and must come
// back equal, index included: step 12 of the naming becomes "name:12" and reads as 12 again.
TEST(SetupStep, IdentitiesReadBackAndNothingElseReads)
{
    for (const SetupStep &step : {SetupStep::named(0), SetupStep::named(12), SetupStep{SetupStep::Kind::addSmoker, 0},
                                  SetupStep{SetupStep::Kind::link, 0}, SetupStep{SetupStep::Kind::choose, 0},
                                  SetupStep{SetupStep::Kind::nearby, 0}, SetupStep{SetupStep::Kind::simulator, 0},
                                  SetupStep{SetupStep::Kind::alerts, 0}, SetupStep{SetupStep::Kind::ready, 0}}) {
        EXPECT_EQ(SetupStep::fromIdentity(step.identity()), step) << step.identity().toStdString();
    }
    // The refused texts cover a naming step without an index, with an empty, negative or
    // non-numeric one, a root that is no step ("units"), a wrong capital and an empty text.
    for (const char *bad : {"name", "name:", "name:-1", "name:x", "units", "Ready", ""})
        EXPECT_EQ(SetupStep::fromIdentity(QString::fromLatin1(bad)), std::nullopt) << bad;
}

// A report of a screen, as the flow's screens make them.
struct Report
{
    // Each kind stands for one call on the navigation. The nearby and simulator reports share a
    // call, smokerAdded, and differ only in the step they ask for next.
    enum class Kind { push, back, grills, nearbyAdded, simulatorAdded, nameDone, alertsDone } kind;
    // The step pushed, the number of smokers added, or the naming step's index.
    QString step;
    // Only grills and nameDone read this; for the other kinds it stays 0.
    int count = 0;
};

// The step is kept as text and parsed when the row is replayed. It must be a valid identity,
// because the replay dereferences the parsed step without a check.
Report push(const char *step) { return {Report::Kind::push, QString::fromLatin1(step)}; }
Report back() { return {Report::Kind::back}; }
Report grills(int count) { return {Report::Kind::grills, {}, count}; }
Report nearbyAdded() { return {Report::Kind::nearbyAdded}; }
Report simulatorAdded() { return {Report::Kind::simulatorAdded}; }
Report nameDone(int index) { return {Report::Kind::nameDone, {}, index}; }
Report alertsDone() { return {Report::Kind::alertsDone}; }

// Id and name both carry the index, so a test can tell which smoker it got back: index 1 is
// "sm-1", named "Grill 1".
cinderly::Smoker smoker(int index)
{
    return cinderly::Smoker{.id = QStringLiteral("sm-%1").arg(index), .name = QStringLiteral("Grill %1").arg(index)};
}

// Each row replays its reports in order on a fresh navigation, then checks the path, the number
// added and whether the flow ended. Only the final state is compared, so a row that has to prove
// an intermediate screen must stop there.
TEST(SetupNavigation, EachReportLeadsWhereTheFlowSays)
{
    struct Row
    {
        const char *name;
        const char *entry;
        std::vector<Report> reports;
        // The identities of the screens opened on top of the entry's root, oldest first. The root
        // itself is not in it, so an empty path means the first screen is showing.
        std::vector<const char *> path;
        // Counted apart from the path, since going back shortens the path but keeps the smokers.
        int added;
        // Whether the last alerts report ended the flow instead of showing the ready screen.
        bool finishes = false;
    };
    // Take "a second add replaces the first": grills(3) opens name:0, back returns to the choose
    // screen, and grills(1) opens name:0 again with one smoker added, not four. In "use these
    // names", pushing the alerts from name:0 passes over name:1 and name:2, yet all three smokers
    // stay added.
    const Row rows[] = {
        {"first run through Pit Boss with three grills", "firstRun",
         {push("addSmoker"), push("link"), push("choose"), grills(3), nameDone(0), nameDone(1), nameDone(2), alertsDone()},
         {"addSmoker", "link", "choose", "name:0", "name:1", "name:2", "alerts", "ready"}, 3},
        {"use these names skips the later names", "linkPitBoss",
         {push("choose"), grills(3), push("alerts"), alertsDone()},
         {"choose", "name:0", "alerts", "ready"}, 3},
        {"the last smoker's name leads to the alerts", "chooseGrills:va-1",
         {grills(1), nameDone(0)},
         {"name:0", "alerts"}, 1},
        {"an add that made nothing stays on the choose screen", "linkPitBoss",
         {push("choose"), grills(0)},
         {"choose"}, 0},
        {"a grill nearby is named once", "nearby",
         {nearbyAdded(), nameDone(0), alertsDone()},
         {"name:0", "alerts", "ready"}, 1},
        {"a simulated smoker skips the naming", "addSmoker",
         {push("simulator"), simulatorAdded(), alertsDone()},
         {"simulator", "alerts", "ready"}, 1},
        {"alerts with nothing added end the flow", "addSmoker",
         {push("alerts"), alertsDone()},
         {"alerts"}, 0, true},
        {"going back keeps what was added", "linkPitBoss",
         {push("choose"), grills(2), back(), back()},
         {}, 2},
        {"a second add replaces the first", "linkPitBoss",
         {push("choose"), grills(3), back(), grills(1)},
         {"choose", "name:0"}, 1},
        {"back on the first screen stays", "addSmoker",
         {back()},
         {}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The entry is dereferenced unchecked, so each row must use one that SetupStart::fromEntry
        // accepts.
        SetupNavigation navigation(*SetupStart::fromEntry(QString::fromLatin1(row.entry)));
        // Stays false in rows that never report the alerts done, which matches the default of the
        // row's finishes.
        bool finished = false;
        for (const Report &report : row.reports) {
            switch (report.kind) {
            case Report::Kind::push:
                navigation.push(*SetupStep::fromIdentity(report.step));
                break;
            case Report::Kind::back:
                navigation.back();
                break;
            case Report::Kind::grills: {
                QList<cinderly::Smoker> made;
                // A count of 0 leaves the list empty. That is still reported, because the
                // navigation must then stay on the choose screen instead of opening name:0.
                for (int index = 0; index < report.count; ++index)
                    made.append(smoker(index));
                navigation.grillsAdded(made);
                break;
            }
            case Report::Kind::nearbyAdded:
                // The caller passes the step to open after the add. A grill found nearby goes to
                // its naming step, a simulated smoker straight to the alerts.
                navigation.smokerAdded(smoker(0), SetupStep::named(0));
                break;
            case Report::Kind::simulatorAdded:
                navigation.smokerAdded(smoker(0), {SetupStep::Kind::alerts, 0});
                break;
            case Report::Kind::nameDone:
                navigation.nameDone(report.count);
                break;
            case Report::Kind::alertsDone:
                // alertsDone returns true when the flow goes on to the ready screen and false when
                // it is over, hence the negation. With nothing added the path stays at the alerts
                // and the flow ends.
                finished = !navigation.alertsDone();
                break;
            }
        }
        QStringList path;
        for (const SetupStep &step : navigation.path())
            path.append(step.identity());
        QStringList expected;
        for (const char *step : row.path)
            expected.append(QString::fromLatin1(step));
        EXPECT_EQ(path, expected);
        EXPECT_EQ(navigation.added().size(), row.added);
        EXPECT_EQ(finished, row.finishes);
    }
}

// With two smokers added, indexes 0 and 1 are in range. The first index past the end and a
// negative one must give an empty optional, so a screen holding an outdated index gets no smoker
// rather than a wrong one.
TEST(SetupNavigation, ANamingStepOutsideTheAddedSmokersHasNoSmoker)
{
    SetupNavigation navigation(SetupStart{SetupRoot::choose, QStringLiteral("va"), true});
    navigation.grillsAdded({smoker(0), smoker(1)});
    EXPECT_EQ(navigation.addedSmoker(1)->name, QStringLiteral("Grill 1"));
    EXPECT_EQ(navigation.addedSmoker(2), std::nullopt);
    EXPECT_EQ(navigation.addedSmoker(-1), std::nullopt);
}

} // namespace
