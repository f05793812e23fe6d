import QtQuick
import QtQuick.Controls
import Cinderly
import Cinderly.DesignSystem
import Cinderly.MainWindow

// The support window's content: the support conversations once the application has made its
// support model, dressed in the application's look and at most 760 points wide; a progress
// indicator until then. A ticket a support notification left pending opens as soon as it can.
Item {
    id: screen

    readonly property bool hasSupport: AppModel.madeSupport !== null // qmllint disable type

    objectName: "supportScreen"

    EmberBackground {
        anchors.fill: parent
        glow: true
        visible: screen.hasSupport
    }
    SupportTicketOpener {
        objectName: "supportTicketOpener"
        app: AppModel
        active: screen.hasSupport
    }
    ViewSlot {
        objectName: "supportContent"
        active: screen.hasSupport
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, MainWindowMetrics.supportMaxWidth)
        view: ViewPlaces.supportView
    }
    BusyIndicator {
        objectName: "supportProgress"
        anchors.centerIn: parent
        visible: !screen.hasSupport
        running: visible
    }
}
