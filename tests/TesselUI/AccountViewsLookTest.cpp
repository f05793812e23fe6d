// The account views as the application's style draws them: readable in the dark window, a sign-in
// button that looks disabled when it is, and a deletion dialog sized to its message with its
// destructive action marked as one.

#include "AccountViewFixtures.h"
#include "ViewHost.h"

#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/DesignSystem/Theme.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

using namespace Qt::StringLiterals;
using accounttest::AccountHarness;
using accounttest::waitUntil;
using tessel::AccountModel;
using viewtest::accountModelInput;
using viewtest::accountPane;
using viewtest::ViewHost;

namespace {

// Sets the appearance on the theme of this view's own engine, then settles, so that colours read
// or grabbed afterwards are the dark ones.
void makeDark(ViewHost &view)
{
    cinderly::Theme::of(&view.engine())->setAppearance(cinderly::Appearance::darkAqua());
    view.settle();
}

// Every text the view shows, against what it stands on.
void expectReadable(ViewHost &view, const QStringList &names)
{
    const QColor window = view.window().color();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // A failed ASSERT leaves only this function: the names after it go unchecked, while the
        // calling test carries on.
        const auto *item = qobject_cast<QQuickItem *>(view.find(name));
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isVisible());
        const viewtest::TextOnBackground seen = viewtest::textOnBackground(*item, window);
        ASSERT_TRUE(seen.text.isValid());
        QColor text = seen.text;
        // The item's opacity is folded into the alpha before the text is laid over its background,
        // so dimmed text has to be readable as it is seen. Opaque text in an item of opacity 0.5
        // is measured at alpha 0.5.
        text.setAlphaF(text.alphaF() * float(item->opacity()));
        EXPECT_GE(viewtest::contrastRatio(viewtest::over(text, seen.background), seen.background), 4.5)
            << seen.textShown.toStdString() << " in " << seen.text.name().toStdString() << " on "
            << seen.background.name().toStdString();
    }
}

} // namespace

TEST(AccountViewsLook, ReadInTheDarkWindow)
{
    AccountHarness harness;
    // Turning on connectivity monitoring and nothing more is how these tests get an offline model.
    // The offline line needs that to be visible, and expectReadable fails on a hidden item.
    AccountModel &model = harness.make({.stored = harness.serviceAccount(), .monitorsConnectivity = true});
    ViewHost view(accountPane, accountModelInput(model));
    makeDark(view);
    // Checked before the contrasts, which are measured with this colour as the window's.
    EXPECT_EQ(view.window().color(), cinderly::Palette::windowBackground().dark);
    // Delete Account is disabled while offline, and reads as such.
    expectReadable(view, {u"accountHeader"_s, u"optionalSignIn"_s, u"accountName"_s, u"accountEmail"_s,
                          u"offlineLine"_s, u"signOut"_s});
}

TEST(AccountViewsLook, TheSignInButtonLooksDisabledWhenItIs)
{
    // Each picture has its own harness, model and view, so connectivity is the only difference
    // between the two. The grab is cropped to the button, because the offline line elsewhere in
    // the pane would make whole windows differ anyway. The copy owns its pixels and outlives the
    // view.
    const auto signInPicture = [](bool online) {
        AccountHarness harness;
        AccountModel &model = online ? harness.make() : harness.make({.monitorsConnectivity = true});
        ViewHost view(accountPane, accountModelInput(model));
        makeDark(view);
        auto *button = qobject_cast<QQuickItem *>(view.find(u"signInWithApple"_s));
        EXPECT_EQ(button->isEnabled(), online);
        return view.grab().copy(viewtest::windowRect(*button));
    };
    const QImage enabled = signInPicture(true);
    const QImage disabled = signInPicture(false);
    // Images of different sizes also compare unequal, so the sizes have to match before the
    // inequality says anything about how the button looks.
    ASSERT_EQ(enabled.size(), disabled.size());
    EXPECT_NE(enabled, disabled);
}

TEST(AccountViewsLook, TheDeletionDialogIsSizedToItsMessageWithADestructiveAction)
{
    AccountHarness harness;
    AccountModel &model = harness.make({.stored = harness.serviceAccount()});
    ViewHost view(accountPane, accountModelInput(model));
    makeDark(view);
    view.click(u"deleteAccount"_s);
    auto *dialog = view.find(u"accountDeletionConfirmation"_s);
    // A popup's opened turns true only once its enter transition has ended, so no size or colour
    // is read halfway through the animation.
    ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }));
    view.settle();

    auto *message = qobject_cast<QQuickItem *>(view.find(u"deletionMessage"_s));
    // A popup is not an item itself, so its background item provides the frame that the message's
    // rectangle is mapped into.
    const auto *dialogItem = dialog->property("background").value<QQuickItem *>();
    ASSERT_TRUE(message && dialogItem);
    // Narrower than the window, the message wrapping across the dialog's content.
    EXPECT_LT(dialog->property("width").toReal(), view.window().width() - 2 * 12);
    EXPECT_GT(message->property("lineCount").toInt(), 1);
    EXPECT_NEAR(message->width(), dialog->property("availableWidth").toReal(), 0.5);
    const QRectF messageInDialog = dialogItem->mapRectFromItem(message, QRectF(0, 0, message->width(), message->height()));
    EXPECT_GE(messageInDialog.left(), 0);
    EXPECT_LE(messageInDialog.right(), dialogItem->width());

    auto *confirm = qobject_cast<QQuickItem *>(view.find(u"confirmDeletion"_s));
    auto *cancel = qobject_cast<QQuickItem *>(view.find(u"cancelDeletion"_s));
    ASSERT_TRUE(confirm && cancel);
    const QImage picture = view.grab();
    const QColor confirmFill = viewtest::colorAt(picture, *confirm, 0, int(confirm->height() / 2) - 3);
    const QColor cancelFill = viewtest::colorAt(picture, *cancel, 0, int(cancel->height() / 2) - 3);
    // Allows a difference of 2 in each channel for rounding while drawing: an alarm red of 200
    // would accept 198 to 202. Alpha is not compared.
    const auto isAlarm = [](const QColor &color) {
        const QColor alarm = cinderly::Palette::alarm().dark;
        return std::abs(color.red() - alarm.red()) <= 2 && std::abs(color.green() - alarm.green()) <= 2
               && std::abs(color.blue() - alarm.blue()) <= 2;
    };
    EXPECT_TRUE(isAlarm(confirmFill)) << confirmFill.name().toStdString();
    // Without this check, a dialog that filled both buttons with the alarm colour would pass.
    EXPECT_FALSE(isAlarm(cancelFill)) << cancelFill.name().toStdString();
    expectReadable(view, {u"deletionMessage"_s, u"confirmDeletion"_s, u"cancelDeletion"_s});
}
