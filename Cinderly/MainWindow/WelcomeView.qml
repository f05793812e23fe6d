import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.MainWindow
import TesselUI

// What the main window shows while nobody has signed in on this computer: the mark, the name, what
// the app is for, the sign-in with its failure lines, and a way to reach support.
Item {
    id: welcome

    objectName: "welcomeView"

    // An account model shown when the application has none yet (the gallery's, a test's).
    property var previewAccount: null
    // The account model's type is TesselUI's, which the application module does not name.
    readonly property var account: AppModel.account ? AppModel.account : previewAccount // qmllint disable type

    EmberBackground {
        anchors.fill: parent
        glow: true
    }
    EmberWelcomeCurve {
        objectName: "welcomeCurve"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: MainWindowMetrics.welcomeCurveHeight(welcome.height)
    }
    PresentationAnchorReader {
        id: anchorReader
    }

    ColumnLayout {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(MainWindowMetrics.welcomeColumnWidth, welcome.width)
        height: welcome.height
        spacing: 0

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: Theme.spacing.page
        }
        EmberAppMark {
            Layout.alignment: Qt.AlignHCenter
            size: MainWindowMetrics.welcomeMarkSize
        }
        StyledText {
            objectName: "welcomeTitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: MainWindowMetrics.welcomeNameTop
            text: "Cinderly"
            textStyle: TextStyle.LargeTitle
            weight: Font.Bold
            rounded: true
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        StyledText {
            objectName: "welcomeTagline"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing.wide
            Layout.rightMargin: Theme.spacing.wide
            Layout.topMargin: Theme.spacing.medium
            text: "Plan, watch, and remember every smoke."
            textStyle: TextStyle.Title3
            color: Theme.palette.inkSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        ColumnLayout {
            objectName: "signInBlock"
            visible: welcome.account !== null
            // Without a line of text the block is only as wide as its button: centre it too.
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing.wide
            Layout.rightMargin: Theme.spacing.wide
            Layout.topMargin: MainWindowMetrics.welcomeSignInTop
            spacing: Theme.spacing.large

            Loader {
                // The control needs the account model, which the application makes at its first start.
                Layout.alignment: Qt.AlignHCenter
                active: welcome.account !== null
                // qmllint disable unqualified
                sourceComponent: SignInWithAppleControl {
                    model: welcome.account
                    anchor: anchorReader.anchor
                }
            }
            // The failure line and the browser's wait take turns in one place, as tall as the
            // wait before it begins: a sign-in clears the line as its wait begins, and nothing on
            // the centred column moves.
            Item {
                id: signInStatus

                readonly property bool failedShown: welcome.account !== null && welcome.account.hasNotice
                                                    && !welcome.account.awaitsBrowser

                Layout.fillWidth: true
                visible: implicitHeight > 0
                implicitHeight: Math.max(waitLoader.implicitHeight, failedShown ? failed.implicitHeight : 0)

                StyledText {
                    id: failed
                    objectName: "signInFailed"
                    width: parent.width
                    visible: signInStatus.failedShown
                    text: "Sign in didn't finish. Nothing changed. Try again."
                    textStyle: TextStyle.Footnote
                    color: Theme.palette.inkSecondary
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Loader {
                    id: waitLoader
                    width: parent.width
                    active: welcome.account !== null
                    // qmllint disable unqualified
                    sourceComponent: BrowserSignInWait {
                        model: welcome.account
                        keepsRoom: true
                        font: Theme.fonts.text(TextStyle.Footnote)
                        color: Theme.palette.inkSecondary
                    }
                    // qmllint enable unqualified
                }
            }
            StyledText {
                objectName: "signInOffline"
                Layout.fillWidth: true
                visible: welcome.account !== null && !welcome.account.isOnline
                text: "Sign in isn't available right now. Your smokers keep recording. Try again in a few minutes."
                textStyle: TextStyle.Footnote
                color: Theme.palette.inkSecondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: Theme.spacing.page
        }
        AbstractButton {
            id: supportButton
            objectName: "support.open"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: supportLabel.implicitWidth + 2 * Theme.spacing.xxlarge
            implicitHeight: Math.max(Theme.controlHeight.standard, supportLabel.implicitHeight)
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: "Support"
            onClicked: {
                const window = WindowRegistry.open("support");
                if (window)
                    window.requestActivate();
            }

            background: GlassCapsule {
                FocusRing {
                    shown: supportButton.visualFocus
                    ringRadius: height / 2
                }
            }
            contentItem: Item {
                EmberLabelStyle {
                    id: supportLabel
                    anchors.centerIn: parent
                    title: "Support"
                    symbol: "questionmark.bubble"
                    font: Theme.fonts.text(TextStyle.Footnote, Font.DemiBold)
                    color: Theme.palette.ink
                }
            }
        }
        Item {
            Layout.preferredHeight: MainWindowMetrics.welcomeBottomSpace(welcome.height)
        }
    }
}
