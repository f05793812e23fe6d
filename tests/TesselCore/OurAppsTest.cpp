/*
 * Checks which actions a promoted app gets on several platforms, and the helpers for links,
 * platform names, hints and file sizes. A sample app, whose links match the constants below it,
 * runs through a table of platforms and expected actions. The order is part of the result: App
 * Store, then TestFlight, then website. Separate tests take a link away or change its scheme to
 * see which actions drop out.
 */
#include "TesselCore/ByteCountText.h"
#include "TesselCore/OurApps.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using tessel::AppPlatform;
using tessel::OurAppAction;
using tessel::OurAppDestination;
using tessel::OurApps;

QUrl url(const char16_t *text)
{
    return QUrl(QString::fromUtf16(text));
}

tessel::PromotedApp app(QStringList platforms)
{
    tessel::PromotedApp app;
    app.id = u"grillo"_s;
    app.project = u"grillo"_s;
    app.name = u"Grillo"_s;
    app.platforms = std::move(platforms);
    app.appStoreURL = url(u"https://apps.apple.com/us/app/grillo/id123?l=en");
    app.appStoreClickURL = url(u"https://t.example.com/c/1?from=old&x=1");
    app.testflightURL = url(u"https://testflight.apple.com/join/ABC");
    app.websiteURL = url(u"https://grillo.example.com/");
    return app;
}

const QUrl store = url(u"https://apps.apple.com/us/app/grillo/id123?l=en");
const QUrl testflight = url(u"https://testflight.apple.com/join/ABC");
const QUrl website = url(u"https://grillo.example.com/");
// The sample's click link after the referrer is put in: from=old is gone, x=1 stays, and the new
// from item stands at the end.
const QUrl code = url(u"https://t.example.com/c/1?x=1&from=com.halvo.Cinderly");

struct ActionCase
{
    // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters,
    // digits and underscores.
    const char *name;
    AppPlatform platform;
    QStringList platforms;
    QList<OurAppAction> expected;
};

class ActionChoice : public ::testing::TestWithParam<ActionCase>
{
};

TEST_P(ActionChoice, FollowsThePlatformTable)
{
    // The referrer passed here shows up only in the code link of the Apple TV rows; the other
    // expected links stay without it.
    EXPECT_EQ(OurApps::actions(app(GetParam().platforms), GetParam().platform, u"com.halvo.Cinderly"_s),
              GetParam().expected);
}

// Built from the link constants above. Such constants initialise in the order they are defined in
// a file, so these two must stay below them.
const OurAppAction openTestFlight{OurAppDestination::testFlight, OurAppAction::Open{testflight, std::nullopt}};
const OurAppAction openWebsite{OurAppDestination::website, OurAppAction::Open{website, std::nullopt}};

// An app that lists the device's platform gets a store action in that device's own way: the Mac
// opens a macappstore link, the iPhone a sheet for product 123, Vision the plain page, and the
// Apple TV its own scheme with a code as the alternative. An unlisted app loses the store action
// on the Mac, while the Apple TV still shows it as a code. Names match by exact case, so "macOS"
// does not count as "macos".
INSTANTIATE_TEST_SUITE_P(
    Platforms, ActionChoice,
    ::testing::Values(
        ActionCase{"MacListed",
                   AppPlatform::mac,
                   {u"ios"_s, u"macos"_s},
                   {{OurAppDestination::appStore,
                     OurAppAction::Open{url(u"macappstore://apps.apple.com/us/app/grillo/id123?l=en"), store}},
                    openTestFlight,
                    openWebsite}},
        ActionCase{"MacNotListed", AppPlatform::mac, {u"ios"_s, u"ipados"_s}, {openTestFlight, openWebsite}},
        ActionCase{"MacSpelledWithCapitals", AppPlatform::mac, {u"macOS"_s}, {openTestFlight, openWebsite}},
        ActionCase{"PhoneListed",
                   AppPlatform::iPhone,
                   {u"ios"_s},
                   {{OurAppDestination::appStore, OurAppAction::StoreSheet{u"123"_s, store}}, openTestFlight, openWebsite}},
        ActionCase{"VisionListed",
                   AppPlatform::vision,
                   {u"visionos"_s},
                   {{OurAppDestination::appStore, OurAppAction::Open{store, std::nullopt}}, openTestFlight, openWebsite}},
        ActionCase{"TvListed",
                   AppPlatform::appleTV,
                   {u"tvos"_s},
                   {{OurAppDestination::appStore,
                     OurAppAction::OpenOrShowCode{url(u"com.apple.TVAppStore://apps.apple.com/app/id123"), code, store}},
                    {OurAppDestination::testFlight, OurAppAction::QRCode{testflight, testflight}},
                    {OurAppDestination::website, OurAppAction::QRCode{website, website}}}},
        ActionCase{"TvNotListed",
                   AppPlatform::appleTV,
                   {u"ios"_s},
                   {{OurAppDestination::appStore, OurAppAction::QRCode{code, store}},
                    {OurAppDestination::testFlight, OurAppAction::QRCode{testflight, testflight}},
                    {OurAppDestination::website, OurAppAction::QRCode{website, website}}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OurApps, NoStoreAddressMeansNoStoreAction)
{
    tessel::PromotedApp withoutStore = app({u"macos"_s, u"tvos"_s});
    // The Mac and the Apple TV are both listed, so there the missing link alone removes the store
    // action.
    withoutStore.appStoreURL.reset();
    for (const AppPlatform platform : tessel::allAppPlatforms) {
        const auto actions = OurApps::actions(withoutStore, platform, std::nullopt);
        // Stops here on a wrong count, before the indexing below could run past the end.
        ASSERT_EQ(actions.size(), 2);
        EXPECT_EQ(actions[0].destination, OurAppDestination::testFlight);
        EXPECT_EQ(actions[1].destination, OurAppDestination::website);
    }
}

TEST(OurApps, ProductIdWithoutDigitsOpensThePageOnPhones)
{
    tessel::PromotedApp noID = app({u"ios"_s});
    // Without an id part in the path there is no product number for the sheet, so the iPhone falls
    // back to opening the page.
    noID.appStoreURL = url(u"https://apps.apple.com/us/app/grillo");
    EXPECT_EQ(OurApps::actions(noID, AppPlatform::iPhone, std::nullopt).front(),
              (OurAppAction{OurAppDestination::appStore, OurAppAction::Open{*noID.appStoreURL, std::nullopt}}));
}

// Links from the service are opened only over https; the store links built here from https pass.
TEST(OurApps, LeavesOutActionsThatWouldOpenOtherSchemes)
{
    tessel::PromotedApp unsafe = app({u"macos"_s, u"tvos"_s});
    // macAppStoreURL rewrites https links only, so this one stays http and is left out on the Mac.
    unsafe.appStoreURL = url(u"http://apps.apple.com/app/id5");
    unsafe.testflightURL = url(u"file:///etc/passwd");
    unsafe.websiteURL = url(u"javascript:alert(1)");
    EXPECT_TRUE(OurApps::actions(unsafe, AppPlatform::mac, std::nullopt).isEmpty());
    // Shown as codes, never opened: the Apple TV keeps them.
    EXPECT_EQ(OurApps::actions(unsafe, AppPlatform::appleTV, std::nullopt).size(), 3);

    EXPECT_TRUE(OurApps::mayOpen(url(u"https://example.com/a")));
    EXPECT_TRUE(OurApps::mayOpen(OurApps::tvAppStoreURL(u"42"_s)));
    EXPECT_FALSE(OurApps::mayOpen(url(u"http://example.com/a")));
    // The right scheme is not enough: a link without a host is refused.
    EXPECT_FALSE(OurApps::mayOpen(url(u"https:///nohost")));
}

TEST(OurApps, ReferrerReplacesEveryFromItemAndKeepsTheOthers)
{
    const QUrl click = url(u"https://t.example.com/c?from=a&q=x%20y&from=b&z");
    // Both from items go, wherever they stand, and the new one is added last. Comparing the
    // encoded query also shows that %20 stays encoded and that z does not gain an equals sign.
    EXPECT_EQ(OurApps::addingReferrer(click, u"com.halvo.Cinderly"_s).query(QUrl::FullyEncoded),
              u"q=x%20y&z&from=com.halvo.Cinderly"_s);
    // An empty or absent referrer leaves the link as it was, its old from items included.
    EXPECT_EQ(OurApps::addingReferrer(click, u""_s), click);
    EXPECT_EQ(OurApps::addingReferrer(click, std::nullopt), click);
    EXPECT_EQ(OurApps::addingReferrer(url(u"https://t.example.com/c"), u"r"_s), url(u"https://t.example.com/c?from=r"));
}

TEST(OurApps, StoreLinks)
{
    // QUrl lower-cases the scheme when it parses, so HTTPS counts as https. Everything after the
    // scheme is kept, down to the fragment.
    EXPECT_EQ(OurApps::macAppStoreURL(url(u"HTTPS://apps.apple.com/app/id1#top")), url(u"macappstore://apps.apple.com/app/id1#top"));
    EXPECT_EQ(OurApps::macAppStoreURL(url(u"http://apps.apple.com/app/id1")), url(u"http://apps.apple.com/app/id1"));

    EXPECT_EQ(OurApps::appStoreProductID(url(u"https://a.example/app/id123")), u"123"_s);
    // A path part counts only if ASCII digits follow "id" to its end. Here id12a is passed over
    // and the earlier id77 is used. The cases below give nothing for a bare id, for 21 digits,
    // which exceed 64 bits, and for digits of another script.
    EXPECT_EQ(OurApps::appStoreProductID(url(u"https://a.example/id77/app/id12a")), u"77"_s);
    EXPECT_EQ(OurApps::appStoreProductID(url(u"https://a.example/app/id")), std::nullopt);
    EXPECT_EQ(OurApps::appStoreProductID(url(u"https://a.example/app/id123456789012345678901")), std::nullopt);
    EXPECT_EQ(OurApps::appStoreProductID(url(u"https://a.example/app/id١٢٣")), std::nullopt);
}

TEST(OurApps, PlatformNamesOrderAndLine)
{
    EXPECT_EQ(OurApps::platformNames({u"tvos"_s, u"watchos"_s, u"toaster"_s}),
              (QStringList{u"Apple TV"_s, u"Apple Watch"_s, u"toaster"_s}));
    // Known platforms come in a fixed order; unknown ones follow in the order given, so toaster
    // stays ahead of kettle.
    EXPECT_EQ(OurApps::sortedPlatforms({u"visionos"_s, u"ios"_s, u"toaster"_s, u"macos"_s, u"kettle"_s}),
              (QStringList{u"ios"_s, u"macos"_s, u"visionos"_s, u"toaster"_s, u"kettle"_s}));
    // The line is sorted as well. No-break spaces sit before the dot and inside "Apple TV", so it
    // can wrap only after a dot.
    EXPECT_EQ(OurApps::platformLine({u"tvos"_s, u"ios"_s}), u"iPhone\u00A0\u00B7 Apple\u00A0TV"_s);
    EXPECT_EQ(OurApps::platformLine({}), u""_s);
    // The second flag outranks the first: both together give the Mac, the first alone an iPad.
    EXPECT_EQ(tessel::appPlatformForDevice(true, true), AppPlatform::mac);
    EXPECT_EQ(tessel::appPlatformForDevice(true, false), AppPlatform::iPad);
    EXPECT_EQ(tessel::appPlatformFromRawValue(u"MacOS"), std::nullopt);
}

TEST(OurApps, HintsFollowTheKindFirst)
{
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((OurAppAction{OurAppDestination::testFlight, OurAppAction::Open{testflight, std::nullopt}}.hint()),
              u"Opens TestFlight"_s);
    // A code gives the scanning hint whatever its destination; the destination decides the wording
    // for Open.
    EXPECT_EQ((OurAppAction{OurAppDestination::website, OurAppAction::QRCode{website, website}}.hint()),
              u"Shows a code to scan with your iPhone or iPad"_s);
    EXPECT_EQ((OurAppAction{OurAppDestination::website, OurAppAction::Open{website, std::nullopt}}.hint()),
              u"Opens the website"_s);
    EXPECT_EQ((OurAppAction{OurAppDestination::appStore, OurAppAction::StoreSheet{u"1"_s, store}}.hint()),
              u"Shows the app in the App Store"_s);
    EXPECT_FALSE((OurAppAction{OurAppDestination::website, OurAppAction::QRCode{website, website}}.opensDirectly()));
}

TEST(ByteCountText, WritesFileSizesInDecimalUnits)
{
    EXPECT_EQ(tessel::fileByteCountText(0), u"Zero KB"_s);
    EXPECT_EQ(tessel::fileByteCountText(1), u"1 byte"_s);
    EXPECT_EQ(tessel::fileByteCountText(532), u"532 bytes"_s);
    EXPECT_EQ(tessel::fileByteCountText(12'345), u"12 KB"_s);
    // Units step by 1,000 after rounding: 999,999 bytes would round to 1,000 KB and so become 1
    // MB. KB show no decimals, MB up to one and GB up to two.
    EXPECT_EQ(tessel::fileByteCountText(999'999), u"1 MB"_s);
    EXPECT_EQ(tessel::fileByteCountText(3'400'000), u"3.4 MB"_s);
    EXPECT_EQ(tessel::fileByteCountText(8'388'608), u"8.4 MB"_s);
    EXPECT_EQ(tessel::fileByteCountText(1'250'000'000), u"1.25 GB"_s);
}

} // namespace
