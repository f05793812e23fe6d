import QtQuick
import Cinderly.Widgets

// The smoker's state as a badge; nothing while an alarm shows or when it does not record.
GlanceBadge {
    required property SmokerFace face

    objectName: "widgetBadge"
    visible: face.hasBadge
    text: face.badgeText
    symbol: face.badgeSymbol
    tone: face.badgeTone
    size: 10
}
