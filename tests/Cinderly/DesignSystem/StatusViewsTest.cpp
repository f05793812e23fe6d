// Status views: badges, banners, the command line, the star rating and the toast, loaded
// offscreen and checked by their parts and their pixels.

#include "DesignView.h"

#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/DesignSystem/ThemeFonts.h"

#include <QtGui/qfont.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

namespace cinderly::designtest {
namespace {

// One badge to load and what it must show. The tone is the name of a StatusTone value and is
// pasted into the QML text, so a misspelt one fails only when the test runs.
struct BadgeCase
{
    const char *name;
    const char *tone;
    bool dark;
    bool contrast;
    bool background;
    // Expected stroke width of the capsule; 0 means no edge.
    double edge;
    // Expected colour of the capsule, or null to skip the pixel check, as for the Quiet row, which
    // has no visible capsule to sample.
    const DynamicColor *fill;
};

class Badge : public testing::TestWithParam<BadgeCase>
{
};

TEST_P(Badge, TakesItsToneColoursAndItsEdgeFromTheAppearance)
{
    const BadgeCase &row = GetParam();
    DesignView view;
    // Appearance and contrast are set before the load, so the badge is built with them already in
    // force.
    view.setDark(row.dark);
    view.theme().setIncreasedContrast(row.contrast);
    ASSERT_TRUE(view.load(QStringLiteral("StatusBadge { label: \"Stale\"; symbol: \"clock\"; tone: StatusTone.%1 }").arg(QLatin1String(row.tone))))
        << view.lastErrors().toStdString();
    QQuickItem &capsule = view.get(QStringLiteral("badgeCapsule"));
    EXPECT_EQ(capsule.isVisible(), row.background);
    EXPECT_DOUBLE_EQ(capsule.property("strokeWidth").toDouble(), row.edge);
    if (row.fill) {
        // Sampled between the label and the capsule's end, where only the fill shows.
        const QImage picture = view.grab();
        const QRect rect = viewtest::windowRect(capsule);
        expectNearColor(picture.pixelColor(rect.right() - 4, rect.center().y()), row.fill->resolved(row.dark));
    }
}

// Increased contrast gives Neutral an edge of 1.5 but leaves a light Alarm without one; Alarm gets
// its edge of 1 from the dark appearance instead. Quiet stays without a capsule even at increased
// contrast.
INSTANTIATE_TEST_SUITE_P(
    Tones, Badge,
    testing::Values(BadgeCase{"liveLight", "Live", false, false, true, 0, &Palette::liveFill()},
                    BadgeCase{"staleDark", "Stale", true, false, true, 0, &Palette::staleFill()},
                    BadgeCase{"neutralContrast", "Neutral", false, true, true, 1.5, &Palette::neutralFill()},
                    BadgeCase{"quietContrast", "Quiet", false, true, false, 0, nullptr},
                    BadgeCase{"alarmLight", "Alarm", false, true, true, 0, &Palette::alarm()},
                    BadgeCase{"alarmDark", "Alarm", true, false, true, 1, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Badge, QuietHasNoPaddingAndCompactIsSmaller)
{
    DesignView view;
    QQuickItem *quiet = view.load(QStringLiteral("StatusBadge { label: \"Not recording\"; symbol: \"moon.zzz\"; tone: StatusTone.Quiet }"));
    ASSERT_TRUE(quiet) << view.lastErrors().toStdString();
    // Its word ends at its trailing edge.
    QQuickItem &quietLabel = view.get(QStringLiteral("badgeLabel"));
    // The label's right edge meets the badge's own, so there is no trailing padding. The next
    // check makes sure that this is not reached by squeezing the word: it still has its natural
    // width.
    EXPECT_NEAR(quietLabel.x() + quietLabel.width(), quiet->width(), 0.5);
    EXPECT_NEAR(quietLabel.width(), quietLabel.implicitWidth(), 0.5);

    QQuickItem *regular = view.load(QStringLiteral("StatusBadge { label: \"Live\"; symbol: \"clock\"; tone: StatusTone.Live }"));
    ASSERT_TRUE(regular);
    EXPECT_GE(regular->implicitHeight(), 22);
    // Kept as a number before the same view loads the compact badge, so the later comparison does
    // not read from the earlier item.
    const qreal regularWidth = regular->implicitWidth();
    QQuickItem *compact = view.load(QStringLiteral("StatusBadge { label: \"Live\"; symbol: \"clock\"; tone: StatusTone.Live; compact: true }"));
    ASSERT_TRUE(compact);
    EXPECT_GE(compact->implicitHeight(), 20);
    EXPECT_LT(compact->implicitWidth(), regularWidth);
}

// A badge's word and symbol follow the text size as other texts do, inside a capsule that holds
// them; a view that keeps its texts at fixed sizes gives the badge a fixed font.
TEST(Badge, ItsWordAndSymbolGrowWithTheTextSizeInsideItsCapsule)
{
    // A text size, a badge form and the design size its font starts from: 11 points when compact,
    // 12 otherwise.
    struct Case
    {
        TypeSize size;
        bool compact;
        double points;
    };
    const Case cases[] = {{TypeSize::large, true, 11}, {TypeSize::large, false, 12},
                          {TypeSize::accessibility2, true, 11}, {TypeSize::accessibility5, false, 12}};
    // Collects the label's pixel size from the two compact rows in table order, ordinary size
    // first, for the growth check after the loop.
    QList<int> compactSizes;
    for (const Case &entry : cases) {
        SCOPED_TRACE(testing::Message() << "size " << int(entry.size) << (entry.compact ? ", compact" : ""));
        DesignView view;
        view.setTypeSize(entry.size);
        QQuickItem *badge = view.load(QStringLiteral("StatusBadge { label: \"Needs your new password\"; symbol: \"key\"; tone: StatusTone.Stale; compact: %1 }")
                                          .arg(entry.compact ? u"true" : u"false"));
        ASSERT_TRUE(badge) << view.lastErrors().toStdString();
        QQuickItem &label = view.get(QStringLiteral("badgeLabel"));
        const int pixels = label.property("font").value<QFont>().pixelSize();
        // The expected size comes from the same theme, so the test follows the scaling rules
        // instead of repeating them in numbers.
        EXPECT_EQ(pixels, view.theme().fonts()->sized(entry.points, QFont::DemiBold).pixelSize());
        if (entry.compact)
            compactSizes.append(pixels);
        EXPECT_FALSE(label.property("truncated").toBool());
        for (QQuickItem *part : badge->childItems()) {
            // The capsule is skipped because it is the background that the other parts must lie
            // within, and hidden parts take no visible room.
            if (!part->isVisible() || part->objectName() == u"badgeCapsule")
                continue;
            SCOPED_TRACE(part->metaObject()->className());
            EXPECT_GE(part->x(), 0);
            // Half a point of slack allows for rounding in the layout; a part that really sticks
            // out of the badge exceeds it.
            EXPECT_LE(part->x() + part->width(), badge->width() + 0.5);
            EXPECT_GE(part->y() + 0.5, 0);
            EXPECT_LE(part->y() + part->height(), badge->height() + 0.5);
            EXPECT_GE(part->height(), pixels) << "the symbol keeps to the size of its word";
        }
    }
    // An assertion, not an expectation, because the next line indexes both entries.
    ASSERT_EQ(compactSizes.size(), 2);
    // The loop alone would pass if the theme never scaled at all, since both sides would then
    // agree. This demands real growth: from 11 pixels, for example, the larger size must come out
    // above 16.5.
    EXPECT_GT(compactSizes[1], compactSizes[0] * 1.5);

    // The same large text size as above, but the badge is handed a fixed font, so its label must
    // stay at the fixed size and not scale.
    DesignView fixed;
    fixed.setTypeSize(TypeSize::accessibility2);
    ASSERT_TRUE(fixed.load(QStringLiteral("StatusBadge { label: \"Live\"; symbol: \"clock\"; compact: true; font: Theme.fonts.fixed(11, Font.DemiBold) }")));
    EXPECT_EQ(fixed.get(QStringLiteral("badgeLabel")).property("font").value<QFont>().pixelSize(),
              fixed.theme().fonts()->fixed(11, QFont::DemiBold).pixelSize());
}

// Given less than its ideal width, a badge cuts its word short inside its capsule.
TEST(Badge, GivenLessThanItsWidthItCutsItsWordInsideItsCapsule)
{
    DesignView view;
    view.setTypeSize(TypeSize::accessibility2);
    QQuickItem *badge = view.load(QStringLiteral("StatusBadge { width: 120; label: \"Deck is running hot\"; symbol: \"flame\"; tone: StatusTone.Alarm }"));
    ASSERT_TRUE(badge) << view.lastErrors().toStdString();
    // A precondition: if the badge fitted in 120 anyway, nothing would be cut and the checks below
    // would prove nothing.
    ASSERT_GT(badge->implicitWidth(), 120);
    QQuickItem &label = view.get(QStringLiteral("badgeLabel"));
    EXPECT_TRUE(label.property("truncated").toBool());
    // The word must stop 10 points before the capsule's end, so its right edge may reach 110, plus
    // half a point for rounding.
    EXPECT_LE(label.x() + label.width(), 120 - 10 + 0.5);
}

TEST(AlarmBanner, HasAnEdgeInCardsOrInTheDarkAndACloseButtonOnlyWhenClosable)
{
    struct Row
    {
        bool dark;
        bool inCard;
        double edge;
    };
    // Either a card or the dark appearance is enough for the edge of 1; only a light banner
    // outside a card goes without.
    for (const Row &row : {Row{false, false, 0}, Row{false, true, 1}, Row{true, false, 1}}) {
        DesignView view;
        view.setDark(row.dark);
        ASSERT_TRUE(view.load(QStringLiteral("AlarmBanner { width: 400; title: \"Probe high\"; inCard: %1 }").arg(row.inCard ? u"true" : u"false")))
            << view.lastErrors().toStdString();
        EXPECT_DOUBLE_EQ(view.get(QStringLiteral("bannerShape")).property("strokeWidth").toDouble(), row.edge);
        // Neither closable nor message is set in these rows, so both parts must stay hidden by
        // default.
        EXPECT_FALSE(view.get(QStringLiteral("closeButton")).isVisible());
        EXPECT_FALSE(view.get(QStringLiteral("bannerMessage")).isVisible());
    }

    DesignView view;
    QQuickItem *banner = view.load(QStringLiteral("AlarmBanner { width: 400; title: \"Probe high\"; message: \"205°\"; closable: true }"));
    ASSERT_TRUE(banner);
    QQuickItem &close = view.get(QStringLiteral("closeButton"));
    EXPECT_TRUE(close.isVisible());
    EXPECT_GE(close.width(), 32);
    EXPECT_GE(close.height(), 32);
    // The banner is a QML component with no C++ class here to take a member pointer from, so the
    // spy finds the signal by its text signature.
    QSignalSpy closed(banner, SIGNAL(closeRequested()));
    // A click in the close frame's corner still closes: the whole 32-point frame takes clicks.
    view.click(close, QPointF(2, 2));
    EXPECT_EQ(closed.count(), 1);
}

TEST(NoticeBanner, ShowsItsActionOnlyWithATitleAndAnAction)
{
    struct Row
    {
        const char *inputs;
        bool shows;
    };
    // The action needs both inputs: a title alone has nothing to run, and an action alone has
    // nothing to show on its button.
    const Row rows[] = {
        {"actionTitle: \"Retry\"; hasAction: true", true},
        {"actionTitle: \"Retry\"", false},
        {"hasAction: true", false},
    };
    for (const Row &row : rows) {
        DesignView view;
        ASSERT_TRUE(view.load(QStringLiteral("NoticeBanner { width: 400; title: \"Offline\"; %1 }").arg(QLatin1String(row.inputs))))
            << view.lastErrors().toStdString();
        EXPECT_EQ(view.get(QStringLiteral("actionButton")).isVisible(), row.shows) << row.inputs;
    }
}

TEST(NoticeBanner, NeutralTakesTheSubtleFill)
{
    DesignView view;
    ASSERT_TRUE(view.load(QStringLiteral("NoticeBanner { width: 400; title: \"Saved\"; tone: StatusTone.Neutral }")));
    // Reads the colour property instead of a pixel, so the comparison can be exact. The view was
    // never switched to dark, hence the light value.
    EXPECT_EQ(view.get(QStringLiteral("bannerShape")).property("color").value<QColor>(), Palette::subtleFill().light);
}

TEST(CommandStatusLine, NotSentIsAnAlarmCapsuleWhateverItsText)
{
    DesignView view;
    // The text says Confirmed while the tone says Alarm. The tone must win, or a command that
    // failed could look like one that went through.
    ASSERT_TRUE(view.load(QStringLiteral("CommandStatusLine { text: \"Confirmed\"; symbol: \"xmark.octagon.fill\"; tone: StatusTone.Alarm }")))
        << view.lastErrors().toStdString();
    EXPECT_TRUE(view.get(QStringLiteral("alarmCapsule")).isVisible());
    EXPECT_EQ(view.get(QStringLiteral("statusText")).property("color").value<QColor>(), Palette::onAlarm().light);

    // The same view then loads the Live tone with a similar text, which must drop the capsule and
    // take the live colour.
    ASSERT_TRUE(view.load(QStringLiteral("CommandStatusLine { text: \"Confirmed 225° at 14:32\"; symbol: \"checkmark.circle.fill\"; tone: StatusTone.Live }")));
    EXPECT_FALSE(view.get(QStringLiteral("alarmCapsule")).isVisible());
    EXPECT_EQ(view.get(QStringLiteral("statusText")).property("color").value<QColor>(), Palette::live().light);
}

TEST(StarRating, AClickOnTheRatedStarClearsItAndAnyOtherSetsIt)
{
    DesignView view;
    // The onEdited handler writes the new rating back to value, as an owner would. Without it the
    // second click would still start from 3.
    QQuickItem *rating = view.load(QStringLiteral("StarRating { editable: true; value: 3; onEdited: (stars) => value = stars }"));
    ASSERT_TRUE(rating) << view.lastErrors().toStdString();
    const auto click = [&](const char *star) { view.click(view.get(QString::fromLatin1(star))); };
    click("star3");
    // Clicking the third star at a rating of 3 clears it. The check is for null because toInt
    // would give 0 for a cleared value and a real 0 alike.
    EXPECT_TRUE(rating->property("value").isNull());
    click("star5");
    EXPECT_EQ(rating->property("value").toInt(), 5);
    EXPECT_TRUE(view.get(QStringLiteral("star5")).property("filled").toBool());
    EXPECT_EQ(rating->property("accessibleLabel").toString(), QStringLiteral("Rating"));
}

TEST(StarRating, ReadOnlyReadsAsOneElement)
{
    DesignView view;
    QQuickItem *unrated = view.load(QStringLiteral("StarRating {}"));
    ASSERT_TRUE(unrated);
    for (int star = 1; star <= 5; ++star)
        EXPECT_FALSE(view.get(QStringLiteral("star%1").arg(star)).property("filled").toBool());
    // Without editable the stars are disabled, so they take no clicks.
    EXPECT_FALSE(view.get(QStringLiteral("star1")).isEnabled());
    EXPECT_EQ(unrated->property("accessibleLabel").toString(), QStringLiteral("Not rated"));

    QQuickItem *rated = view.load(QStringLiteral("StarRating { value: 4 }"));
    ASSERT_TRUE(rated);
    // The whole rating is described by a single label, so a screen reader need not step through
    // five stars.
    EXPECT_EQ(rated->property("accessibleLabel").toString(), QStringLiteral("4 of 5 stars"));
}

TEST(ToastView, WithoutUndoShowsNeitherTheSpacerNorTheButton)
{
    DesignView view;
    // The spacer is checked along with the button, since a spacer left visible would keep its room
    // in the toast with nothing after it.
    ASSERT_TRUE(view.load(QStringLiteral("ToastView { text: \"Smoke deleted\"; symbol: \"trash\" }")));
    EXPECT_FALSE(view.get(QStringLiteral("undoButton")).isVisible());
    EXPECT_FALSE(view.get(QStringLiteral("undoSpacer")).isVisible());

    QQuickItem *toast = view.load(QStringLiteral("ToastView { text: \"Smoke deleted\"; symbol: \"trash\"; canUndo: true }"));
    ASSERT_TRUE(toast);
    QSignalSpy undone(toast, SIGNAL(undo()));
    QQuickItem &undo = view.get(QStringLiteral("undoButton"));
    EXPECT_TRUE(undo.isVisible());
    view.click(undo);
    EXPECT_EQ(undone.count(), 1);
}

} // namespace
} // namespace cinderly::designtest
