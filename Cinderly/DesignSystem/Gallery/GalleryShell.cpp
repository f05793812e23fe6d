#include "GalleryShell.h"

#include "Cinderly/DesignSystem/Theme.h"

namespace cinderly {

GalleryShell::GalleryShell(Theme &theme, QObject *parent)
    : QObject(parent)
    , m_theme(theme)
{
}

void GalleryShell::dark(bool on)
{
    m_theme.setAppearance(on ? Appearance::darkAqua() : Appearance::aqua());
}

void GalleryShell::largeText(bool on)
{
    m_theme.setTypeScale(TypeScale::fromDesktop(on ? TypeSize::accessibility2 : TypeSize::large));
}

} // namespace cinderly

#include "moc_GalleryShell.cpp"
