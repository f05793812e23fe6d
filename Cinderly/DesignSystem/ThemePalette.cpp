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
    return resolve(cinderly::seriesColor(n));
}

QColor ThemePalette::toneForeground(StatusTone tone) const
{
    return resolve(cinderly::toneForeground(tone));
}

QColor ThemePalette::toneFill(StatusTone tone) const
{
    const auto fill = cinderly::toneFill(tone);
    return fill ? resolve(*fill) : QColor(Qt::transparent);
}

QColor ThemePalette::withOpacity(const QColor &color, double opacity) const
{
    QColor dimmed = color;
    dimmed.setAlphaF(float(color.alphaF() * opacity));
    return dimmed;
}

} // namespace cinderly

#include "moc_ThemePalette.cpp"
