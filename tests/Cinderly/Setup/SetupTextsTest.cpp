// The set-up screens' texts and the name rules behind them.

#include "Cinderly/Setup/SetupTexts.h"

#include <gtest/gtest.h>

namespace {

namespace text = cinderly::setuptext;
using Status = cinderly::DiscoveredGrill::Status;

// The part may be several UTF-16 units long, as a flag or a letter with a combining accent is,
// which QString's own fill constructor, taking a single QChar, can't repeat. A count of 0 gives an
// empty text.
QString repeated(const QString &part, int count)
{
    QString whole;
    for (int index = 0; index < count; ++index)
        whole += part;
    return whole;
}

// Blanks at the ends are dropped before counting: two spaces, fifty letters and a tab are 53 typed
// characters but pass. The count is of characters as the user sees them, so fifty flags pass
// although they take 200 UTF-16 units, while 51 accented letters are refused for being 51, not for
// their 102 units.
TEST(SetupTexts, ASmokersNameIsRefusedWhenEmptyOrLongerThanFiftyCharacters)
{
    struct Row
    {
        const char *name;
        QString typed;
        // Empty when the name is accepted, otherwise the exact sentence to show.
        std::optional<QString> problem;
    };
    const QString empty = QStringLiteral("Enter a name.");
    const QString tooLong = QStringLiteral("Use 50 characters or fewer.");
    const Row rows[] = {
        {"spaces only", QStringLiteral("   "), empty},
        {"tabs and spaces", QStringLiteral("\t \t"), empty},
        {"fifty after trimming", QStringLiteral("  ") + repeated(QStringLiteral("a"), 50) + QStringLiteral("\t"), std::nullopt},
        {"fifty-one", repeated(QStringLiteral("a"), 51), tooLong},
        // A flag is one character of two code points each of two UTF-16 units.
        {"fifty flags", repeated(QStringLiteral("\U0001F1E8\U0001F1ED"), 50), std::nullopt},
        {"fifty-one accented letters", repeated(QStringLiteral("e\u0301"), 51), tooLong},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text::nameProblem(row.typed), row.problem);
    }
}

// Here the length is taken without trimming, unlike in nameProblem: 48 letters and three spaces
// make 51 and are refused, though the trimmed name would fit. A name of nothing but blanks is
// refused however short it is.
TEST(SetupTexts, ASimulatedSmokersNameCountsItsBlanksTowardsTheLimit)
{
    EXPECT_TRUE(text::simulatorNameFits(QStringLiteral("Simulated smoker")));
    EXPECT_FALSE(text::simulatorNameFits(QStringLiteral(" \n\t ")));
    EXPECT_TRUE(text::simulatorNameFits(repeated(QStringLiteral("a"), 50)));
    EXPECT_FALSE(text::simulatorNameFits(repeated(QStringLiteral("a"), 51)));
    EXPECT_FALSE(text::simulatorNameFits(repeated(QStringLiteral("a"), 48) + QStringLiteral("   ")));
}

// The sentences are compared word for word, so a change of wording, plural or punctuation has to
// be made here as well.
TEST(SetupTexts, ChosenCountsAndLimitsReadAsSentences)
{
    EXPECT_EQ(text::readyTitle(QStringLiteral("Offset")), QStringLiteral("Offset is ready"));
    // Without a name the title falls back to a general wording instead of leaving a gap.
    EXPECT_EQ(text::readyTitle(std::nullopt), QStringLiteral("Your smoker is ready"));
    EXPECT_EQ(text::readyStartTitle(QStringLiteral("Offset")), QStringLiteral("Start a Smoke with Offset"));
    EXPECT_EQ(text::readyStartTitle(std::nullopt), QStringLiteral("Start a Smoke with It"));

    EXPECT_EQ(text::addingText(1), QStringLiteral("Adding 1 grill…"));
    EXPECT_EQ(text::addingText(2), QStringLiteral("Adding 2 grills…"));

    // The first number is how many can still be added. The footer shows when it is below the
    // second, as with 3 and 5, and is empty at 3 and 3, where the limit holds nothing back.
    EXPECT_EQ(text::limitFooter(3, 5), QStringLiteral("You can add 3 more. An account can have 10 smokers."));
    EXPECT_EQ(text::limitFooter(0, 1), QStringLiteral("You can add 0 more. An account can have 10 smokers."));
    EXPECT_EQ(text::limitFooter(3, 3), QString());

    // A single added grill is called by its name; with two, the sentence gives the count instead.
    EXPECT_EQ(text::partialOutcome({QStringLiteral("Patio")}),
              QStringLiteral("Added Patio. The others weren't added; the reasons are above."));
    EXPECT_EQ(text::partialOutcome({QStringLiteral("A"), QStringLiteral("B")}),
              QStringLiteral("Added 2 grills. The others weren't added; the reasons are above."));
}

// The filled checkmark stands both for a chosen grill and for one already added, so the symbol
// alone doesn't say whether a tap does anything. The hint has to tell the two apart.
TEST(SetupTexts, AGrillsRowShowsWhetherItCanBeChosen)
{
    struct Row
    {
        Status status;
        bool chosen;
        const char *symbol;
        const char *hint;
    };
    const Row rows[] = {
        {Status::ready, true, "checkmark.circle.fill", "Chosen. Double-tap to leave it out."},
        {Status::ready, false, "circle", "Double-tap to choose it."},
        {Status::onAnotherAccount, false, "circle", "Double-tap to choose it."},
        {Status::alreadyAdded, false, "checkmark.circle.fill", "Can't be added."},
        {Status::removedFromAccount, false, "minus.circle", "Can't be added."},
        {Status::notSupported, false, "xmark.octagon", "Can't be added."},
    };
    for (const Row &row : rows) {
        // grillHint takes this flag rather than the status, so the test works it out itself. A
        // grill on another account counts as one that can be added.
        const bool canAdd = row.status == Status::ready || row.status == Status::onAnotherAccount;
        EXPECT_EQ(text::grillSymbol(row.status, row.chosen), QString::fromLatin1(row.symbol));
        EXPECT_EQ(text::grillHint(canAdd, row.chosen), QString::fromLatin1(row.hint));
    }
}

// The title is built from the board, the detail from the signal and the Wi-Fi state.
TEST(SetupTexts, AGrillFoundNearbyNamesItsBoardSignalAndWiFi)
{
    cinderly::NearbyGrill grill{.id = QStringLiteral("g"), .board = QStringLiteral("PBV4"),
                                .signal = cinderly::NearbyGrill::Signal::fair, .wifiConnected = false};
    EXPECT_EQ(text::nearbyTitle(grill), QStringLiteral("Pit Boss PBV4 controller"));
    EXPECT_EQ(text::nearbyDetail(grill), QStringLiteral("Signal Fair · Not on Wi-Fi"));
    // Changing both fields on the same grill shows that each half of the detail follows its own
    // field.
    grill.wifiConnected = true;
    grill.signal = cinderly::NearbyGrill::Signal::strong;
    EXPECT_EQ(text::nearbyDetail(grill), QStringLiteral("Signal Strong · On Wi-Fi"));
}

} // namespace
