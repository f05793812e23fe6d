#include "TesselUI/SupportSymbols.h"

#include <QtGui/qfontinfo.h>

namespace tessel {

namespace {

SupportSymbols::Font &lentFont()
{
    static SupportSymbols::Font font;
    return font;
}

} // namespace

SupportSymbols::SupportSymbols(QObject *parent)
    : QObject(parent)
{
}

void SupportSymbols::lend(Font font)
{
    lentFont() = std::move(font);
}

QString SupportSymbols::family() const
{
    return lentFont().family;
}

QString SupportSymbols::glyph(const QString &name) const
{
    const Font &font = lentFont();
    return font.glyph && !name.isEmpty() ? font.glyph(name) : QString();
}

qreal SupportSymbols::pixelSize(const QFont &textFont) const
{
    // A font given in points has no pixel size of its own until it is matched.
    const qreal textPixelSize = QFontInfo(textFont).pixelSize();
    const Font &font = lentFont();
    return font.pixelSize ? font.pixelSize(textPixelSize) : textPixelSize;
}

} // namespace tessel

#include "moc_SupportSymbols.cpp"
