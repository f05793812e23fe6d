// The support views draw their symbols from the application's icon catalogue and font.

#include "Cinderly/App/SupportSymbolFont.h"
#include "Cinderly/DesignSystem/IconCatalog.h"
#include "TesselUI/SupportSymbols.h"

#include <QtGui/qfont.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(SupportSymbolFont, TheSupportScreensSymbolsAreTheCataloguesGlyphsInItsFont)
{
    cinderly::lendSymbolsToSupportViews();
    const tessel::SupportSymbols symbols;
    EXPECT_EQ(symbols.family(), cinderly::IconCatalog::fontFamily());
    for (const QString &name : {u"square.and.pencil"_s, u"tray.and.arrow.down"_s, u"exclamationmark.triangle"_s,
                                u"person.crop.circle.badge.exclamationmark"_s, u"questionmark.bubble"_s, u"circle.fill"_s,
                                u"bell"_s, u"stethoscope"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(cinderly::IconCatalog::contains(name));
        EXPECT_EQ(symbols.glyph(name), cinderly::IconCatalog::glyph(name));
    }
    // Beside text, as large as the application's own symbols at the medium scale.
    QFont text;
    text.setPixelSize(20);
    EXPECT_DOUBLE_EQ(symbols.pixelSize(text), 26);
    tessel::SupportSymbols::lend({});
}

} // namespace
