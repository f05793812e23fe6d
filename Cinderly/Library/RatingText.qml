import QtQuick
import Cinderly.DesignSystem

// Five stars, the rated ones full and the rest faint, in the colour of what surrounds them.
Row {
    id: stars

    // Whole stars; below one all are faint, from five on all are full.
    property int rating: 0
    property color color: Theme.palette.inkSecondary

    objectName: "ratingText"
    spacing: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: rating + " of 5 stars"

    Repeater {
        model: 5

        // A delegate reaches its row by id, which this qmllint cannot follow.
        // qmllint disable unqualified
        Symbol {
            required property int index
            name: "star.fill"
            size: Theme.fonts.pixelSize(TextStyle.Caption2)
            color: stars.color
            opacity: index < stars.rating ? 1.0 : 0.28
        }
        // qmllint enable unqualified
    }
}
