import QtQuick
import QtQuick.Controls

// Opening the application at login, through the application model's login item. The state is read
// once, when the switch is made; a change that fails puts the switch back, and the model logs why.
Switch {
    id: toggle

    property var app: null
    // Read once, when the pane opens.
    property bool enabledAtLogin: false

    objectName: "openAtLogin"
    text: "Open at login"
    checked: enabledAtLogin
    Accessible.name: text
    Component.onCompleted: enabledAtLogin = app ? app.openAtLogin : false
    onToggled: {
        if (!app) {
            checked = enabledAtLogin;
            return;
        }
        app.openAtLogin = checked;
        enabledAtLogin = app.openAtLogin;
        checked = enabledAtLogin;
    }
}
