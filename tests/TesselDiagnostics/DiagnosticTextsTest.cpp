/*
 * Checks the exact wording of the support report, the shape test for reply addresses and the log
 * summary. The texts are compared as a whole, so a changed label, line order or line break fails
 * here. The report and address checks pass in plain values, while the summary also reads a log
 * store that is switched on halfway through its test. Times are fixed, so the expected strings do
 * not depend on the day of the run.
 */
#include "TesselDiagnostics/DiagnosticArchive.h"
#include "TesselDiagnostics/DiagnosticEmail.h"
#include "TesselDiagnostics/DiagnosticReport.h"

#include "TesselCore/DiagnosticLogStore.h"

#include "Platform/UserDefaults.h"

#include "LogLines.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using namespace Qt::StringLiterals;

namespace {

using tessel::DiagnosticArchive;
using tessel::DiagnosticEmail;

tessel::ClientIdentity identity()
{
    return {u"com.halvo.Cinderly"_s, u"2.1"_s, u"417"_s, tessel::DistributionChannel::direct(),
            tessel::ClientPlatform::macos};
}

TEST(DiagnosticReport, HeaderNamesBuildDeviceAndExtraLines)
{
    // The arguments run device ID, model, OS, but the text prints model, OS, device ID. The last
    // line carries no line feed.
    const QString text = tessel::DiagnosticReport::text(u"Cinderly"_s, identity(), u"ABC-123"_s, u"Mac14,2"_s,
                                                        u"Debian 12"_s, {u"Account: signed in"_s}, {});
    EXPECT_EQ(text, u"Cinderly support report\nVersion: 2.1 (417)\nChannel: direct\nModel: Mac14,2\nOS: Debian 12\n"
                    u"Device ID: ABC-123\nAccount: signed in"_s);
}

TEST(DiagnosticReport, NameFallsBackThroughTheBundle)
{
    // Takes the first line alone, so the empty device values cannot affect the result.
    const auto firstLine = [](const std::optional<QString> &name, const QVariantMap &info) {
        return tessel::DiagnosticReport::text(name, identity(), {}, {}, {}, {}, info).section(u'\n', 0, 0);
    };
    const QVariantMap both{{u"CFBundleDisplayName"_s, u"Display"_s}, {u"CFBundleName"_s, u"Name"_s}};
    EXPECT_EQ(firstLine(std::nullopt, both), u"Display support report"_s);
    // A QVariant holding 7 could convert to the text "7", but a display name that is not a string
    // is passed over and CFBundleName is used.
    EXPECT_EQ(firstLine(std::nullopt, {{u"CFBundleDisplayName"_s, 7}, {u"CFBundleName"_s, u"Name"_s}}),
              u"Name support report"_s);
    EXPECT_EQ(firstLine(std::nullopt, {}), u"App support report"_s);
    // An empty name still counts as given: it wins over the bundle and leaves a leading space.
    EXPECT_EQ(firstLine(u""_s, both), u" support report"_s);
}

struct EmailCase
{
    // Becomes the suffix of the test name, so it must be unique here and hold just letters, digits
    // or underscores.
    const char *name;
    QString address;
    bool valid;
};

class ReplyAddress : public ::testing::TestWithParam<EmailCase>
{
};

TEST_P(ReplyAddress, IsCheckedByItsShape)
{
    EXPECT_EQ(DiagnosticEmail::isValid(GetParam().address), GetParam().valid);
}

// Blanks around the address are ignored, and nothing but blanks passes. The length cases sit on
// both sides of a limit: 2 + 249 + 3 gives 254 characters and passes, one more "b" gives 255 and
// fails.
INSTANTIATE_TEST_SUITE_P(
    Addresses, ReplyAddress,
    ::testing::Values(EmailCase{"Empty", u""_s, true}, EmailCase{"OnlyBlanks", u" \t\u3000\u00A0"_s, true},
                      EmailCase{"Shortest", u"a@b.cd"_s, true}, EmailCase{"TrimmedBlanks", u"\u2003a@b.cd\n"_s, true},
                      EmailCase{"TwoAts", u"a@b@c.de"_s, false}, EmailCase{"BlankInside", u"a b@c.de"_s, false},
                      EmailCase{"NoLocalPart", u"@bc.de"_s, false}, EmailCase{"NoAt", u"abc.de"_s, false},
                      EmailCase{"LocalPartOf64", QString(64, u'a') + u"@b.cd"_s, true},
                      EmailCase{"LocalPartOf65", QString(65, u'a') + u"@b.cd"_s, false},
                      EmailCase{"DotRightAfterAt", u"a@.bcd"_s, false},
                      EmailCase{"DotInLastTwo", u"a@bcd.e"_s, false},
                      EmailCase{"DomainTooShort", u"a@b.c"_s, false},
                      EmailCase{"Exactly254", u"a@"_s + QString(249, u'b') + u".cd"_s, true},
                      EmailCase{"Over254", u"a@"_s + QString(250, u'b') + u".cd"_s, false}),
    [](const auto &info) { return std::string(info.param.name); });

class LogSummaryText : public testsupport::TemporaryFolderTest
{
protected:
    // The lambda is the store's clock, fixed at 14:05:00; that time returns below as the moment
    // logging was switched on.
    tessel::DiagnosticLogStore store{folder.filePath(u"Logs"_s), std::make_shared<platform::UserDefaults>(),
                                     [] { return loglines::at(year(2026) / 3 / 1, hours(14) + minutes(5)); }, 3600};
};

TEST_F(LogSummaryText, NamesTheSpanTheEntriesTheLoggingAndTheRetention)
{
    const auto end = loglines::at(year(2026) / 3 / 1, hours(14) + minutes(5) + seconds(9) + milliseconds(250));
    const auto range = tessel::LogTimeRange::of(tessel::LogTimeframe::lastHour, end);
    EXPECT_EQ(DiagnosticArchive::logSummaryText({12, 3456, false}, u"last hour"_s, range, store),
              u"Logs: last hour, from 2026-03-01 13:05:09.250000+0000 through 2026-03-01 14:05:09.250000+0000\n"
              u"Log entries: 12, 3456 bytes\n"
              u"Diagnostic logging: off\n"
              u"Saved log retention: 30 days"_s);

    // Must come after the first comparison, which expects logging to be off.
    store.setEnabled(true);
    // This range has no start, so the text has "through" without "from".
    const auto all = tessel::LogTimeRange::of(tessel::LogTimeframe::allSaved, end);
    EXPECT_EQ(DiagnosticArchive::logSummaryText({1, 60, true}, DiagnosticArchive::intervalTitle(tessel::LogTimeframe::allSaved),
                                                all, store),
              u"Logs: all saved logs, through 2026-03-01 14:05:09.250000+0000\n"
              u"Log entries: 1, 60 bytes, older entries left out to stay within 8388608 bytes\n"
              u"Diagnostic logging: on since 2026-03-01 14:05:00.000000+0000\n"
              u"Saved log retention: 30 days"_s);
}

} // namespace
