// The account pane's views over a real account model: what each shows in each state of the model,
// and what their buttons start.

#include "AccountViewFixtures.h"
#include "ViewHost.h"

#include <QtGui/qdesktopservices.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using accounttest::AccountHarness;
using accounttest::waitUntil;
using tessel::AccountModel;
using tessel::StoredAccount;
using viewtest::accountModelInput;
using viewtest::accountPane;
using viewtest::rememberServiceStatus;
using viewtest::ViewHost;

namespace {

// A browser that takes the page and never comes back; the desktop's own browser while it lives.
class BrowserThatStaysOpen final : public QObject
{
    Q_OBJECT

public:
    // Registered for http alone, so a page with another scheme would not arrive here.
    BrowserThatStaysOpen() { QDesktopServices::setUrlHandler(u"http"_s, this, "open"); }
    // Gives http back to the desktop, so that later tests do not depend on this object.
    ~BrowserThatStaysOpen() override { QDesktopServices::unsetUrlHandler(u"http"_s); }

    // The pages handed over, in order. The test counts them to see that one sign-in opens one
    // page.
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices calls it by name.
    void open(const QUrl &url) { opened.append(url); }
};

// A default status in which only the account services are marked as not configured. The caller has
// to save it before making the model.
tessel::ServiceStatus withoutAccountServices()
{
    tessel::ServiceStatus status;
    status.accountConfigured = false;
    return status;
}

} // namespace

TEST(AccountSectionView, ShowsWhatEachStateOfTheModelCalls)
{
    // What the pane should show for one row. The defaults describe a pane with none of these parts
    // visible, so a row names only what differs. Designated initializers have to follow the order
    // of the fields, so a new field's place here decides its place in the rows.
    struct Shown
    {
        bool name = false;
        bool email = false;
        bool signInAgain = false;
        // The whole line, or none when it is hidden. Without an account it is "Offline. " followed
        // by the pane's offlineHint; with one, it speaks of the saved account instead.
        std::optional<QString> offline;
        bool unavailable = false;
        std::optional<bool> signIn; // none: hidden; else whether it is enabled
        std::optional<bool> signOut;
        std::optional<bool> deleteAccount;
        bool working = false;
    };
    struct Row
    {
        const char *name;
        // A function, not a finished model, because the loop makes a new harness for each row, and
        // some rows have to save a status or start a sign-in on it.
        std::function<AccountModel &(AccountHarness &)> make;
        Shown shown;
    };
    // Returns a copy, so a row that clears the token or the name changes nothing but its own
    // account.
    const auto signedIn = [](AccountHarness &harness) -> StoredAccount { return harness.serviceAccount(); };
    const Row rows[] = {
        {"no account, online", [](AccountHarness &harness) -> AccountModel & { return harness.make(); },
         {.signIn = true}},
        {"no account, offline",
         [](AccountHarness &harness) -> AccountModel & { return harness.make({.monitorsConnectivity = true}); },
         {.offline = u"Offline. Changes wait until you are online."_s, .signIn = false}},
        {"signed in, online", [&](AccountHarness &harness) -> AccountModel & { return harness.make({.stored = signedIn(harness)}); },
         {.name = true, .email = true, .signOut = true, .deleteAccount = true}},
        {"signed in, offline",
         [&](AccountHarness &harness) -> AccountModel & {
             // Offline, Sign Out stays enabled, while Delete Account remains visible but disabled.
             return harness.make({.stored = signedIn(harness), .monitorsConnectivity = true});
         },
         {.name = true, .email = true, .offline = u"Offline. Your saved account remains on this device."_s,
          .signOut = true, .deleteAccount = false}},
        {"session expired",
         [&](AccountHarness &harness) -> AccountModel & {
             StoredAccount expired = signedIn(harness);
             // An account without a token is still an account: its name, e-mail and Sign Out stay.
             // Delete Account is hidden, and the sign-in button returns together with the request
             // to sign in again.
             expired.token.clear();
             return harness.make({.stored = expired});
         },
         {.name = true, .email = true, .signInAgain = true, .signIn = true, .signOut = true}},
        {"no name or e-mail",
         [&](AccountHarness &harness) -> AccountModel & {
             // Empty values hide their lines altogether, and the account can still be signed out
             // of and deleted.
             StoredAccount bare = signedIn(harness);
             bare.name.clear();
             bare.email.clear();
             return harness.make({.stored = bare});
         },
         {.signOut = true, .deleteAccount = true}},
        {"account services not set up for this build",
         [](AccountHarness &harness) -> AccountModel & {
             // Has to come before make(), since the model takes up the saved status when it is
             // made.
             rememberServiceStatus(harness, withoutAccountServices());
             return harness.make();
         },
         {.unavailable = true, .signIn = false}},
        {"a sign-in runs",
         [](AccountHarness &harness) -> AccountModel & {
             // The browser step sleeps for an hour on the harness's clock, which this test does
             // not move forward, so the sign-in is still running when the view is examined.
             AccountModel &model = harness.make({.openBrowser = [&harness](QUrl, QString, QPointer<QWindow>)
                                                     -> platform::Task<std::optional<QString>> {
                 co_await harness.clock.sleep(std::chrono::hours(1));
                 co_return std::nullopt;
             }});
             platform::launch(&model, model.signInWithAppleInBrowser(nullptr));
             // Launching alone does not show how far the sign-in has come. Once one sleeper is
             // counted, it has reached the browser step and will stay there.
             EXPECT_TRUE(waitUntil([&] { return harness.clock.sleeperCount() == 1; }));
             return model;
         },
         {.signIn = false, .working = true}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new harness for each row keeps a saved status or a running sign-in out of the next
        // one. Declared in this order, the view is destroyed before the harness its model came
        // from.
        AccountHarness harness;
        AccountModel &model = row.make(harness);
        ViewHost view(accountPane, accountModelInput(model));
        const Shown &shown = row.shown;
        EXPECT_EQ(view.text(u"accountHeader"_s), u"Account"_s);
        EXPECT_TRUE(view.isShown(u"optionalSignIn"_s));
        EXPECT_EQ(view.text(u"optionalSignIn"_s), u"Sign-in is optional."_s);
        EXPECT_EQ(view.isShown(u"accountName"_s), shown.name);
        // The account is read only in rows that show a name, since a row without an account has
        // nothing to dereference.
        if (shown.name) {
            EXPECT_EQ(view.text(u"accountName"_s), model.account()->name);
        }
        EXPECT_EQ(view.isShown(u"accountEmail"_s), shown.email);
        EXPECT_EQ(view.isShown(u"signInAgain"_s), shown.signInAgain);
        EXPECT_EQ(view.isShown(u"offlineLine"_s), shown.offline.has_value());
        if (shown.offline) {
            EXPECT_EQ(view.text(u"offlineLine"_s), *shown.offline);
        }
        EXPECT_EQ(view.isShown(u"appleSignInUnavailable"_s), shown.unavailable);
        // The wording is compared in every row, also where the line is hidden, because text can be
        // read from a hidden item.
        EXPECT_EQ(view.text(u"appleSignInUnavailable"_s), u"Apple sign-in is not available for this build yet."_s);
        // The enabled state is asked only of a button that should be visible. An optional holding
        // false still has a value, so Delete Account in the signed-in, offline row is expected to
        // be shown and disabled.
        const auto expectButton = [&](const QString &name, const std::optional<bool> &state) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(view.isShown(name), state.has_value());
            if (state) {
                EXPECT_EQ(view.isEnabled(name), *state);
            }
        };
        expectButton(u"signInWithApple"_s, shown.signIn);
        expectButton(u"signOut"_s, shown.signOut);
        expectButton(u"deleteAccount"_s, shown.deleteAccount);
        EXPECT_EQ(view.isShown(u"working"_s), shown.working);
        EXPECT_EQ(view.text(u"workingLabel"_s), u"Working\u2026"_s);
        // Hidden in every row, even while a sign-in runs, as that row replaces the browser step.
        // SignsOutAndOffersCancelWhileTheBrowserIsOpen covers the button when it does appear.
        EXPECT_FALSE(view.isShown(u"cancelBrowserSignIn"_s));
        if (shown.signIn) {
            EXPECT_EQ(view.text(u"signInWithApple"_s), u"Sign in with Apple"_s);
        }
    }
}

TEST(AccountSectionView, AStoreBuildKeepsItsSignInButtonWhenAccountServicesAreNotSetUp)
{
    AccountHarness harness;
    // The same status disables the button in the table above. Here the saved snapshot and the
    // model both name the store channel, and the button stays enabled.
    rememberServiceStatus(harness, withoutAccountServices(), tessel::DistributionChannel::appStore());
    AccountModel &model = harness.make({.channel = u"app-store"_s});
    ViewHost view(accountPane, accountModelInput(model));
    EXPECT_TRUE(view.isShown(u"appleSignInUnavailable"_s));
    EXPECT_TRUE(view.isEnabled(u"signInWithApple"_s));
    EXPECT_EQ(view.find(u"signInWithApple"_s)->property("implicitHeight").toReal(), 44.0);

    // This system has no native Sign in with Apple: pressing it says so.
    view.click(u"signInWithApple"_s);
    ASSERT_TRUE(waitUntil([&] { return model.notice().has_value(); }));
    EXPECT_EQ(model.notice()->text, u"Sign in with Apple is not available on this computer."_s);
}

TEST(AccountSectionView, DeletionWaitsForTheConfirmation)
{
    AccountHarness harness;
    AccountModel &model = harness.make({.stored = harness.serviceAccount()});
    ViewHost view(accountPane, accountModelInput(model));
    // The dialog object exists before it is first presented, so it can be held on to and watched
    // through both showings.
    QObject *confirmation = view.find(u"accountDeletionConfirmation"_s);
    ASSERT_TRUE(confirmation);
    EXPECT_FALSE(confirmation->property("visible").toBool());

    view.click(u"deleteAccount"_s);
    ASSERT_TRUE(waitUntil([&] { return confirmation->property("opened").toBool(); }));
    EXPECT_EQ(confirmation->property("title").toString(), u"Delete your account?"_s);
    EXPECT_EQ(view.text(u"deletionMessage"_s),
              u"This removes your account and signs out your devices. Support submissions remain until their retention "
              u"period ends."_s);
    EXPECT_EQ(view.text(u"confirmDeletion"_s), u"Delete Account"_s);

    view.click(u"cancelDeletion"_s);
    ASSERT_TRUE(waitUntil([&] { return !confirmation->property("visible").toBool(); }));
    // The pane's onDismissed handler clears this flag. If it stayed set, the second click on
    // Delete Account would change nothing and the dialog would not come back.
    EXPECT_FALSE(view.find(u"accountSection"_s)->property("confirmsDeletion").toBool());
    // Gives a request started by mistake time to reach the service. Counted at once, it would be 0
    // either way.
    QTest::qWait(50);
    EXPECT_EQ(harness.requests("DELETE", u"account"_s), 0);
    EXPECT_TRUE(model.isSignedIn());

    view.click(u"deleteAccount"_s);
    ASSERT_TRUE(waitUntil([&] { return confirmation->property("opened").toBool(); }));
    view.click(u"confirmDeletion"_s);
    // Waits for the activity to end as well as for the account to go, because the request count
    // and the notice are read right after.
    ASSERT_TRUE(waitUntil([&] { return !model.hasAccount() && model.activity() == AccountModel::Activity::idle; }));
    EXPECT_EQ(harness.requests("DELETE", u"account"_s), 1);
    EXPECT_EQ(model.notice()->title, u"Account Deleted"_s);
    // The flag comes down once the dialog has closed.
    EXPECT_TRUE(waitUntil([&] { return !view.find(u"accountSection"_s)->property("confirmsDeletion").toBool(); }));
    EXPECT_FALSE(view.isShown(u"signOut"_s));
}

TEST(AccountSectionView, SignsOutAndOffersCancelWhileTheBrowserIsOpen)
{
    AccountHarness harness;
    AccountModel &model = harness.make({.stored = harness.serviceAccount()});
    ViewHost view(accountPane, accountModelInput(model));
    view.click(u"signOut"_s);
    ASSERT_TRUE(waitUntil([&] { return !model.hasAccount() && !model.isBusy(); }));
    // The session ends at the service behind the sign-out.
    EXPECT_TRUE(waitUntil([&] { return harness.requests("DELETE", u"account/session"_s) == 1; }));
    EXPECT_TRUE(view.isShown(u"signInWithApple"_s));
    EXPECT_FALSE(view.isShown(u"signOut"_s));

    // The browser sign-in opens the page in the browser; this one never comes back.
    BrowserThatStaysOpen browser;
    // The handler has to be in place by now, or the page would go to the desktop's real browser.
    view.click(u"signInWithApple"_s);
    ASSERT_TRUE(waitUntil([&] { return view.isShown(u"cancelBrowserSignIn"_s); }));
    EXPECT_TRUE(view.isShown(u"working"_s));
    EXPECT_TRUE(view.isShown(u"continueInBrowser"_s));
    EXPECT_EQ(view.text(u"continueInBrowser"_s), u"Continue in your browser to finish signing in."_s);
    view.click(u"cancelBrowserSignIn"_s);
    ASSERT_TRUE(waitUntil([&] { return !model.isBusy(); }));
    EXPECT_EQ(browser.opened.size(), 1);
    EXPECT_FALSE(view.isShown(u"cancelBrowserSignIn"_s));
    EXPECT_FALSE(view.isShown(u"continueInBrowser"_s));
    // Cancelling is the user's own choice and not a failure, so no notice is left behind.
    EXPECT_FALSE(model.notice());
}

TEST(AccountSectionView, SignsInFromTheWindowThePaneIsIn)
{
    AccountHarness harness;
    // Empty in two ways: the optional tells whether the browser step ran at all, and the pointer
    // inside it tells which window it was given, which may be null.
    std::optional<QPointer<QWindow>> presentedFrom;
    // Returns no callback at once, so the sign-in ends by itself after the anchor has been noted.
    AccountModel &model = harness.make({.openBrowser = [&](QUrl, QString, QPointer<QWindow> anchor)
                                            -> platform::Task<std::optional<QString>> {
        presentedFrom = anchor;
        co_return std::nullopt;
    }});
    ViewHost view(accountPane, accountModelInput(model));
    view.click(u"signInWithApple"_s);
    // Not being busy is also true before the sign-in starts, so the wait needs the recorded anchor
    // too.
    ASSERT_TRUE(waitUntil([&] { return presentedFrom.has_value() && !model.isBusy(); }));
    // The anchor travels from the pane's PresentationAnchorReader through the section to the
    // model, and has to be the very window that hosts the pane.
    EXPECT_EQ(presentedFrom->data(), &view.window());
}

#include "AccountViewsTest.moc"
