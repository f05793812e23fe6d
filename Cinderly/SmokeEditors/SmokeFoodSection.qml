import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.ServePlanning
import Cinderly.SmokeEditors

// The foods of a smoke: each opens its editor and steps its weight in place; up to ten.
// Delegates read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
SheetSection {
    id: section

    required property FoodListModel foods
    property bool showsHistory: false

    // Asks the host to open the editor for the food (a script object).
    signal editFood(var food)

    title: "Food"

    LayoutRepeater {
        model: section.foods.rows
        delegate: ColumnLayout {
            id: food

            required property var modelData
            required property int index

            Layout.fillWidth: true
            spacing: Theme.spacing.small

            AbstractButton {
                id: foodButton
                objectName: "foodRow"
                Layout.fillWidth: true
                implicitHeight: Math.max(summary.implicitHeight, Theme.controlHeight.large)
                Accessible.role: Accessible.Button
                Accessible.name: food.modelData.title
                onClicked: section.editFood(section.foods.food(food.index))
                background: Item {
                    FocusRing {
                        shown: foodButton.visualFocus
                        inside: true
                        ringRadius: Theme.radius.small
                    }
                }
                contentItem: RowLayout {
                    id: summary
                    spacing: Theme.spacing.medium
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spacing.xxsmall
                        Text {
                            objectName: "foodTitle"
                            Layout.fillWidth: true
                            text: food.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.fonts.sized(13)
                            color: Theme.palette.ink
                        }
                        Text {
                            visible: food.modelData.subtitle.length > 0
                            text: food.modelData.subtitle
                            textFormat: Text.PlainText
                            font: Theme.fonts.sized(11)
                            color: Theme.palette.inkSecondary
                        }
                    }
                    Text {
                        objectName: "foodHistory"
                        visible: section.showsHistory && food.modelData.history.length > 0
                        text: food.modelData.history
                        textFormat: Text.PlainText
                        font: Theme.fonts.sized(13)
                        color: Theme.palette.inkSecondary
                    }
                    Symbol {
                        size: Theme.fonts.sized(13).pixelSize
                        name: "chevron.right"
                        color: Theme.palette.inkTertiary
                    }
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: foodMenu.popup()
                }
                Menu {
                    id: foodMenu
                    MenuItem {
                        text: "Remove"
                        onTriggered: section.foods.remove(food.index)
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.regular
                Accessible.role: Accessible.Grouping
                Accessible.name: food.modelData.weightLabel
                Label {
                    Layout.fillWidth: true
                    text: "Weight"
                    textFormat: Text.PlainText
                    font: Theme.fonts.sized(13)
                }
                ValuePill {
                    objectName: "foodWeight"
                    text: food.modelData.weight
                }
                // Minus and plus on one capsule, each a frame wide enough to hit at once.
                RoundedShape {
                    objectName: "weightStepper"
                    implicitWidth: stepper.implicitWidth
                    implicitHeight: stepper.implicitHeight
                    capsule: true
                    color: Theme.palette.subtleFill
                    RowLayout {
                        id: stepper
                        anchors.fill: parent
                        spacing: 0
                        AbstractButton {
                            id: weightLess
                            objectName: "weightLess"
                            implicitWidth: 48
                            implicitHeight: 44
                            enabled: food.modelData.canStepDown
                            opacity: enabled ? (down ? 0.6 : 1) : 0.4
                            Accessible.role: Accessible.Button
                            Accessible.name: "Less"
                            background: Item {
                                FocusRing {
                                    shown: weightLess.visualFocus
                                    ringRadius: Theme.radius.small
                                }
                            }
                            // At the largest text sizes the symbol stops growing at its frame.
                            contentItem: Symbol {
                                name: "minus"
                                size: Theme.fonts.sized(16, Font.DemiBold).pixelSize
                                font.weight: Font.DemiBold
                                fontSizeMode: Text.Fit
                            }
                            onClicked: section.foods.stepDown(food.index)
                        }
                        Rectangle {
                            implicitWidth: 1
                            implicitHeight: 18
                            color: Theme.palette.hairline
                        }
                        AbstractButton {
                            id: weightMore
                            objectName: "weightMore"
                            implicitWidth: 48
                            implicitHeight: 44
                            opacity: down ? 0.6 : 1
                            Accessible.role: Accessible.Button
                            Accessible.name: "More"
                            background: Item {
                                FocusRing {
                                    shown: weightMore.visualFocus
                                    ringRadius: Theme.radius.small
                                }
                            }
                            // At the largest text sizes the symbol stops growing at its frame.
                            contentItem: Symbol {
                                name: "plus"
                                size: Theme.fonts.sized(16, Font.DemiBold).pixelSize
                                font.weight: Font.DemiBold
                                fontSizeMode: Text.Fit
                            }
                            onClicked: section.foods.stepUp(food.index)
                        }
                    }
                }
            }
        }
    }
    Button {
        objectName: "addFood"
        visible: section.foods.canAdd
        text: section.foods.addTitle
        icon.name: "plus.circle"
        flat: true
        onClicked: section.editFood(section.foods.newFood())
    }
}
