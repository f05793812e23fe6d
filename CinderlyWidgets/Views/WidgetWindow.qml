import QtQuick
import Cinderly.Theme
import Cinderly.Widgets

// A widget on the desktop: a frameless window below the others, as large as its size. A click opens
// its smoker in Cinderly, the right button its settings, a drag moves it; a button's answer shows
// over its bottom edge for a few seconds.
Window {
    id: window

    required property SmokerWidgetModel widget

    width: widget.pixelWidth
    height: widget.pixelHeight
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnBottomHint
    color: Theme.palette.windowBackground
    title: "Cinderly"

    SmokerWidgetView {
        id: view
        anchors.fill: parent
        widget: window.widget

        TapHandler {
            acceptedButtons: Qt.LeftButton
            onTapped: window.widget.openSmoker()
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: window.widget.configure()
        }
        DragHandler {
            target: null
            onActiveChanged: {
                if (active)
                    window.startSystemMove()
            }
        }
    }
    WidgetAnswer {
        objectName: "answer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacing.medium
        text: window.widget.answer
        failed: window.widget.answerFailed
    }
}
