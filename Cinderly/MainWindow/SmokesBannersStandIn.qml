import QtQuick

// Holds the place of the library's notices over the smoke screens; it shows none.
Item {
    objectName: "smokesBannersStandIn"
}
