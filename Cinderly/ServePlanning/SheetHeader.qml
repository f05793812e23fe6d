import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem

// The header of a sheet's form section: a cap label, and a view at its trailing end when given.
RowLayout {
    id: header

    property string title
    default property alias trailing: trailingSlot.data

    spacing: Theme.spacing.medium

    EmberCap {
        Layout.alignment: Qt.AlignVCenter
        text: header.title
        color: Theme.palette.inkSecondary
        font: Theme.fonts.fixed(10, Font.DemiBold)
        // It heads a form section, whose fields follow the text size.
        labelGrowth: Theme.fonts.growth
        Accessible.role: Accessible.Heading
        Accessible.name: header.title
    }
    Item {
        Layout.fillWidth: true
    }
    Item {
        id: trailingSlot
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
