import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// A QR code of an app's destination to scan with an iPhone or iPad, with the address to type
// instead. When no code can be made, the address alone shows.
Dialog {
    id: sheet

    // { app, destination, title, code, url }
    required property var code
    property real side: 240

    objectName: "qrCodeSheet"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 48
    width: Math.min(Math.max(implicitWidth, side + 2 * padding), parent ? parent.width - 24 : 400)

    SupportFonts {
        id: fonts
    }

    contentItem: ColumnLayout {
        spacing: 28

        Label {
            objectName: "qrTitle"
            text: sheet.code.title
            font: fonts.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Rectangle {
            objectName: "qrSquare"
            visible: qr.hasImage
            implicitWidth: sheet.side + 2 * sheet.side / 14
            implicitHeight: implicitWidth
            radius: 20
            color: "white"
            Layout.alignment: Qt.AlignHCenter
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("QR code for %1").arg(sheet.code.url)

            QRCodeImage {
                id: qr

                objectName: "qrCode"
                anchors.centerIn: parent
                width: sheet.side
                height: sheet.side
                text: sheet.code.code
            }
        }
        Label {
            text: qsTr("Scan with the camera on your iPhone or iPad, or go to:")
            color: sheet.palette.placeholderText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            objectName: "qrAddress"
            text: sheet.code.url
            font: fonts.monoCallout
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 3
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Button {
            objectName: "qrDone"
            text: qsTr("Done")
            Accessible.name: text
            Layout.alignment: Qt.AlignHCenter
            onClicked: sheet.close()
        }
    }
}
