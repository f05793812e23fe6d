/*
 * Checks the rules for e-mail alerts that need no server: the stage that follows from the stored
 * settings, the cleaning and checking of a typed address and code, and the wording of the covered
 * alerts. Cleaning a code and finding a problem with it are separate steps: the first filters
 * characters, the second only counts them. Message texts are compared word for word, so a change
 * of wording has to be made here too.
 */
#include "Cinderly/Domain/EmailAlerts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

TEST(EmailAlerts, stageFromAddressVerificationAndSwitch)
{
    using E = EmailAlerts;
    const QString address = u"cook@example.com"_s;
    // The second value is the verification and the third the switch. The address is looked at
    // first, then the verification, then the switch: an unverified address awaits its code even
    // when switched on, and an empty or absent address gives no stage but NoAddress.
    EXPECT_EQ((E{address, true, false, {}}).stage(), E::Stage(E::Off{address}));
    EXPECT_EQ((E{address, true, true, {}}).stage(), E::Stage(E::On{address}));
    EXPECT_EQ((E{address, false, true, {}}).stage(), E::Stage(E::AwaitingCode{address}));
    EXPECT_EQ((E{QString(), true, true, {}}).stage(), E::Stage(E::NoAddress{}));
    EXPECT_EQ((E{std::nullopt, false, false, {}}).stage(), E::Stage(E::NoAddress{}));
}

TEST(EmailAlerts, addressCheckRemovesWhiteSpaceAndNeedsNameAtAndDomain)
{
    using Problem = EmailAlerts::AddressProblem;
    struct Row
    {
        const char *name;
        QString typed;
        // Holds either the cleaned address or the problem, so one comparison checks both which of
        // the two came out and its content.
        std::variant<QString, Problem> result;
    };
    // White space goes before the check, so a refused address is reported in its cleaned form: "co
    // ok@ex" comes back as "cook@ex". The domain is judged by its last dot, which is why
    // "example.com." fails although it has an earlier dot in a good place.
    const Row rows[] = {
        {"spaces around the @ and a line break", u"cook @ example.com\n"_s, u"cook@example.com"_s},
        {"every kind of white space", u"\u00a0co\tok@exa\u2028mple.com\u3000"_s, u"cook@example.com"_s},
        {"a one-letter top level", u"a@b.c"_s, u"a@b.c"_s},
        {"case kept", u"Cook@Example.COM"_s, u"Cook@Example.COM"_s},
        {"two @", u"a@b@c.com"_s, Problem::notAnAddress(u"a@b@c.com"_s)},
        {"no @", u"cook.example.com"_s, Problem::notAnAddress(u"cook.example.com"_s)},
        {"begins with @", u"@example.com"_s, Problem::notAnAddress(u"@example.com"_s)},
        {"domain without a dot", u"cook@example"_s, Problem::notAnAddress(u"cook@example"_s)},
        {"domain begins with its only dot", u"cook@.com"_s, Problem::notAnAddress(u"cook@.com"_s)},
        {"domain ends with a dot", u"cook@example."_s, Problem::notAnAddress(u"cook@example."_s)},
        {"only the last dot counts", u"cook@example.com."_s, Problem::notAnAddress(u"cook@example.com."_s)},
        {"shown without white space", u"co ok@ex"_s, Problem::notAnAddress(u"cook@ex"_s)},
        {"only spaces", u"   "_s, Problem::empty()},
        {"nothing", QString(), Problem::empty()},
    };
    for (const Row &row : rows)
        EXPECT_EQ(EmailAlerts::validateAddress(row.typed), row.result) << row.name;

    EXPECT_EQ(Problem::empty().errorDescription(), u"Enter an email address."_s);
    EXPECT_EQ(Problem::notAnAddress(u"cook@ex"_s).errorDescription(),
              u"“cook@ex” isn't an email address. It needs a name, an @, and a domain, such as name@example.com."_s);
}

TEST(EmailAlerts, codeCleaningKeepsSixAsciiDigits)
{
    struct Row
    {
        const char *name;
        QString typed;
        QString cleaned;
    };
    // Filtering works on whole characters, not code units. "1" followed by a combining accent is
    // one character that is no ASCII digit, so it goes entirely and only the "2" stays. The cut to
    // six comes after the filter, or "12 34-56" would lose digits to its separators.
    const Row rows[] = {
        {"spaces and dashes", u"12 34-56"_s, u"123456"_s},
        {"a seventh digit", u"1234567"_s, u"123456"_s},
        {"Arabic-Indic digits", u"١٢٣456"_s, u"456"_s},
        {"full-width digits", u"１２３456"_s, u"456"_s},
        {"a digit with a combining mark", u"1\u03012"_s, u"2"_s},
        {"a keycap", u"1\ufe0f\u20e32"_s, u"2"_s},
        {"line breaks", u"12\r\n34"_s, u"1234"_s},
    };
    for (const Row &row : rows)
        EXPECT_EQ(EmailAlerts::cleanCode(row.typed), row.cleaned) << row.name;
}

TEST(EmailAlerts, codeProblemCountsCharacters)
{
    EXPECT_EQ(EmailAlerts::codeProblem(u"123456"_s), std::nullopt);
    EXPECT_EQ(EmailAlerts::codeProblem(QString()), u"Enter the 6-digit code from the email."_s);
    EXPECT_EQ(EmailAlerts::codeProblem(u"123"_s), u"Enter all 6 digits of the code from the email. This has 3."_s);
    // Five digits and an emoji are seven UTF-16 units but six characters. The check does not ask
    // whether they are digits, so it relies on text that has been cleaned first.
    EXPECT_EQ(EmailAlerts::codeProblem(u"12345\U0001F600"_s), std::nullopt) << "an emoji is one character";
}

TEST(EmailAlerts, coverageByLabelsUnknownCodesAsTheyAre)
{
    EXPECT_EQ(EmailAlerts::coverageText({}), u"lost contact and stopped recordings"_s);
    EXPECT_EQ(EmailAlerts::coverageText({u"connection-lost"_s, u"cook-stopped"_s}),
              u"Lost contact with the grill, Recording stopped"_s);
    // Labels keep the order of the codes. A code without a label stands as it is, and the match
    // respects letter case, so "Grill-Off" below is such a code.
    EXPECT_EQ(EmailAlerts::coverageText({u"grill-off"_s, u"smoke-ready"_s, u"stall-started"_s}),
              u"Grill turned off, smoke-ready, Stall started"_s);
    EXPECT_EQ(EmailAlerts::coverageText({u"Grill-Off"_s}), u"Grill-Off"_s);
}

} // namespace

} // namespace cinderly
