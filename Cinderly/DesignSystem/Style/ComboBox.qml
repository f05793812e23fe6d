import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A choice among options: the current one on a Workspace button with a chevron at its trailing
// edge, the options in a list on a raised card below it.
T.ComboBox {
    id: control

    // The text field works out its implicit width only while nothing sets its width, so the shown
    // text is measured here: a picker in a layout is as wide as its choice.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, Math.ceil(shownText.advanceWidth) + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    leftPadding: Theme.spacing.xxlarge
    rightPadding: Theme.spacing.xxlarge + indicator.width + Theme.spacing.medium
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Subheadline)
    font.weight: Font.DemiBold
    hoverEnabled: true
    opacity: enabled ? 1 : 0.4

    TextMetrics {
        id: shownText
        font: control.font
        text: control.editable ? control.editText : control.displayText
    }
    // A text field cannot elide, so a choice too long for a narrow picker is cut here.
    TextMetrics {
        id: elidedText
        font: control.font
        text: control.displayText
        elide: Text.ElideRight
        elideWidth: control.availableWidth
    }

    // A delegate reads its row through the model's context, which this qmllint cannot follow.
    // qmllint disable unqualified
    delegate: ItemDelegate {
        width: ListView.view ? ListView.view.width : implicitWidth
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole]) : modelData
        font.weight: control.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
    }
    // qmllint enable unqualified

    indicator: Symbol {
        x: control.width - width - Theme.spacing.xxlarge
        y: (control.height - height) / 2
        name: "chevron.down"
        size: control.font.pixelSize
        symbolScale: SymbolScale.Small
        font.bold: true
        color: Theme.palette.inkSecondary
    }

    contentItem: T.TextField {
        text: control.editable ? control.editText : elidedText.elidedText
        enabled: control.editable
        autoScroll: control.editable
        readOnly: control.down
        inputMethodHints: control.inputMethodHints
        validator: control.validator
        selectByMouse: control.selectTextByMouse
        font: control.font
        color: Theme.palette.ink
        selectionColor: Theme.palette.accent
        selectedTextColor: Theme.palette.onAccent
        verticalAlignment: Text.AlignVCenter
    }

    background: RoundedShape {
        implicitWidth: 140
        implicitHeight: Theme.controlHeight.standard
        radius: Theme.radius.button
        color: control.editable ? Theme.palette.fieldFill
               : control.hovered || control.down ? Theme.palette.pressedFill : Theme.palette.subtleFill
        strokeWidth: 1
        strokeColor: control.editable ? Theme.palette.hairline
                     : control.hovered ? Theme.palette.withOpacity(Theme.palette.inkSecondary, 0.5) : Theme.palette.cardStroke

        FocusRing {
            shown: control.visualFocus || (control.editable && control.activeFocus)
            ringRadius: Theme.radius.button
        }
    }

    popup: T.Popup {
        y: control.height + Theme.spacing.xsmall
        width: control.width
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, control.Window.height - topMargin - bottomMargin)
        topMargin: Theme.spacing.small
        bottomMargin: Theme.spacing.small
        padding: Theme.spacing.small

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            // qmllint disable type
            model: control.delegateModel
            // qmllint enable type
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0

            T.ScrollIndicator.vertical: ScrollIndicator {}
        }

        background: PopupSurface {
            radius: Theme.radius.banner
        }
    }
}
