// The icon catalogue: the symbol names views pass map to glyphs of the installed icon font, and a
// name nobody mapped gets the one fallback glyph.

#include "Cinderly/DesignSystem/IconCatalog.h"

#include <QtGui/qfont.h>
#include <QtGui/qfontmetrics.h>

#include <gtest/gtest.h>

namespace cinderly {
namespace {

// Compares the catalogue's table with its own lookups: each entry has to be found by contains()
// and turned by glyph() into a string of just its code point. The other tests ask by name, known
// and unknown, and then check that the font can draw what the lookups return.
TEST(IconCatalog, EntriesAreSortedAndUniqueSoThatLookupsFindThem)
{
    const auto entries = IconCatalog::entries();
    ASSERT_FALSE(entries.empty());
    // Strictly less, so a symbol listed twice fails as well as one out of order. QLatin1String
    // compares the characters, where bare char pointers would compare addresses.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(QLatin1String(entries[i - 1].symbol), QLatin1String(entries[i].symbol)) << entries[i].symbol;
    for (const IconCatalog::Entry &entry : entries) {
        EXPECT_TRUE(IconCatalog::contains(QString::fromLatin1(entry.symbol))) << entry.symbol;
        EXPECT_EQ(IconCatalog::glyph(QString::fromLatin1(entry.symbol)), QString(QChar(entry.codepoint))) << entry.symbol;
    }
}

TEST(IconCatalog, KnowsTheStatusViewsSymbolsAndFallsBackForOthers)
{
    const char *symbols[] = {
        "hourglass", "dot.radiowaves.left.and.right", "clock.badge.exclamationmark", "wifi.slash", "stop.circle",
        "moon.zzz", "xmark", "checkmark.circle.fill", "questionmark.circle", "xmark.octagon.fill", "pencil",
        "arrow.up.circle", "paperplane", "arrow.uturn.backward.circle", "star", "star.fill", "arrow.up.right",
    };
    for (const char *symbol : symbols)
        EXPECT_TRUE(IconCatalog::contains(QString::fromLatin1(symbol))) << symbol;
    EXPECT_FALSE(IconCatalog::contains(u"no.such.symbol"));
    EXPECT_EQ(IconCatalog::glyph(u"no.such.symbol"), IconCatalog::fallbackGlyph());
    // An empty name counts as unmapped and gets the fallback too.
    EXPECT_EQ(IconCatalog::glyph(u""), IconCatalog::fallbackGlyph());
}

TEST(IconCatalog, TheInstalledFontDrawsEveryGlyph)
{
    // Stops here without the font, since Qt would put another family in its place and the checks
    // below would measure that one.
    ASSERT_TRUE(IconCatalog::isFontAvailable()) << "install fonts-material-design-icons-iconfont";
    const QFontMetrics metrics(QFont(IconCatalog::fontFamily(), 24));
    for (const IconCatalog::Entry &entry : IconCatalog::entries())
        EXPECT_TRUE(metrics.inFontUcs4(entry.codepoint)) << entry.symbol;
    // Checked apart from the loop, which covers only the glyphs that entries lists.
    EXPECT_TRUE(metrics.inFontUcs4(IconCatalog::fallbackGlyph().at(0).unicode()));
}

} // namespace
} // namespace cinderly
