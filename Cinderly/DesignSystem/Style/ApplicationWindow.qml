import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A window on the window background colour of its appearance.
T.ApplicationWindow {
    color: Theme.palette.windowBackground
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)
}
