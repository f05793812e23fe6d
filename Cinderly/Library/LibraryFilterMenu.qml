import QtQuick
import QtQuick.Controls
import Cinderly.Library

// The Filters menu: foods (several at once), devices, a minimum rating, a period or a range of days.
// Its delegates and components read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
Button {
    id: button

    required property SmokeLibraryModel library

    objectName: "filtersButton"
    text: "Filters"
    icon.name: "line.3.horizontal.decrease"
    onClicked: menu.open()

    Menu {
        id: menu
        objectName: "filtersMenu"
        y: button.height

        Menu {
            id: foodMenu
            title: "Food"
            MenuItem {
                objectName: "allFoods"
                text: "All foods"
                onTriggered: button.library.clearFoods()
            }
            Repeater {
                model: button.library.foods
                delegate: MenuItem {
                    required property var modelData
                    text: modelData.title
                    checkable: true
                    checked: modelData.selected
                    onTriggered: button.library.setFoodSelected(modelData.id, checked)
                }
            }
        }
        Menu {
            title: "Devices"
            Repeater {
                model: [
                    { title: "With or without devices", value: undefined },
                    { title: "With devices", value: true },
                    { title: "Without devices", value: false }
                ]
                delegate: MenuItem {
                    required property var modelData
                    text: modelData.title
                    checkable: true
                    checked: button.library.withDevices === modelData.value
                    onTriggered: button.library.withDevices = modelData.value
                }
            }
        }
        Menu {
            title: "Rating"
            MenuItem {
                text: "Any rating"
                checkable: true
                checked: button.library.minimumRating === undefined
                onTriggered: button.library.minimumRating = undefined
            }
            Repeater {
                model: [5, 4, 3, 2, 1]
                delegate: MenuItem {
                    required property int modelData
                    text: button.library.ratingTitle(modelData)
                    checkable: true
                    checked: button.library.minimumRating === modelData
                    onTriggered: button.library.minimumRating = modelData
                }
            }
        }
        Menu {
            title: "Date"
            Repeater {
                model: [
                    { title: "Any Time", kind: "any" },
                    { title: "Past Month", kind: "month" },
                    { title: "Past 3 Months", kind: "quarter" },
                    { title: "Past Year", kind: "year" }
                ]
                delegate: MenuItem {
                    required property var modelData
                    text: modelData.title
                    checkable: true
                    checked: button.library.dateKind === modelData.kind
                    onTriggered: button.library.setDatePreset(modelData.kind)
                }
            }
            MenuItem {
                visible: button.library.dateKind === "range"
                height: visible ? implicitHeight : 0
                text: button.library.dateRangeLabel
                checkable: true
                checked: true
            }
        }
        MenuItem {
            objectName: "chooseDates"
            text: "From and To Dates…"
            icon.name: "calendar"
            onTriggered: dates.open()
        }
    }

    DateRangeSheet {
        id: dates
        library: button.library
    }
}
