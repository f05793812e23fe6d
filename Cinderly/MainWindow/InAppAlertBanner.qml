import QtQuick
import Cinderly.DesignSystem
import Cinderly.MainWindow

// The alert the store chose to interrupt the user with: the alarm banner for a time-sensitive one,
// a notice with a bell and "Close" otherwise.
Item {
    id: banner

    // The store's presented alert (title, body, level, symbol, isTimeSensitive).
    property var alert
    signal close()

    readonly property bool timeSensitive: alert !== undefined && alert !== null && alert.isTimeSensitive

    objectName: "inAppAlertBanner"
    implicitWidth: Math.min(MainWindowMetrics.bannerMaxWidth, (timeSensitive ? alarm : notice).implicitWidth)
    implicitHeight: (timeSensitive ? alarm : notice).implicitHeight

    AlarmBanner {
        id: alarm
        objectName: "alertAlarmBanner"
        visible: banner.timeSensitive
        width: parent.width
        title: banner.alert ? banner.alert.title : ""
        message: banner.alert ? banner.alert.body : ""
        symbol: banner.alert ? banner.alert.symbol : ""
        closable: true
        inCard: false
        onCloseRequested: banner.close()
    }
    Rectangle {
        id: noticeSurface
        visible: !banner.timeSensitive
        anchors.fill: parent
        radius: Theme.radius.banner
        color: Theme.palette.raisedSurface
    }
    NoticeBanner {
        id: notice
        objectName: "alertNoticeBanner"
        visible: !banner.timeSensitive
        width: parent.width
        title: banner.alert ? banner.alert.title : ""
        message: banner.alert ? banner.alert.body : ""
        symbol: "bell"
        tone: StatusTone.Stale
        actionTitle: "Close"
        hasAction: true
        onActionTriggered: banner.close()
    }
}
