import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Scenes

// A question an intent asks before it changes a grill (or the temperature it asks for), in a small
// window of its own; or, with `answerOnly`, the answer to a shortcut the desktop ran, with the
// smoke's card when it is about one. Closing the window declines. Another program raises the
// question while the user may be typing elsewhere, so it has no default button: Return confirms
// nothing, only a click on the button (or Space once it has been given the focus) does.
Window {
    id: window

    property string question
    property string confirmTitle: "OK"
    property bool asksNumber: false
    property bool answerOnly: false
    property bool showsSnippet: false
    property cookSnippet snippet
    // Takes the answer: answerQuestion(confirmed, number).
    property var server
    property bool done: false

    function answer(confirmed) {
        if (done)
            return
        done = true
        if (window.server)
            window.server.answerQuestion(confirmed, Math.round(number.value))
        window.close()
    }

    objectName: "intentQuestion"
    title: "Cinderly"
    // A dialog: a title and a close button, nothing to minimise or maximise.
    flags: Qt.Dialog | Qt.CustomizeWindowHint | Qt.WindowTitleHint | Qt.WindowCloseButtonHint
    width: Math.max(column.implicitWidth, 360) + 2 * Theme.spacing.card
    height: column.implicitHeight + 2 * Theme.spacing.card
    color: Theme.palette.windowBackground

    onClosing: answer(false)

    ColumnLayout {
        id: column
        x: Theme.spacing.card
        y: Theme.spacing.card
        width: window.width - 2 * Theme.spacing.card
        spacing: Theme.spacing.large

        StyledText {
            objectName: "questionText"
            Layout.fillWidth: true
            Layout.preferredWidth: 320
            text: window.question
            textStyle: TextStyle.Body
            wrapMode: Text.Wrap
        }
        CookSnippetView {
            visible: window.showsSnippet
            snippet: window.snippet
        }
        SpinBox {
            id: number
            objectName: "number"
            visible: window.asksNumber
            from: -100
            to: 1000
            value: 225
            editable: true
            focus: window.asksNumber
            Accessible.name: window.question
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacing.regular

            Button {
                objectName: "decline"
                visible: !window.answerOnly
                text: "Cancel"
                onClicked: window.answer(false)
            }
            Button {
                objectName: "confirm"
                // Only an answer has a default button: closing it changes nothing.
                highlighted: window.answerOnly
                text: window.answerOnly ? "OK" : window.confirmTitle
                focus: window.answerOnly
                onClicked: window.answer(true)
                Keys.onReturnPressed: if (window.answerOnly) window.answer(true)
                Keys.onEnterPressed: if (window.answerOnly) window.answer(true)
            }
        }
    }

    Shortcut {
        // Ctrl+W, what every desktop closes a window with, declines as closing the window does.
        sequences: ["Escape", "Ctrl+W"]
        onActivated: window.answer(false)
    }
}
