import QtQuick
import Cinderly.DesignSystem

// The heading of a section of the smoke page with an optional accessory at its end: on one line
// when both fit, else the accessory under the title.
Item {
    id: header

    property string title
    // The accessory, usually a text button; none leaves the heading alone.
    property Item accessory: null

    readonly property real accessoryWidth: accessory ? accessory.implicitWidth : 0
    readonly property bool oneRow: !accessory || heading.implicitWidth + Theme.spacing.medium + accessoryWidth <= width

    implicitWidth: heading.implicitWidth + (accessory ? Theme.spacing.medium + accessoryWidth : 0)
    implicitHeight: oneRow ? Math.max(heading.implicitHeight, accessory ? accessory.implicitHeight : 0)
                           : heading.implicitHeight + Theme.spacing.xxsmall + accessory.implicitHeight

    EmberHeading {
        id: heading
        objectName: "sectionTitle"
        width: header.oneRow ? implicitWidth : header.width
        title: header.title
    }
    Binding {
        when: header.accessory !== null
        target: header.accessory
        property: "parent"
        value: header
    }
    Binding {
        when: header.accessory !== null
        target: header.accessory
        property: "x"
        value: header.oneRow ? header.width - header.accessoryWidth : 0
    }
    Binding {
        when: header.accessory !== null
        target: header.accessory
        property: "y"
        value: !header.accessory ? 0
               : header.oneRow ? Math.max(0, heading.implicitHeight - header.accessory.implicitHeight) / 2
               : heading.implicitHeight + Theme.spacing.xxsmall
    }
}
