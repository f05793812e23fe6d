/*
 * Runs the support actions against the development service and reads the outcome back through the
 * list models, by row and role name. The actions and the list models are bound to one support
 * model, so what an action changes there appears in the rows without being passed along. An action
 * returns a result object that has to stop running before its outcome or the rows are read. The
 * promoted apps are tested apart, with a promo model of their own.
 */
#include "SupportTestSupport.h"

#include "TesselUI/SupportActions.h"
#include "TesselUI/SupportListModels.h"
#include "TesselUI/SupportValues.h"

#include "TesselPromo/PromoModel.h"

#include "DevServices/Tessel/AppsArea.h"

#include "PromoTestSupport.h"

#include "TestSupport/RunTask.h"

#include <QtTest/qabstractitemmodeltester.h>

using namespace Qt::StringLiterals;

namespace {

using tessel::ActionResult;

// The model testers are declared after the lists they watch and so are destroyed before them. In
// their fatal mode a list that breaks the rules of item models, such as a row change without its
// signals, aborts the run at that point.
class SupportModels : public supporttest::SupportFixture
{
protected:
    SupportModels()
    {
        actions.setSupport(model.get());
        tickets.setSupport(model.get());
        messages.setSupport(model.get());
        files.setSupport(model.get());
    }

    // The assertions here return from this helper only, not from the test that called it. A test
    // that depends on the result therefore asserts `succeeded()` or the row count itself
    // afterwards.
    static void settle(ActionResult *result)
    {
        ASSERT_TRUE(result);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !result->running(); }));
    }

    // Creates the ticket directly through the client with the model's guest credential, not
    // through a draft. Tests refresh or open before they read any rows. Each call takes a new
    // operation ID, so two tickets are two operations.
    QString newTicket(const QString &subject)
    {
        const tessel::SupportCredential guest = testsupport::runTask(model->credential());
        return testsupport::runTask(context->client().createSupportTicket(subject, u"Body"_s, tessel::newOperationID(),
                                                                         u"d"_s, guest))
            .ticket.id;
    }

    tessel::SupportActions actions;
    tessel::SupportTicketListModel tickets;
    tessel::SupportMessageListModel messages;
    tessel::SupportDraftFileListModel files;
    QAbstractItemModelTester ticketsTester{&tickets, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester messagesTester{&messages, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(SupportModels, TicketRowsFollowTheListAndAFailedRefreshCarriesTheListsSentence)
{
    const QString first = newTicket(u"Grill won't connect"_s);
    newTicket(u"Wrong temperature"_s);
    ActionResult *refreshed = actions.refresh();
    settle(refreshed);
    EXPECT_TRUE(refreshed->succeeded());
    ASSERT_EQ(tickets.count(), 2);
    // The row is looked up by the ticket's ID, so the test does not depend on which of the two
    // tickets is listed first.
    const int row = tickets.indexOf(first);
    ASSERT_GE(row, 0);
    EXPECT_EQ(tickets.valueAt(row, u"subject"_s), u"Grill won't connect"_s);
    EXPECT_EQ(tickets.valueAt(row, u"statusTitle"_s), tessel::supportStatusTitle(tessel::SupportStatus::open));
    EXPECT_TRUE(tickets.valueAt(row, u"updatedAt"_s).isValid());

    // The next list request gets a 503. The result must then carry a sentence fit for the user,
    // and the two rows already loaded must stay.
    service.failNext("GET", u"support/tickets"_s, {.status = 503});
    ActionResult *failed = actions.refresh();
    settle(failed);
    EXPECT_EQ(failed->outcome(), u"failed"_s);
    EXPECT_EQ(failed->failure(), u"Support is not available right now. Try again later."_s);
    EXPECT_EQ(tickets.count(), 2);
    delete refreshed;
    delete failed;
}

TEST_F(SupportModels, TheConversationListsItsMessagesNewestFirst)
{
    const QString id = newTicket(u"Probe reads low"_s);
    desk().addSupportReply(id, u"Which probe?"_s);
    desk().addSupportReply(id, u"Try the other socket."_s);
    settle(actions.refresh());
    ActionResult *opened = actions.open(id);
    settle(opened);
    ASSERT_TRUE(opened->succeeded());
    // Three messages: the ticket's own "Body" and the two replies. Newest first, the second reply
    // is row 0 and "Body" is row 2.
    ASSERT_EQ(messages.count(), 3);
    EXPECT_EQ(messages.valueAt(0, u"body"_s), u"Try the other socket."_s);
    EXPECT_EQ(messages.valueAt(2, u"body"_s), u"Body"_s);
    EXPECT_GT(messages.valueAt(0, u"sequence"_s).toDouble(), messages.valueAt(1, u"sequence"_s).toDouble());
    EXPECT_EQ(messages.valueAt(2, u"authorName"_s), model->detail()->messagesNewestFirst().last().authorName());
    // A message without files still has its list of them.
    EXPECT_EQ(messages.valueAt(0, u"attachments"_s).typeId(), QMetaType::QVariantList);
    EXPECT_EQ(actions.shownTicket().value<tessel::SupportTicketValue>().subject(), u"Probe reads low"_s);
    delete opened;
}

TEST_F(SupportModels, TheDraftsFilesAreRowsOfTheirOwn)
{
    settle(actions.openDraft(QVariant()));
    // The file is passed as a URL string, not as a plain path.
    ActionResult *added = actions.addFiles({QUrl::fromLocalFile(pickedFile(u"grill.log"_s, 2048)).toString()});
    settle(added);
    ASSERT_TRUE(added->succeeded()) << added->failure().toStdString();
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.valueAt(0, u"name"_s), u"grill.log"_s);
    EXPECT_EQ(files.valueAt(0, u"bytes"_s).toDouble(), 2048.0);
    EXPECT_EQ(actions.draftFileCount(), 1);

    // The row's key, not its index, tells the action which file to remove.
    settle(actions.removeFile(files.keyAt(0)));
    EXPECT_EQ(files.count(), 0);
    delete added;
}

TEST_F(SupportModels, TheOtherAppsAreRowsOfTheCatalogue)
{
    tessel::PromoModel promo(promotest::devClient(service), defaults, u"Tessel.otherApps"_s, false);
    tessel::PromotedAppListModel apps;
    apps.setPromo(&promo);
    EXPECT_EQ(apps.count(), 0);
    apps.load();
    const auto &catalogue = service.area<devservices::AppsArea>().apps();
    // With an empty catalogue the wait below would end at once, 0 being equal to 0, and prove
    // nothing.
    ASSERT_FALSE(catalogue.isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return apps.count() == catalogue.size(); }));
    EXPECT_EQ(apps.valueAt(0, u"name"_s), catalogue.first().name);
    EXPECT_EQ(apps.valueAt(0, u"app"_s).value<tessel::PromotedAppValue>().id(), catalogue.first().id);
}

} // namespace
