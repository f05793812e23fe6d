pragma Singleton
import QtQuick
import Cinderly.Theme

// The one colour of the editor sheets that the palette has no name for: problem sentences.
QtObject {
    readonly property color warning: Theme.dark ? "#F2B84B" : "#965D06"
}
