// Discovered grills and linked accounts in the set-up flow, and clipping user text.

#include "CinderlyModels/Presentation/TextClipping.h"
#include "CinderlyModels/Smokers/DiscoveredGrill.h"
#include "CinderlyModels/Smokers/VendorAccount.h"

#include <gtest/gtest.h>

namespace grill_setup_test {

using namespace cinderly::models;
using Reason = GrillSupport::Reason;
using Status = DiscoveredGrill::SetupStatus;

// Returns the baseline that the cases change: supported, with a nickname, a model name and a model
// code. The smoker id, the newness and the account flags keep their defaults, and the first row
// below relies on those defaults giving ready(false).
DiscoveredGrill grill()
{
    DiscoveredGrill g;
    g.nickname = QStringLiteral("Backyard");
    g.modelName = QStringLiteral("Navigator 1150");
    g.modelCode = QStringLiteral("PB1150");
    g.support.supported = true;
    return g;
}

// One row of the precedence table. canAdd and readyToAdd are separate because a grill claimed by
// another account can still be added, yet is not ready to be added as it is.
struct GrillCase
{
    const char *name;
    DiscoveredGrill grill;
    Status status;
    // UTF-8 bytes, because one message holds a middle dot; the loop decodes them with fromUtf8.
    const char *message;
    bool canAdd;
    bool readyToAdd;
};

// Several rows set two conditions at once to pin which one wins: a smoker id beats removal,
// removal beats a claim elsewhere, missing support beats a claim, and a claim beats newness.
// Reordering the checks in setupStatus() breaks these rows.
TEST(DiscoveredGrill, takesTheFirstStatusThatApplies)
{
    // Each call changes its own copy of the baseline, so no row can leak a flag into the next.
    auto with = [](auto change) { DiscoveredGrill g = grill(); change(g); return g; };
    // The three unsupported rows also pin where the message comes from. A reason decides the text
    // and the detail "x" stays hidden; without a reason the detail is shown; with neither, a
    // general sentence is used.
    const GrillCase cases[] = {
        {"ready", grill(), Status::ready(false), "Pit Boss Navigator 1150", true, true},
        {"new", with([](DiscoveredGrill &g) { g.isNew = true; }), Status::ready(true), "Pit Boss Navigator 1150 · New on your Pit Boss account", true, true},
        {"added and also removed", with([](DiscoveredGrill &g) { g.smokerId = QStringLiteral("s1"); g.removedFromAccount = true; }),
         Status::alreadyAdded(QStringLiteral("s1")), "Already in Cinderly as Backyard", false, false},
        {"removed", with([](DiscoveredGrill &g) { g.removedFromAccount = true; g.claimedElsewhere = true; }), Status::of(Status::Kind::removedFromAccount),
         "No longer on your Pit Boss account.", false, false},
        {"unsupported and claimed elsewhere", with([](DiscoveredGrill &g) { g.support = {false, Reason::primePolaris, QStringLiteral("x")}; g.claimedElsewhere = true; }),
         Status::notSupported(Reason::primePolaris), "This grill uses a different Wi-Fi service that Cinderly doesn't support.", false, false},
        {"unsupported with detail only", with([](DiscoveredGrill &g) { g.support = {false, std::nullopt, QStringLiteral("Firmware too old.")}; }),
         Status::notSupported(std::nullopt), "Firmware too old.", false, false},
        {"unsupported with nothing", with([](DiscoveredGrill &g) { g.support = {false, std::nullopt, std::nullopt}; }),
         Status::notSupported(std::nullopt), "Cinderly doesn't support this grill.", false, false},
        {"claimed elsewhere", with([](DiscoveredGrill &g) { g.claimedElsewhere = true; g.isNew = true; }), Status::of(Status::Kind::onAnotherAccount),
         "On another Cinderly account. Adding it moves it to yours, and the other account is told.", true, false},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the appended
    // name tells which row failed.
    for (const GrillCase &c : cases) {
        EXPECT_EQ(c.grill.setupStatus(), c.status) << c.name;
        EXPECT_EQ(c.grill.statusMessage(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(c.grill.canAdd(), c.canAdd) << c.name;
        EXPECT_EQ(c.grill.isReadyToAdd(), c.readyToAdd) << c.name;
    }
    // A name passed to statusMessage() replaces the grill's own nickname: "Old Faithful" appears
    // here, where the table row without an argument showed "Backyard".
    DiscoveredGrill added = grill();
    added.smokerId = QStringLiteral("s1");
    EXPECT_EQ(added.statusMessage(QStringLiteral("Old Faithful")), QStringLiteral("Already in Cinderly as Old Faithful"));
    // The two statuses differ only in newness, so this fails if the hash leaves that flag out.
    EXPECT_NE(qHash(Status::ready(true)), qHash(Status::ready(false)));
}

TEST(DiscoveredGrill, wordsEveryReason)
{
    // Three reasons share the controller sentence, and unrecognized gives the same general
    // sentence as a grill with neither reason nor detail.
    const std::pair<Reason, const char *> cases[] = {
        {Reason::primePolaris, "This grill uses a different Wi-Fi service that Cinderly doesn't support."},
        {Reason::unknownModel, "Cinderly doesn't recognize this model yet. It may be supported in a later update."},
        {Reason::unrecognized, "Cinderly doesn't support this grill."},
        {Reason::notDansons, "Cinderly doesn't support this grill's controller."},
        {Reason::unsupportedBoard, "Cinderly doesn't support this grill's controller."},
        {Reason::modelNotOnBoard, "Cinderly doesn't support this grill's controller."},
    };
    for (const auto &[reason, message] : cases) {
        EXPECT_EQ(GrillSupport::message(reason), QString::fromUtf8(message));
        DiscoveredGrill g = grill();
        // The detail is filled in on purpose: if it took precedence over the reason, its text
        // would appear in the message and the next check would fail.
        g.support = {false, reason, QStringLiteral("ignored when a reason is given")};
        EXPECT_EQ(g.statusMessage(), QString::fromUtf8(message));
    }
}

// The title takes the model name, then the model code, then the word "grill", after the brand. The
// suggested name tries the nickname first, then the model name, then the code, and ends at
// "Smoker", so it is never blank here.
TEST(DiscoveredGrill, titlesAndNamesFromWhatIsKnown)
{
    DiscoveredGrill bare;
    EXPECT_EQ(bare.modelTitle(), QStringLiteral("Pit Boss grill"));
    EXPECT_EQ(bare.suggestedName(), QStringLiteral("Smoker"));
    bare.modelCode = QStringLiteral("PB1150");
    EXPECT_EQ(bare.modelTitle(), QStringLiteral("Pit Boss PB1150"));
    EXPECT_EQ(bare.suggestedName(), QStringLiteral("PB1150"));
    DiscoveredGrill named = grill();
    // A nickname of nothing but white space counts as missing, so the model name takes over
    // instead of a blank suggestion.
    named.nickname = QStringLiteral("  \n ");
    EXPECT_EQ(named.suggestedName(), QStringLiteral("Navigator 1150"));
    named.nickname = QStringLiteral("\t Backyard  \n");
    EXPECT_EQ(named.suggestedName(), QStringLiteral("Backyard"));
    named.nickname = QString(60, u'x');
    EXPECT_EQ(named.suggestedName(), QString(50, u'x'));
    // Fifty characters, counted as a reader sees them: each flag is one.
    QString flags;
    // One flag is two scalars, and each scalar takes two UTF-16 units, so a flag is four units
    // long.
    for (int i = 0; i < 60; ++i)
        flags += QString::fromUtf16(u"\U0001F1E9\U0001F1EA");
    named.nickname = flags;
    // left() counts UTF-16 units: 50 flags of 4 units make 200. A cut at 50 units would keep
    // twelve flags and half of the next.
    EXPECT_EQ(named.suggestedName(), flags.left(200));
}

// A grill counts when it is new and also ready to add. Only the first two of the eight entries
// meet both conditions; each of the others fails for a single reason.
TEST(DiscoveredGrillList, countsOnlyNewGrillsThatCanBeAddedAsTheyAre)
{
    DiscoveredGrillList list;
    // isNew is set before the change runs, so the last two entries can still clear it or turn it
    // off.
    auto add = [&](auto change) { DiscoveredGrill g = grill(); g.isNew = true; change(g); list.items.push_back(g); };
    add([](DiscoveredGrill &) {});
    add([](DiscoveredGrill &) {});
    add([](DiscoveredGrill &g) { g.smokerId = QStringLiteral("s"); });
    add([](DiscoveredGrill &g) { g.claimedElsewhere = true; });
    add([](DiscoveredGrill &g) { g.removedFromAccount = true; });
    add([](DiscoveredGrill &g) { g.support.supported = false; });
    // An unset flag means that newness is not known, and it counts the same as false.
    add([](DiscoveredGrill &g) { g.isNew.reset(); });
    add([](DiscoveredGrill &g) { g.isNew = false; });
    EXPECT_EQ(list.newGrillCount(), 2);
}

// Builds an account whose sign-in with pitbossAuth0 is rejected in every case. Code that took the
// status of just any method for that of the password would then ask for a new password in the
// "working" and "linking" rows. Passing nullopt leaves the password method out altogether.
VendorAccount account(VendorAccount::Status status, std::optional<VendorSignInMethod::Status> password)
{
    VendorAccount a;
    a.status = status;
    a.methods.push_back({QStringLiteral("m0"), VendorSignInMethod::Method::pitbossAuth0, VendorSignInMethod::Status::rejected});
    if (password)
        a.methods.push_back({QStringLiteral("m1"), VendorSignInMethod::Method::pitbossPassword, *password});
    return a;
}

TEST(VendorAccount, showsItsStateAndWhatToDo)
{
    using S = VendorAccount::Status;
    using M = VendorSignInMethod::Status;
    const QString newPasswordDetail = QStringLiteral("Pit Boss didn't accept the saved password. Your smokers keep recording. "
                                                     "Enter your new Pit Boss password to keep your grill list current.");
    struct Case
    {
        const char *name;
        VendorAccount account;
        const char *label;
        const char *symbol;
        bool attention;
        std::optional<QString> detail;
        bool notAnswering;
    };
    // Either signal is enough to ask for a new password: the account status needsAttention, even
    // with a healthy password, or a rejected password on a failing account. A password that is
    // merely failing, as in the "unknown" row, does not ask for one.
    const Case cases[] = {
        {"needs attention with a healthy password", account(S::needsAttention, M::healthy), "Needs your new password", "key", true, newPasswordDetail, false},
        {"failing with the password rejected", account(S::failing, M::rejected), "Needs your new password", "key", true, newPasswordDetail, false},
        {"failing", account(S::failing, M::healthy), "Pit Boss isn't answering", "exclamationmark.triangle", false,
         QStringLiteral("Cinderly can't sign in to Pit Boss right now and keeps trying. Your smokers keep recording."), true},
        {"working", account(S::ok, std::nullopt), "Working", "checkmark.circle.fill", false, std::nullopt, false},
        {"unknown", account(S::unrecognized, M::failing), "Unknown", "questionmark.circle", false, std::nullopt, false},
        {"linking", account(S::linking, std::nullopt), "Linking…", "hourglass", false, std::nullopt, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.account.statusBadge(), (VendorAccount::StatusBadge{QString::fromUtf8(c.label), QString::fromLatin1(c.symbol), c.attention})) << c.name;
        // The attention column serves both checks, which ties the badge's flag to
        // needsNewPassword(): changing one without the other fails here.
        EXPECT_EQ(c.account.needsNewPassword(), c.attention) << c.name;
        EXPECT_EQ(c.account.statusDetail(), c.detail) << c.name;
        EXPECT_EQ(c.account.isNotAnswering(), c.notAnswering) << c.name;
    }
    // nullopt stands for an account without a password method, which reads "Not added"; a method
    // whose status is unrecognized reads "Unknown" instead.
    const std::pair<std::optional<M>, const char *> methods[] = {
        {M::healthy, "Working"}, {M::failing, "Not working right now"}, {M::rejected, "Needs your new password"},
        {M::unavailable, "Not available from Pit Boss"}, {M::unrecognized, "Unknown"}, {std::nullopt, "Not added"},
    };
    for (const auto &[status, text] : methods)
        EXPECT_EQ(account(S::ok, status).passwordMethodText(), QString::fromUtf8(text)) << text;
}

// The limit counts Unicode scalars, but the cut falls only between characters as a reader sees
// them, so the result may be shorter than the limit.
TEST(ClipText, keepsWholeCharactersWithinTheScalarLimit)
{
    const QString flag = QString::fromUtf16(u"\U0001F1E9\U0001F1EA");                      // two scalars, one character
    const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");   // five scalars
    const QString accented = QString::fromUtf16(u"e\u0301");                             // two scalars
    struct Case { const char *name; QString text; qsizetype limit; QString expected; };
    // With a limit of 3, "ab" uses two scalars and the flag needs two more, so it is dropped. Two
    // families make ten scalars; a limit of 9 leaves room for one, which is five. "ab" with two
    // accented letters makes six; a limit of 5 keeps four, as the second accented letter would end
    // at six.
    const Case cases[] = {
        {"within the limit", QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {"one letter over", QString(101, u'a'), 100, QString(100, u'a')},
        {"a flag that would cross the limit goes whole", QStringLiteral("ab") + flag, 3, QStringLiteral("ab")},
        {"a flag that fits stays", QStringLiteral("ab") + flag + u'c', 4, QStringLiteral("ab") + flag},
        {"a joined family is one character of five scalars", family + family, 9, family},
        {"combining marks stay with their letter", QStringLiteral("ab") + accented + accented, 5, QStringLiteral("ab") + accented},
        {"astral scalars count once, not as two units", QString::fromUtf16(u"\U0001F525\U0001F525\U0001F525"), 2, QString::fromUtf16(u"\U0001F525\U0001F525")},
        {"a limit of zero", QStringLiteral("abc"), 0, QString()},
        {"the empty text", QString(), 0, QString()},
    };
    // QString treats null and empty strings as equal, so the last two rows accept either form.
    for (const Case &c : cases)
        EXPECT_EQ(clipText(c.text, c.limit), c.expected) << c.name;
}

} // namespace grill_setup_test
