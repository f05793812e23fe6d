import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.MainWindow

// The main window's header: the app mark and name (back to the dashboard), the section buttons
// when the window is wide, the badge of active alarms and the button that plans a new smoke.
Item {
    id: header

    // An AppModel.AppTab.
    property int selection: AppModel.AppTab.dashboard
    property bool wide: true
    property int alarmCount: 0
    property string alarmCountText: String(alarmCount)
    property string alarmBadgeLabel

    signal choose(int tab)
    signal create()

    objectName: "workspaceHeader"
    readonly property real sidePadding: wide ? Theme.spacing.section : Theme.spacing.xxlarge

    implicitHeight: row.implicitHeight + 2 * Theme.spacing.large
    implicitWidth: row.implicitWidth + 2 * sidePadding

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.windowBackground
    }
    RowLayout {
        id: row
        // Centred within the widest the header's content may be.
        width: Math.min(header.width - 2 * header.sidePadding, MainWindowMetrics.headerMaxWidth)
        x: (header.width - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        spacing: header.wide ? Theme.spacing.xxlarge : Theme.spacing.large

        AbstractButton {
            id: markButton
            objectName: "appMarkButton"
            implicitWidth: markRow.implicitWidth
            implicitHeight: Math.max(Theme.controlHeight.standard, markRow.implicitHeight)
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: "Cinderly dashboard"
            onClicked: header.choose(AppModel.AppTab.dashboard)

            background: Item {
                FocusRing {
                    shown: markButton.visualFocus
                    ringRadius: Theme.radius.small
                }
            }
            contentItem: Item {
                Row {
                    id: markRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: MainWindowMetrics.markSpacing

                    EmberAppMark {
                        anchors.verticalCenter: parent.verticalCenter
                        size: MainWindowMetrics.appMarkSize
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: MainWindowMetrics.nameSpacing

                        Text {
                            objectName: "appName"
                            text: "Cinderly"
                            textFormat: Text.PlainText
                            font: Theme.fonts.tracked(Theme.fonts.fixed(MainWindowMetrics.appNameSize, Font.Bold, true),
                                                      MainWindowMetrics.appNameTracking)
                            color: Theme.palette.ink
                        }
                        Text {
                            objectName: "tagline"
                            visible: header.wide
                            text: "Plan and record every smoke"
                            textFormat: Text.PlainText
                            font: Theme.fonts.fixed(MainWindowMetrics.taglineSize, Font.Medium)
                            color: Theme.palette.inkSecondary
                        }
                    }
                }
            }
        }
        Item {
            Layout.fillWidth: true
        }
        WorkspaceNavigation {
            objectName: "headerNavigation"
            visible: header.wide
            selection: header.selection
            compact: false
            onChoose: tab => header.choose(tab)
        }
        Item {
            visible: header.wide
            Layout.fillWidth: true
        }
        AbstractButton {
            id: alarmBadge
            objectName: "alarmBadge"
            visible: header.alarmCount >= 1
            implicitWidth: badgeRow.implicitWidth + 2 * Theme.spacing.regular
            implicitHeight: Math.max(Theme.controlHeight.standard, badgeRow.implicitHeight)
            focusPolicy: Qt.StrongFocus
            containmentMask: badgeShape
            Accessible.role: Accessible.Button
            Accessible.name: header.alarmBadgeLabel
            onClicked: header.choose(AppModel.AppTab.now)

            background: RoundedShape {
                id: badgeShape
                radius: Theme.radius.button
                color: Theme.palette.alarm

                FocusRing {
                    shown: alarmBadge.visualFocus
                    ringRadius: Theme.radius.button
                }
            }
            contentItem: Item {
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: MainWindowMetrics.badgeSpacing

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "exclamationmark.triangle.fill"
                        size: badgeCount.font.pixelSize
                        color: Theme.palette.onAlarm
                    }
                    Text {
                        id: badgeCount
                        objectName: "alarmCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: header.alarmCountText
                        textFormat: Text.PlainText
                        font: Theme.fonts.rounded(TextStyle.Caption, Font.Bold)
                        color: Theme.palette.onAlarm
                    }
                }
            }
        }
        Button {
            objectName: "newSmokeButton"
            implicitWidth: Theme.iconBox.control
            implicitHeight: Theme.iconBox.control
            highlighted: true
            display: AbstractButton.IconOnly
            icon.name: "plus"
            font: Theme.fonts.fixed(MainWindowMetrics.plusSymbolSize, Font.DemiBold)
            Accessible.name: "New smoke"
            ToolTip.visible: hovered
            ToolTip.text: "Plan a new smoke"
            onClicked: header.create()
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: MainWindowMetrics.hairline
        color: Theme.palette.hairline
    }
}
