// The support and notice sections, and the presentation anchor.

#include "AccountViewFixtures.h"
#include "ViewHost.h"

#include "TesselUI/PresentationAnchorReader.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using accounttest::AccountHarness;
using accounttest::waitUntil;
using tessel::AccountModel;
using viewtest::accountModelInput;
using viewtest::ViewHost;

namespace {

// The host keeps the form's state, as the section expects.
const QByteArray supportPane = R"(
Item {
    id: host
    required property AccountModel accountModel
    property string description
    property string email
    property bool sending: false
    property bool blocked: false
    property string message
    property int sends: 0
    width: 480
    height: 800

    SupportSection {
        width: parent.width
        model: host.accountModel
        description: host.description
        email: host.email
        isSending: host.sending
        isBlocked: host.blocked
        message: host.message
        explanation: "Your description and the logs of the last days go to support."
        onDescriptionEdited: text => host.description = text
        onEmailEdited: text => host.email = text
        onSend: host.sends += 1
    }
    NoticeSection {
        y: 500
        width: parent.width
        model: host.accountModel
    }
}
)";

} // namespace

// Each row gets its own harness, model and view, so no status carries over. Exactly one of the
// form and the unavailable line may be shown: for the refused row `row.form` is false, so the form
// must be hidden and the line visible. A service that was never reached counts as accepting.
TEST(SupportSectionView, OffersTheFormWhileDiagnosticsAreAccepted)
{
    struct Row
    {
        const char *name;
        std::optional<bool> diagnosticsEnabled; // none: the service was never reached
        bool form;
    };
    const Row rows[] = {
        {"service never reached", std::nullopt, true},
        {"diagnostics accepted", true, true},
        {"diagnostics refused", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AccountHarness harness;
        // The status goes into the harness before `make()` builds the model. In the row with
        // `std::nullopt` nothing is remembered at all, which is a different case from a remembered
        // status with the value false.
        if (row.diagnosticsEnabled) {
            tessel::ServiceStatus status;
            status.diagnosticsEnabled = *row.diagnosticsEnabled;
            viewtest::rememberServiceStatus(harness, status);
        }
        AccountModel &model = harness.make();
        ViewHost view(supportPane, accountModelInput(model));
        EXPECT_EQ(view.text(u"supportHeader"_s), u"Support"_s);
        EXPECT_EQ(view.isShown(u"supportForm"_s), row.form);
        EXPECT_EQ(view.isShown(u"supportUploadsUnavailable"_s), !row.form);
        // This text is compared in all three rows, also where the line is hidden, so the sentence
        // may not depend on the line being visible.
        EXPECT_EQ(view.text(u"supportUploadsUnavailable"_s), u"Support uploads are unavailable. You can still export logs."_s);
        EXPECT_EQ(view.text(u"deviceLine"_s), u"Device: DEVICE-0"_s);
        EXPECT_EQ(view.find(u"descriptionField"_s)->property("placeholderText").toString(), u"What happened?"_s);
        EXPECT_EQ(view.find(u"emailField"_s)->property("placeholderText").toString(), u"Reply email (optional)"_s);
    }
}

// One view is taken through its states in order, and each step builds on the text left by the step
// before. The send button needs a description with more than whitespace in it, no sending, no
// block and a model that allows it.
TEST(SupportSectionView, SendsOnlyAWrittenDescriptionWhenItCan)
{
    AccountHarness harness;
    AccountModel &model = harness.make();
    ViewHost view(supportPane, accountModelInput(model));
    QQuickItem *host = view.root();
    EXPECT_EQ(view.text(u"sendToSupport"_s), u"Send to Support"_s);
    EXPECT_FALSE(view.isEnabled(u"sendToSupport"_s));

    // Typing reaches the host through the section, cut to what the service accepts.
    view.find(u"descriptionField"_s)->setProperty("text", u" \n\t "_s);
    // The whitespace arrives untrimmed, yet the button stays disabled: blank text is judged as
    // empty but is not changed under the user's hands.
    EXPECT_EQ(host->property("description").toString(), u" \n\t "_s);
    EXPECT_FALSE(view.isEnabled(u"sendToSupport"_s));
    // One character over the limit: 4001 go in and 4000 come out, both in the host's property and
    // in the field, so the two can't drift apart.
    view.find(u"descriptionField"_s)->setProperty("text", QString(4001, u'x'));
    EXPECT_EQ(host->property("description").toString(), QString(4000, u'x'));
    EXPECT_EQ(view.text(u"descriptionField"_s), QString(4000, u'x'));
    EXPECT_TRUE(view.isEnabled(u"sendToSupport"_s));
    // A description the host sets itself is cut too.
    host->setProperty("description", QString(4100, u'y'));
    // The host's own property holds 4100 characters at first, and the section has to write the cut
    // text back through `onDescriptionEdited`. The wait allows that to happen after `setProperty`
    // has returned.
    EXPECT_TRUE(waitUntil([&] { return host->property("description").toString() == QString(4000, u'y'); }));

    view.click(u"sendToSupport"_s);
    EXPECT_EQ(host->property("sends").toInt(), 1);

    // The description is still 4000 characters long here, so it is `sending` and then `blocked`
    // that disable the button. Each is set back before the next check, so that neither hides the
    // effect of the other.
    host->setProperty("sending", true);
    EXPECT_EQ(view.text(u"sendToSupport"_s), u"Sending\u2026"_s);
    EXPECT_FALSE(view.isEnabled(u"sendToSupport"_s));
    host->setProperty("sending", false);
    host->setProperty("blocked", true);
    EXPECT_FALSE(view.isEnabled(u"sendToSupport"_s));
    host->setProperty("blocked", false);

    EXPECT_FALSE(view.isShown(u"supportMessage"_s));
    host->setProperty("message", u"Sent. Your reference is D-1."_s);
    EXPECT_TRUE(view.isShown(u"supportMessage"_s));
    EXPECT_EQ(view.text(u"supportMessage"_s), u"Sent. Your reference is D-1."_s);

    // A second pane over a model made with `monitorsConnectivity`. Its description is written, so
    // a disabled button can only come from the model's state, not from missing text.
    AccountHarness offlineHarness;
    AccountModel &offline = offlineHarness.make({.monitorsConnectivity = true});
    ViewHost offlineView(supportPane, accountModelInput(offline));
    offlineView.find(u"descriptionField"_s)->setProperty("text", u"The probe stopped."_s);
    EXPECT_FALSE(offlineView.isEnabled(u"sendToSupport"_s));
}

// The notice lives in the model and the section only mirrors it: setting it shows the section with
// no call to the view, and the button has to clear it in the model.
TEST(NoticeSectionView, ShowsTheNoticeUntilItIsDismissed)
{
    AccountHarness harness;
    AccountModel &model = harness.make();
    ViewHost view(supportPane, accountModelInput(model));
    EXPECT_FALSE(view.isShown(u"noticeSection"_s));

    // Service and user text is shown as it is, never as markup.
    model.setNotice(AccountModel::Notice{u"Sign In Failed"_s, u"<b>Try</b> again."_s});
    EXPECT_TRUE(view.isShown(u"noticeSection"_s));
    EXPECT_EQ(view.text(u"noticeTitle"_s), u"Sign In Failed"_s);
    EXPECT_EQ(view.text(u"noticeText"_s), u"<b>Try</b> again."_s);
    // Comparing the text is not enough, since a rich text item also returns its source with the
    // tags in it. The format is what decides whether `<b>` is drawn as typed.
    EXPECT_EQ(view.find(u"noticeText"_s)->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(view.text(u"dismissNotice"_s), u"Dismiss Message"_s);

    view.click(u"dismissNotice"_s);
    // Checked in the model as well as on the screen, because a section that merely hid itself
    // would leave the notice set.
    EXPECT_FALSE(model.notice());
    EXPECT_FALSE(view.isShown(u"noticeSection"_s));
}

TEST(PresentationAnchor, FollowsTheWindowTheItemIsIn)
{
    // The windows are declared before the reader, so the reader is destroyed first and never
    // outlives a window it points to.
    QQuickWindow first;
    QQuickWindow second;
    tessel::PresentationAnchorReader reader;
    reader.setAnchor(&second); // what the host gave it stays until the item enters a window
    EXPECT_EQ(reader.anchor(), &second);

    // Parenting the item to a window's content item is what puts it in that window. From then on
    // the window replaces the anchor set by hand.
    reader.setParentItem(first.contentItem());
    EXPECT_EQ(reader.anchor(), &first);
    reader.setParentItem(second.contentItem());
    EXPECT_EQ(reader.anchor(), &second);
    // Out of any window the anchor becomes null. It falls back neither to the last window nor to
    // the one given by `setAnchor`, so no stale window is handed on.
    reader.setParentItem(nullptr);
    EXPECT_EQ(reader.anchor(), nullptr);
}
