import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings

// Exports of all smokes as CSV or JSON: one is asked for, prepared by the service, downloaded with
// its progress and saved where the user chooses.
// The rows' delegates read the pane by id.
// qmllint disable unqualified
SettingsForm {
    id: pane

    property FleetStore store
    readonly property alias model: exports

    // The download is ready: the host asks where to save `fileName`, then calls exports.save(path),
    // with an empty path when the user cancelled.
    signal saveRequested(string fileName)

    objectName: "settingsExports"
    title: "Your Data"

    ExportsModel {
        id: exports
        store: pane.store
        onDownloaded: pane.saveRequested(fileName)
    }

    SettingsSection {
        title: "Export all smokes"
        footer: "Exports include every smoke's phases, notes, photos, and readings. You can export all smokes 3 times a day. Preparing takes a few minutes. The download appears under Recent exports and lasts 7 days."
        problem: exports.problem

        EmberListRow {
            Layout.fillWidth: true
            RowLayout {
                spacing: Theme.spacing.large
                StyledText {
                    Layout.fillWidth: true
                    text: "Format"
                }
                ComboBox {
                    objectName: "exportFormat"
                    model: ["CSV", "JSON"]
                    currentIndex: exports.format === "json" ? 1 : 0
                    Accessible.name: "Format"
                    onActivated: index => exports.format = index === 1 ? "json" : "csv"
                }
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            RowLayout {
                spacing: Theme.spacing.regular
                Button {
                    objectName: "prepareExport"
                    flat: true
                    enabled: !exports.preparing
                    text: exports.preparing ? "Preparing\u2026" : "Prepare Export"
                    Accessible.name: "Prepare Export"
                    onClicked: exports.prepareExport()
                }
                BusyIndicator {
                    visible: exports.preparing
                    running: visible
                    Layout.preferredWidth: Theme.iconBox.tile
                    Layout.preferredHeight: Theme.iconBox.tile
                }
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            visible: exports.status !== ""
            StyledText {
                objectName: "exportStatus"
                text: exports.status
                textStyle: TextStyle.Footnote
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
        }
    }

    SettingsSection {
        title: "Recent exports"
        problem: exports.downloadProblem

        EmberListRow {
            Layout.fillWidth: true
            visible: !exports.loaded && exports.loadProblem === ""
            RowLayout {
                spacing: 10
                BusyIndicator {
                    running: visible
                    Layout.preferredWidth: Theme.iconBox.tile
                    Layout.preferredHeight: Theme.iconBox.tile
                }
                StyledText {
                    text: "Loading exports\u2026"
                    color: Theme.palette.inkSecondary
                }
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            visible: !exports.loaded && exports.loadProblem !== ""
            ColumnLayout {
                StyledText {
                    objectName: "exportsLoadProblem"
                    Layout.fillWidth: true
                    text: exports.loadProblem
                    color: Theme.palette.toneForeground(StatusTone.Stale)
                    wrapMode: Text.Wrap
                }
                Button {
                    flat: true
                    text: "Try Again"
                    onClicked: exports.loadExports()
                }
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            visible: exports.loaded && exports.exports.length === 0
            StyledText {
                text: "No exports yet."
                color: Theme.palette.inkSecondary
            }
        }
        LayoutRepeater {
            model: exports.exports
            delegate: EmberListRow {
                id: exportRow

                required property var modelData

                objectName: "export." + modelData.id
                Layout.fillWidth: true

                RowLayout {
                    spacing: Theme.spacing.large
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        StyledText {
                            Layout.fillWidth: true
                            text: exportRow.modelData.caption
                            weight: Font.DemiBold
                            wrapMode: Text.Wrap
                        }
                        StyledText {
                            objectName: "exportDetail"
                            Layout.fillWidth: true
                            text: exportRow.modelData.detail
                            textStyle: TextStyle.Footnote
                            color: exportRow.modelData.state === "failed" ? Theme.palette.toneForeground(StatusTone.Stale) : Theme.palette.inkSecondary
                            wrapMode: Text.Wrap
                        }
                    }
                    Button {
                        objectName: "downloadExport"
                        visible: exportRow.modelData.state === "ready" && exports.downloading !== exportRow.modelData.id
                        enabled: exports.downloading === ""
                        flat: true
                        text: "Download"
                        icon.name: "arrow.down.circle"
                        Accessible.name: "Download"
                        Accessible.description: "Downloads the export"
                        onClicked: exports.download(exportRow.modelData.id)
                    }
                    RowLayout {
                        visible: exports.downloading === exportRow.modelData.id
                        spacing: 8
                        BusyIndicator {
                            running: visible
                            Layout.preferredWidth: Theme.iconBox.tile
                            Layout.preferredHeight: Theme.iconBox.tile
                        }
                        StyledText {
                            objectName: "downloadProgress"
                            text: Math.round(exports.receivedBytes / 1024) + " KB"
                            textStyle: TextStyle.Footnote
                            color: Theme.palette.inkSecondary
                        }
                    }
                    StyledText {
                        visible: exportRow.modelData.state === "failed" || exportRow.modelData.state === "expired"
                        text: exportRow.modelData.state === "failed" ? "Failed" : "Expired"
                        color: Theme.palette.inkSecondary
                    }
                    RowLayout {
                        visible: exportRow.modelData.state === "preparing"
                        spacing: 8
                        BusyIndicator {
                            running: visible
                            Layout.preferredWidth: Theme.iconBox.tile
                            Layout.preferredHeight: Theme.iconBox.tile
                        }
                        StyledText {
                            text: "Preparing\u2026"
                            color: Theme.palette.inkSecondary
                        }
                    }
                }
            }
        }
    }
}
