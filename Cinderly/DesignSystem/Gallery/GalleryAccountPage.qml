import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import TesselUI
import TesselUI.Gallery

// The account pane's Tessel sections as a host shows them, each in a pane: signed in, signed in
// while offline, a session that expired, and signed out after a sign-in that did not finish, with
// its notice; the support section with a report sent, and written while offline; the question
// before the account is deleted, standing in place.
// A delegate reads the page's ids, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: page

    readonly property real paneWidth: Theme.accessibilitySize ? width : (width - Theme.spacing.xxlarge) / 2

    spacing: Theme.spacing.large

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Account section" }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacing.xxlarge

        Repeater {
            model: [
                { title: "Signed in", account: fixture.signedIn },
                { title: "Signed in, offline", account: fixture.offline },
                { title: "Session expired", account: fixture.expired },
                { title: "Signed out, sign-in failed", account: fixture.signedOut }
            ]

            delegate: ColumnLayout {
                id: accountState

                required property var modelData

                width: page.paneWidth
                spacing: Theme.spacing.medium

                EmberCap { text: accountState.modelData.title; symbol: "person.crop.circle"; labelGrowth: Theme.fonts.growth }
                Pane {
                    Layout.fillWidth: true
                    ColumnLayout {
                        spacing: Theme.spacing.large
                        AccountSection {
                            Layout.fillWidth: true
                            model: accountState.modelData.account
                            anchor: page.Window.window
                            offlineHint: "Changes wait until you are online."
                        }
                        NoticeSection {
                            Layout.fillWidth: true
                            model: accountState.modelData.account
                        }
                    }
                }
            }
        }
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Support section" }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacing.xxlarge

        Pane {
            width: page.paneWidth
            SupportSection {
                model: fixture.signedIn
                description: "The probe reading stopped at 4:10 while the grill kept going."
                email: "ada@example.com"
                explanation: "Your description and the logs of the last days go to support."
                message: "Sent. Your reference is D-1."
            }
        }
        Pane {
            width: page.paneWidth
            SupportSection {
                model: fixture.offline
                description: "The probe reading stopped at 4:10 while the grill kept going."
                explanation: "Your description and the logs of the last days go to support."
            }
        }
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Deleting the account" }
    Item {
        id: deletionStage

        Layout.preferredWidth: deletion.width
        Layout.preferredHeight: deletion.height

        AccountDeletionConfirmation {
            id: deletion

            parent: deletionStage
            anchors.centerIn: undefined
            width: 420
            modal: false
            closePolicy: Popup.NoAutoClose
            model: fixture.signedIn
            // Opens once the page is in a window, where a dialog opens.
            isPresented: deletionStage.Window.window !== null
        }
    }

    // Last, so that the views let go of its models before they go.
    AccountGalleryFixture { id: fixture }
}
