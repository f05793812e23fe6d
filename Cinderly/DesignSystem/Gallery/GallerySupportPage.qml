import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import TesselUI
import TesselUI.Gallery

// The support, diagnostics and Our Apps views in the application's support looks, over models
// that talk to development services in this process: the support screen in each state, its
// composer and conversation, the diagnostic logs and their send sheet, Our Apps and its QR code
// sheet. Sheets stand in place, as tall as their content.
// A delegate reads the page's ids, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: page

    // The pictures wait for this: the lists the views asked for have come.
    readonly property bool settled: fixture.settled
    readonly property real paneWidth: Theme.accessibilitySize ? width : (width - Theme.spacing.xxlarge) / 2

    spacing: Theme.spacing.large

    SupportStyleSet { id: looks }

    Loader {
        id: content

        Layout.fillWidth: true
        active: fixture.ready
        sourceComponent: ColumnLayout {
            spacing: Theme.spacing.large

            WorkspaceSectionHeading { Layout.fillWidth: true; title: "Support screen" }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxlarge

                Repeater {
                    model: [
                        { title: "Signed in, with tickets", support: fixture.signedIn },
                        { title: "Guest, no tickets yet", support: fixture.guest },
                        { title: "Signed out", support: fixture.signedOut },
                        { title: "Loading", support: fixture.loading },
                        { title: "Failed to load", support: fixture.failing }
                    ]

                    delegate: ColumnLayout {
                        id: pane

                        required property var modelData

                        width: page.paneWidth
                        spacing: Theme.spacing.medium

                        EmberCap { text: pane.modelData.title; symbol: "questionmark.circle"; labelGrowth: Theme.fonts.growth }
                        SupportView {
                            Layout.fillWidth: true
                            support: pane.modelData.support
                            supportStyle: looks
                        }
                    }
                }
            }

            WorkspaceSectionHeading { Layout.fillWidth: true; title: "Composer and conversation" }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxlarge

                Item {
                    id: composerStage

                    width: composer.width
                    height: composer.height

                    SupportComposer {
                        id: composer

                        parent: composerStage
                        anchors.centerIn: undefined
                        width: idealWidth
                        height: Math.max(minHeight, implicitHeight)
                        modal: false
                        closePolicy: Popup.NoAutoClose
                        // Opens once the page is in a window, where a sheet opens.
                        visible: composerStage.Window.window !== null
                        support: fixture.composer
                        supportStyle: looks
                    }
                }
                Item {
                    id: conversationStage

                    width: conversation.width
                    height: conversation.height

                    SupportConversation {
                        id: conversation

                        parent: conversationStage
                        anchors.centerIn: undefined
                        // Beside the composer.
                        width: minWidth
                        height: Math.max(minHeight, implicitHeight)
                        modal: false
                        closePolicy: Popup.NoAutoClose
                        visible: conversationStage.Window.window !== null
                        support: fixture.conversation
                        ticketID: fixture.conversationTicketID
                        supportStyle: looks
                    }
                }
            }

            WorkspaceSectionHeading { Layout.fillWidth: true; title: "Diagnostic logs" }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxlarge

                DiagnosticSupportView {
                    width: page.paneWidth
                    model: fixture.diagnostics
                    supportStyle: looks
                }
                Item {
                    id: sendStage

                    width: sendSheet.width
                    height: sendSheet.height

                    DiagnosticSendSheet {
                        id: sendSheet

                        parent: sendStage
                        anchors.centerIn: undefined
                        width: 560
                        height: Math.max(480, implicitHeight)
                        modal: false
                        closePolicy: Popup.NoAutoClose
                        visible: sendStage.Window.window !== null
                        model: fixture.diagnosticsForm
                        supportStyle: looks
                    }
                }
            }

            WorkspaceSectionHeading { Layout.fillWidth: true; title: "Our Apps" }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxlarge

                OurAppsView {
                    width: page.paneWidth
                    height: implicitHeight
                    promo: fixture.apps
                    thisBundleID: "com.halvo.Cinderly"
                }
                OurAppsView {
                    width: page.paneWidth
                    height: implicitHeight
                    promo: fixture.appsUnavailable
                    thisBundleID: "com.halvo.Cinderly"
                }
                Item {
                    id: codeStage

                    width: codeSheet.width
                    height: codeSheet.height

                    QRCodeSheet {
                        id: codeSheet

                        parent: codeStage
                        anchors.centerIn: undefined
                        // Room for the code and its address beside it, as a window gives it.
                        width: side + 4 * padding
                        modal: false
                        closePolicy: Popup.NoAutoClose
                        visible: codeStage.Window.window !== null
                        code: ({ title: "Sample App · TestFlight", code: "https://example.com/c/sample?from=com.halvo.Cinderly",
                                 url: "https://testflight.apple.com/join/abc" })
                    }
                }
            }
        }
    }

    // Last, so that the views let go of its models before they go.
    SupportGalleryFixture { id: fixture }
}
