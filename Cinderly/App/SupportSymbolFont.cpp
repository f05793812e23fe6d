/*
 * Gives the support views a font family, a glyph lookup and a size rule based on the Medium symbol
 * scale; the callbacks capture nothing, so they depend on no object's lifetime.
 */
#include "Cinderly/App/SupportSymbolFont.h"

#include "Cinderly/DesignSystem/IconCatalog.h"
#include "Cinderly/DesignSystem/TypeScale.h"
#include "TesselUI/SupportSymbols.h"

namespace cinderly {

void lendSymbolsToSupportViews()
{
    tessel::SupportSymbols::lend({
        .family = IconCatalog::fontFamily(),
        .glyph = [](const QString &name) { return IconCatalog::glyph(name); },
        .pixelSize = [](qreal textPixelSize) { return TypeScale().symbolPixelSize(textPixelSize, SymbolScale::Medium); },
    });
}

} // namespace cinderly
