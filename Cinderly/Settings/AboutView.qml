import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Settings

// The application's mark, name and version, the update check, the maker's and the product's
// pages, the grill data's credit with its licence, and the disclaimer.
SettingsForm {
    id: about

    // The update checker; the update section shows only with one.
    property QtObject updates: null
    // The build's web addresses; a link whose address is empty is not shown.
    property string makerWebsite: SettingsText.makerWebsite
    property string productWebsite: SettingsText.productWebsite
    readonly property var links: SettingsText.aboutLinks(makerWebsite, productWebsite)

    signal licenseChosen()

    title: "About"

    SettingsSection {
        EmberListRow {
            Layout.fillWidth: true
            RowLayout {
                spacing: 14
                Accessible.role: Accessible.StaticText
                Accessible.name: "Cinderly, " + SettingsText.appVersion

                EmberAppMark {
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    size: 60
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    StyledText {
                        text: "Cinderly"
                        textStyle: TextStyle.Title3
                        rounded: true
                        weight: Font.Bold
                    }
                    StyledText {
                        objectName: "appVersion"
                        Layout.fillWidth: true
                        text: SettingsText.appVersion
                        textStyle: TextStyle.Subheadline
                        color: Theme.palette.inkSecondary
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
    SettingsSection {
        title: "Updates"
        visible: about.updates !== null

        EmberListRow {
            Layout.fillWidth: true
            Loader {
                objectName: "appUpdateView"
                active: about.updates !== null
                Component.onCompleted: setSource("qrc:/qt/qml/Cinderly/MainWindow/AppUpdateView.qml", { model: about.updates })
            }
        }
    }
    SettingsSection {
        objectName: "aboutLinks"
        visible: about.links.length > 0

        LayoutRepeater {
            model: about.links
            delegate: EmberListRow {
                id: linkRow
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Button {
                    objectName: "aboutLink" + linkRow.index
                    flat: true
                    text: linkRow.modelData.title
                    icon.name: "arrow.up.right"
                    Accessible.name: text
                    onClicked: Qt.openUrlExternally(linkRow.modelData.address)
                }
            }
        }
    }
    SettingsSection {
        title: "Acknowledgments"

        EmberListRow {
            Layout.fillWidth: true
            StyledText {
                text: "Grill model data is adapted from an open-source catalogue of Pit Boss grill definitions and used under the Apache License 2.0."
                textStyle: TextStyle.Footnote
                wrapMode: Text.Wrap
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            Button {
                objectName: "apacheLicense"
                flat: true
                text: "Apache License 2.0"
                icon.name: "chevron.right"
                Accessible.name: text
                onClicked: about.licenseChosen()
            }
        }
    }
    SettingsSection {
        EmberListRow {
            Layout.fillWidth: true
            StyledText {
                text: "Cinderly is not affiliated with or endorsed by Pit Boss or Dansons. Product names are trademarks of their owners."
                textStyle: TextStyle.Caption
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
        }
    }
}
