import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.SmokeEditors
import Cinderly.SmokeEditors.Gallery
import Cinderly.ServePlanning

// The smoke editors over fixture records: the new-smoke form planned ahead with a food and two
// devices, the same starting now, the sheets of a smoke as the application opens them (over the
// fixture's store in place of the application's), the pickers they push, and plan cards.
ColumnLayout {
    id: gallery

    property real pageWidth: 560
    readonly property real pickerHeight: 480

    spacing: Theme.spacing.xlarge

    EditorsFixture { id: fixture }
    ServeTimeModel {
        id: repeat
        store: fixture.store
        sourceSmokeID: fixture.pastSmokeID
        Component.onCompleted: begin()
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Smoke editors" }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacing.xxlarge
        NewSmokeForm {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            draft: fixture.draft
        }
        NewSmokeForm {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            preselectedSmokerID: "smoker-patio"
        }
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Editors of a smoke" }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacing.xxlarge
        EditScheduleSheet {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            smokeID: fixture.plannedSmokeID
        }
        EditSmokeSheet {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            smokeID: fixture.plannedSmokeID
        }
        LogPastTimesSheet {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            smokeID: fixture.pastSmokeID
        }
        StartedEarlierSheet {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            smokeID: fixture.pastSmokeID
            phaseID: "past-3"
        }
        AddDeviceSheet {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            smokeID: fixture.plannedSmokeID
        }
        ServeTimeSheet {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            sourceSmokeID: fixture.pastSmokeID
        }
        // Tomorrow is too soon for this plan: Continue is off and says why.
        ServeTimeSheet {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            sourceSmokeID: fixture.longSmokeID
        }
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Pickers and the plan of a repeat" }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacing.xxlarge
        SmokeFoodEditor {
            width: gallery.pageWidth
            height: implicitHeight
            food: fixture.food
        }
        TimeZonePicker {
            width: gallery.pageWidth
            height: gallery.pickerHeight
            selection: "Africa/Accra"
        }
        DeviceChoiceList {
            width: gallery.pageWidth
            height: implicitHeight
            title: "Smoker"
            options: fixture.smokerOptions
            selection: "smoker-patio"
        }
        ServeAnswerStep {
            width: gallery.pageWidth
            height: implicitHeight
            answer: repeat.answer
        }
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Plan card" }
    EmberCard {
        Layout.preferredWidth: gallery.pageWidth
        PlanAnswerCard {
            answer: fixture.planAnswer
        }
    }
}
