import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.SmokeEditors
import Cinderly.SmokeEditors.Gallery
import Cinderly.ServePlanning

// The smoke editors over fixture records: the new-smoke form planned ahead with a food and two
// devices, the same starting now, and plan cards.
ColumnLayout {
    id: gallery

    property real pageWidth: 560

    spacing: Theme.spacing.xlarge

    EditorsFixture { id: fixture }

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
        EditScheduleForm {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            smokeID: fixture.plannedSmokeID
        }
        EditSmokeForm {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            smokeID: fixture.plannedSmokeID
        }
        LogPastTimesForm {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            smokeID: fixture.pastSmokeID
        }
        StartedEarlierForm {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            smokeID: fixture.pastSmokeID
            phaseID: "past-3"
        }
        AddDeviceForm {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            smokeID: fixture.plannedSmokeID
        }
        ServeTimeForm {
            width: gallery.pageWidth
            height: implicitHeight
            store: fixture.store
            sourceSmokeID: fixture.pastSmokeID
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
