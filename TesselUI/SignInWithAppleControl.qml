import QtQuick
import QtQuick.Controls
import TesselUI

// The sign-in button. A directly distributed build signs in in the browser; otherwise it is the
// platform's Sign in with Apple, drawn black or white against the window.
Button {
    id: control

    required property AccountModel model
    // The window (a QQuickWindow) that presents the sign-in; QML names no type for it.
    property QtObject anchor: null

    readonly property bool inBrowser: model.isDirectDistribution
    readonly property bool darkWindow: system.window.hslLightness < 0.5

    objectName: "signInWithApple"
    text: qsTr("Sign in with Apple")
    enabled: model.isOnline && !model.isBusy && !(inBrowser && model.appleSignInUnavailable)
    implicitHeight: inBrowser ? implicitContentHeight + topPadding + bottomPadding : 44
    implicitWidth: inBrowser ? implicitContentWidth + leftPadding + rightPadding : 280
    palette.button: inBrowser ? system.button : (darkWindow ? "white" : "black")
    palette.buttonText: inBrowser ? system.buttonText : (darkWindow ? "black" : "white")

    onClicked: inBrowser ? model.requestBrowserSignIn(anchor) : model.requestNativeSignIn(anchor)

    SystemPalette {
        id: system
    }
}
