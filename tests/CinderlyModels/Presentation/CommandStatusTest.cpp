// The progress line of a grill command at each step.

#include "CinderlyModels/Presentation/CommandStatus.h"
#include "PresentationTestSupport.h"

#include <gtest/gtest.h>

namespace command_status_test {

using namespace cinderly::models;
using Step = CommandStatus::Step;

// Checks how a grill command's state, detail code and detail words become one step and one line of
// text for the user. The helper builds a Command, and the table passes it to CommandStatus with
// the target's text and, where known, the value the grill reports. The later tests cover the
// static parts that status relies on or that a view can ask for: the wording of refusals, symbols,
// tones and the delay before a line clears.
Command command(CommandState state, std::optional<QString> detailCode = std::nullopt, std::optional<QString> detail = std::nullopt)
{
    Command c;
    c.state = state;
    // This time shows up in the text of a confirmed command that has no settle time: 14:05 here is
    // the "2:05 PM" expected below.
    c.createdAt = presentation_test::wall("America/Los_Angeles", 2026, 3, 7, 14, 5);
    if (detailCode)
        c.detailCode = CommandDetailCode(*detailCode);
    c.detail = std::move(detail);
    return c;
}

TEST(CommandStatus, followsTheCommandThroughItsStates)
{
    const QString target = QString::fromUtf16(u"225°F");
    // Created at 14:05 and settled at 14:06, so the expected text shows which of the two times was
    // used.
    Command settled = command(CommandState::confirmed);
    settled.settledAt = presentation_test::wall("America/Los_Angeles", 2026, 3, 7, 14, 6);
    struct Case { const char *name; Command command; std::optional<QString> reported; Step step; const char16_t *text; };
    // The detail code is looked at before the detail words. A superseded command reads as replaced
    // and a known code uses its fixed wording; in both rows the words "ignored" must not appear.
    // An unknown code falls back to the service's words, and without words to a sentence with the
    // target. A stopped recording turns even a timeout into "not sent", and the grill's reported
    // value is then left out.
    const Case cases[] = {
        {"pending", command(CommandState::pending), std::nullopt, Step::sending, u"Sending 225°F…"},
        {"an unknown state reads as pending", command(CommandState::unrecognized), std::nullopt, Step::sending, u"Sending 225°F…"},
        {"acknowledged", command(CommandState::acknowledged), std::nullopt, Step::sent, u"Sent · waiting for the grill to show 225°F"},
        {"confirmed without a settle time", command(CommandState::confirmed), std::nullopt, Step::confirmed, u"Confirmed 225°F at 2:05 PM"},
        {"confirmed", settled, std::nullopt, Step::confirmed, u"Confirmed 225°F at 2:06 PM"},
        {"replaced, whatever the detail says", command(CommandState::rejected, QStringLiteral("superseded"), QStringLiteral("ignored")), std::nullopt,
         Step::replaced, u"Replaced"},
        {"rejected with a known code", command(CommandState::rejected, QStringLiteral("grill-off"), QStringLiteral("ignored")), std::nullopt,
         Step::notSent, u"Not sent: the grill is off. Turn it on at the grill to change this."},
        {"rejected because recording stopped", command(CommandState::rejected, QStringLiteral("cook-stopped")), std::nullopt, Step::notSent,
         u"Not sent: recording stopped."},
        {"rejected with an unknown code and the service's words", command(CommandState::rejected, QStringLiteral("firmware-busy"), QStringLiteral("The grill is updating.")),
         std::nullopt, Step::notSent, u"Not sent: The grill is updating."},
        {"rejected without code or words", command(CommandState::rejected), std::nullopt, Step::notSent, u"Not sent: the grill doesn't accept 225°F."},
        {"timed out because recording stopped", command(CommandState::timedOut, QStringLiteral("cook-stopped")), QStringLiteral("200°F"),
         Step::notSent, u"Not sent: recording stopped."},
        {"timed out", command(CommandState::timedOut), std::nullopt, Step::notConfirmed, u"Not confirmed after 90 seconds."},
        {"timed out with what the grill shows", command(CommandState::timedOut), QString::fromUtf16(u"200°F"), Step::notConfirmed,
         u"Not confirmed after 90 seconds. The grill reports 200°F."},
    };
    for (const Case &c : cases) {
        // The formatter's zone is the one the command's times were built in, so 14:05 is written
        // as 2:05 PM.
        const CommandStatus status(c.command, target, c.reported, presentation_test::usFormatter());
        EXPECT_EQ(status.step, c.step) << c.name;
        EXPECT_EQ(status.text, QString::fromUtf16(c.text)) << c.name;
    }
    // This line exists before there is a command, so it is made from the target's text alone.
    EXPECT_EQ(CommandStatus::willSend(target), CommandStatus(Step::willSend, QString::fromUtf16(u"Will send 225°F…")));
}

TEST(CommandStatus, wordsEveryKnownRefusal)
{
    // Most of these texts start in lower case because they continue the line after "Not sent: ".
    // The last row differs from a known code only in its capitals, so it counts as unknown and
    // ends in the general sentence with the target "On".
    const std::pair<const char *, const char *> cases[] = {
        {"no-password", "Cinderly needs the grill password. Add it in the smoker's settings."},
        {"password-rejected", "the grill didn't accept its saved password. Update it in the smoker's settings."},
        {"no-connection", "Cinderly can't reach the grill right now. Nothing was sent."},
        {"vendor-error", "the grill returned an error. Nothing changed."},
        {"rate-limited", "too many changes. Wait a minute and try again."},
        {"adapter-disabled", "Pit Boss grills are temporarily unavailable. Nothing was sent."},
        // Codes compare exactly.
        {"Grill-Off", "the grill doesn't accept On."},
    };
    // No detail words are passed, so the code alone decides the text.
    for (const auto &[code, words] : cases)
        EXPECT_EQ(CommandStatus::rejectionText(CommandDetailCode(QString::fromLatin1(code)), std::nullopt, QStringLiteral("On")), QString::fromUtf8(words)) << code;
}

TEST(CommandStatus, stepsHaveTheirSymbolsTonesAndClearDelays)
{
    struct Case { Step step; const char *symbol; StatusTone tone; bool clears; };
    // A line clears by itself once the outcome is known: confirmed, not sent or replaced. An
    // unconfirmed command stays, because it is still open what the grill did, and the steps still
    // under way stay as well.
    const Case cases[] = {
        {Step::willSend, "pencil", StatusTone::info, false}, {Step::sending, "arrow.up.circle", StatusTone::info, false},
        {Step::sent, "paperplane", StatusTone::info, false}, {Step::confirmed, "checkmark.circle.fill", StatusTone::live, true},
        {Step::notConfirmed, "questionmark.circle", StatusTone::stale, false}, {Step::notSent, "xmark.octagon.fill", StatusTone::alarm, true},
        {Step::replaced, "arrow.uturn.backward.circle", StatusTone::info, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CommandStatus::symbol(c.step), QString::fromLatin1(c.symbol));
        EXPECT_EQ(CommandStatus::tone(c.step), c.tone);
        // A step that doesn't clear has no delay at all, which differs from a delay of zero
        // seconds.
        EXPECT_EQ(CommandStatus::clearDelay(c.step), c.clears ? std::optional(std::chrono::seconds(10)) : std::nullopt);
    }
    // The raw value is spelled exactly like the enumerator. The hyphenated form, which detail
    // codes use, must not be accepted for a step.
    EXPECT_EQ(platform::json::fromRawValue<Step>(std::string_view("notConfirmed")), Step::notConfirmed);
    EXPECT_FALSE(platform::json::fromRawValue<Step>(std::string_view("not-confirmed")));
}

} // namespace command_status_test
