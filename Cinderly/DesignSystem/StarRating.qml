import QtQuick
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Theme

// Five stars; when editable, a click sets the rating or, on the star that is the rating, clears it.
Row {
    id: rating

    // A whole number of stars, or null when not rated.
    property var value: null
    property bool editable: false
    // The user asks for this rating (null: not rated). The owner writes it back into what `value`
    // is bound to; assigning here would cut that binding.
    signal edited(var value)

    readonly property real starSize: Math.min(Theme.fonts.scaled(15, TextStyle.Title3), 30)
    readonly property bool rated: value !== null && value !== undefined

    spacing: editable ? (starSize - 15) * 0.4 : 6

    Accessible.role: editable ? Accessible.Grouping : Accessible.StaticText
    readonly property string accessibleLabel: editable ? "Rating" : (rated ? value + " of 5 stars" : "Not rated")

    Accessible.name: accessibleLabel

    Repeater {
        model: 5

        // A delegate reaches its view by id, which this qmllint cannot follow.
        // qmllint disable unqualified
        T.AbstractButton {
            id: star

            required property int index
            readonly property int number: index + 1
            readonly property bool filled: rating.rated && rating.value >= number

            objectName: "star" + number
            enabled: rating.editable
            focusPolicy: rating.editable ? Qt.StrongFocus : Qt.NoFocus
            implicitWidth: glyph.implicitWidth
            implicitHeight: glyph.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.ignored: !rating.editable
            Accessible.name: number + (number === 1 ? " star" : " stars")
            Accessible.checkable: true
            Accessible.checked: filled

            onClicked: rating.edited(rating.value === number ? null : number)

            contentItem: Symbol {
                id: glyph
                name: star.filled ? "star.fill" : "star"
                size: rating.starSize
                color: star.filled ? Theme.palette.platformPrimary
                                   : Theme.palette.withOpacity(Theme.palette.platformSecondary, rating.editable ? 0.6 : 0.4)
            }
            background: Item {
                FocusRing {
                    shown: star.visualFocus
                    ringRadius: Theme.radius.xsmall
                }
            }
        }
        // qmllint enable unqualified
    }
}
