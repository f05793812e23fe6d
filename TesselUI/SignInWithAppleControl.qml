import QtQuick
import QtQuick.Controls
import TesselUI

// The sign-in button. A directly distributed build signs in in the browser, from the main action's
// button of the host's style; otherwise it is the platform's Sign in with Apple, drawn white on a
// dark window and black on a light one (the window's colours are the host's).
Button {
    id: control

    required property AccountModel model
    // The window (a QQuickWindow) that presents the sign-in; QML names no type for it.
    property QtObject anchor: null

    readonly property bool inBrowser: model.isDirectDistribution
    readonly property bool darkWindow: palette.window.hslLightness < 0.5

    objectName: "signInWithApple"
    text: qsTr("Sign in with Apple")
    highlighted: true
    enabled: model.isOnline && !model.isBusy && !(inBrowser && model.appleSignInUnavailable)

    onClicked: inBrowser ? model.requestBrowserSignIn(anchor) : model.requestNativeSignIn(anchor)

    // The platform's button keeps its own look and size, whatever the host's style.
    Binding {
        target: control
        property: "background"
        value: nativeBackground
        when: !control.inBrowser
    }
    Binding {
        target: control
        property: "contentItem"
        value: nativeLabel
        when: !control.inBrowser
    }
    Binding {
        target: control
        property: "implicitWidth"
        value: 280
        when: !control.inBrowser
    }
    Binding {
        target: control
        property: "implicitHeight"
        value: 44
        when: !control.inBrowser
    }
    Binding {
        target: control
        property: "opacity"
        value: control.enabled ? 1 : 0.4
        when: !control.inBrowser
    }
    Rectangle {
        id: nativeBackground
        visible: !control.inBrowser
        radius: 6
        color: control.darkWindow ? "white" : "black"
    }
    Text {
        id: nativeLabel
        visible: !control.inBrowser
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.darkWindow ? "black" : "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
