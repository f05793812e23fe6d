import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// One of the maker's apps: icon, name, platforms, "This app" on the running app's own card, the
// description, and its buttons at the bottom (the first one prominent), in one row when they fit,
// else the first above the others, else one above the other. Redacted, it draws grey bars.
Control {
    id: card

    property string name
    property string shortDescription
    property string platformLine
    property string platformNames
    property string initial
    property url iconURL
    property bool isThisApp: false
    // Each { title, hint, prominent }.
    property var actions: []
    property bool redacted: false

    signal perform(int index)

    padding: 18
    implicitWidth: 300

    SupportFonts {
        id: fonts
    }

    background: Rectangle {
        radius: 18
        color: card.palette.base
        border.width: 1
        border.color: Qt.rgba(card.palette.text.r, card.palette.text.g, card.palette.text.b, 0.1)
        clip: true

        AppIconImage {
            anchors.fill: parent
            glow: true
            radius: 18
            url: card.iconURL
            opacity: 0.38
        }
    }

    contentItem: ColumnLayout {
        spacing: 14

        // Icon, name and badge side by side; one above the other when the name would not fit
        // beside them (a large text size).
        GridLayout {
            id: header

            readonly property bool stacked: nameMetrics.advanceWidth > width - 60 - 2 * 14 - (card.isThisApp ? badge.implicitWidth : 0)

            columns: stacked ? 1 : 3
            columnSpacing: 14
            rowSpacing: 10
            Layout.fillWidth: true

            TextMetrics {
                id: nameMetrics

                font: fonts.title3
                text: card.name
            }
            Item {
                implicitWidth: 60
                implicitHeight: 60
                Layout.alignment: Qt.AlignTop
                Accessible.ignored: true

                Rectangle {
                    anchors.fill: parent
                    radius: 13.4
                    color: card.palette.mid
                    opacity: icon.hasImage ? 0 : 0.5
                }
                Label {
                    anchors.centerIn: parent
                    visible: !icon.hasImage && !card.redacted
                    text: card.initial
                    font.pixelSize: 25
                    font.weight: Font.DemiBold
                    color: card.palette.placeholderText
                }
                AppIconImage {
                    id: icon

                    anchors.fill: parent
                    radius: 13.4
                    url: card.iconURL
                }
            }
            ColumnLayout {
                spacing: 4
                Layout.fillWidth: true
                Layout.minimumHeight: header.stacked ? 0 : 60
                Layout.alignment: Qt.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: card.platformNames !== "" ? card.name + ", " + card.platformNames : card.name

                Label {
                    objectName: "appName"
                    // Redacted, a grey bar stands in for the name.
                    text: card.redacted ? " " : card.name
                    font: fonts.title3
                    maximumLineCount: 2
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    Layout.fillWidth: true

                    Rectangle {
                        visible: card.redacted
                        width: parent.width * 0.7
                        height: parent.height * 0.8
                        anchors.verticalCenter: parent.verticalCenter
                        radius: 4
                        color: card.palette.mid
                    }
                }
                Label {
                    objectName: "appPlatforms"
                    visible: card.platformLine !== ""
                    text: card.platformLine
                    font: fonts.callout
                    color: card.palette.placeholderText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
            Label {
                id: badge

                objectName: "thisAppBadge"
                visible: card.isThisApp
                text: qsTr("This app")
                font: fonts.captionBold
                color: card.palette.highlight
                leftPadding: 8
                rightPadding: 8
                topPadding: 3
                bottomPadding: 3
                Layout.alignment: Qt.AlignTop | Qt.AlignLeft

                background: Rectangle {
                    radius: height / 2
                    color: Qt.rgba(card.palette.highlight.r, card.palette.highlight.g, card.palette.highlight.b, 0.15)
                }
            }
        }
        Label {
            objectName: "appDescription"
            visible: card.shortDescription !== ""
            text: card.shortDescription
            color: card.palette.placeholderText
            lineHeight: 1.1
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Item {
            visible: card.actions.length > 0
            Layout.fillHeight: true
            Layout.minimumHeight: 2
        }
        GridLayout {
            id: buttons

            readonly property real needed: {
                let sum = 0;
                for (let i = 0; i < buttonRepeater.count; ++i)
                    sum += buttonRepeater.itemAt(i) ? buttonRepeater.itemAt(i).implicitWidth : 0;
                return sum + 10 * Math.max(0, buttonRepeater.count - 1);
            }
            readonly property real restNeeded: needed - (buttonRepeater.itemAt(0) ? buttonRepeater.itemAt(0).implicitWidth + 10 : 0)

            signal activated(int index)

            objectName: "appButtons"
            visible: card.actions.length > 0
            columns: needed <= width ? Math.max(1, buttonRepeater.count) : (restNeeded <= width ? Math.max(1, buttonRepeater.count - 1) : 1)
            columnSpacing: 10
            rowSpacing: 10
            Layout.fillWidth: true
            onActivated: index => card.perform(index)

            LayoutRepeater {
                id: buttonRepeater

                model: card.actions

                // A delegate reaches its view by id, which this qmllint cannot follow.

                // qmllint disable unqualified

                delegate: Button {
                    required property var modelData
                    required property int index

                    objectName: "appButton"
                    text: modelData.title
                    highlighted: modelData.prominent
                    Accessible.name: text
                    Accessible.description: modelData.hint
                    Layout.fillWidth: true
                    Layout.columnSpan: index === 0 && buttons.columns < buttonRepeater.count && buttons.columns > 1 ? buttons.columns : 1
                    onClicked: buttons.activated(index)
                }
            }
        }
    }
}
