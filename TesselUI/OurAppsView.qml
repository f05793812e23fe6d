import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// The maker's other apps as cards in a grid of columns at least 300 wide: a pulsing placeholder
// while the first load runs, the list the model holds (also after a failed refresh), a notice when
// there is nothing to show, and the QR code sheet when an address must be scanned elsewhere.
Item {
    id: screen

    required property PromoModel promo
    // The running application's id: its own card carries "This app", and its links the referrer.
    property string thisBundleID
    property var shownCode: undefined
    readonly property string title: qsTr("Our Apps")
    readonly property bool showsNotice: appRepeater.count === 0 && !!promo && !promo.isPending
    readonly property int columns: Math.max(1, Math.floor((width - 40 + 16) / (300 + 16)))

    objectName: "ourAppsView"
    implicitWidth: 680
    // As tall as the cards or the notice; a host that gives less scrolls.
    implicitHeight: showsNotice ? notice.implicitHeight + 80 : scroll.implicitHeight

    Component.onCompleted: apps.load()

    OurAppsActions {
        id: work

        promo: screen.promo
        thisBundleID: screen.thisBundleID
        onShowCode: code => screen.shownCode = code
    }
    // This qmllint cannot follow the list models to their Qt base.
    // qmllint disable
    PromotedAppListModel {
        id: apps

        promo: screen.promo
    }
    // qmllint enable
    SupportFonts {
        id: fonts
    }

    ColumnLayout {
        id: notice

        objectName: "ourAppsNotice"
        visible: screen.showsNotice
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        spacing: 10

        Label {
            objectName: "noticeTitle"
            text: !!screen.promo && screen.promo.lastLoadFailed ? qsTr("Our Apps Unavailable") : qsTr("No Apps to Show")
            font: fonts.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            text: !!screen.promo && screen.promo.lastLoadFailed ? qsTr("The list could not be loaded. Check your connection and try again.") : qsTr("Check back soon.")
            color: screen.palette.placeholderText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Button {
            objectName: "ourAppsTryAgain"
            visible: !!screen.promo && screen.promo.lastLoadFailed
            text: qsTr("Try Again")
            Accessible.name: text
            Layout.alignment: Qt.AlignHCenter
            onClicked: apps.load()
        }
    }
    ScrollView {
        id: scroll

        visible: !screen.showsNotice
        anchors.fill: parent
        contentWidth: availableWidth

        Item {
            width: scroll.availableWidth
            implicitHeight: (appRepeater.count > 0 ? grid.implicitHeight : placeholders.implicitHeight) + 32

            GridLayout {
                id: grid

                objectName: "ourAppsGrid"
                visible: appRepeater.count > 0
                x: 20
                y: 16
                width: parent.width - 40
                columns: screen.columns
                columnSpacing: 16
                rowSpacing: 16

                LayoutRepeater {
                    id: appRepeater

                    model: apps

                    // A delegate reaches its view by id, which this qmllint cannot follow.

                    // qmllint disable unqualified

                    delegate: OurAppCard {
                        required property var app

                        objectName: "ourAppCard"
                        name: app.name
                        shortDescription: app.shortDescription
                        platformLine: work.platformLine(app.platforms)
                        platformNames: work.platformNames(app.platforms)
                        initial: work.initial(app.name)
                        iconURL: app.iconURL ?? ""
                        isThisApp: work.isThisApp(app)
                        actions: work.actions(app)
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        onPerform: index => work.perform(app, index)
                    }
                }
            }
            GridLayout {
                id: placeholders

                objectName: "ourAppsLoading"
                visible: appRepeater.count === 0
                enabled: false
                x: 20
                y: 16
                width: parent.width - 40
                columns: screen.columns
                columnSpacing: 16
                rowSpacing: 16
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Loading Our Apps")

                SequentialAnimation on opacity {
                    running: placeholders.visible
                    loops: Animation.Infinite

                    NumberAnimation {
                        to: 0.45
                        duration: 900
                        easing.type: Easing.InOutQuad
                    }
                    NumberAnimation {
                        to: 1.0
                        duration: 900
                        easing.type: Easing.InOutQuad
                    }
                }
                LayoutRepeater {
                    model: 4

                    // A delegate reaches its view by id, which this qmllint cannot follow.

                    // qmllint disable unqualified

                    delegate: OurAppCard {
                        redacted: true
                        name: "Placeholder app"
                        shortDescription: "A short description of the app, about as long as the real ones are."
                        platformLine: "iPhone · iPad · Mac"
                        actions: [{ title: "App Store", prominent: true, hint: "" }, { title: "Website", prominent: false, hint: "" }]
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                    }
                }
            }
        }
    }
    Loader {
        active: screen.shownCode !== undefined
        // qmllint disable unqualified
        sourceComponent: QRCodeSheet {
            Component.onCompleted: open()
            code: screen.shownCode
            onClosed: screen.shownCode = undefined
        }
    }
}
