import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The frame of a support sheet: its title, the content across all the room left, and the action
// buttons at the trailing end of a bar below, with dividers between.
ColumnLayout {
    id: layout

    property string title
    default property alias content: body.data
    property alias actions: actionRow.data

    spacing: 0

    SupportFonts {
        id: fonts
    }
    Label {
        objectName: "sheetTitle"
        text: layout.title
        textFormat: Text.PlainText
        font: fonts.headline
        padding: 20
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Layout.fillWidth: true
    }
    Rectangle {
        implicitHeight: 1
        color: layout.palette.mid
        Layout.fillWidth: true
    }
    Item {
        id: body

        // As tall as its content would like; the sheet gives what its window has room for. The
        // content may come with helper items of no height, in any order.
        implicitHeight: {
            let tallest = 0;
            for (let index = 0; index < children.length; ++index)
                tallest = Math.max(tallest, children[index].implicitHeight);
            return tallest;
        }
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
    Rectangle {
        implicitHeight: 1
        color: layout.palette.mid
        Layout.fillWidth: true
    }
    RowLayout {
        spacing: 12
        Layout.margins: 20
        Layout.fillWidth: true

        Item {
            Layout.fillWidth: true
        }
        RowLayout {
            id: actionRow

            spacing: 12
        }
    }
}
