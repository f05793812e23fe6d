import QtQuick
import Cinderly
import QtQuick.Controls

// The main window. Its content is the root view, which the views set as this scene's content;
// the window itself carries the application's menus and asks the questions that outside requests
// leave for the user.
ApplicationWindow {
    id: window

    property string value

    objectName: "main"
    title: "Cinderly"
    width: 1180
    height: 780
    minimumWidth: 480
    minimumHeight: 540

    // Each change of the account's signed-in flag while the window exists rebuilds the services.
    Connections {
        target: AppModel
        function onSignedInChanged() {
            AppModel.accountSignInChanged()
        }
    }

    Component.onCompleted: {
        AppModel.start()
        // The menus come from the scenes module, which builds on this one.
        const menus = Qt.createComponent("qrc:/qt/qml/Cinderly/Scenes/CinderlyMenuBar.qml")
        if (menus.status === Component.Ready)
            window.menuBar = menus.createObject(window)
    }

    Loader {
        objectName: "content"
        anchors.fill: parent
        source: WindowRegistry.content("main")
    }

    Dialog {
        objectName: "grillAction"
        anchors.centerIn: parent
        modal: true
        visible: AppModel.grillActionQuestion !== ""
        // Escape answers Cancel; a click beside the question does not.
        closePolicy: Popup.CloseOnEscape
        onRejected: AppModel.confirmGrillAction(false)
        contentItem: Label {
            text: AppModel.grillActionQuestion
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            Button {
                objectName: "confirmGrillAction"
                text: AppModel.grillActionTitle
                onClicked: AppModel.confirmGrillAction(true)
            }
            Button {
                objectName: "cancelGrillAction"
                text: "Cancel"
                onClicked: AppModel.confirmGrillAction(false)
            }
        }
    }

    Dialog {
        objectName: "unsentBeforeSignOut"
        anchors.centerIn: parent
        modal: true
        visible: AppModel.unsentBeforeSignOut !== ""
        // Escape keeps what is unsent, and the account.
        closePolicy: Popup.CloseOnEscape
        onRejected: AppModel.confirmSignOut(false)
        contentItem: Label {
            text: AppModel.unsentBeforeSignOut
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            Button {
                objectName: "discardUnsent"
                text: "Discard and sign out"
                onClicked: AppModel.confirmSignOut(true)
            }
            Button {
                objectName: "keepUnsent"
                text: "Keep and stay signed in"
                onClicked: AppModel.confirmSignOut(false)
            }
        }
    }
}
