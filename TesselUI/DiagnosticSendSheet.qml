import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// The form that sends diagnostic logs: what happened, the time frame of logs to include and an
// optional reply address. It closes by itself once the report is sent; while it is sent, it stays.
Dialog {
    id: sheet

    required property DiagnosticSupportModel model
    property var supportStyle: null
    readonly property bool styled: !!(supportStyle && supportStyle.sheet)
    property Item styledSheet: null

    function sendReport() {
        sheet.model.startSubmit();
    }

    objectName: "diagnosticSendSheet"
    // What happened is what the sheet asks first: it takes the keys.
    onOpened: description.area.forceActiveFocus()
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    // The sheet draws its own margins.
    padding: 0
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0
    width: Math.max(460, Math.min(560, parent ? parent.width - 24 : 460))
    // As tall as its content, or as the host's sheet around it when it has one.
    implicitHeight: styledSheet ? styledSheet.implicitHeight : body.implicitHeight
    height: Math.max(styled ? 480 : 400, Math.min(implicitHeight, parent ? parent.height - 24 : 400))
    closePolicy: model.isSending ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)

    Component.onCompleted: {
        if (!sheet.styled)
            return;
        sheet.styledSheet = sheet.supportStyle.sheet.createObject(frame, {
            width: Qt.binding(() => frame.width),
            height: Qt.binding(() => frame.height)
        });
        // The host's sheet takes it as its one content item, placed in its padding.
        const styled = sheet.styledSheet;
        styled.content = body;
        body.parent = styled;
        body.x = Qt.binding(() => styled.leftPadding);
        body.y = Qt.binding(() => styled.topPadding);
        body.width = Qt.binding(() => styled.availableWidth);
        body.height = Qt.binding(() => styled.availableHeight);
    }

    Connections {
        target: sheet.model

        function onSubmissionChanged() {
            if (sheet.model.sentReference !== "")
                sheet.close();
        }
    }
    SupportFonts {
        id: fonts
    }

    contentItem: Item {
        id: frame

        ColumnLayout {
            id: body

            width: frame.width
            height: frame.height
            spacing: 0

            Label {
                text: qsTr("Send Logs to Support")
                font: sheet.styled ? fonts.title : fonts.headline
                padding: 20
                Accessible.role: Accessible.Heading
                Layout.fillWidth: true
            }
            ScrollView {
                id: scroll

                enabled: !sheet.model.isSending
                contentWidth: availableWidth
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    x: 20
                    width: scroll.availableWidth - 40
                    spacing: 20

                    SupportPanelFrame {
                        supportStyle: sheet.supportStyle
                        spacing: 16

                        Label {
                            text: qsTr("What happened?")
                            font: fonts.headline
                        }
                        ParagraphEditor {
                            id: description

                            objectName: "support.description"
                            prompt: qsTr("What happened?")
                            text: sheet.model.description
                            minimumLines: 5
                            maximumLines: 10
                            Accessible.name: qsTr("What happened?")
                            onEdited: text => sheet.model.description = text
                        }
                        Label {
                            objectName: "descriptionCounter"
                            visible: text !== ""
                            text: SupportViewText.descriptionCounter(sheet.model.descriptionLength)
                            font: fonts.caption
                            color: sheet.palette.placeholderText
                        }
                    }
                    SupportPanelFrame {
                        supportStyle: sheet.supportStyle
                        spacing: 16

                        Label {
                            text: qsTr("Timeframe")
                            font: fonts.headline
                        }
                        ComboBox {
                            objectName: "support.period"
                            model: SupportViewText.timeframes()
                            textRole: "title"
                            valueRole: "value"
                            // Chosen once its rows exist.
                            Component.onCompleted: currentIndex = Qt.binding(() => indexOfValue(sheet.model.timeframe))
                            Layout.preferredWidth: Math.max(implicitWidth, 200)
                            Accessible.name: qsTr("Timeframe")
                            onActivated: sheet.model.timeframe = currentValue
                        }
                        Label {
                            text: qsTr("Reply email")
                            font: fonts.headline
                        }
                        SupportField {
                            supportStyle: sheet.supportStyle
                            fieldName: "support.email"
                            text: sheet.model.email
                            placeholderText: qsTr("Optional")
                            accessibleName: qsTr("Reply email")
                            onEdited: text => sheet.model.email = text
                        }
                        Label {
                            objectName: "emailHint"
                            visible: !sheet.model.emailIsValid
                            text: qsTr("Enter a complete email address, or leave it empty.")
                            font: fonts.caption
                            color: "#d93a34"
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                    TextEdit {
                        objectName: "support.error"
                        visible: text !== ""
                        text: sheet.model.failureMessage
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        color: "#d93a34"
                        font: fonts.body
                        Layout.fillWidth: true
                        Layout.bottomMargin: 20
                    }
                }
            }
            Rectangle {
                implicitHeight: 1
                color: sheet.palette.mid
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: 12
                Layout.margins: 20
                Layout.fillWidth: true

                BusyIndicator {
                    visible: sheet.model.isSending
                    running: visible
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 24
                }
                Item {
                    Layout.fillWidth: true
                }
                SupportButton {
                    supportStyle: sheet.supportStyle
                    buttonName: "support.cancel"
                    text: qsTr("Cancel")
                    buttonEnabled: !sheet.model.isSending
                    onClicked: sheet.close()
                }
                SupportButton {
                    supportStyle: sheet.supportStyle
                    primary: true
                    buttonName: "support.send"
                    text: qsTr("Send")
                    buttonEnabled: sheet.model.canSend
                    onClicked: sheet.sendReport()
                }
            }
        }
    }
}
