// The support screen's notifications and diagnostics panels: which words and buttons each state of
// the model gives, and the confirmation that guards deleting the saved logs.

#include "SupportTestSupport.h"
#include "ViewHost.h"

#include "TesselDiagnostics/DiagnosticFolders.h"

#include "TesselAccount/DiagnosticSupportModel.h"
#include "TesselAccount/SupportModel.h"
#include "TesselCore/DiagnosticLogStore.h"

#include "TestSupport/RunTask.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using testsupport::runTask;
using testsupport::waitUntil;
using Authorization = tessel::SupportModel::Authorization;

// The account's side of the diagnostics, for a screen that offers them; nothing is sent here.
class QuietDiagnostics final : public tessel::DiagnosticSupportContext
{
public:
    // Enabled and online, so the account's side gives the panel no reason to hold back its
    // controls. The values are fixed, which leaves the saved logs as the thing that varies in
    // these tests.
    bool diagnosticsEnabled() const override { return true; }
    bool isOnline() const override { return true; }
    bool isSignedIn() const override { return false; }
    QString accountDescription() const override { return u"Not signed in"_s; }
    QString accountEmail() const override { return {}; }
    QString reportHeader() const override { return u"Test support report"_s; }
    // Being a coroutine, it finishes with an empty string and touches neither the file nor the
    // texts it was given.
    platform::Task<QString> submitDiagnostics(tessel::DiagnosticFile, QString, QString) override { co_return QString(); }
};

// Adds a screen and, on request, a log store to the support fixture. The order matters: a test
// arranges the context and the model first and opens the screen last, because the screen is bound
// to the model that exists at that moment.
class SupportScreenRules : public supporttest::SupportFixture
{
protected:
    // The view shows a model held by the base class, so it is closed here, before the base class
    // is torn down.
    ~SupportScreenRules() override { view.reset(); }

    // Closes the old screen before building the next one, so two never exist side by side. The
    // returned reference is good until the next call, and the screen keeps showing the model of
    // this call even if `model` is replaced later.
    viewtest::ViewHost &showScreen()
    {
        view.reset();
        view = std::make_unique<viewtest::ViewHost>("SupportView { anchors.fill: parent }",
                                                    QVariantMap{{u"support"_s, QVariant::fromValue(model.get())}},
                                                    QSize(760, 1100));
        return *view;
    }
    // A support model that offers the diagnostics of a log store of the test's own.
    void offerDiagnostics()
    {
        // The context and the log store have to be set before `makeModel()`, so that the new model
        // is built with them. The store reads the fixture's `now` instead of the real time, which
        // makes its day predictable.
        context->setDiagnostics(std::make_shared<QuietDiagnostics>());
        logStore = std::make_shared<tessel::DiagnosticLogStore>(logFolders.logFolder(), defaults, [this] { return now; }, 3600);
        model = makeModel();
    }

    // A line in the store's file of the day, which the store keeps.
    void writeTodaysLog()
    {
        // The file's name and the line's timestamp both come from the same `now` as the store's
        // clock, so the file is the store's current day and not an old one.
        logFolders.writeLog(tessel::DiagnosticLogStore::day(now),
                            tessel::DiagnosticLogStore::timestamp(now).toUtf8() + " info app Started\n");
    }

    const loglines::DiagnosticFolders logFolders{folder};
    std::unique_ptr<viewtest::ViewHost> view;
};

TEST_F(SupportScreenRules, TheNotificationStateNamesItselfAndOffersOnlyWhatItAllows)
{
    struct Row
    {
        const char *platform;
        Authorization authorization;
        bool switchOn;
        QString word;
        QString button;
        bool enabled;
    };
    // The switch counts only when the platform has authorized notifications: "allowed, switch off"
    // reads like a state nobody asked about, while "denied" stays disabled although the switch is
    // on. An unknown state disables the button too.
    const Row rows[] = {
        {"nobody asked yet", Authorization::notDetermined, false, u"Not Set Up"_s, u"Notify Me About Replies"_s, true},
        {"allowed, switch on", Authorization::authorized, true, u"Allowed"_s, u"Turn Off Reply Notifications"_s, true},
        {"allowed, switch off", Authorization::authorized, false, u"Not Set Up"_s, u"Notify Me About Replies"_s, true},
        {"denied", Authorization::denied, true, u"Disabled in Settings"_s, u"Notify Me About Replies"_s, false},
        {"a state the platform added later", Authorization::other, true, u"Unsupported"_s, u"Notify Me About Replies"_s, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.platform);
        authorization = row.authorization;
        model = makeModel();
        // The key comes from the model, so the switch can be written only after the model is made.
        // It is written before the screen opens, which then starts from the stored value.
        EXPECT_TRUE(defaults->setBool(model->notificationsEnabledKey(), row.switchOn));
        viewtest::ViewHost &screen = showScreen();
        ASSERT_TRUE(waitUntil([&] { return screen.text(u"notificationStatus"_s) == row.word; }))
            << screen.text(u"notificationStatus"_s).toStdString();
        EXPECT_EQ(screen.text(u"notificationsButton"_s), row.button);
        EXPECT_EQ(screen.isEnabled(u"notificationsButton"_s), row.enabled);
        // The website button must work in every row, since it has nothing to do with the
        // notification permission.
        EXPECT_TRUE(screen.isEnabled(u"supportWebsite"_s));
    }
}

// One screen goes from not set up to allowed, back, and then to denied. Each click waits for the
// status word, because the answer to a permission request arrives later than the click.
TEST_F(SupportScreenRules, TheButtonTurnsReplyNotificationsOnAndOff)
{
    viewtest::ViewHost &screen = showScreen();
    ASSERT_TRUE(waitUntil([&] { return screen.text(u"notificationStatus"_s) == u"Not Set Up"_s; }));
    screen.click(u"notificationsButton"_s);
    ASSERT_TRUE(waitUntil([&] { return screen.text(u"notificationStatus"_s) == u"Allowed"_s; }));
    EXPECT_EQ(permissionRequests, 1);
    EXPECT_EQ(screen.text(u"notificationsButton"_s), u"Turn Off Reply Notifications"_s);

    screen.click(u"notificationsButton"_s);
    ASSERT_TRUE(waitUntil([&] { return screen.text(u"notificationStatus"_s) == u"Not Set Up"_s; }));
    EXPECT_EQ(defaults->boolValue(model->notificationsEnabledKey()), false);

    // From here on a permission request is refused. The click that would have turned notifications
    // on ends in the denied state, where the button is disabled and can't ask again.
    permissionGranted = false;
    screen.click(u"notificationsButton"_s);
    ASSERT_TRUE(waitUntil([&] { return screen.text(u"notificationStatus"_s) == u"Disabled in Settings"_s; }));
    EXPECT_FALSE(screen.isEnabled(u"notificationsButton"_s));
}

// An unread size is not the same as a size of zero: until the store has been read there may be
// logs, so the button stays enabled. Only a known zero disables it.
TEST_F(SupportScreenRules, DeleteSavedLogsIsDisabledOnlyWhileNothingIsKnownToBeSaved)
{
    offerDiagnostics();
    tessel::DiagnosticSupportModel &diagnostics = *model->diagnostics();
    viewtest::ViewHost &screen = showScreen();
    ASSERT_TRUE(screen.isShown(u"diagnosticsPanel"_s));

    struct Row
    {
        const char *saved;
        std::function<void()> arrange;
        bool enabled;
    };
    // The rows share one model and one screen and must run in this order. The first one needs a
    // status that was never read, and the second needs the folder still empty before the third
    // writes a log.
    const Row rows[] = {
        {"not read yet", [] {}, true},
        {"nothing", [&] { runTask(diagnostics.refreshStatus()); }, false},
        {"a day's logs",
         [&] {
             writeTodaysLog();
             runTask(diagnostics.refreshStatus());
         },
         true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.saved);
        row.arrange();
        screen.settle();
        EXPECT_EQ(screen.isEnabled(u"support.deleteLogs"_s), row.enabled);
    }
}

TEST_F(SupportScreenRules, DeletingSavedLogsIsConfirmedFirst)
{
    offerDiagnostics();
    tessel::DiagnosticSupportModel &diagnostics = *model->diagnostics();
    writeTodaysLog();
    runTask(diagnostics.refreshStatus());
    // `value_or(0)` turns an unread size into 0, so this also fails when the refresh brought no
    // size. Without saved bytes the rest of the test would have nothing to protect.
    ASSERT_GT(diagnostics.savedBytes().value_or(0), 0);
    viewtest::ViewHost &screen = showScreen();
    QObject *dialog = screen.find(u"deleteLogsDialog"_s);
    ASSERT_TRUE(dialog);

    screen.click(u"support.deleteLogs"_s);
    // `opened` becomes true when the dialog has finished opening, while `visible` is already true
    // during the transition. Waiting for it avoids clicks on a dialog still on its way in.
    ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(dialog->property("title").toString(), u"Delete saved logs?"_s);
    EXPECT_EQ(screen.text(u"deleteLogsMessage"_s), u"Logs already sent to Support are not affected."_s);
    EXPECT_EQ(screen.text(u"confirmDeleteLogs"_s), u"Delete Saved Logs"_s);
    // The flag is up while the question is open, before anything is deleted, and rejecting the
    // dialog has to lower it again.
    EXPECT_TRUE(screen.root()->property("deletingLogs").toBool());

    // Closed without the destructive action: nothing is deleted.
    QMetaObject::invokeMethod(dialog, "reject");
    ASSERT_TRUE(waitUntil([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_FALSE(screen.root()->property("deletingLogs").toBool());
    // The size is read from the store again, so that the check sees the files and not a value
    // remembered from before the dialog.
    runTask(diagnostics.refreshStatus());
    EXPECT_GT(diagnostics.savedBytes().value_or(0), 0);

    screen.click(u"support.deleteLogs"_s);
    ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }));
    screen.click(u"confirmDeleteLogs"_s);
    // Compared with an optional holding 0, since an empty optional would mean unknown. No refresh
    // is run here, so the deletion itself has to bring the model's size up to date.
    ASSERT_TRUE(waitUntil([&] { return diagnostics.savedBytes() == std::optional<qint64>(0); }));
    screen.settle();
    EXPECT_FALSE(screen.isEnabled(u"support.deleteLogs"_s));
    EXPECT_TRUE(waitUntil([&] { return !screen.root()->property("deletingLogs").toBool(); }));
}

} // namespace
