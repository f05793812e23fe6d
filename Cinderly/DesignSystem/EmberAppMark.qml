import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// The application's mark with continuous rounded corners and a soft shadow.
Item {
    id: mark

    property real size: 64

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    AssetPicture {
        id: picture
        objectName: "markPicture"
        anchors.fill: parent
        anchors.margins: -margin
        name: "AppMark"
        dark: Theme.dark
        cornerRadius: 0.225 * mark.size
        shadowColor: Theme.palette.shadow
        shadowBlur: 0.12 * mark.size
        shadowOffsetY: 0.06 * mark.size
    }
}
