import QtQuick
import Cinderly
import Cinderly.MainWindow

// The card of one smoke, as the library builds it (ViewPlaces.smokeCard), given the smoke and
// whether it is featured; clicking it opens the smoke.
Loader {
    id: slot

    property var cardSmoke
    property bool featured: false

    source: ViewPlaces.smokeCard

    Binding {
        target: slot.item
        property: "smoke"
        value: slot.cardSmoke
        when: slot.item !== null
    }
    Binding {
        target: slot.item
        property: "featured"
        value: slot.featured
        when: slot.item !== null
    }
    Connections {
        target: slot.item
        ignoreUnknownSignals: true
        function onOpen() {
            AppModel.openSmoke(slot.cardSmoke.id);
        }
    }
}
