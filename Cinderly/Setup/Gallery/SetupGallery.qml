import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Setup
import Cinderly.Setup.Gallery

// The add-a-smoker screens over fixture flows, each in a frame of the set-up sheet's size or as
// tall as its content.
ColumnLayout {
    id: gallery

    readonly property real sheetWidth: 520
    readonly property real sheetHeight: 600

    spacing: 14

    SetupGalleryFixture { id: fixture }
    SetupFlowModel { id: plainFlow }
    SetupFlowModel {
        id: grillsFlow
        Component.onCompleted: fixture.showGrills(grillsFlow)
    }
    SetupFlowModel {
        id: addedFlow
        Component.onCompleted: fixture.addSmoker(addedFlow)
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Adding a smoker" }
    Flow {
        Layout.fillWidth: true
        spacing: 16

        UnitsStep {
            width: gallery.sheetWidth
            height: Math.max(gallery.sheetHeight, implicitHeight)
            flow: plainFlow
        }
        AddSmokerStep {
            width: gallery.sheetWidth
            height: Math.max(gallery.sheetHeight, implicitHeight)
            flow: plainFlow
        }
        // As File › Add Smoker… opens it for an account that has smokers.
        AddSmokerStep {
            width: gallery.sheetWidth
            height: Math.max(gallery.sheetHeight, implicitHeight)
            flow: plainFlow
            title: "Add a smoker"
        }
        LinkPitBossStep {
            width: gallery.sheetWidth
            height: Math.max(gallery.sheetHeight, implicitHeight)
            flow: plainFlow
        }
        ChooseGrillsStep {
            width: gallery.sheetWidth
            height: Math.max(gallery.sheetHeight, implicitHeight)
            flow: grillsFlow
        }
        NameSmokerStep {
            width: gallery.sheetWidth
            height: Math.max(gallery.sheetHeight, implicitHeight)
            flow: addedFlow
        }
        NearbyGrillStep {
            width: gallery.sheetWidth
            height: Math.max(gallery.sheetHeight, implicitHeight)
            flow: plainFlow
        }
        AlertsStep {
            width: gallery.sheetWidth
            height: Math.max(gallery.sheetHeight, implicitHeight)
            flow: plainFlow
        }
        ReadyStep {
            width: gallery.sheetWidth
            height: Math.max(gallery.sheetHeight, implicitHeight)
            flow: addedFlow
        }
        SimulatorView {
            width: gallery.sheetWidth
            height: Math.max(gallery.sheetHeight, implicitHeight)
            app: null
        }
        // The same editor as the sheet that adds a simulated smoker, at the sheet's size.
        SimulatorSheet {
            width: gallery.sheetWidth
            height: Math.max(gallery.sheetHeight, implicitHeight)
        }
    }
}
