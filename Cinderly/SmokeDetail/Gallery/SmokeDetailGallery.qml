import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.SmokeDetail
import Cinderly.SmokeDetail.Gallery

// The smoke page over fixture smokes (planned, running, finished, without phases, with twelve
// phases) in its phone, column and wide layouts.
// A delegate reads the gallery's fixture, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: gallery

    property var widths: [390, 760, 1180]
    // Taller at a larger text size, as a window would be made.
    property real pageHeight: Theme.fonts.scaled(900, TextStyle.Body)

    spacing: Theme.spacing.xxlarge

    SmokeDetailFixture { id: fixture }

    Repeater {
        model: fixture.smokeIDs
        delegate: ColumnLayout {
            id: smokeRow
            required property string modelData
            Layout.fillWidth: true
            spacing: Theme.spacing.medium

            WorkspaceSectionHeading {
                Layout.fillWidth: true
                title: smokeRow.modelData
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxlarge
                Repeater {
                    model: gallery.widths
                    delegate: Rectangle {
                        required property real modelData
                        width: modelData
                        height: gallery.pageHeight
                        color: Theme.palette.windowBackground
                        border.color: Theme.palette.hairline
                        SmokeDetailPage {
                            anchors.fill: parent
                            store: fixture.store
                            smokeID: smokeRow.modelData
                        }
                    }
                }
            }
        }
    }
}
