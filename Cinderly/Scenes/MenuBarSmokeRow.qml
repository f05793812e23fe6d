import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Library

// One more smoke in progress: its small picture, title, how it stands (or its alarm) and its lead
// temperature. One element for assistive technologies.
AbstractButton {
    id: row

    required property var values

    objectName: "row-" + values.smokeID
    leftPadding: Theme.spacing.xsmall
    rightPadding: Theme.spacing.xsmall
    implicitHeight: Math.max(52, content.implicitHeight)
    text: values.title
    Accessible.name: values.spoken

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
            clip: true

            NowThumb {
                anchors.fill: parent
                kind: row.values.thumbKind
                points: row.values.thumbPoints
                start: row.values.thumbStart
                end: row.values.thumbEnd
                now: row.values.thumbNow
                dimmed: row.values.thumbDimmed
                lane: row.values.thumbLane
                symbol: row.values.thumbSymbol
            }
        }
        // The texts take what the picture and the temperature leave; a long alarm is cut at their edge.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: 0
            clip: true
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
                objectName: "rowSubtitle"
                Layout.fillWidth: true
                visible: row.values.alarm === ""
                text: row.values.subtitle
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(12)
                color: Theme.palette.inkSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            StatusBadge {
                objectName: "rowAlarm"
                visible: row.values.alarm !== ""
                label: row.values.alarm
                symbol: "exclamationmark.triangle.fill"
                tone: StatusTone.Alarm
                compact: true
                // The panel's texts keep their sizes.
                font: Theme.fonts.fixed(11, Font.DemiBold)
            }
        }
        Text {
            objectName: "rowTemperature"
            Layout.leftMargin: Theme.spacing.small
            visible: row.values.hasTemperature === true
            text: row.values.temperature
            textFormat: Text.PlainText
            font: Theme.fonts.fixed(20, Font.DemiBold, true)
            color: row.values.lostContact ? Theme.palette.inkTertiary : Theme.palette.ink
        }
    }
}
