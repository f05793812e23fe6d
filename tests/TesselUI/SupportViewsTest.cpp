/*
 * Drives the support screen, the composer and the conversation as a user would, over the real
 * support model and a development service whose answers can be failed or delayed. A test arranges
 * tickets or a draft in the model, opens a view on it, waits for the state it expects and then
 * checks both the view and the requests received. The desktop, the file chooser, the symbol font
 * and the refresh clock are replaced through process-wide hooks, so the fixtures install them and
 * take them out again. The last tests check the choice of texts and file types without a view.
 */
#include "SupportTestSupport.h"
#include "ViewHost.h"
#include "ViewPictures.h"

#include "TesselDevice/PrivateSessionBus.h"

#include "TesselUI/AttachmentOpener.h"
#include "TesselUI/DesktopOpener.h"
#include "TesselUI/OpenFiles.h"
#include "TesselUI/SupportSymbols.h"
#include "TesselUI/SupportViewText.h"
#include "TesselUI/TicketRefresher.h"

#include "TesselAccount/SupportModel.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "TestSupport/RunTask.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtGui/qfont.h>
#include <QtQml/qqmlproperty.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using testsupport::runTask;
using testsupport::waitUntil;


// The support views over the support model and the development service; the desktop's handlers
// are a list of what was opened.
class SupportViews : public supporttest::SupportFixture
{
protected:
    // The hook is process-wide and captures this fixture. Returning true reports the URL as
    // opened, so the caller goes no further and no program of the desktop starts.
    SupportViews()
    {
        tessel::DesktopOpener::setOpenUrl([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    // The view goes first, so nothing on screen can still call a hook. The hooks are then emptied,
    // because they can hold references to this fixture or to a test's local variables, which are
    // gone by the next test.
    ~SupportViews() override
    {
        view.reset();
        tessel::DesktopOpener::setOpenUrl({});
        tessel::OpenFiles::setChooser({});
        tessel::SupportSymbols::lend({});
    }

    // The model is handed over as the root's `support` property, so the QML given here must have
    // one. A view returned earlier is destroyed by this call and its reference must not be used
    // again.
    viewtest::ViewHost &show(const QByteArray &qml)
    {
        view.reset();
        view = std::make_unique<viewtest::ViewHost>(qml, QVariantMap{{u"support"_s, QVariant::fromValue(model.get())}},
                                                    QSize(760, 900));
        return *view;
    }
    viewtest::ViewHost &showScreen()
    {
        return show("SupportView { anchors.fill: parent }");
    }
    // The list load the screen started has ended.
    bool listSettled(qsizetype loads = 1) const
    {
        // Both halves are needed: before the screen has asked, the model is not loading either.
        // The requests are counted from the start of the test, so a test with earlier loads passes
        // the old count plus one.
        return received("GET", u"support/tickets"_s).size() >= loads && !model->isLoading();
    }
    // Goes the whole way through the model's draft, so afterwards the model holds the new ticket
    // as its detail. The check is an `EXPECT`, since an `ASSERT` can't return from a function with
    // a value. After a failure the ID may be empty.
    QString newTicket(const QString &subject)
    {
        runTask(model->openDraft(std::nullopt));
        model->updateDraftSubject(subject);
        model->updateDraftBody(u"It stopped at 225."_s);
        EXPECT_TRUE(runTask(model->send())) << model->draftErrorText().toStdString();
        return model->detail() ? model->detail()->ticket.id : QString();
    }

    QList<QUrl> opened;
    std::unique_ptr<viewtest::ViewHost> view;
};

TEST_F(SupportViews, TheScreenShowsTheStateOfTheOwnersList)
{
    struct Case
    {
        const char *who;
        bool empty;
        bool signInNotice;
        bool guestFootnote;
    };
    const Case cases[] = {
        {"guest", true, false, true},
        {"signed out", false, true, true},
        {"signed in", true, false, false},
    };
    // The cases run in order on one context: the guest comes first, before any sign-in has changed
    // it. The comparison goes through `std::string_view`, since `==` on two `const char *` would
    // compare addresses.
    for (const Case &test : cases) {
        SCOPED_TRACE(test.who);
        if (test.who == std::string_view("signed out"))
            context->signIn(std::nullopt, u"account-1"_s);
        else if (test.who == std::string_view("signed in"))
            signIn();
        // The view is closed before the model it is bound to is replaced.
        view.reset();
        model = makeModel();
        // The service keeps its record of requests over all cases, so each case waits for one more
        // than it found.
        const qsizetype loadsBefore = received("GET", u"support/tickets"_s).size();
        viewtest::ViewHost &screen = showScreen();
        // The signed-out case waits for the notice and not for a list request, so it doesn't
        // depend on whether one is made. The other two have no notice to wait for and wait for
        // their load to end.
        if (test.signInNotice)
            ASSERT_TRUE(waitUntil([&] { return !model->isLoading() && screen.isShown(u"signInNotice"_s); }));
        else
            ASSERT_TRUE(waitUntil([&] { return listSettled(loadsBefore + 1); }));
        screen.settle();
        EXPECT_EQ(screen.isShown(u"ticketsEmpty"_s), test.empty);
        EXPECT_EQ(screen.isShown(u"signInNotice"_s), test.signInNotice);
        EXPECT_EQ(screen.isShown(u"guestFootnote"_s), test.guestFootnote);
        EXPECT_FALSE(screen.isShown(u"ticketsLoading"_s));
    }
}

TEST_F(SupportViews, AFailedLoadShowsItsSentenceAndTryAgainInsteadOfTheEmptyState)
{
    // Only the first load fails. The injected answer is used up by it, so Try Again reaches the
    // service and gets the real, empty list.
    service.failNext("GET", u"support/tickets"_s, {.status = 503});
    viewtest::ViewHost &screen = showScreen();
    ASSERT_TRUE(waitUntil([&] { return screen.isShown(u"listError"_s); }));
    EXPECT_EQ(screen.text(u"listError"_s), u"Support is not available right now. Try again later."_s);
    // An empty list after a failure says nothing about the user's tickets, so the error has to
    // take the place of the empty state.
    EXPECT_FALSE(screen.isShown(u"ticketsEmpty"_s));

    screen.click(u"listTryAgain"_s);
    ASSERT_TRUE(waitUntil([&] { return screen.isShown(u"ticketsEmpty"_s); }));
    EXPECT_FALSE(screen.isShown(u"listError"_s));
}

TEST_F(SupportViews, RowsShowTheirStatusWordsAndTheFilterLoadsTheOtherList)
{
    const QString answered = newTicket(u"Probe reads low"_s);
    newTicket(u"<img src='file:///etc/passwd'>"_s);
    desk().addSupportReply(answered, u"Which probe?"_s);
    const qsizetype loadsBefore = received("GET", u"support/tickets"_s).size();
    viewtest::ViewHost &screen = showScreen();
    ASSERT_TRUE(waitUntil([&] { return listSettled(loadsBefore + 1); }));
    screen.settle();
    QStringList rows;
    const QList<QQuickItem *> subjects = screen.all(u"ticketSubject"_s);
    const QList<QQuickItem *> statuses = screen.all(u"ticketStatus"_s);
    const QList<QQuickItem *> dots = screen.all(u"unreadDot"_s);
    ASSERT_EQ(subjects.size(), 2);
    // The three lists are read in parallel, entry i of each belonging to the same row. Hidden dots
    // are in the list too, which is why visibility is checked and not the number of dots.
    for (qsizetype i = 0; i < subjects.size(); ++i) {
        const QQuickItem *subject = subjects[i];
        const QQuickItem *status = statuses[i];
        const QQuickItem *unread = dots[i];
        rows.append(subject->property("text").toString() + u" | "_s + status->property("text").toString() +
                    (unread->isVisible() ? u" | unread"_s : QString()));
    }
    // Sorted so that the result doesn't depend on the order of the list. "<" sorts before "P",
    // which puts the ticket with the markup first.
    rows.sort();
    // Subjects are shown as typed, never as markup.
    EXPECT_EQ(rows.join(u'\n').toStdString(),
              "<img src='file:///etc/passwd'> | Waiting for Support\nProbe reads low | Waiting for You | unread");

    const qsizetype loads = received("GET", u"support/tickets"_s).size();
    model->setShowsClosed(true);
    ASSERT_TRUE(waitUntil([&] { return listSettled(loads + 1); }));
    // The filter has to reach the service as a query value, since closed tickets are a list of
    // their own and not a selection from the rows already loaded.
    EXPECT_EQ(received("GET", u"support/tickets"_s).back().query.queryItemValue(u"status"_s), u"closed"_s);
}

// Every symbol of the screen is the one its place names, drawn in the font the host lends: a
// glyph of the name at twice the size of the text beside it.
TEST_F(SupportViews, EachPlaceDrawsItsSymbolInTheFontTheHostLends)
{
    // The lent font has three parts: a family, a function from symbol name to glyph text, and one
    // from text size to glyph size. With these, "bell" is drawn as "<bell>" in twice the given
    // size, so a built-in symbol can't pass for a lent one.
    tessel::SupportSymbols::lend({u"Lent"_s, [](const QString &name) { return u'<' + name + u'>'; }, [](qreal size) { return 2 * size; }});
    const QString answered = newTicket(u"Probe reads low"_s);
    desk().addSupportReply(answered, u"Which probe?"_s);
    const qsizetype loadsBefore = received("GET", u"support/tickets"_s).size();
    viewtest::ViewHost &screen = showScreen();
    ASSERT_TRUE(waitUntil([&] { return listSettled(loadsBefore + 1); }));
    screen.settle();
    ASSERT_TRUE(screen.isShown(u"unreadDot"_s));

    struct Case
    {
        const char *place;
        const char *symbol;
    };
    const Case cases[] = {
        {"movedTicketsText", "tray.and.arrow.down"},
        {"listErrorSymbol", "exclamationmark.triangle"},
        {"signInNotice", "person.crop.circle.badge.exclamationmark"},
        {"ticketsEmptySymbol", "questionmark.bubble"},
        {"unreadDot", "circle.fill"},
        {"notificationsTitle", "bell"},
        {"diagnosticsTitle", "stethoscope"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.place);
        // Some places are the symbol itself, others are a label with a child named "symbol". The
        // place's own `symbol` property tells the two apart. Hidden places are looked up as well,
        // since only their names and fonts are compared.
        QObject *place = screen.find(QString::fromLatin1(row.place));
        ASSERT_TRUE(place);
        // A label draws its symbol before its text.
        QObject *symbol = place->property("symbol").isValid() ? place->findChild<QObject *>(u"symbol"_s) : place;
        ASSERT_TRUE(symbol);
        const QString name = QString::fromLatin1(row.symbol);
        EXPECT_EQ(symbol->property("name").toString(), name);
        EXPECT_EQ(symbol->property("text").toString(), u'<' + name + u'>');
        EXPECT_EQ(symbol->property("font").value<QFont>().family(), u"Lent"_s);
    }
    // The unread dot stands beside caption text, smaller than the body's.
    const QFont dot = screen.find(u"unreadDot"_s)->property("font").value<QFont>();
    const QFont bell = screen.find(u"notificationsTitle"_s)->findChild<QObject *>(u"symbol"_s)->property("font").value<QFont>();
    // Both sizes were doubled by the lent function, so their order is still that of the texts they
    // stand beside.
    EXPECT_LT(dot.pixelSize(), bell.pixelSize());
    // The controls' style draws the button's symbol.
    EXPECT_EQ(QQmlProperty::read(screen.find(u"support.newTicket"_s), u"icon.name"_s).toString(), u"square.and.pencil"_s);
}

TEST_F(SupportViews, ARowOpensItsConversationAndClosingTheSheetClearsThePresentation)
{
    const QString id = newTicket(u"Auger jam"_s);
    viewtest::ViewHost &screen = showScreen();
    ASSERT_TRUE(waitUntil([&] { return model->tickets().size() == 1; }));
    screen.settle();
    const QList<QQuickItem *> rows = screen.all(u"ticketRow"_s);
    ASSERT_EQ(rows.size(), 1);
    QQuickItem *row = rows.front();
    // Emits the row's signal directly, so the test doesn't depend on where the row lies in the
    // window.
    QMetaObject::invokeMethod(row, "clicked");
    // The sheet is created only once a ticket is presented. `find` is asked first, so `isShown` is
    // not reached until the conversation exists.
    ASSERT_TRUE(waitUntil([&] { return screen.find(u"supportConversation"_s) && screen.isShown(u"ticketStatus"_s); }));
    EXPECT_EQ(model->presented()->id(), id);
    screen.click(u"conversationDone"_s);
    // Closing the sheet has to clear the model's presentation. If it stayed set, model and screen
    // would disagree about what is open.
    EXPECT_TRUE(waitUntil([&] { return !model->presented(); }));

    // The model may present a ticket itself.
    model->setPresented(tessel::SupportPresentation::ticket(id));
    EXPECT_TRUE(waitUntil([&] {
        const auto *sheet = screen.find(u"presentedSheet"_s)->property("item").value<QObject *>();
        return sheet && sheet->property("opened").toBool();
    }));
}

TEST_F(SupportViews, TheComposerIsAsTallAsItsFormWhenTheWindowHasRoom)
{
    runTask(model->openDraft(std::nullopt));
    model->updateDraftSubject(u"Lid switch"_s);
    runTask(model->addFiles({pickedFile(u"grill.log"_s, 4096), pickedFile(u"probe.log"_s, 4096), pickedFile(u"fan.log"_s, 4096),
                             pickedFile(u"auger.log"_s, 4096), pickedFile(u"lid.log"_s, 4096)}));
    // Built by hand and not through `show`, because the sheet needs a window 1400 high to have
    // room for five files, where `show` makes it 900.
    view = std::make_unique<viewtest::ViewHost>(
        "Item { id: root; required property SupportModel support; SupportComposer { support: root.support; Component.onCompleted: open() } }",
        QVariantMap{{u"support"_s, QVariant::fromValue(model.get())}}, QSize(760, 1400));
    ASSERT_TRUE(waitUntil([&] { return view->find(u"supportComposer"_s)->property("opened").toBool(); }));
    view->settle();
    // The form's last row stands above the sheet's buttons, not scrolled away below them.
    const QList<QQuickItem *> files = view->all(u"draftFile"_s);
    ASSERT_EQ(files.size(), 5);
    const QQuickItem *lastRow = files.back();
    const auto *cancel = qobject_cast<QQuickItem *>(view->find(u"support.cancel"_s));
    ASSERT_TRUE(cancel);
    // Both points are mapped to the scene, since the two items have different parents. The bottom
    // edge of the fifth file row may at most touch the top edge of the Cancel button.
    EXPECT_LE(lastRow->mapToScene(QPointF(0, lastRow->height())).y(), cancel->mapToScene(QPointF(0, 0)).y());
}

// Follows one draft from empty through blank, written, with a file and sending to sent. The model
// is changed directly and the sheet has to follow, except for attaching and sending, which go
// through its buttons.
TEST_F(SupportViews, TheComposerFollowsTheDraftThroughItsPhases)
{
    QString picked = pickedFile(u"grill.log"_s, 4096);
    // Takes the place of the file dialog and answers at once, before the call returns. It captures
    // `picked` by reference, and the fixture's destructor removes it.
    tessel::OpenFiles::setChooser([&](const tessel::OpenFiles::Request &request, std::function<void(const QStringList &)> chosen) {
        // Support takes any file, as many as the user picks.
        EXPECT_EQ(request.kind, tessel::OpenFiles::Kind::files);
        EXPECT_FALSE(request.room);
        chosen({picked});
    });
    runTask(model->openDraft(std::nullopt));
    viewtest::ViewHost &composer =
        show("Item { id: root; required property SupportModel support; SupportComposer { support: root.support; Component.onCompleted: open() } }");
    composer.settle();
    const auto primary = [&] { return composer.text(u"support.send"_s); };
    EXPECT_EQ(primary(), u"Create Ticket"_s);
    EXPECT_FALSE(composer.isEnabled(u"support.send"_s));
    QObject *sheet = composer.find(u"supportComposer"_s);
    // An empty draft may be closed any way; only a subject keeps that.
    EXPECT_TRUE(sheet->property("mayDismiss").toBool());
    // A subject of three spaces counts as nothing written: it neither holds the sheet open nor
    // enables the button.
    model->updateDraftSubject(u"   "_s);
    EXPECT_TRUE(sheet->property("mayDismiss").toBool());
    EXPECT_FALSE(composer.isEnabled(u"support.send"_s));

    model->updateDraftSubject(u"Lid switch"_s);
    model->updateDraftBody(u"The fan keeps running."_s);
    composer.settle();
    EXPECT_FALSE(sheet->property("mayDismiss").toBool());
    EXPECT_TRUE(composer.isEnabled(u"support.send"_s));

    composer.click(u"support.attach"_s);
    // The file can be listed while its copy is still being made, so the test waits for both before
    // it looks at the row or sends.
    ASSERT_TRUE(waitUntil([&] { return model->draft().files.size() == 1 && !model->isCopyingFiles(); }));
    composer.settle();
    ASSERT_EQ(composer.all(u"draftFileName"_s).size(), 1);
    EXPECT_EQ(composer.all(u"draftFileName"_s).front()->property("text"), u"grill.log"_s);

    // The service holds the new ticket back while the test looks at the sheet.
    service.failNext("POST", u"support/tickets"_s, {.delay = 400ms});
    composer.click(u"support.send"_s);
    ASSERT_TRUE(waitUntil([&] { return model->isSending(); }));
    composer.settle();
    // While sending, the sheet can't be dismissed casually, but Cancel stays enabled as the
    // deliberate way out.
    EXPECT_FALSE(sheet->property("mayDismiss").toBool());
    EXPECT_TRUE(composer.isEnabled(u"support.cancel"_s));
    ASSERT_TRUE(waitUntil([&] { return !model->isSending(); }));
    EXPECT_TRUE(waitUntil([&] { return !sheet->property("visible").toBool(); }));
    // Read after the sheet has closed: the announcement has to outlast it.
    EXPECT_EQ(sheet->property("announcement").toString(), u"Ticket created."_s);
    EXPECT_EQ(desk().ticketCount(), 1);
}

// Sending has two stages, first the ticket and then its files. When the second fails, the draft
// remembers the ticket already created, so a retry goes on with the files, and the texts are
// locked because the service already has them.
TEST_F(SupportViews, ATicketCreatedWithItsFilesUnsentOffersARetryWithItsTextLocked)
{
    runTask(model->openDraft(std::nullopt));
    model->updateDraftSubject(u"Lid switch"_s);
    model->updateDraftBody(u"The fan keeps running."_s);
    runTask(model->addFiles({pickedFile(u"grill.log"_s, 4096)}));
    // The braces stand for any attachment and any part. Twenty failures are enough to cover
    // repeated attempts, so the send ends in failure and not in a late success.
    service.failNext("PUT", u"support/attachments/{}/parts/{}"_s, {.status = 400, .times = 20});
    // The send as a whole counts as failed although the ticket exists. `createdTicketID` is what
    // tells this case from a ticket that was never created.
    EXPECT_FALSE(runTask(model->send()));
    ASSERT_TRUE(model->draft().createdTicketID);

    viewtest::ViewHost &composer = show(
        "Item { id: root; required property SupportModel support; SupportComposer { support: root.support; Component.onCompleted: open() } }");
    composer.settle();
    EXPECT_EQ(composer.text(u"support.note"_s), u"Ticket created. Retry to finish sending attachments."_s);
    EXPECT_EQ(composer.text(u"support.send"_s), u"Create Ticket"_s);
    EXPECT_TRUE(composer.isEnabled(u"support.send"_s));
    EXPECT_FALSE(composer.isEnabled(u"support.subject"_s));
    EXPECT_FALSE(composer.isEnabled(u"support.message"_s));
    EXPECT_TRUE(composer.isShown(u"support.error"_s));
    // A file still to send keeps the sheet from closing any way but its buttons.
    EXPECT_FALSE(composer.find(u"supportComposer"_s)->property("mayDismiss").toBool());
}

TEST_F(SupportViews, CancelAsksToKeepADraftWithAnythingInIt)
{
    struct Case
    {
        const char *draft;
        bool asks;
    };
    // A single space is enough for Cancel to ask, although a blank subject leaves `mayDismiss`
    // true. The two rules differ: Cancel looks for any text at all, dismissing for text that says
    // something.
    const Case cases[] = {{"", false}, {" ", true}};
    for (const Case &test : cases) {
        SCOPED_TRACE(test.draft);
        runTask(model->openDraft(std::nullopt));
        model->updateDraftSubject(QString::fromUtf8(test.draft));
        viewtest::ViewHost &composer = show(
            "Item { id: root; required property SupportModel support; SupportComposer { support: root.support; Component.onCompleted: open() } }");
        composer.settle();
        composer.click(u"support.cancel"_s);
        QObject *sheet = composer.find(u"supportComposer"_s);
        QObject *keep = composer.find(u"keepDraftDialog"_s);
        // Without a question the sheet has to close. With one it is open already and the wait ends
        // at once, so the next line, which looks at the dialog, is what tells whether the question
        // was asked.
        ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool() == test.asks; }));
        EXPECT_EQ(keep->property("visible").toBool(), test.asks);
        if (test.asks) {
            composer.click(u"discardDraft"_s);
            EXPECT_TRUE(waitUntil([&] { return !sheet->property("visible").toBool(); }));
            // Discarding must empty the model's draft too, not only close the sheet, or the text
            // would come back with the next composer.
            ASSERT_TRUE(waitUntil([&] { return model->draft().subject.isEmpty(); }));
        }
    }
}

TEST_F(SupportViews, AReplyComposerNamesItsPartsForAReply)
{
    const QString id = newTicket(u"Flame out"_s);
    // Closes the ticket that `newTicket` left as the model's detail. Because of this the button
    // reads "Reopen and Send": a reply to a closed ticket opens it again.
    runTask(model->setTicketClosed(true));
    runTask(model->openDraft(id));
    viewtest::ViewHost &composer = show(
        "Item { id: root; required property SupportModel support; SupportComposer { support: root.support; isNew: false; Component.onCompleted: open() } }");
    composer.settle();
    EXPECT_EQ(composer.text(u"sheetTitle"_s), u"Reply to Support"_s);
    EXPECT_EQ(composer.text(u"support.send"_s), u"Reopen and Send"_s);
    EXPECT_FALSE(composer.isShown(u"support.subject"_s));
    EXPECT_EQ(composer.find(u"support.message"_s)->property("prompt").toString(), u"Write your reply"_s);
}

// A composer takes the keys as it opens: a new ticket's subject, a reply's message.
TEST_F(SupportViews, TheComposerTakesTypingAtOnceInItsFirstField)
{
    const QString id = newTicket(u"Flame out"_s);
    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new ticket" : "reply");
        runTask(model->openDraft(isNew ? std::nullopt : std::optional<QString>(id)));
        viewtest::ViewHost &composer = show(isNew ? QByteArray("Item { id: root; required property SupportModel support; "
                                                               "SupportComposer { support: root.support; Component.onCompleted: open() } }")
                                                  : QByteArray("Item { id: root; required property SupportModel support; "
                                                               "SupportComposer { support: root.support; isNew: false; Component.onCompleted: open() } }"));
        ASSERT_TRUE(waitUntil([&] { return composer.find(u"supportComposer"_s)->property("opened").toBool(); }));
        composer.window().requestActivate();
        ASSERT_TRUE(waitUntil([&] {
            const QQuickItem *focused = composer.window().activeFocusItem();
            // Compared by class name, as the two Qt classes are private. A subject is a
            // single-line input and a message a multi-line edit, so either may hold the focus.
            return focused && (focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit"));
        }));
        // The keys go to the window and not to a field, so the focus alone decides where they
        // land. If it were wrong, "Lid" would be missing from the expected part of the draft.
        for (const char key : std::string_view("Lid"))
            QTest::keyClick(&composer.window(), key);
        EXPECT_EQ(isNew ? model->draft().subject : model->draft().body, u"Lid"_s);
    }
}

// Escape on a composer with a message in it asks, as Cancel does, whether to keep the draft.
TEST_F(SupportViews, EscapeOnAComposerWithAMessageAsksToKeepIt)
{
    runTask(model->openDraft(std::nullopt));
    model->updateDraftBody(u"It stopped at 225."_s);
    viewtest::ViewHost &composer = show(
        "Item { id: root; required property SupportModel support; SupportComposer { support: root.support; Component.onCompleted: open() } }");
    QObject *sheet = composer.find(u"supportComposer"_s);
    ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
    // With `mayDismiss` true, Escape would be allowed to close the sheet directly, and the
    // question tested below would not be needed.
    ASSERT_FALSE(sheet->property("mayDismiss").toBool());
    composer.window().requestActivate();
    // Key events reach the focused item only in an active window, so the test waits for the
    // activation it requested.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&composer.window()));
    QTest::keyClick(&composer.window(), Qt::Key_Escape);
    QObject *keep = composer.find(u"keepDraftDialog"_s);
    EXPECT_TRUE(waitUntil([&] { return keep->property("opened").toBool(); }));
    EXPECT_TRUE(sheet->property("visible").toBool());
    // The question's own Escape keeps the draft and the sheet.
    QTest::keyClick(&composer.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !keep->property("visible").toBool(); }));
    // The second Escape must be taken by the question alone. If it went on to the sheet, the sheet
    // would close or ask again.
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_EQ(model->draft().body, u"It stopped at 225."_s);
}

// The file manager's ShowItems on a private bus, noting what it was asked to show.
class StandInFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // Collects the URIs of all calls in order, so a second call would show as a second entry.
    QStringList shown;

public Q_SLOTS:
    // Name and parameter types have to match the D-Bus method, a list of strings followed by a
    // string. `Q_SCRIPTABLE` is needed because the object is registered with its scriptable slots
    // only.
    Q_SCRIPTABLE void ShowItems(const QStringList &uris, const QString &startupID)
    {
        Q_UNUSED(startupID);
        shown.append(uris);
    }
};

// A host's support style set: each piece marks itself, so the test sees which look was taken.
constexpr const char *styledScreen = R"(
import QtQuick.Controls
Item {
    id: root
    width: 760
    height: 900
    required property SupportModel support
    property bool withFilter: false
    QtObject {
        id: looks
        property Component panel: Component {
            Control {
                objectName: "hostPanel"
                default property Item content
                contentItem: content
                implicitHeight: implicitContentHeight
            }
        }
        property Component field: Component { TextField { property bool hostField: true } }
        property Component primaryButton: Component { Button { property bool hostPrimary: true } }
        property Component secondaryButton: Component { Button {} }
        property Component sheet: Component {
            Control {
                objectName: "hostSheet"
                default property Item content
                contentItem: content
            }
        }
        property Component ticketFilter: root.withFilter ? filter : null
    }
    Component {
        id: filter
        Item { objectName: "hostFilter"; property bool selection: false }
    }
    SupportView { anchors.fill: parent; support: root.support; supportStyle: looks }
}
)";

// Each component of the style set leaves a mark, an object name or a property such as
// `hostPrimary`. Finding the mark shows that the look came from the host, and finding the usual
// names beside it shows that the view kept its own content and wiring.
TEST_F(SupportViews, AHostsStyleGivesPanelsButtonsSheetsAndTheFilterTheirLook)
{
    viewtest::ViewHost &screen = show(styledScreen);
    ASSERT_TRUE(waitUntil([&] { return listSettled(); }));
    // Panels take the host's look and keep their content; without a filter of the host's, the
    // built-in one stays.
    EXPECT_EQ(screen.all(u"hostPanel"_s).size(), 3);
    EXPECT_TRUE(screen.isShown(u"ticketsEmpty"_s));
    EXPECT_TRUE(screen.find(u"support.newTicket"_s)->property("hostPrimary").toBool());
    EXPECT_EQ(QQmlProperty::read(screen.find(u"support.newTicket"_s), u"icon.name"_s).toString(), u"square.and.pencil"_s);
    // With its symbol the host's button still has room for its whole title.
    const QQuickItem *title = screen.find(u"support.newTicket"_s)->findChild<QQuickItem *>(u"labelTitle"_s);
    ASSERT_TRUE(title);
    // Equal widths mean the title is neither squeezed nor elided. A button that left its symbol
    // out of its width would make the title narrower than its text needs.
    EXPECT_DOUBLE_EQ(title->width(), title->implicitWidth());
    EXPECT_EQ(screen.all(u"ticketFilter"_s).size(), 1);

    // Sheets presented from the screen read the same style.
    screen.click(u"support.newTicket"_s);
    ASSERT_TRUE(waitUntil([&] { return !screen.all(u"hostSheet"_s).isEmpty(); }));
    // The sheet is opened from the screen and never given the style by the test, so it has to get
    // it from the screen.
    EXPECT_TRUE(screen.find(u"support.subject"_s)->property("hostField").toBool());
    EXPECT_TRUE(screen.find(u"support.send"_s)->property("hostPrimary").toBool());
}

TEST_F(SupportViews, AHostsTicketFilterWritesTheFilter)
{
    // `withFilter` is passed as an initial property, so the style offers the filter from the
    // moment the screen is created. `show` passes only `support`, which is why the view is built
    // here.
    view = std::make_unique<viewtest::ViewHost>(QByteArray(styledScreen),
                                                QVariantMap{{u"support"_s, QVariant::fromValue(model.get())},
                                                            {u"withFilter"_s, true}},
                                                QSize(760, 900));
    ASSERT_TRUE(waitUntil([&] { return listSettled(); }));
    const QList<QQuickItem *> filters = view->all(u"hostFilter"_s);
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(view->all(u"ticketFilter"_s).isEmpty());
    // The host's filter is tied to the model both ways: its `selection` sets `showsClosed`, and a
    // change in the model is written back to it. The built-in filter must be absent, or two
    // controls would steer one value.
    filters.front()->setProperty("selection", true);
    EXPECT_TRUE(model->showsClosed());
    model->setShowsClosed(false);
    EXPECT_FALSE(filters.front()->property("selection").toBool());
}

// Adds a test clock to the support views, so that the reloads of an open conversation happen when
// a test advances the time and not after real seconds.
class ConversationViews : public SupportViews
{
protected:
    // The clock is installed for the whole process, before any conversation is opened in the test.
    ConversationViews() { tessel::TicketRefresher::useClock(&clock); }
    ~ConversationViews() override { tessel::TicketRefresher::useClock(nullptr); }

    // The ID is pasted between quotes into the QML source, so it must not contain a quote or a
    // backslash.
    viewtest::ViewHost &showConversation(const QString &id)
    {
        return show("Item { id: root; required property SupportModel support; SupportConversation { support: root.support; ticketID: \"" +
                    id.toUtf8() + "\"; Component.onCompleted: open() } }");
    }
    // Loads and reads are told apart by method and path: a GET of the ticket against a POST to its
    // `/read`. Both counts run from the start of the test, so tests compare them with an earlier
    // count.
    qsizetype loads(const QString &id) const { return received("GET", u"support/tickets/"_s + id).size(); }
    qsizetype reads(const QString &id) const { return received("POST", u"support/tickets/"_s + id + u"/read"_s).size(); }
    // Gives the key window to a window of its own, or back.
    void activate(QWindow &window)
    {
        window.requestActivate();
        ASSERT_TRUE(waitUntil([&] { return window.isActive(); }));
    }

    platform::TestClock clock;
};

TEST_F(ConversationViews, MessagesShowTheirAuthorsNewestFirstWithTheTicketsStatus)
{
    const QString id = newTicket(u"Probe reads low"_s);
    desk().addSupportReply(id, u"Which probe?"_s);
    viewtest::ViewHost &conversation = showConversation(id);
    // In front, the ticket shown from before is loaded again.
    activate(conversation.window());
    // The reply was added on the service's side, behind the model's back, so the detail left by
    // `newTicket` doesn't know of it. "Waiting for You" can only come from a fresh load.
    ASSERT_TRUE(waitUntil([&] { return conversation.text(u"ticketStatus"_s) == u"Waiting for You"_s; }));
    conversation.settle();
    EXPECT_EQ(conversation.text(u"ticketState"_s), u"Close Ticket"_s);
    QStringList authors;
    for (QQuickItem *author : conversation.all(u"messageAuthor"_s))
        authors.append(author->property("text").toString());
    EXPECT_EQ(authors.join(u", "_s).toStdString(), "Halvo Support, You");

    conversation.click(u"ticketState"_s);
    // Checked right after the click, so it asks for `visible`, which is true as soon as the dialog
    // starts to open.
    EXPECT_TRUE(conversation.find(u"closeTicketDialog"_s)->property("visible").toBool());
    conversation.click(u"confirmCloseTicket"_s);
    ASSERT_TRUE(waitUntil([&] { return conversation.text(u"ticketStatus"_s) == u"Closed"_s; }));
    EXPECT_EQ(conversation.text(u"ticketState"_s), u"Reopen Ticket"_s);
    // The status word can change before the button is ready again, and a click on a disabled
    // button would be lost.
    ASSERT_TRUE(waitUntil([&] { return conversation.isEnabled(u"ticketState"_s); }));
    // Reopening asks nothing.
    conversation.click(u"ticketState"_s);
    // A reopened ticket waits for Support, although it was waiting for the user before it was
    // closed: reopening is the user's move.
    EXPECT_TRUE(waitUntil([&] { return conversation.text(u"ticketStatus"_s) == u"Waiting for Support"_s; }));
}

TEST_F(ConversationViews, AFailedLoadShowsOnlyTheErrorAndTryAgain)
{
    service.failNext("GET", u"support/tickets/missing"_s, {.status = 503});
    viewtest::ViewHost &conversation = showConversation(u"missing"_s);
    // The ticket "missing" was never created, and the model has no earlier detail to fall back on.
    // So the error has to stand alone, without the loading state beside it.
    ASSERT_TRUE(waitUntil([&] { return conversation.isShown(u"ticketError"_s); }));
    EXPECT_FALSE(conversation.isShown(u"ticketLoading"_s));
    EXPECT_TRUE(conversation.isShown(u"ticketTryAgain"_s));
}

TEST_F(ConversationViews, TheTicketReloadsEvery15SecondsOnlyWhileItsWindowIsInFront)
{
    const QString id = newTicket(u"Pellets bridge"_s);
    const qsizetype before = loads(id);
    viewtest::ViewHost &conversation = showConversation(id);
    activate(conversation.window());
    // Loaded at once and read; then it sleeps until the next reload.
    ASSERT_TRUE(waitUntil([&] { return loads(id) > before && reads(id) >= 1 && clock.sleeperCount() == 1; }));
    const qsizetype inFront = loads(id);
    // Exactly one interval, so exactly one more load is expected.
    clock.advance(15s);
    ASSERT_TRUE(waitUntil([&] { return loads(id) == inFront + 1; }));

    QQuickWindow other;
    other.resize(100, 100);
    other.show();
    activate(other);
    // Lets the refresher take in that its window has gone behind before the loads are counted and
    // the clock moves on.
    platform::runPendingTasks();
    const qsizetype behind = loads(id);
    // Three intervals of 15 seconds, in which a refresher still running would have loaded again.
    clock.advance(45s);
    platform::runPendingTasks();
    EXPECT_EQ(loads(id), behind);

    const qsizetype readsBehind = reads(id);
    activate(conversation.window());
    // Coming back to the front loads once and marks the ticket read once, with no step of the
    // clock. The three intervals missed are not made up for.
    EXPECT_TRUE(waitUntil([&] { return loads(id) == behind + 1 && reads(id) == readsBehind + 1; }));
}

TEST_F(ConversationViews, ADownloadedAttachmentIsRevealedNotHandedToItsProgram)
{
    // A file whose content is no picture, PDF or text, with a name that asks for a program.
    const QString picked = folder.write(u"picked/run.desktop"_s, QByteArray("PK\x03\x04zipped bytes"));
    runTask(model->openDraft(std::nullopt));
    model->updateDraftSubject(u"Logs"_s);
    model->updateDraftBody(u"Attached."_s);
    runTask(model->addFiles({picked}));
    ASSERT_TRUE(runTask(model->send())) << model->draftErrorText().toStdString();
    const QString id = model->detail()->ticket.id;

    viewtest::ViewHost &conversation = showConversation(id);
    ASSERT_TRUE(waitUntil([&] { return !conversation.all(u"attachmentButton"_s).isEmpty(); }));
    QQuickItem *download = conversation.all(u"attachmentButton"_s).value(0);
    ASSERT_TRUE(download);
    EXPECT_EQ(download->property("text").toString(), u"Download"_s);
    // A bus of the test's own keeps the session's real file manager out, so the test decides
    // whether there is one.
    devicetest::PrivateSessionBus bus;
    ASSERT_TRUE(bus.problem().isEmpty()) << bus.problem().toStdString();
    QDBusConnection fileManagerSide = QDBusConnection::connectToBus(bus.address(), u"file-manager"_s);
    QDBusConnection appSide = QDBusConnection::connectToBus(bus.address(), u"application"_s);
    tessel::DesktopOpener::setBus(appSide);
    QObject *sheet = conversation.find(u"supportConversation"_s);
    // The sheet records here how it showed the last download. An empty string means it has not
    // finished, which is what the waits look for.
    const auto shown = [&] { return sheet->property("lastAttachmentShown").toString(); };

    // No file manager on the bus: the download's folder opens.
    QMetaObject::invokeMethod(download, "clicked");
    ASSERT_TRUE(waitUntil([&] { return !shown().isEmpty(); })) << conversation.text(u"downloadError"_s).toStdString();
    EXPECT_EQ(shown(), u"folder"_s);
    ASSERT_EQ(opened.size(), 1);
    // The folder is what gets opened, not the file. Opening `run.desktop` itself would leave the
    // choice of program to the desktop.
    EXPECT_TRUE(QFileInfo(opened.front().toLocalFile()).isDir());

    // With one, the file is shown in it, under the name it was saved as; nothing is opened.
    StandInFileManager fileManager;
    // The object is registered before the name, so a call made as soon as the name appears already
    // finds `ShowItems`.
    ASSERT_TRUE(fileManagerSide.registerObject(u"/org/freedesktop/FileManager1"_s, &fileManager,
                                               QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(fileManagerSide.registerService(u"org.freedesktop.FileManager1"_s));
    // Cleared because it still says "folder" from the first download, and the next wait would end
    // at once on the old value.
    sheet->setProperty("lastAttachmentShown", QString());
    QMetaObject::invokeMethod(download, "clicked");
    ASSERT_TRUE(waitUntil([&] { return !shown().isEmpty(); }));
    tessel::DesktopOpener::setBus(std::nullopt);
    EXPECT_EQ(shown(), u"revealed"_s);
    ASSERT_EQ(fileManager.shown.size(), 1);
    const QString revealed = QUrl(fileManager.shown.front()).toLocalFile();
    EXPECT_EQ(QFileInfo(revealed).fileName(), u"run.desktop"_s);
    EXPECT_FALSE(QFileInfo(revealed).isExecutable());
    // Still the one folder from the first download: revealing the file must not open anything as
    // well.
    EXPECT_EQ(opened.size(), 1);
}

TEST(AttachmentOpener, OpensOnlyPicturesPdfAndTextByTheirContent)
{
    testsupport::TemporaryFolder folder;
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *suffix;
    };
    // The suffix comes from the bytes and not from the name: PNG data named `photo.exe` gives
    // "png", while a script named `run.txt` and a web page named `page.png` give none. The PNG
    // bytes are passed with their length, 16, because they contain zeros at which a plain C string
    // would end.
    const Case cases[] = {
        {"photo.exe", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "png"},
        {"notes.sh", "Just some words about the grill.\n", "txt"},
        {"run.txt", "#!/bin/sh\nrm -rf ~\n", ""},
        {"report", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", "pdf"},
        {"page.png", "<html><script>alert(1)</script></html>", ""},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = folder.write(QString::fromUtf8(test.name), test.bytes);
        // `value_or` turns "not to be opened" into an empty string, which is how the table writes
        // that case.
        EXPECT_EQ(tessel::AttachmentOpener::openableSuffix(path).value_or(QString()), QString::fromUtf8(test.suffix));
    }
}

// These functions depend on their arguments and on the default locale, which is process-wide. The
// test therefore sets the locale before each group that formats numbers or dates.
TEST(SupportViewText, TextsChosenByValue)
{
    using tessel::SupportViewText;
    EXPECT_EQ(SupportViewText::movedTickets(1), u"Moved 1 ticket from this installation to your account."_s);
    EXPECT_EQ(SupportViewText::movedTickets(3), u"Moved 3 tickets from this installation to your account."_s);
    // The counter stays away until the text nears its limit: 3200 characters give nothing, and
    // 3201 are the first to show it.
    EXPECT_EQ(SupportViewText::descriptionCounter(3200), QString());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(SupportViewText::descriptionCounter(3201), u"3,201 / 4,000"_s);
    EXPECT_EQ(SupportViewText::byteCount(0), u"Zero KB"_s);
    EXPECT_EQ(SupportViewText::relativeDate(QVariant()), QString());

    // A fixed time is passed in as the present, so the answers don't depend on when the test runs.
    // The 26 hours go past a day and become "yesterday", and the 20 seconds are too short to be
    // counted.
    const auto now = std::chrono::system_clock::time_point(std::chrono::hours(500'000));
    EXPECT_EQ(SupportViewText::relativeDate(now - 3h, now), u"3 hours ago"_s);
    EXPECT_EQ(SupportViewText::relativeDate(now - 26h, now), u"yesterday"_s);
    EXPECT_EQ(SupportViewText::relativeDate(now - 20s, now), u"now"_s);

    // A message's time drops its seconds, even where the locale's short time names them.
    QLocale::setDefault(QLocale::c());
    // Built in local time and turned into milliseconds, so 21:26:53 comes back as 21:26 in
    // whatever time zone the test runs.
    const QDateTime sent(QDate(2026, 3, 14), QTime(21, 26, 53));
    EXPECT_EQ(SupportViewText::dateTime(double(sent.toMSecsSinceEpoch())), u"14 Mar 2026 21:26"_s);
    // Something that is no number gives an empty text, not a date made from zero.
    EXPECT_EQ(SupportViewText::dateTime(u"soon"_s), QString());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    struct Row
    {
        QVariantMap file;
        QString title;
        bool hasButton;
        QString buttonTitle;
        bool enabled;
        QString name;
    };
    // A deleted file or one without a name loses its button, even when it is marked ready, as in
    // the third row. A file with a name but neither flag keeps a button, disabled and titled
    // "Unavailable".
    const Row rows[] = {
        {{{u"name"_s, u"a.log"_s}, {u"isReady"_s, true}}, u"a.log"_s, true, u"Download"_s, true, u"Download a.log"_s},
        {{{u"name"_s, u"a.log"_s}, {u"isDeleted"_s, true}}, u"File deleted"_s, false, {}, false, {}},
        {{{u"name"_s, QString()}, {u"isReady"_s, true}}, u"File deleted"_s, false, {}, false, {}},
        {{{u"name"_s, u"a.log"_s}}, u"a.log"_s, true, u"Unavailable"_s, false, u"a.log unavailable"_s},
    };
    for (const Row &row : rows) {
        const QVariantMap shown = SupportViewText::attachmentRow(row.file);
        EXPECT_EQ(shown.value(u"title"_s).toString(), row.title);
        EXPECT_EQ(shown.value(u"hasButton"_s).toBool(), row.hasButton);
        EXPECT_EQ(shown.value(u"buttonEnabled"_s).toBool(), row.enabled);
        // Without a button its titles have no meaning, so they are compared only where there is
        // one.
        if (row.hasButton) {
            EXPECT_EQ(shown.value(u"buttonTitle"_s).toString(), row.buttonTitle);
            EXPECT_EQ(shown.value(u"buttonName"_s).toString(), row.name);
        }
    }
}

// Writes pictures of the views for people to look at. The assertions only make sure that each view
// has reached the state worth drawing, so a changed look doesn't fail here.
TEST_F(ConversationViews, Pictures)
{
    if (viewtest::picturesFolder().isEmpty())
        GTEST_SKIP() << "CINDERLY_VIEW_PICTURES names no folder";
    const QString id = newTicket(u"Probe reads low after the lid opens"_s);
    newTicket(u"<b>Auger</b> jams at 180"_s);
    desk().addSupportReply(id, u"Which probe? Try the other socket, and tell us what the grill shows."_s);
    const QString picked = pickedFile(u"grill-settings.json"_s, 2300);
    runTask(model->openDraft(id));
    model->updateDraftBody(u"The other socket reads the same."_s);
    runTask(model->addFiles({picked}));
    runTask(model->send());
    runTask(model->refresh());

    viewtest::ViewHost &screen = showScreen();
    // The refresh above accounts for one list load and the screen for the second. The styled
    // screen below brings the third.
    ASSERT_TRUE(waitUntil([&] { return listSettled(2); }));
    viewtest::writePictures(screen, u"support-screen"_s);
    // In the application's support style set, as its support screen shows it.
    viewtest::ViewHost &styled = show("import Cinderly.DesignSystem\nItem { id: root; width: 760; height: 900; required property SupportModel support; "
                                      "SupportStyleSet { id: looks } "
                                      "SupportView { anchors.fill: parent; support: root.support; supportStyle: looks } }");
    ASSERT_TRUE(waitUntil([&] { return listSettled(3); }));
    viewtest::writePictures(styled, u"support-screen-styled"_s);
    styled.click(u"support.newTicket"_s);
    // The sheet's `item` is null until it has been loaded, so it is tested before its property is
    // read. Waiting for `opened` keeps a half-finished transition out of the picture.
    ASSERT_TRUE(waitUntil([&] {
        const QObject *sheet = styled.find(u"presentedSheet"_s)->property("item").value<QObject *>();
        return sheet && sheet->property("opened").toBool();
    }));
    viewtest::writePictures(styled, u"support-composer-styled"_s);

    viewtest::ViewHost &conversation = showConversation(id);
    activate(conversation.window());
    ASSERT_TRUE(waitUntil([&] { return !conversation.all(u"attachmentButton"_s).isEmpty(); }));
    viewtest::writePictures(conversation, u"support-conversation"_s);

    runTask(model->openDraft(std::nullopt));
    model->updateDraftSubject(u"Flame goes out"_s);
    runTask(model->addFiles({picked}));
    viewtest::ViewHost &composer = show(
        "Item { id: root; required property SupportModel support; SupportComposer { support: root.support; Component.onCompleted: open() } }");
    ASSERT_TRUE(waitUntil([&] { return composer.find(u"supportComposer"_s)->property("opened").toBool(); }));
    viewtest::writePictures(composer, u"support-composer"_s);
}

} // namespace

#include "SupportViewsTest.moc"
