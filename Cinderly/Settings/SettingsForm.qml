import QtQuick
import Cinderly.DesignSystem

// A pane of sections on the page background, with the title its back bar shows.
EmberForm {
    property string title
}
