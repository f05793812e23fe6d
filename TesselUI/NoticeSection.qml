import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// The model's notice, with a button that dismisses it; nothing without one.
ColumnLayout {
    id: section

    required property AccountModel model

    objectName: "noticeSection"
    visible: model.hasNotice
    spacing: 6

    Label {
        objectName: "noticeTitle"
        text: section.model.noticeTitle
        textFormat: Text.PlainText
        font.bold: true
    }
    Label {
        objectName: "noticeText"
        text: section.model.noticeText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Button {
        objectName: "dismissNotice"
        text: qsTr("Dismiss Message")
        onClicked: section.model.dismissNotice()
    }
}
