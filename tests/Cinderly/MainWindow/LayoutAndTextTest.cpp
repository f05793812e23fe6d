// The rules of the main window's views that are not about navigation: the update check's lines,
// the sheets' turns and the dashboard's layout.

#include "Cinderly/MainWindow/AppUpdateText.h"
#include "Cinderly/MainWindow/DashboardLayout.h"
#include "Cinderly/MainWindow/MainWindowMetrics.h"
#include "Cinderly/MainWindow/SheetQueue.h"

#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

namespace mainwindowtest {
namespace {

using cinderly::AppUpdates;
using cinderly::AppUpdateText;
using cinderly::DashboardLayout;
using cinderly::TextStyle;

// Each state is compared field by field with the texts expected for it. Where a release is
// available, the row holds either a message or a link title, never both: without a destination the
// message explains the absence, and with one the link title takes its place.
TEST(AppUpdateText, SaysWhatTheLastCheckFoundAndLinksOnlyToAPage)
{
    // Neither address appears in an expected text, because the link's title follows the kind of
    // destination and not its URL.
    const QUrl page(QStringLiteral("https://cinderly.example.invalid/releases/latest"));
    const QUrl store(QStringLiteral("https://apps.apple.com/app/id1"));
    using Where = AppUpdates::Destination::Where;
    struct Row
    {
        const char *name;
        AppUpdates::State state;
        AppUpdateText::Lines lines;
    };
    const QString check = QStringLiteral("Check for Updates");
    const QString available = QStringLiteral("Cinderly 2.1 is available.");
    // The inner braces fill Lines by position: checking, buttonTitle, availableTitle, message,
    // linkTitle, note. Four of these in a row are strings that may be empty, so a text put one
    // place too far still compiles and fails only in the comparison. Only the "checking" row sets
    // the flag and changes the button's title.
    const Row rows[] = {
        {"idle", {AppUpdates::Kind::idle}, {false, check, {}, {}, {}, {}}},
        {"checking", {AppUpdates::Kind::checking}, {true, QStringLiteral("Checking for Updates…"), {}, {}, {}, {}}},
        {"current", {AppUpdates::Kind::current}, {false, check, {}, QStringLiteral("This version of Cinderly is up to date."), {}, {}}},
        {"unreleased", {AppUpdates::Kind::unreleased}, {false, check, {}, QStringLiteral("No released version is available yet."), {}, {}}},
        {"failed", {AppUpdates::Kind::failed},
         {false, check, {}, QStringLiteral("Could not check for updates. Check your connection and try again."), {}, {}}},
        {"no destination", {AppUpdates::Kind::available, QStringLiteral("2.1"), std::nullopt},
         {false, check, available, QStringLiteral("The release page link is unavailable. Try the check again later."), {}, {}}},
        {"store", {AppUpdates::Kind::available, QStringLiteral("2.1"), AppUpdates::Destination{Where::appStore, store}},
         {false, check, available, {}, QStringLiteral("Open Store Page"), {}}},
        {"release page", {AppUpdates::Kind::available, QStringLiteral("2.1"), AppUpdates::Destination{Where::download, page}},
         {false, check, available, {}, QStringLiteral("Open Release Page"),
          QStringLiteral("Download the Linux package from that page. Cinderly does not check the download.")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A null and an empty QString compare equal, so a field left as {} in a row accepts either
        // from the function.
        const AppUpdateText::Lines lines = AppUpdateText::lines(row.state);
        EXPECT_EQ(lines.checking, row.lines.checking);
        EXPECT_EQ(lines.buttonTitle, row.lines.buttonTitle);
        EXPECT_EQ(lines.availableTitle, row.lines.availableTitle);
        EXPECT_EQ(lines.message, row.lines.message);
        EXPECT_EQ(lines.linkTitle, row.lines.linkTitle);
        EXPECT_EQ(lines.note, row.lines.note);
    }
}

// Each half is replaced on its own: an empty version still shows its build, as in "Version ?
// (45)", and an empty build still shows its version.
TEST(AppUpdateText, NamesTheRunningVersionWithAQuestionMarkForWhatIsMissing)
{
    EXPECT_EQ(AppUpdateText::appVersionText(QStringLiteral("1.2"), QStringLiteral("45")), QStringLiteral("Version 1.2 (45)"));
    EXPECT_EQ(AppUpdateText::appVersionText({}, QStringLiteral("45")), QStringLiteral("Version ? (45)"));
    EXPECT_EQ(AppUpdateText::appVersionText(QStringLiteral("1.2"), {}), QStringLiteral("Version 1.2 (?)"));
}

TEST(SheetQueue, ShowsOneSheetAtATimeInTheOrderTheyWereAskedFor)
{
    cinderly::SheetQueue queue;
    // The spy has to exist before the first request, since the change from no sheet to "update" is
    // the first it counts.
    QSignalSpy changes(&queue, &cinderly::SheetQueue::currentChanged);
    // The first request shows at once and the other two wait behind it, so three calls make a
    // single change.
    queue.want(QStringLiteral("update"), true);
    queue.want(QStringLiteral("setup"), true);
    queue.want(QStringLiteral("deleted"), true);
    EXPECT_EQ(queue.current(), QStringLiteral("update"));
    EXPECT_EQ(changes.count(), 1);

    // One that is no longer wanted while it waits never shows.
    queue.want(QStringLiteral("setup"), false);
    // With "setup" withdrawn, the turn passes straight from "update" to "deleted", which is the
    // second change.
    queue.want(QStringLiteral("update"), false);
    EXPECT_EQ(queue.current(), QStringLiteral("deleted"));
    // Asking again for the sheet that is showing neither signals nor queues it a second time, so
    // one withdrawal empties the queue. That withdrawal is the third change, after "update" and
    // "deleted" were shown.
    queue.want(QStringLiteral("deleted"), true);
    queue.want(QStringLiteral("deleted"), false);
    EXPECT_EQ(queue.current(), QString());
    EXPECT_EQ(changes.count(), 3);
}

TEST(DashboardLayout, EachWidthThresholdIsInclusiveAndAnAccessibilitySizeStacksEverything)
{
    struct Row
    {
        double width;
        bool accessibility;
        double padding;
        double topPadding;
        bool sideBySide;
        bool twoColumns;
        int quickLinkColumns;
        double smokeCard;
        double smokerCard;
        double numeral;
        TextStyle caption;
    };
    // The rows come in pairs around each threshold, half a point below it and exactly on it. 600
    // changes the paddings, the numeral and the caption, 700 puts the heading side by side, and
    // 1040 brings two columns and the wider smoke card. The last row is wide enough for all of
    // them: the accessibility size takes away the columns and raises both card minimums to 1000,
    // yet the paddings and the text sizes stay those of a wide page.
    const Row rows[] = {
        {599.5, false, 16, 4, false, false, 3, 285, 260, 30, TextStyle::Caption},
        {600, false, 28, 12, false, false, 3, 285, 260, 38, TextStyle::Subheadline},
        {699.5, false, 28, 12, false, false, 3, 285, 260, 38, TextStyle::Subheadline},
        {700, false, 28, 12, true, false, 3, 285, 260, 38, TextStyle::Subheadline},
        {1039.5, false, 28, 12, true, false, 3, 285, 260, 38, TextStyle::Subheadline},
        {1040, false, 28, 12, true, true, 3, 350, 260, 38, TextStyle::Subheadline},
        {1400, true, 28, 12, false, false, 1, 1000, 1000, 38, TextStyle::Subheadline},
    };
    // One layout serves all rows, so each result must follow from the latest width and text size.
    // The last row also shows that columns gained at 1040 are given up again.
    DashboardLayout layout;
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << (row.accessibility ? " accessibility" : ""));
        layout.setWidth(row.width);
        layout.setAccessibilitySize(row.accessibility);
        EXPECT_EQ(layout.pagePadding(), row.padding);
        EXPECT_EQ(layout.extraTopPadding(), row.topPadding);
        EXPECT_EQ(layout.headingSideBySide(), row.sideBySide);
        EXPECT_EQ(layout.twoColumns(), row.twoColumns);
        EXPECT_EQ(layout.quickLinkColumns(), row.quickLinkColumns);
        EXPECT_EQ(layout.smokeCardMinimumWidth(), row.smokeCard);
        EXPECT_EQ(layout.smokerCardMinimumWidth(), row.smokerCard);
        EXPECT_EQ(layout.quickLinkNumeralSize(), row.numeral);
        EXPECT_EQ(layout.quickLinkCaptionStyle(), row.caption);
    }
}

// A further column needs its own minimum width and one gap. Two columns of 285 with a gap of 16
// take 2 * 285 + 16 = 586, so 585 holds one and 586 holds two.
TEST(DashboardLayout, FitsAsManyAdaptiveColumnsAsTheWidthHolds)
{
    EXPECT_EQ(DashboardLayout::columns(285, 285, 16), 1);
    EXPECT_EQ(DashboardLayout::columns(585, 285, 16), 1);
    EXPECT_EQ(DashboardLayout::columns(586, 285, 16), 2);
    // The count never falls below one here, even where the width is smaller than a single column's
    // minimum or is zero.
    EXPECT_EQ(DashboardLayout::columns(100, 1000, 16), 1);
    EXPECT_EQ(DashboardLayout::columns(0, 285, 16), 1);
}

// The factor is 0.34: a height of 1000 gives 340, while 1500 would give 510 and is held at 420.
// The comparison allows for the rounding of that product.
TEST(MainWindowMetrics, TheWelcomeCurveIsAThirdOfTheViewUpTo420Points)
{
    EXPECT_DOUBLE_EQ(cinderly::MainWindowMetrics::welcomeCurveHeight(1000), 340);
    EXPECT_DOUBLE_EQ(cinderly::MainWindowMetrics::welcomeCurveHeight(1500), 420);
}

} // namespace
} // namespace mainwindowtest
