/*
 * Drives DiagnosticSupportView over a real DiagnosticSupportModel whose account side is a context
 * the test controls. The fixture builds the model, and show() puts a view over it, so whatever the
 * view should find at the start is set before that call. A report goes from the sheet through the
 * model to the context, which holds it until the test supplies an answer. The test can therefore
 * examine the sheet in the middle of sending, then see it close and the reference appear.
 */
#include "ViewHost.h"
#include "ViewPictures.h"

#include "TesselAccount/DiagnosticSupportModel.h"

#include "TesselCore/DiagnosticLogStore.h"
#include "TesselDiagnostics/DiagnosticFolders.h"

#include "Platform/Tasks/SharedResult.h"
#include "Platform/UserDefaults.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qlocale.h>
#include <QtCore/qpointer.h>
#include <QtQuick/qquickitem.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono;

namespace {

using testsupport::waitUntil;

// Noon on 14 March 2026, given to both the store and the model as their clock, so their times do
// not depend on the day of the run.
const system_clock::time_point now = sys_days(year(2026) / 3 / 14) + hours(12);

// The account's side of the diagnostics: online, and an upload that waits until the test lets it
// answer with a reference.
class HeldUploadContext final : public tessel::DiagnosticSupportContext
{
public:
    bool enabled = true;
    // Empty while the upload is held. Setting it releases the upload and becomes the reference the
    // model receives.
    std::optional<QString> answer;

    bool diagnosticsEnabled() const override { return enabled; }
    bool isOnline() const override { return true; }
    bool isSignedIn() const override { return false; }
    QString accountDescription() const override { return u"Not signed in"_s; }
    QString accountEmail() const override { return {}; }
    QString reportHeader() const override { return u"Test support report"_s; }
    platform::Task<QList<tessel::SupportAttachment>> attachments() override { co_return {}; }
    platform::Task<QString> submitDiagnostics(tessel::DiagnosticFile, QString, QString) override
    {
        // Looks for the answer every 10 ms. The wait is awaited and does not block, so the view
        // keeps working meanwhile; without an answer the upload never ends.
        while (!answer)
            co_await platform::ContinuousClock::shared().sleep(10ms);
        co_return *answer;
    }
};

class DiagnosticViews : public testsupport::TemporaryFolderTest
{
protected:
    // Replaces any earlier view, so a reference from a previous call is no longer valid. The view
    // gets a bare pointer to the model.
    viewtest::ViewHost &show()
    {
        view = std::make_unique<viewtest::ViewHost>("DiagnosticSupportView { width: 600 }",
                                                    QVariantMap{{u"model"_s, QVariant::fromValue(model.get())}},
                                                    QSize(760, 800));
        return *view;
    }

    // The order of these members matters. The store needs the folders and defaults, and the model
    // needs the context, store and defaults, so each has to be initialized before its user.
    // Destruction runs in reverse, which takes the view away before the model it points to.
    const loglines::DiagnosticFolders folders{folder};
    std::shared_ptr<HeldUploadContext> context = std::make_shared<HeldUploadContext>();
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    std::shared_ptr<tessel::DiagnosticLogStore> store =
        std::make_shared<tessel::DiagnosticLogStore>(folders.logFolder(), defaults, [] { return now; }, 3600);
    std::unique_ptr<tessel::DiagnosticSupportModel> model = std::make_unique<tessel::DiagnosticSupportModel>(
        context, store, defaults, std::nullopt, [] { return now; });
    std::unique_ptr<viewtest::ViewHost> view;
};

TEST_F(DiagnosticViews, WithoutTheServiceOnlyTheSwitchShows)
{
    context->enabled = false;
    viewtest::ViewHost &section = show();
    EXPECT_TRUE(section.isShown(u"support.logging"_s));
    EXPECT_FALSE(section.isShown(u"support.compose"_s));
    // As a click toggles it.
    QObject *logging = section.find(u"support.logging"_s);
    // Calling toggle() changes the state without the toggled signal, which Qt Quick Controls sends
    // only when a user acts, so the signal is invoked as well.
    QMetaObject::invokeMethod(logging, "toggle");
    QMetaObject::invokeMethod(logging, "toggled");
    EXPECT_TRUE(waitUntil([&] { return model->loggingEnabled(); }));
}

TEST_F(DiagnosticViews, TheSendSheetCountsChecksTheAddressStaysWhileSendingAndClosesWhenSent)
{
    // Fixes the digit grouping, so the counter reads "3,201" whatever the machine's locale is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    viewtest::ViewHost &section = show();
    section.click(u"support.compose"_s);
    // The section makes the sheet for each showing, and drops it when closed.
    QPointer<QObject> sheet = section.find(u"diagnosticSendSheet"_s);
    ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
    EXPECT_FALSE(section.isEnabled(u"support.send"_s));

    // The counter appears only above four fifths of the limit: 3,200 of 4,000 characters leave it
    // hidden, and one more shows it.
    model->setDescription(QString(3200, u'a'));
    section.settle();
    EXPECT_FALSE(section.isShown(u"descriptionCounter"_s));
    model->setDescription(QString(3201, u'a'));
    section.settle();
    EXPECT_EQ(section.text(u"descriptionCounter"_s), u"3,201 / 4,000"_s);

    // Nothing follows the @, so the hint appears and Send is disabled although there is a
    // description.
    model->setEmail(u"someone@"_s);
    section.settle();
    EXPECT_TRUE(section.isShown(u"emailHint"_s));
    EXPECT_FALSE(section.isEnabled(u"support.send"_s));
    // An empty address is accepted: the hint goes, and the click on Send below starts the upload.
    model->setEmail(QString());
    section.settle();
    EXPECT_FALSE(section.isShown(u"emailHint"_s));

    section.click(u"support.send"_s);
    ASSERT_TRUE(waitUntil([&] { return model->isSending(); }));
    section.settle();
    // Escape and clicks outside leave it open; Cancel is disabled.
    EXPECT_EQ(sheet->property("closePolicy").toInt(), 0);
    EXPECT_FALSE(section.isEnabled(u"support.cancel"_s));

    context->answer = u"R-7"_s;
    // The section drops the sheet when it closes, so the pointer may already be null and has to be
    // tested before the property is read.
    ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->property("visible").toBool(); }));
    EXPECT_TRUE(section.isShown(u"support.sent"_s));
    EXPECT_EQ(section.text(u"sentReference"_s), u"R-7"_s);
}

TEST_F(DiagnosticViews, Pictures)
{
    if (viewtest::picturesFolder().isEmpty())
        GTEST_SKIP() << "CINDERLY_VIEW_PICTURES names no folder";
    viewtest::ViewHost &section = show();
    viewtest::writePictures(section, u"diagnostics"_s);
    section.click(u"support.compose"_s);
    ASSERT_TRUE(waitUntil([&] { return section.find(u"diagnosticSendSheet"_s)->property("opened").toBool(); }));
    // An incomplete address puts the hint into the picture too.
    model->setEmail(u"someone@"_s);
    viewtest::writePictures(section, u"diagnostics-send"_s);
}

} // namespace
