import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// What stands under the sign-in while the browser shows its page: where the sign-in goes on, and a
// Cancel, since a browser says nothing when its page is closed. Where `keepsRoom` is set (a host
// that centres its content) it takes its room before the wait begins too, in a build that signs
// in in the browser, so that nothing moves when the wait begins or ends.
Item {
    id: wait

    required property AccountModel model
    property bool keepsRoom: false
    // The line's look and place are the host's.
    property alias font: line.font
    property alias color: line.color
    property int horizontalAlignment: Text.AlignHCenter

    readonly property bool waiting: model.awaitsBrowser
    // Its own, not what an ancestor's visibility makes of `visible`.
    readonly property bool takesRoom: waiting || (keepsRoom && model.isDirectDistribution)

    // Out of its layout while it neither waits nor keeps room.
    visible: takesRoom
    implicitWidth: column.implicitWidth
    implicitHeight: takesRoom ? column.implicitHeight : 0

    ColumnLayout {
        id: column
        width: wait.width
        visible: wait.waiting
        spacing: 6

        Label {
            id: line
            objectName: "continueInBrowser"
            Layout.fillWidth: true
            text: AccountPaneText.continueInBrowser
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: wait.horizontalAlignment
        }
        Button {
            objectName: "cancelBrowserSignIn"
            Layout.alignment: wait.horizontalAlignment === Text.AlignHCenter ? Qt.AlignHCenter : Qt.AlignLeft
            text: qsTr("Cancel")
            onClicked: wait.model.cancelBrowserSignIn()
        }
    }
}
