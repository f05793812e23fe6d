import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Charts

// The next planned smoke: the curve of the smoke it was copied from, its title and when it starts.
AbstractButton {
    id: row

    required property var values

    objectName: "nextRow"
    leftPadding: Theme.spacing.xsmall
    rightPadding: Theme.spacing.xsmall
    implicitHeight: Math.max(52, content.implicitHeight)
    text: values.title
    Accessible.name: values.title + ", " + values.subtitle
    Accessible.description: "Opens " + values.title + " in Cinderly."

    background: Item {
        FocusRing {
            shown: row.visualFocus
            inside: true
            ringRadius: Theme.radius.medium
        }
    }
    contentItem: RowLayout {
        id: content

        spacing: Theme.spacing.regular

        Rectangle {
            implicitWidth: 52
            implicitHeight: 36
            radius: Theme.radius.medium
            color: Theme.palette.subtleFill

            EmberGhostThumb {
                anchors.fill: parent
                points: row.values.points ?? []
                gap: 3.6
                dotWidth: 1.8
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.xxsmall

            Text {
                Layout.fillWidth: true
                text: row.values.title
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(13, Font.DemiBold)
                color: Theme.palette.ink
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "nextSubtitle"
                Layout.fillWidth: true
                text: row.values.subtitle
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(12)
                color: Theme.palette.inkSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
