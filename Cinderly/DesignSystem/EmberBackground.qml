import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// The page background: a vertical gradient, with a warm glow rising from the bottom edge when
// asked. It takes no clicks and says nothing to assistive technologies.
BackgroundPainter {
    dark: Theme.dark
    enabled: false
    Accessible.ignored: true
}
