import QtQuick

// A short bar of a line's colour beside its name.
Rectangle {
    property real swatchWidth: 12

    implicitWidth: swatchWidth
    implicitHeight: 3
    radius: 1.5
    Accessible.ignored: true
}
