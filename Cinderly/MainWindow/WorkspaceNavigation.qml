import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.MainWindow

// The main window's section buttons: a row in the header of a wide window, or the bar along the
// bottom of a narrow one. It shows its inputs and reports each choice.
RowLayout {
    id: navigation

    // An AppModel.AppTab.
    property int selection: AppModel.AppTab.dashboard
    property bool compact: false
    readonly property real labelSize: Theme.fonts.scaled(MainWindowMetrics.compactLabelBase, TextStyle.Caption2)
    property var items: [
        { tab: AppModel.AppTab.dashboard, label: "Dashboard", symbol: "square.grid.2x2" },
        { tab: AppModel.AppTab.smokes, label: "Smokes", symbol: "flame" },
        { tab: AppModel.AppTab.search, label: "Search", symbol: "magnifyingglass" },
        { tab: AppModel.AppTab.settings, label: "Settings", symbol: "gearshape" }
    ]

    signal choose(int tab)

    objectName: "workspaceNavigation"
    spacing: compact ? Theme.spacing.xsmall : Theme.spacing.xxsmall
    Accessible.role: Accessible.Grouping
    Accessible.name: "Main navigation"

    LayoutRepeater {
        model: navigation.items

        // A delegate reaches its view by id, which this qmllint cannot follow.
        // qmllint disable unqualified
        AbstractButton {
            id: entry

            required property var modelData
            readonly property bool selected: modelData.tab === navigation.selection
            readonly property color foreground: selected ? Theme.palette.onAccent : Theme.palette.inkSecondary

            objectName: navigation.objectName + "." + modelData.label
            Layout.fillWidth: navigation.compact
            implicitWidth: navigation.compact ? compactLabel.implicitWidth
                                              : wideLabel.implicitWidth + 2 * Theme.spacing.large
            implicitHeight: navigation.compact ? Math.max(MainWindowMetrics.compactItemHeight, compactLabel.implicitHeight)
                                               : Math.max(Theme.controlHeight.standard, wideLabel.implicitHeight)
            focusPolicy: Qt.StrongFocus
            containmentMask: shape
            Accessible.role: Accessible.PageTab
            Accessible.name: modelData.label
            Accessible.selectable: true
            Accessible.selected: selected
            onClicked: navigation.choose(modelData.tab)

            background: RoundedShape {
                id: shape
                radius: Theme.radius.button
                color: entry.selected ? Theme.palette.accent : "transparent"

                FocusRing {
                    shown: entry.visualFocus
                    ringRadius: Theme.radius.button
                }
            }
            contentItem: Item {
                Column {
                    id: compactLabel
                    visible: navigation.compact
                    anchors.centerIn: parent
                    spacing: MainWindowMetrics.compactItemSpacing

                    Symbol {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: entry.modelData.symbol
                        size: Theme.fonts.fixedSize(MainWindowMetrics.compactSymbolSize)
                        font.weight: Font.Medium
                        color: entry.foreground
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: entry.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.fonts.fixed(Math.min(navigation.labelSize, MainWindowMetrics.compactLabelMaximum), Font.DemiBold)
                        color: entry.foreground
                    }
                }
                Text {
                    id: wideLabel
                    visible: !navigation.compact
                    anchors.centerIn: parent
                    text: entry.modelData.label
                    textFormat: Text.PlainText
                    font: Theme.fonts.fixed(MainWindowMetrics.sectionLabelSize, Font.DemiBold)
                    color: entry.foreground
                }
            }
        }
    }
}
