import QtQuick
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Theme

// A filter chip: a title and an optional count. It only reports the click (clicked()); the caller
// decides whether it is selected.
T.AbstractButton {
    id: control

    property string title
    // A whole number, or null for none.
    property var count: null
    property bool selected: false

    readonly property bool hasCount: count !== null && count !== undefined
    readonly property color foreground: selected ? Theme.palette.onAccent : Theme.palette.inkSecondary

    horizontalPadding: Theme.spacing.xxlarge
    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(44, row.implicitHeight)
    focusPolicy: Qt.StrongFocus
    containmentMask: shape
    Accessible.role: Accessible.Button
    Accessible.name: hasCount ? title + ", " + EmberFormat.count(count) : title
    Accessible.checkable: selected
    Accessible.checked: selected

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.spacing.medium

            StyledText {
                objectName: "filterTitle"
                text: control.title
                textStyle: TextStyle.Subheadline
                weight: Font.DemiBold
                color: control.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
            StyledText {
                objectName: "filterCount"
                visible: control.hasCount
                text: control.hasCount ? EmberFormat.count(control.count) : ""
                textStyle: TextStyle.Caption
                weight: Font.DemiBold
                rounded: true
                color: control.foreground
                opacity: control.selected ? 0.7 : 1
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: RoundedShape {
        id: shape
        objectName: "filterShape"
        radius: Theme.radius.button
        color: control.selected ? Theme.palette.accent : Theme.palette.subtleFill

        FocusRing {
            shown: control.visualFocus
            ringRadius: Theme.radius.button
        }
    }
}
