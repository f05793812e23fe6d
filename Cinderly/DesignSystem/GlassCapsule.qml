import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// The glass of small floating controls, as drawn without a backdrop blur: a translucent capsule of
// the window colour with a hairline edge.
RoundedShape {
    capsule: true
    color: Theme.palette.withOpacity(Theme.palette.windowBackground, 0.86)
    strokeColor: Theme.palette.hairline
    strokeWidth: 1
}
