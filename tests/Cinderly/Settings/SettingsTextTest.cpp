// The settings panes' rules that depend on state: card subtitles, the sign-out warning, the
// default auto-stop shown, quick-note pairs, smoker names, the grill password's rate limit, the
// Pit Boss counts and About's links.

#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/Settings/DevicesSettingsModel.h"
#include "Cinderly/Settings/SettingsText.h"
#include "Cinderly/Settings/SmokerSettingsModel.h"

#include <gtest/gtest.h>

namespace settingstest {
namespace {

using cinderly::Date;
using cinderly::DevicesSettingsModel;
using cinderly::SettingsText;
using cinderly::SmokerSettingsModel;

// The number of accounts only decides whether the linked part appears. Two accounts read the same
// as one, and zero smokers takes the plural.
TEST(SettingsText, DevicesSubtitleCountsSmokersAndNamesALinkedAccount)
{
    struct Row
    {
        int smokers;
        int accounts;
        const char *expected;
    };
    const Row rows[] = {
        {0, 0, "0 smokers"},
        {1, 0, "1 smoker"},
        {3, 1, "3 smokers \u00B7 Pit Boss linked"},
        {0, 2, "0 smokers \u00B7 Pit Boss linked"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(SettingsText::devicesSubtitle(row.smokers, row.accounts), QString::fromUtf8(row.expected));
}

// Each link only with its address: a build without one shows none rather than a placeholder.
TEST(SettingsText, AboutLinksOnlyToTheAddressesTheBuildHas)
{
    const QString maker = QStringLiteral("https://halvo.example/");
    // The host goes in with a capital letter, while the expected title and both addresses below
    // carry it in lower case. The privacy link is the product address with privacy/ added, so one
    // address yields two links.
    const QString product = QStringLiteral("https://Cinderly.example/");
    struct Row
    {
        const char *name;
        QString maker;
        QString product;
        QList<QPair<QString, QString>> links;
    };
    const QPair<QString, QString> made{QStringLiteral("Made by Halvo"), maker};
    const QPair<QString, QString> privacy{QStringLiteral("Privacy Policy"), QStringLiteral("https://cinderly.example/privacy/")};
    const QPair<QString, QString> home{QStringLiteral("cinderly.example"), QStringLiteral("https://cinderly.example/")};
    const Row rows[] = {
        {"no addresses", {}, {}, {}},
        {"the maker's only", maker, {}, {made}},
        {"the product's only", {}, product, {privacy, home}},
        {"both", maker, product, {made, privacy, home}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The variant maps are flattened into pairs so that one comparison covers the number of
        // links, their order, titles and addresses. A missing key reads as an empty string and
        // fails the comparison.
        QList<QPair<QString, QString>> links;
        for (const QVariant &link : SettingsText::aboutLinks(row.maker, row.product)) {
            const QVariantMap fields = link.toMap();
            links.append({fields.value(QStringLiteral("title")).toString(), fields.value(QStringLiteral("address")).toString()});
        }
        EXPECT_EQ(links, row.links);
    }
}

TEST(SettingsText, SignOutWarnsOnlyAboutNotesStillWaiting)
{
    // An empty message means there is nothing to warn about.
    EXPECT_EQ(SettingsText::signOutMessage(0), QString());
    EXPECT_EQ(SettingsText::signOutMessage(1), QStringLiteral("1 note hasn't been sent yet. Signing out deletes it."));
    EXPECT_EQ(SettingsText::signOutMessage(3), QStringLiteral("3 notes haven't been sent yet. Signing out deletes them."));
}

TEST(SettingsText, DefaultAutoStopShowsTheValueBeingSentBeforeTheAccounts)
{
    // The first argument is the value being sent and the second is the account's, so 48 wins over
    // 24 until the first is empty.
    EXPECT_EQ(SettingsText::shownAutoStop(QVariant(48), QVariant(24)), QVariant(48));
    EXPECT_EQ(SettingsText::shownAutoStop(QVariant(), QVariant(24)), QVariant(24));
    // A variant holding nullptr is valid but null in Qt. Falling back to 36 here therefore needs a
    // null test, because a validity test alone would keep the nullptr.
    EXPECT_EQ(SettingsText::shownAutoStop(QVariant::fromValue(nullptr), QVariant(36)), QVariant(36));
    EXPECT_FALSE(SettingsText::shownAutoStop(QVariant(), QVariant()).isValid());
    // A value outside the list selects no choice.
    EXPECT_EQ(SettingsText::autoStopChoices().indexOf(QVariant(36)), -1);
}

TEST(SettingsText, QuickNotePairsStartFromTheDefaultPairAndDefaultEmptiesTheSetting)
{
    const QStringList none;
    const QStringList three{QStringLiteral("sauced"), QStringLiteral("flipped"), QStringLiteral("pulled")};
    const QStringList pair{QStringLiteral("sauced"), QStringLiteral("flipped")};
    // A stored list counts only when it holds exactly two marks. With none or three, a slot reads
    // as empty, which stands for the default.
    EXPECT_EQ(SettingsText::quickMarkInSlot(none, 0), QString());
    EXPECT_EQ(SettingsText::quickMarkInSlot(three, 1), QString());
    EXPECT_EQ(SettingsText::quickMarkInSlot(pair, 1), QStringLiteral("flipped"));

    // Choosing one slot must still store a full pair, so the other slot is filled from the default
    // pair, spritzed and wrapped. Setting slot 0 to sauced gives sauced, wrapped.
    EXPECT_EQ(SettingsText::choosingQuickMark(none, 0, QStringLiteral("sauced")),
              (QStringList{QStringLiteral("sauced"), QStringLiteral("wrapped")}));
    // A list of three is dropped as a whole: slot 0 becomes the default spritzed, not the stored
    // sauced.
    EXPECT_EQ(SettingsText::choosingQuickMark(three, 1, QStringLiteral("flipped")),
              (QStringList{QStringLiteral("spritzed"), QStringLiteral("flipped")}));
    // Both slots may hold the same mark.
    EXPECT_EQ(SettingsText::choosingQuickMark(pair, 0, QStringLiteral("flipped")),
              (QStringList{QStringLiteral("flipped"), QStringLiteral("flipped")}));
    // Choosing the empty mark for one slot clears both, so the flipped or sauced left in the other
    // slot is not kept.
    EXPECT_EQ(SettingsText::choosingQuickMark(pair, 1, QString()), QStringList());

    const QVariantList choices = SettingsText::quickMarkChoices();
    // This must stop the test on a mismatch, because first() and last() below need a list that
    // isn't empty. The count of 10 includes the Default entry.
    ASSERT_EQ(choices.size(), 10);
    EXPECT_EQ(choices.first().toMap().value(QStringLiteral("label")), QStringLiteral("Default"));
    EXPECT_EQ(choices.last().toMap().value(QStringLiteral("label")), QStringLiteral("Sliced and served"));
}

cinderly::Smoker smokerNamed(const char *id, const QString &name)
{
    cinderly::Smoker smoker;
    smoker.id = QString::fromUtf8(id);
    smoker.name = name;
    return smoker;
}

TEST(SettingsText, SmokerNamesAreTrimmedCountedByCharacterAndUniqueIgnoringCase)
{
    const QList<cinderly::Smoker> smokers{smokerNamed("a", QStringLiteral("Backyard")), smokerNamed("b", QStringLiteral("Patio"))};
    // A thumbs up with a skin tone is one visible character but two code points and four UTF-16
    // units. After 49 letters it makes 50 characters, although QString::size() would give 53, so a
    // limit based on size() would reject it.
    const QString thumbsUp = QStringLiteral("\U0001F44D\U0001F3FD");
    struct Row
    {
        QString name;
        QString problem;
    };
    // The limit of 50 is inclusive. Trimming comes before the other checks, so blanks alone count
    // as no name, and the duplicate message quotes the trimmed name as typed, patio, rather than
    // the stored Patio.
    const Row rows[] = {
        {QString(50, u'x'), {}},
        {QString(51, u'x'), QStringLiteral("Use 50 characters or fewer.")},
        {QString(49, u'x') + thumbsUp, {}},
        {QStringLiteral(" \t "), QStringLiteral("Enter a name.")},
        {QStringLiteral("  patio "), QStringLiteral("You already have a smoker named patio.")},
        // The smoker itself is skipped: a change of letter case only is allowed.
        {QStringLiteral("BACKYARD"), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        // The id "a" makes Backyard the smoker being renamed, which leaves Patio as the only name
        // that can clash.
        EXPECT_EQ(SmokerSettingsModel::nameProblem(row.name, QStringLiteral("a"), smokers), row.problem);
    }
}

TEST(SettingsText, GrillPasswordRateLimitCountsTheMinutesToTheNextHour)
{
    struct Row
    {
        int minute;
        int second;
        const char *wait;
    };
    // The wait is rounded up to whole minutes. With the 400 ms added below, 59:30 leaves 29.6
    // seconds and reads 1 minute, while 58:59 leaves 60.6 seconds and reads 2 minutes.
    const Row rows[] = {
        {59, 30, "1 minute"}, {59, 0, "1 minute"}, {58, 59, "2 minutes"}, {1, 0, "59 minutes"}, {0, 1, "60 minutes"}, {0, 0, "60 minutes"},
    };
    // A whole number of hours since the epoch, so each row's minute and second are offsets into
    // that hour.
    const Date hour{std::chrono::hours(490'000)};
    for (const Row &row : rows) {
        // The extra 400 ms catches rounding that drops fractions first: 60.6 seconds cut to 60
        // would read 1 minute instead of 2.
        const Date now = hour + std::chrono::minutes(row.minute) + std::chrono::seconds(row.second) + std::chrono::milliseconds(400);
        EXPECT_EQ(SmokerSettingsModel::passwordRateLimitMessage(now),
                  QStringLiteral("Cinderly checked this grill's password 10 times this hour. Try again in ")
                      + QString::fromUtf8(row.wait) + QStringLiteral(". Nothing was saved."));
    }
}

TEST(SettingsText, PitBossCountsOnlyNewGrillsThatCanBeAdded)
{
    const auto grill = [](bool isNew, const char *status) {
        return QVariantMap{{QStringLiteral("isNew"), isNew}, {QStringLiteral("status"), QString::fromUtf8(status)}};
    };
    // Each grill fails for one reason: already added, not new, or not supported. Being ready is
    // not enough without isNew.
    EXPECT_EQ(SettingsText::newGrillsMessage({grill(true, "alreadyAdded"), grill(false, "ready"), grill(true, "notSupported")}),
              QStringLiteral("Up to date. No new grills to add."));
    // A new grill on another account still counts as one that can be added, which is also why the
    // next case gives 3 from two ready grills and this one.
    EXPECT_EQ(SettingsText::newGrillsMessage({grill(true, "onAnotherAccount")}),
              QStringLiteral("Found 1 new grill. Choose Grills to Add to add it."));
    EXPECT_EQ(SettingsText::newGrillsMessage({grill(true, "ready"), grill(true, "ready"), grill(true, "onAnotherAccount")}),
              QStringLiteral("Found 3 new grills. Choose Grills to Add to add them."));

    // refreshText takes a finished count rather than a list, and its wording leaves out the prompt
    // to choose Grills to Add.
    EXPECT_EQ(DevicesSettingsModel::refreshText(0), QStringLiteral("Up to date. No new grills on Pit Boss."));
    EXPECT_EQ(DevicesSettingsModel::refreshText(1), QStringLiteral("Found 1 new grill."));
    EXPECT_EQ(DevicesSettingsModel::refreshText(3), QStringLiteral("Found 3 new grills."));
}

TEST(SettingsText, AWorkingAccountIsLinkedWhateverItsStatusWord)
{
    cinderly::VendorAccount account;
    account.statusWord = QStringLiteral("Working");
    account.statusSymbol = QStringLiteral("checkmark.circle.fill");
    // Health decides the label here: the status word Working is replaced by Linked.
    account.health = cinderly::VendorAccount::Health::working;
    EXPECT_EQ(DevicesSettingsModel::accountBadge(account).label, QStringLiteral("Linked"));
    // With this health the account's own status word becomes the label. The symbol is left as set
    // above, to show that the badge passes it through instead of deriving one from health.
    account.health = cinderly::VendorAccount::Health::needsNewPassword;
    account.statusWord = QStringLiteral("Needs your new password");
    EXPECT_EQ(DevicesSettingsModel::accountBadge(account).label, QStringLiteral("Needs your new password"));
    EXPECT_EQ(DevicesSettingsModel::accountBadge(account).symbol, QStringLiteral("checkmark.circle.fill"));
}

} // namespace
} // namespace settingstest
