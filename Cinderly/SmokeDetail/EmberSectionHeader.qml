import QtQuick
import Cinderly.DesignSystem

// The heading of a section of the smoke page with an optional accessory at its end: on one line,
// the two on the heading's first text baseline, when both fit; else the accessory under the title.
Item {
    id: header

    property string title
    // The accessory, usually a text button; none leaves the heading alone.
    property Item accessory: null

    readonly property real accessoryWidth: accessory ? accessory.implicitWidth : 0
    readonly property bool oneRow: !accessory || heading.implicitWidth + Theme.spacing.medium + accessoryWidth <= width
    // A button centres its label in a box taller than the heading's line, so tops or centres
    // would not line the two texts up; their baselines do. An accessory without text is centred.
    readonly property real headingBaseline: firstBaseline(heading)
    readonly property real accessoryBaseline: accessory ? firstBaseline(accessory) : -1
    readonly property bool onBaseline: headingBaseline >= 0 && accessoryBaseline >= 0
    readonly property real headingY: oneRow && onBaseline ? Math.max(0, accessoryBaseline - headingBaseline) : 0
    readonly property real accessoryY: !accessory ? 0
                                       : !oneRow ? heading.implicitHeight + Theme.spacing.xxsmall
                                       : onBaseline ? headingY + headingBaseline - accessoryBaseline
                                       : Math.max(0, heading.implicitHeight - accessory.implicitHeight) / 2

    implicitWidth: heading.implicitWidth + (accessory ? Theme.spacing.medium + accessoryWidth : 0)
    implicitHeight: !accessory ? heading.implicitHeight
                    : Math.max(headingY + heading.implicitHeight, accessoryY + accessory.implicitHeight)

    // The baseline of the first text shown at or under the item, from the item's top; -1 for none.
    // A symbol is text drawn from the icon font, centred on its line rather than standing on it.
    function firstBaseline(item: Item): real {
        if (!item.visible || item instanceof Symbol)
            return -1;
        if (item instanceof Text)
            return item.baselineOffset;
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index];
            const inner = firstBaseline(child);
            if (inner >= 0)
                return child.y + inner;
        }
        return -1;
    }

    EmberHeading {
        id: heading
        objectName: "sectionTitle"
        y: header.headingY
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
        value: header.accessoryY
    }
}
