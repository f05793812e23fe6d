import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Theme

// A segmented picker: one segment per option sharing the row's width, stacked at accessibility
// sizes. A click selects the segment's value at once.
Item {
    id: picker

    // For assistive technologies; not shown.
    property string title
    property var selection
    // Each option is {value, title}; values must be distinct.
    property var options: []
    // The user picked a segment. The owner writes the value back into what `selection` is bound
    // to; assigning here would cut that binding.
    signal activated(var value)

    implicitWidth: grid.implicitWidth + 8
    implicitHeight: grid.implicitHeight + 8

    Accessible.role: Accessible.Grouping
    Accessible.name: title

    RoundedShape {
        anchors.fill: parent
        radius: Theme.radius.banner
        color: Theme.palette.subtleFill
    }
    GridLayout {
        id: grid
        anchors.fill: parent
        anchors.margins: Theme.spacing.xsmall
        columns: Theme.accessibilitySize ? 1 : Math.max(1, picker.options.length)
        rowSpacing: Theme.spacing.xsmall
        columnSpacing: Theme.spacing.xsmall

        LayoutRepeater {
            model: picker.options

            // A delegate reaches its view by id, which this qmllint cannot follow.
            // qmllint disable unqualified
            T.AbstractButton {
                id: segment

                required property var modelData
                required property int index
                readonly property bool selected: picker.selection === modelData.value

                objectName: "segment" + index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitWidth: segmentLabel.implicitWidth
                implicitHeight: Math.max(44, segmentLabel.implicitHeight)
                focusPolicy: Qt.StrongFocus
                containmentMask: segmentShape
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: picker.activated(modelData.value)

                contentItem: StyledText {
                    id: segmentLabel
                    text: segment.modelData.title
                    textStyle: TextStyle.Subheadline
                    weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 6
                    bottomPadding: 6
                    color: segment.selected ? Theme.palette.onAccent : Theme.palette.inkSecondary
                }
                background: RoundedShape {
                    id: segmentShape
                    radius: Theme.radius.field
                    color: segment.selected ? Theme.palette.accent : "transparent"

                    FocusRing {
                        shown: segment.visualFocus
                        ringRadius: Theme.radius.field
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
