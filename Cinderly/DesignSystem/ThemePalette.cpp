/*
 * Resolves the shared Palette colours for one appearance, held in a single dark flag. The getters
 * fetch their colour from Palette and pass it through resolve, so the flag is applied at the
 * moment of reading and no resolved colour is kept. Changing the flag emits one signal, on which
 * bound readers fetch their colours again. The same getters feed qtPalette, which translates them
 * into the roles of a QPalette.
 */
#include "Cinderly/DesignSystem/ThemePalette.h"

#include "Cinderly/DesignSystem/Palette.h"

namespace cinderly {

ThemePalette::ThemePalette(QObject *parent)
    : QObject(parent)
{
}

void ThemePalette::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    // The flag is stored before the signal goes out, because directly connected bindings read the
    // getters again while it is being emitted and must see the new appearance.
    m_dark = dark;
    Q_EMIT changed();
}

QColor ThemePalette::resolve(const DynamicColor &color) const
{
    return color.resolved(m_dark);
}

QColor ThemePalette::accent() const
{
    return resolve(Palette::accent());
}

QColor ThemePalette::onAccent() const
{
    return resolve(Palette::onAccent());
}

QColor ThemePalette::seriesRed() const
{
    return resolve(Palette::seriesRed());
}

QColor ThemePalette::seriesBlue() const
{
    return resolve(Palette::seriesBlue());
}

QColor ThemePalette::seriesYellow() const
{
    return resolve(Palette::seriesYellow());
}

QColor ThemePalette::seriesGreen() const
{
    return resolve(Palette::seriesGreen());
}

QColor ThemePalette::grill() const
{
    return resolve(Palette::grill());
}

QColor ThemePalette::live() const
{
    return resolve(Palette::live());
}

QColor ThemePalette::stale() const
{
    return resolve(Palette::stale());
}

QColor ThemePalette::info() const
{
    return resolve(Palette::info());
}

QColor ThemePalette::neutral() const
{
    return resolve(Palette::neutral());
}

QColor ThemePalette::liveFill() const
{
    return resolve(Palette::liveFill());
}

QColor ThemePalette::staleFill() const
{
    return resolve(Palette::staleFill());
}

QColor ThemePalette::infoFill() const
{
    return resolve(Palette::infoFill());
}

QColor ThemePalette::neutralFill() const
{
    return resolve(Palette::neutralFill());
}

QColor ThemePalette::alarm() const
{
    return resolve(Palette::alarm());
}

QColor ThemePalette::onAlarm() const
{
    return resolve(Palette::onAlarm());
}

QColor ThemePalette::alarmStroke() const
{
    return resolve(Palette::alarmStroke());
}

QColor ThemePalette::highContrastStroke() const
{
    return resolve(Palette::highContrastStroke());
}

QColor ThemePalette::ink() const
{
    return resolve(Palette::ink());
}

QColor ThemePalette::inkSecondary() const
{
    return resolve(Palette::inkSecondary());
}

QColor ThemePalette::inkTertiary() const
{
    return resolve(Palette::inkTertiary());
}

QColor ThemePalette::cardSurface() const
{
    return resolve(Palette::cardSurface());
}

QColor ThemePalette::raisedSurface() const
{
    return resolve(Palette::raisedSurface());
}

QColor ThemePalette::windowBackground() const
{
    return resolve(Palette::windowBackground());
}

QColor ThemePalette::backgroundTop() const
{
    return resolve(Palette::backgroundTop());
}

QColor ThemePalette::backgroundBottom() const
{
    return resolve(Palette::backgroundBottom());
}

QColor ThemePalette::backgroundGlow() const
{
    return resolve(Palette::backgroundGlow());
}

QColor ThemePalette::plotFill() const
{
    return resolve(Palette::plotFill());
}

QColor ThemePalette::hatch() const
{
    return resolve(Palette::hatch());
}

QColor ThemePalette::gridLine() const
{
    return resolve(Palette::gridLine());
}

QColor ThemePalette::hairline() const
{
    return resolve(Palette::hairline());
}

QColor ThemePalette::cardStroke() const
{
    return resolve(Palette::cardStroke());
}

QColor ThemePalette::subtleFill() const
{
    return resolve(Palette::subtleFill());
}

QColor ThemePalette::pressedFill() const
{
    return resolve(Palette::pressedFill());
}

QColor ThemePalette::fieldFill() const
{
    return resolve(Palette::fieldFill());
}

QColor ThemePalette::shadow() const
{
    return resolve(Palette::shadow());
}

QColor ThemePalette::formTint() const
{
    return resolve(Palette::formTint());
}

QColor ThemePalette::platformPrimary() const
{
    return resolve(Palette::platformPrimary());
}

QColor ThemePalette::platformSecondary() const
{
    return resolve(Palette::platformSecondary());
}

QColor ThemePalette::seriesColor(int n) const
{
    // The namespace has to be spelled out here and in the tone methods below: inside the class the
    // bare name finds the member of the same name, which hides the free function.
    return resolve(cinderly::seriesColor(n));
}

QColor ThemePalette::toneForeground(StatusTone tone) const
{
    return resolve(cinderly::toneForeground(tone));
}

QColor ThemePalette::toneFill(StatusTone tone) const
{
    // A tone may come without a fill, so the result is tested before it is dereferenced; the
    // transparent colour stands in and lets a caller paint the result without a special case.
    const auto fill = cinderly::toneFill(tone);
    return fill ? resolve(*fill) : QColor(Qt::transparent);
}

QColor ThemePalette::withOpacity(const QColor &color, double opacity) const
{
    QColor dimmed = color;
    // The opacity multiplies the alpha the colour already has and does not overwrite it: a colour
    // with alpha 0.5 dimmed at 0.4 ends at 0.2, and an opacity of 1 leaves it as it was.
    dimmed.setAlphaF(float(color.alphaF() * opacity));
    return dimmed;
}

// The result is a snapshot of the current appearance. It does not follow a later setDark, so it
// has to be built again after changed.
QPalette ThemePalette::qtPalette() const
{
    // Translucent fills resolved over the surface they lie on: a palette role is drawn opaque.
    const auto over = [](const QColor &top, const QColor &bottom) {
        // Each channel is mixed by the alpha of the top colour: white at alpha 0.25 over black
        // gives 0.25 per channel. The alpha of the bottom colour is ignored and the result is
        // opaque, so the bottom colour should be opaque itself.
        const float a = top.alphaF();
        return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a), top.greenF() * a + bottom.greenF() * (1 - a),
                                top.blueF() * a + bottom.blueF() * (1 - a));
    };
    const QColor window = windowBackground();
    const QColor surface = cardSurface();
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, ink());
    palette.setColor(QPalette::Base, surface);
    palette.setColor(QPalette::AlternateBase, over(subtleFill(), surface));
    palette.setColor(QPalette::Text, ink());
    palette.setColor(QPalette::PlaceholderText, inkSecondary());
    // Buttons are mixed over the window colour, whereas alternate rows use the same fill over the
    // card surface, so the two can differ although they share a fill.
    palette.setColor(QPalette::Button, over(subtleFill(), window));
    palette.setColor(QPalette::ButtonText, ink());
    palette.setColor(QPalette::BrightText, onAccent());
    palette.setColor(QPalette::Highlight, accent());
    palette.setColor(QPalette::HighlightedText, onAccent());
    // Tooltips are inverted: the text colour becomes their background and the card surface their
    // text. The two roles must change together to stay readable.
    palette.setColor(QPalette::ToolTipBase, ink());
    palette.setColor(QPalette::ToolTipText, surface);
    palette.setColor(QPalette::Link, info());
    palette.setColor(QPalette::LinkVisited, info());
    palette.setColor(QPalette::Light, surface);
    palette.setColor(QPalette::Midlight, over(subtleFill(), surface));
    palette.setColor(QPalette::Mid, over(pressedFill(), window));
    // The hairline is flattened first and then darkened; darker(110) divides the HSV value by 1.1,
    // so a value of 220 becomes 200.
    palette.setColor(QPalette::Dark, over(hairline(), window).darker(110));
    palette.setColor(QPalette::Shadow, m_dark ? QColor(Qt::black) : QColor(0x26, 0x26, 0x3A));
    // Calling setColor without a group writes the role for all groups, the disabled one included.
    // This loop therefore has to follow the calls above, or they would overwrite the dimmer
    // disabled text.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, inkTertiary());
    }
    return palette;
}

} // namespace cinderly

#include "moc_ThemePalette.cpp"
