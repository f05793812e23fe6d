// The words of alerts: titles and bodies per kind from their values and the caller's context,
// levels and symbols.

#include "CinderlyModels/Presentation/AlertCopy.h"

#include <gtest/gtest.h>

namespace alert_copy_test {

using namespace cinderly::models;
using Level = AlertCopy::Level;

// Formatting functions that show exactly what they were given.
AlertCopy::Context context(QString smokerName = QStringLiteral("Big Green"), QString smokeTitle = QString())
{
    // Members not assigned here keep their defaults, so a test that needs an item name or a stop
    // time sets it on the returned copy.
    AlertCopy::Context c;
    c.smokerName = std::move(smokerName);
    c.smokeTitle = std::move(smokeTitle);
    // Prints a dash for a missing value or unit, so expected texts reveal what was passed on: 203
    // with F reads T(203,F), and neither reads T(-,-). Real formatting would hide whether the unit
    // was missing or merely not shown.
    c.temperature = [](std::optional<double> value, std::optional<TemperatureUnit> unit) {
        return QStringLiteral("T(") + (value ? QString::number(*value) : QStringLiteral("-")) + u','
               + (unit ? platform::json::rawValue(*unit) : QStringLiteral("-")) + u')';
    };
    // Prints raw milliseconds, which keeps expected texts free of time zone and locale.
    c.clock = [](Timestamp t) { return QStringLiteral("clock(") + QString::number(t.milliseconds) + u')'; };
    c.duration = [](std::int64_t ms) { return QStringLiteral("dur(") + QString::number(ms) + u')'; };
    c.grillError = [](const QString &code) { return QStringLiteral("E[") + code + u']'; };
    return c;
}

JSONValue::Object values(std::initializer_list<std::pair<const char *, JSONValue>> members)
{
    // Builds the alert's value object from the pairs. Keys are read as Latin-1, which suffices for
    // the ASCII member names used here.
    JSONValue::Object object;
    for (const auto &[key, value] : members)
        object.emplace(QString::fromLatin1(key), value);
    return object;
}

JSONValue text(const char *utf8)
{
    // Makes a JSON string, in contrast to the bare numbers and booleans in the rows. The
    // difference matters because several rows give a member the wrong JSON type to see it ignored.
    return JSONValue(QString::fromUtf8(utf8));
}

// The default firing time of 1000 ms shows up in expected texts wherever the wording falls back to
// it, as in clock(1000). Changing it breaks those rows.
AlertCopy::Words words(const char *kind, const JSONValue::Object &v, const AlertCopy::Context &c = context(), std::int64_t firedAt = 1'000)
{
    return AlertCopy::words(AlertKind(QString::fromLatin1(kind)), v, Timestamp{firedAt}, c);
}

// One row of the wording tables. Values and context are held by value, so a row can't be changed
// by a later edit to the context it was copied from.
struct Case
{
    const char *name;
    const char *kind;
    JSONValue::Object values;
    AlertCopy::Context context;
    const char16_t *title;
    const char16_t *body;
};

void check(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        // No firing time is passed, so table rows run with the default of 1000 ms.
        const AlertCopy::Words w = words(c.kind, c.values, c.context);
        // A mismatch doesn't stop the loop, so one run reports all failing rows, and the streamed
        // name tells them apart.
        EXPECT_EQ(w.title, QString::fromUtf16(c.title)) << c.name;
        EXPECT_EQ(w.body, QString::fromUtf16(c.body)) << c.name;
    }
}

TEST(AlertCopy, namesTheItemAndThePlace)
{
    // Has an empty smoker name and an item name that is set but empty. Setting it counts as a
    // choice by the caller, unlike leaving the member untouched.
    AlertCopy::Context named = context(QString(), QStringLiteral("Brisket"));
    named.itemName = QString();
    // The item is named from the caller's context first, then the item member, then the channel.
    // From a channel, food-02 gives Probe 2 with the leading zero dropped, pit gives Grill, and
    // ambient gives a bare Probe. An unknown unit such as K and a temperature sent as text both
    // count as missing and print a dash. An empty item name is used as it stands, which is why one
    // expected title starts with a space.
    check({
        {"channel food-3", "probe-target-reached", values({{"channel", text("food-3")}, {"target", 203.0}, {"temperature", 204.0}, {"unit", text("F")}}),
         context(), u"Probe 3 reached T(203,F)", u"Big Green. Probe 3 is at T(204,F)."},
        {"channel food-02 and a smoke title", "probe-target-reached", values({{"channel", text("food-02")}}), context(QStringLiteral("Pit"), QStringLiteral("Brisket")),
         u"Probe 2 reached T(-,-)", u"Pit · Brisket. Probe 2 is at T(-,-)."},
        {"the grill channel", "probe-target-reached", values({{"channel", text("pit")}, {"unit", text("C")}}), context(), u"Grill reached T(-,C)",
         u"Big Green. Grill is at T(-,C)."},
        {"a channel without label", "probe-target-reached", values({{"channel", text("ambient")}, {"unit", text("K")}}), context(), u"Probe reached T(-,-)",
         u"Big Green. Probe is at T(-,-)."},
        {"the item member wins over the channel", "probe-approaching", values({{"item", text("Ribs")}, {"channel", text("food-1")}, {"temperature", 190.0}, {"target", 203.0}}),
         context(), u"Ribs is close to its target", u"Ribs is at T(190,-), target T(203,-)."},
        {"the caller's item name wins, even empty, and no name reads Your smoker", "probe-target-reached", values({{"item", text("Ribs")}}), named,
         u" reached T(-,-)", u"Your smoker · Brisket.  is at T(-,-)."},
        {"a temperature given as text passes no value", "stall-started", values({{"temperature", text("160")}, {"item", text("Butt")}}), context(),
         u"Butt stalled at T(-,-)", u"Butt has stayed near T(-,-) for 30 minutes."},
    });
}

TEST(AlertCopy, wordsTheGrillConditions)
{
    // Just the exact text cold gives the cold wording; Cold or a missing direction reads as hot.
    // In codes, entries that aren't text are skipped, so ErL, 3 and HEr give two errors. An empty
    // codes list still takes precedence over code and yields the general sentence. For a restored
    // connection, 5000.9 is cut to 5000, a missing resumedAt falls back to the firing time, and a
    // gap sent as text drops the part about its length.
    check({
        {"running cold", "grill-out-of-range", values({{"direction", text("cold")}, {"temperature", 180.0}, {"setpoint", 225.0}}), context(),
         u"Big Green is running cold", u"Grill T(180,-), set to T(225,-)."},
        {"any other direction is hot", "grill-out-of-range", values({{"direction", text("Cold")}}), context(), u"Big Green is running hot",
         u"Grill T(-,-), set to T(-,-)."},
        {"two codes", "grill-error", values({{"codes", JSONValue::Array{text("ErL"), 3.0, text("HEr")}}}), context(), u"Big Green reported a problem",
         u"E[ErL], E[HEr]. Check the grill."},
        {"an empty list wins over the code", "grill-error", values({{"codes", JSONValue::Array{}}, {"code", text("ErL")}}), context(),
         u"Big Green reported a problem", u"An error. Check the grill."},
        {"a single code", "grill-error", values({{"code", text("ErL")}}), context(), u"Big Green reported a problem", u"E[ErL]. Check the grill."},
        {"lost", "connection-lost", {}, context(QString()), u"Lost contact with Your smoker", u"No reading for 10 minutes. Cinderly keeps listening."},
        {"restored after a gap", "connection-restored", values({{"resumedAt", 5'000.9}, {"gapMs", 600'000.0}}), context(), u"Contact restored with Big Green",
         u"Readings resumed at clock(5000) after dur(600000) without data."},
        {"restored without a gap", "connection-restored", values({{"gapMs", text("600000")}}), context(), u"Contact restored with Big Green",
         u"Readings resumed at clock(1000)."},
        {"off", "grill-off", {}, context(), u"Big Green turned off",
         u"The grill reports it's off. If the smoke is done, finish it. Otherwise Cinderly stops recording after 30 quiet minutes."},
        {"password", "grill-password-rejected", {}, context(), u"Big Green needs its grill password",
         u"The grill didn't accept the saved password. Recording continues. Update it to change settings from Cinderly."},
    });
}

TEST(AlertCopy, wordsTheEndsOfRecording)
{
    AlertCopy::Context withStop = context(QStringLiteral("Pit"), QStringLiteral("Brisket"));
    // Set so that one row has two stop times: this 9000 and the 7000 in its values. The expected
    // text shows 9000, so the context wins.
    withStop.autoStopAt = Timestamp{9'000};
    // The last sentence of the cook-stopped bodies, and the whole body when the reason isn't
    // known.
    const char16_t *saved = u"The recording is saved with the smoke.";
    // The stop time comes from the context, then from the values, then from the firing time plus
    // half an hour: 1000 + 1800000 = 1801000. Only a boolean false in canExtend brings up the
    // limit; the text false still offers the extension. A smoke title is appended where the smoke
    // is mentioned, as in Pit stopped recording Ribs, and left out when empty. Smart stop has
    // separate words for silence, and another value, even a number, gets the wording for a grill
    // that turned off.
    check({
        {"at the limit", "auto-stop-soon", values({{"canExtend", false}, {"autoStopAt", 7'000.0}}), context(), u"Recording ends in 30 minutes",
         u"Big Green stops recording at clock(7000). It's at the 72-hour limit."},
        {"the caller's stop time and title", "auto-stop-soon", values({{"canExtend", text("false")}, {"autoStopAt", 7'000.0}}), withStop,
         u"Recording ends in 30 minutes", u"Pit stops recording Brisket at clock(9000). Extend to keep recording."},
        {"half an hour after firing", "auto-stop-soon", {}, context(), u"Recording ends in 30 minutes", u"Big Green stops recording at clock(1801000). Extend to keep recording."},
        {"auto-stop with hours", "cook-stopped", values({{"reason", text("auto-stop")}, {"hours", 24.0}}), context(), u"Big Green stopped recording",
         u"Big Green reached the 24-hour auto-stop. The recording is saved with the smoke."},
        {"auto-stop without hours", "cook-stopped", values({{"reason", text("auto-stop")}}), context(QStringLiteral("Pit"), QStringLiteral("Ribs")),
         u"Pit stopped recording Ribs", u"Pit reached its auto-stop. The recording is saved with the smoke."},
        {"smart stop after silence", "cook-stopped", values({{"reason", text("smart-stop")}, {"smartStop", text("silence")}}), context(), u"Big Green stopped recording",
         u"No reading from Big Green for 3 hours. The recording is saved with the smoke."},
        {"smart stop otherwise", "cook-stopped", values({{"reason", text("smart-stop")}, {"smartStop", 1.0}}), context(), u"Big Green stopped recording",
         u"Big Green turned off and stayed quiet for 30 minutes. The recording is saved with the smoke."},
        {"by a person on a device", "cook-stopped", values({{"reason", text("person")}, {"stoppedByName", text("Sam")}, {"deviceName", text("iPad")}}), context(),
         u"Big Green stopped recording", u"Sam stopped it on iPad. The recording is saved with the smoke."},
        {"by someone", "cook-stopped", values({{"reason", text("person")}}), context(), u"Big Green stopped recording", u"Someone stopped it. The recording is saved with the smoke."},
        {"smoker removed", "cook-stopped", values({{"reason", text("smoker-removed")}}), context(), u"Big Green stopped recording",
         u"Stopped when the smoker was removed. The recording is saved with the smoke."},
        {"any other reason", "cook-stopped", values({{"reason", 3.0}}), context(), u"Big Green stopped recording", saved},
    });
}

TEST(AlertCopy, wordsUnconfirmedCommandsByKind)
{
    // The body that compares temperatures needs both the reported setpoint and the requested one,
    // as with 200 and 225. If requested is missing, the general sentence is used, because half a
    // comparison would say nothing. The command selects the title, and a missing command reads as
    // Change.
    check({
        {"setpoint with both values", "command-unconfirmed", values({{"command", text("set-setpoint")}, {"setpoint", 200.0}, {"requested", 225.0}, {"unit", text("F")}}),
         context(), u"Setpoint not confirmed", u"Big Green still reports T(200,F), 90 seconds after you asked for T(225,F). Check the grill."},
        {"setpoint without the requested value", "command-unconfirmed", values({{"command", text("set-setpoint")}, {"setpoint", 200.0}}), context(),
         u"Setpoint not confirmed", u"Big Green hasn't shown the change 90 seconds after you sent it. Check the grill."},
        {"probe target", "command-unconfirmed", values({{"command", text("set-probe-target")}}), context(), u"Probe target not confirmed",
         u"Big Green hasn't shown the change 90 seconds after you sent it. Check the grill."},
        {"unit, as commands name it", "command-unconfirmed", values({{"command", text("set-unit")}}), context(), u"Grill units not confirmed",
         u"Big Green hasn't shown the change 90 seconds after you sent it. Check the grill."},
        {"power", "command-unconfirmed", values({{"command", text("power-off")}}), context(), u"Power off not confirmed",
         u"Big Green hasn't shown the change 90 seconds after you sent it. Check the grill."},
        {"light", "command-unconfirmed", values({{"command", text("set-light")}}), context(), u"Light not confirmed",
         u"Big Green hasn't shown the change 90 seconds after you sent it. Check the grill."},
        {"no command", "command-unconfirmed", {}, context(), u"Change not confirmed", u"Big Green hasn't shown the change 90 seconds after you sent it. Check the grill."},
    });
}

TEST(AlertCopy, wordsPhaseReminders)
{
    // A missing phaseId decides first: that row is the serve reminder although its phaseKind is
    // smoke. With an id, the kind picks the words, and an unknown kind falls back to phaseName,
    // then to the next phase. Kinds compare with case, so Rest isn't rest. A title in the values
    // beats the one in the context even when empty: the tenderize row has Ribs in its context but
    // reads Your smoke. A missing plannedMs becomes a while, and a missing food becomes the food.
    check({
        {"no phase id is the serve reminder", "smoke-phase-due", values({{"phaseKind", text("smoke")}, {"title", text("Brisket")}}), context(), u"Time to serve",
         u"Brisket is planned to be served now."},
        {"preheat", "smoke-phase-due", values({{"phaseId", text("p1")}, {"phaseKind", text("preheat")}, {"plannedMs", 1'800'000.0}, {"serveAt", 9'000.0}}),
         context(QString(), QStringLiteral("Ribs")), u"Time to preheat the smoker", u"Ribs: preheat for dur(1800000). Serve at clock(9000)."},
        {"smoke", "smoke-phase-due", values({{"phaseId", text("p2")}, {"phaseKind", text("smoke")}, {"food", text("brisket")}}), context(),
         u"Time to put the brisket on", u"Your smoke: smoke for a while."},
        {"tenderize", "smoke-phase-due", values({{"phaseId", text("p3")}, {"phaseKind", text("tenderize")}, {"title", text("")}}), context(QString(), QStringLiteral("Ribs")),
         u"Time to wrap the food", u"Your smoke: a while until the rest."},
        {"rest", "smoke-phase-due", values({{"phaseId", text("p4")}, {"phaseKind", text("rest")}, {"food", text("pork")}, {"plannedMs", 60'000.0}}), context(),
         u"Time to rest the pork", u"Your smoke: rest for dur(60000)."},
        {"a phase id without a kind", "smoke-phase-due", values({{"phaseId", text("p5")}, {"phaseName", text("Glaze")}}), context(), u"Time to start Glaze",
         u"Your smoke: Glaze for a while."},
        {"an unknown kind without a name", "smoke-phase-due", values({{"phaseId", text("p5")}, {"phaseKind", text("Rest")}}), context(),
         u"Time to start the next phase", u"Your smoke: the next phase for a while."},
    });
}

TEST(AlertCopy, wordsAccountsAndUnknownKinds)
{
    // Optional members change the wording but are never required: without a model the text speaks
    // of a grill, and without a reason the account alert uses its general form. An unknown kind
    // still gets a title from the smoker's name, with the smoke title as its body, or an empty
    // body if there is none. Grill-Off counts as unknown because of its capitals.
    check({
        {"new grill", "new-grill-found", values({{"model", text("Navigator 1150")}}), context(), u"New grill on your Pit Boss account",
         u"Navigator 1150 was added to your Pit Boss account. Add it to Cinderly?"},
        {"new grill without model", "new-grill-found", {}, context(), u"New grill on your Pit Boss account", u"A grill was added to your Pit Boss account. Add it to Cinderly?"},
        {"password rejected", "vendor-account-attention", values({{"reason", text("password-rejected")}}), context(), u"Update your Pit Boss password",
         u"Pit Boss didn't accept the saved password. Your smokers keep recording. Enter the new password to keep your grill list current."},
        {"other attention", "vendor-account-attention", {}, context(), u"Pit Boss sign-in needs attention",
         u"Cinderly can't sign in to your Pit Boss account right now. Your smokers keep recording. New grills won't appear until it can."},
        {"transferred", "smoker-transferred", {}, context(), u"Big Green moved to another account",
         u"Someone proved ownership of this grill with another Cinderly account. Your past smokes stay in Cinderly."},
        {"stream", "stream-taken", {}, context(), u"Another app is connected to Big Green",
         u"The grill sends readings to one app at a time. Close the other app so Cinderly doesn't miss readings."},
        {"unknown kind", "probe-lost", {}, context(QStringLiteral("Pit"), QStringLiteral("Brisket")), u"Alert from Pit", u"Brisket"},
        {"kinds compare exactly", "Grill-Off", {}, context(), u"Alert from Big Green", u""},
    });
    const AlertCopy::Words unknown = words("probe-lost", {});
    // An unknown kind gets the passive level and the bell, so it is shown without pressing for
    // attention.
    EXPECT_EQ(unknown.level, Level::passive);
    EXPECT_EQ(unknown.symbol, QStringLiteral("bell"));
}

TEST(AlertCopy, givesEachKindItsLevelAndSymbol)
{
    // Hides the wording tables' Case within this test; rows here expect a level and a symbol
    // instead of texts.
    struct Case { const char *kind; JSONValue::Object values; Level level; const char *symbol; };
    // For two kinds the level depends on the values too. A smoke stopped by a person is passive,
    // while an auto-stop is active. A phase reminder is time-sensitive just for phase index 0, and
    // 0.4 is cut to 0. A missing index isn't taken as 0, and neither is 1e300, which doesn't fit
    // an integer; both stay active.
    const Case cases[] = {
        {"probe-target-reached", {}, Level::timeSensitive, "target"},
        {"probe-approaching", {}, Level::active, "target"},
        {"grill-out-of-range", {}, Level::timeSensitive, "flame"},
        {"grill-error", {}, Level::timeSensitive, "exclamationmark.triangle.fill"},
        {"connection-lost", {}, Level::timeSensitive, "wifi.slash"},
        {"connection-restored", {}, Level::passive, "wifi"},
        {"stream-taken", {}, Level::active, "app.connected.to.app.below.fill"},
        {"grill-off", {}, Level::timeSensitive, "power"},
        {"stall-started", {}, Level::passive, "pause.circle"},
        {"auto-stop-soon", {}, Level::active, "alarm"},
        {"cook-stopped", values({{"reason", text("person")}}), Level::passive, "stop.circle"},
        {"cook-stopped", values({{"reason", text("auto-stop")}}), Level::active, "stop.circle"},
        {"command-unconfirmed", {}, Level::active, "exclamationmark.circle"},
        {"grill-password-rejected", {}, Level::passive, "key"},
        {"new-grill-found", {}, Level::passive, "plus.circle"},
        {"vendor-account-attention", {}, Level::passive, "person.crop.circle.badge.exclamationmark"},
        {"smoker-transferred", {}, Level::active, "arrow.right.circle"},
        {"smoke-phase-due", values({{"phaseIndex", 0.4}}), Level::timeSensitive, "bell"},
        {"smoke-phase-due", values({{"phaseIndex", 1.0}}), Level::active, "bell"},
        {"smoke-phase-due", {}, Level::active, "bell"},
        {"smoke-phase-due", values({{"phaseIndex", 1e300}}), Level::active, "bell"},
    };
    for (const Case &c : cases) {
        const AlertKind kind(QString::fromLatin1(c.kind));
        EXPECT_EQ(AlertCopy::level(kind, c.values), c.level) << c.kind;
        EXPECT_EQ(AlertCopy::symbol(kind), QString::fromLatin1(c.symbol)) << c.kind;
        // The level must also match when it arrives with the words, so both ways of asking for it
        // agree.
        EXPECT_EQ(words(c.kind, c.values).level, c.level) << c.kind;
    }
}

TEST(AlertCopy, readsIntegerMembersTruncatedAndIgnoresOnesOutOfRange)
{
    // The fraction is cut off, not rounded: 23.9 hours reads as 23.
    EXPECT_EQ(words("cook-stopped", values({{"reason", text("auto-stop")}, {"hours", 23.9}})).body,
              QStringLiteral("Big Green reached the 23-hour auto-stop. The recording is saved with the smoke."));
    // 1e300 is far beyond the range of a 64-bit integer, and converting it directly would be
    // undefined in C++. It has to be treated like a missing member, which gives the sentence
    // without hours.
    EXPECT_EQ(words("cook-stopped", values({{"reason", text("auto-stop")}, {"hours", 1e300}})).body,
              QStringLiteral("Big Green reached its auto-stop. The recording is saved with the smoke."));
    // Cutting goes towards zero, so -0.5 becomes 0 and not -1. The resulting 0 is a real value:
    // the text shows clock(0) and doesn't fall back to the firing time of 1000.
    EXPECT_EQ(words("connection-restored", values({{"resumedAt", -0.5}})).body, QStringLiteral("Readings resumed at clock(0)."));
}

} // namespace alert_copy_test
