/*
 * Runs OurAppsView over a real PromoModel that talks to the development service. The catalogue
 * arrives some time after show(), so tests wait for the cards, and a failed load has to be
 * arranged at the service beforehand. Addresses opened from a card land in the fixture's list and
 * not on the desktop, while the reported taps are counted at the service. The code sheet is driven
 * by the root's shownCode: a map opens it, and closing it clears the value.
 */
#include "PromoTestSupport.h"
#include "ViewHost.h"
#include "ViewPictures.h"

#include "TesselUI/DesktopOpener.h"
#include "TesselUI/QRCodeImage.h"

#include "TesselPromo/PromoModel.h"
#include "TesselPromo/QRCode.h"

#include "DevServices/Tessel/AppsArea.h"

#include "Platform/UserDefaults.h"

#include "TestSupport/RunTask.h"

#include <QtGui/qpainter.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using testsupport::waitUntil;


// The Our Apps screen over the Our Apps model and the development service's catalogue.
class OurAppsViews : public ::testing::Test
{
protected:
    OurAppsViews()
    {
        // The opener is shared by the whole process and this function captures the fixture, so the
        // destructor has to replace it. Returning true reports the address as opened.
        tessel::DesktopOpener::setOpenUrl([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    ~OurAppsViews() override
    {
        // The view goes first, while the opener and the model it uses are still in place. The
        // empty function then removes the one that refers to this object.
        view.reset();
        tessel::DesktopOpener::setOpenUrl({});
    }

    viewtest::ViewHost &show()
    {
        // The bundle ID passed here decides which card carries the badge.
        view = std::make_unique<viewtest::ViewHost>(
            "OurAppsView { anchors.fill: parent; thisBundleID: \"com.halvo.Cinderly\" }",
            QVariantMap{{u"promo"_s, QVariant::fromValue(&promo)}}, QSize(760, 700));
        return *view;
    }
    devservices::AppsArea &catalogue() { return service.area<devservices::AppsArea>(); }
    // Searches the view afresh on each call, because the cards appear only as the list loads. It
    // needs show() to have been called, since the view is null before that.
    QList<QQuickItem *> cards() const { return view->all(u"ourAppCard"_s); }

    // Declared before promo, whose client is made from it, and so destroyed after it. The view
    // comes last and is gone before either.
    devservices::TesselDevService service;
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    tessel::PromoModel promo{promotest::devClient(service), defaults, u"Tessel.otherApps"_s, false};
    QList<QUrl> opened;
    std::unique_ptr<viewtest::ViewHost> view;
};

TEST_F(OurAppsViews, CardsShowTheCatalogueWithThisAppsBadgeAndOpenTheirDestinations)
{
    viewtest::ViewHost &screen = show();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == catalogue().apps().size(); }));
    screen.settle();
    QStringList shown;
    for (QQuickItem *card : cards()) {
        QStringList buttons;
        for (QQuickItem *button : view->all(u"appButton"_s, card))
            buttons.append(button->property("text").toString());
        // Each card has a badge item, hidden unless the card is for this app, so front() finds one
        // and its visibility is what counts. The second card has two buttons and no visible badge,
        // which gives "Sample App: App Store, Website".
        shown.append(card->property("name").toString() + (view->all(u"thisAppBadge"_s, card).front()->isVisible() ? u" (This app)"_s : QString()) +
                     u": "_s + buttons.join(u", "_s));
    }
    EXPECT_EQ(shown.join(u" | "_s).toStdString(), "Cinderly (This app): Website | Sample App: App Store, Website");

    // The first button opens its destination, and the tap is reported.
    QQuickItem *appStore = view->all(u"appButton"_s, cards().at(1)).front();
    // Sends the signal by name and does not click at a position, so the button need not lie within
    // the visible part of the window.
    QMetaObject::invokeMethod(appStore, "clicked");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().scheme(), u"macappstore"_s);
    // The address is opened during the call, but the report has to travel to the service, so it is
    // waited for.
    EXPECT_TRUE(waitUntil([&] { return catalogue().taps().size() == 1; }));
}

TEST_F(OurAppsViews, AnEmptyListAfterAFailedLoadOffersTryAgain)
{
    // Has to be set before show(), as the first load begins with the view. Only the next request
    // fails, so Try Again gets the catalogue.
    service.failNext("GET", u"apps"_s, {.status = 503});
    viewtest::ViewHost &screen = show();
    ASSERT_TRUE(waitUntil([&] { return screen.isShown(u"ourAppsTryAgain"_s); }));
    EXPECT_EQ(screen.text(u"noticeTitle"_s), u"Our Apps Unavailable"_s);
    screen.click(u"ourAppsTryAgain"_s);
    EXPECT_TRUE(waitUntil([&] { return cards().size() == catalogue().apps().size(); }));
    EXPECT_FALSE(screen.isShown(u"ourAppsNotice"_s));
}

TEST_F(OurAppsViews, TheCodeSheetEncodesTheCodeAndShowsTheAddressDrawnCrisp)
{
    viewtest::ViewHost &screen = show();
    // The code and the address differ, so a picture made from the wrong one is noticed below.
    const QString code = u"https://example.com/c/sample?from=com.halvo.Cinderly"_s;
    const QString address = u"https://testflight.apple.com/join/abc"_s;
    // Takes the place of pressing a card's button and gives the sheet its title, code and address
    // directly.
    screen.root()->setProperty("shownCode", QVariantMap{{u"title"_s, u"Sample App · TestFlight"_s},
                                                         {u"code"_s, code},
                                                         {u"url"_s, address}});
    ASSERT_TRUE(waitUntil([&] { return screen.find(u"qrCodeSheet"_s)->property("opened").toBool(); }));
    EXPECT_EQ(screen.text(u"qrTitle"_s), u"Sample App · TestFlight"_s);
    EXPECT_EQ(screen.text(u"qrAddress"_s), address);

    auto *qr = qobject_cast<tessel::QRCodeImage *>(screen.find(u"qrCode"_s));
    ASSERT_TRUE(qr && qr->hasImage());
    // The picture is of the code, not of the address shown under it.
    const QImage expected = *tessel::QRCode::image(code, 1);
    // Asked for with a size of 1, the expected image has one pixel per module. Its width is
    // therefore the module count, and the pixel at (column, row) is that module.
    ASSERT_EQ(qr->moduleCount(), expected.width());
    for (int row = 0; row < expected.height(); ++row)
        for (int column = 0; column < expected.width(); ++column)
            ASSERT_EQ(qr->isDark(column, row), qGray(expected.pixel(column, row)) < 128);

    // Drawn on whole pixels at any size: nothing but black and white, also at a side that is no
    // multiple of the module count.
    for (const int side : {240, 173}) {
        // 173 is a prime, so no module count divides it. With 33 modules a side, for example, 5
        // whole pixels each take 165 and leave 8 over.
        QImage picture(side, side, QImage::Format_RGB32);
        // Red shows up pixels that paint() leaves untouched, and the count below takes them in
        // along with any blended grey at the edges of modules.
        picture.fill(Qt::red);
        qr->setSize(QSizeF(side, side));
        QPainter painter(&picture);
        // Painted straight into the image, without the window, so the pixels are exactly what the
        // item draws.
        qr->paint(&painter);
        painter.end();
        int other = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                other += picture.pixel(x, y) != qRgb(0, 0, 0) && picture.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(other, 0) << side;
    }

    screen.click(u"qrDone"_s);
    // Done closes the sheet by clearing shownCode, which reads back as an invalid variant.
    EXPECT_TRUE(waitUntil([&] { return !screen.root()->property("shownCode").isValid(); }));
}

TEST_F(OurAppsViews, Pictures)
{
    if (viewtest::picturesFolder().isEmpty())
        GTEST_SKIP() << "CINDERLY_VIEW_PICTURES names no folder";
    viewtest::ViewHost &screen = show();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == catalogue().apps().size(); }));
    // The condition is never true, so this waits the full 300 ms with events still handled, and
    // its result is ignored. Cards that are still changing can settle before the picture is taken.
    waitUntil([] { return false; }, 300ms);
    viewtest::writePictures(screen, u"our-apps"_s);
    screen.root()->setProperty("shownCode", QVariantMap{{u"title"_s, u"Sample App · TestFlight"_s},
                                                         {u"code"_s, u"https://example.com/c/sample?from=com.halvo.Cinderly"_s},
                                                         {u"url"_s, u"https://testflight.apple.com/join/abc"_s}});
    ASSERT_TRUE(waitUntil([&] { return screen.find(u"qrCodeSheet"_s)->property("opened").toBool(); }));
    viewtest::writePictures(screen, u"our-apps-code"_s);
}

} // namespace
