import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Notes
import TesselUI

// The note editor as a sheet's content: a new note on a smoke (no note id), or a change to one. The
// host wraps it in its dialog; closeRequested() asks it to close (Cancel, or a save that went
// through). Escape cancels; the sheet cannot be left while a save runs.
// Its delegates read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
FocusScope {
    id: sheet

    property string smokeID
    // Empty: a new note.
    property string noteID
    // The preset the new note starts with ("wrapped"...); a plain note starts with none.
    property string preset
    // Asks for photos once the sheet shows.
    property bool opensPhotoChooser: false
    // The program's store unless a host gives another (the gallery's fixtures).
    property var store: AppModel.store
    property var app: AppModel

    signal closeRequested()

    property int photoRequest: -1
    readonly property var capture: editor.captureSuggestion

    objectName: "noteSheet"
    // As wide as its toolbar at a large text size.
    implicitWidth: Math.max(520, toolbar.implicitWidth + 24)
    implicitHeight: 560
    enabled: !editor.saving

    function choosePhotos() {
        // The dialog lets the user pick no more than the note can still take.
        sheet.photoRequest = OpenFiles.chooseImages("Choose Photos", editor.room);
    }
    function shown() {
        if (!sheet.visible)
            return;
        textArea.forceActiveFocus();
        if (sheet.opensPhotoChooser && sheet.photoRequest < 0)
            sheet.choosePhotos();
    }

    NoteEditor {
        id: editor
        objectName: "noteEditor"
        store: sheet.store
        smokeID: sheet.smokeID
        noteID: sheet.noteID
        onFinished: sheet.closeRequested()
    }
    Component.onCompleted: {
        if (sheet.noteID.length === 0)
            editor.startWithPreset(sheet.preset);
    }
    // Once the sheet is on screen, and its opening done: the text takes the keys, and a photo
    // dialog asked for then stands above the sheet rather than under it.
    onVisibleChanged: if (visible) afterOpening.restart()
    // A host that gives the sheet its inputs after showing it.
    onOpensPhotoChooserChanged: if (sheet.visible) afterOpening.restart()
    Timer {
        id: afterOpening
        interval: 0
        onTriggered: sheet.shown()
    }
    Connections {
        target: OpenFiles
        function onChosen(request, files) {
            if (request === sheet.photoRequest)
                editor.importFiles(files);
        }
    }
    Keys.onEscapePressed: if (!editor.saving) sheet.closeRequested()

    DropArea {
        anchors.fill: parent
        keys: ["text/uri-list"]
        onDropped: drop => {
            const files = [];
            for (const url of drop.urls)
                files.push(url.toString());
            editor.importFiles(files);
            drop.accept();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: toolbar
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 12
            Button {
                objectName: "noteCancel"
                text: "Cancel"
                icon.name: "xmark"
                onClicked: sheet.closeRequested()
            }
            Label {
                objectName: "noteTitle"
                Layout.fillWidth: true
                text: editor.title
                textFormat: Text.PlainText
                // At the large text sizes the title wraps between the buttons rather than run
                // under them.
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Theme.fonts.text(TextStyle.Headline)
                Accessible.role: Accessible.Heading
            }
            BusyIndicator {
                visible: editor.busy
                running: visible
                implicitWidth: 24
                implicitHeight: 24
                Accessible.name: "Working"
            }
            Button {
                objectName: "noteConfirm"
                text: editor.confirmTitle
                icon.name: "checkmark"
                highlighted: true
                enabled: editor.confirmEnabled
                onClicked: editor.save()
            }
        }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                x: 20
                width: scroll.availableWidth - 40
                spacing: 16

                Item { Layout.preferredHeight: 6 - 16 }

                // When: now, or a chosen moment within the smoke's days.
                Flow {
                    Layout.fillWidth: true
                    spacing: 10
                    Button {
                        objectName: "noteTime"
                        text: editor.timeText
                        icon.name: "clock"
                        Accessible.name: editor.timeSpoken
                        Accessible.description: editor.useNow ? "Chooses another time." : "Uses the time now."
                        onClicked: editor.toggleTime()
                    }
                    StyledText {
                        objectName: "noteMoment"
                        visible: text.length > 0
                        height: 44
                        verticalAlignment: Text.AlignVCenter
                        text: editor.momentText
                        textStyle: TextStyle.Footnote
                        color: Theme.palette.inkSecondary
                    }
                }
                Slider {
                    objectName: "noteTimeSlider"
                    visible: !editor.useNow
                    Layout.fillWidth: true
                    from: editor.earliestTime
                    to: editor.latestTime
                    stepSize: 60000
                    value: editor.time
                    Accessible.name: "Time"
                    onMoved: editor.time = value
                }

                // Quick-note presets.
                Flow {
                    Layout.fillWidth: true
                    spacing: 10
                    Repeater {
                        model: editor.chips
                        delegate: Button {
                            required property var modelData
                            objectName: "presetChip_" + modelData.preset
                            text: modelData.label
                            icon.name: modelData.symbol
                            checkable: true
                            checked: modelData.selected
                            onClicked: editor.choosePreset(modelData.preset)
                        }
                    }
                    // A symbol on a capsule, which is all of its hit area.
                    T.AbstractButton {
                        id: moreButton
                        objectName: "morePresets"
                        visible: editor.menuPresets.length > 0
                        implicitWidth: Theme.iconBox.capsule
                        implicitHeight: Theme.iconBox.control
                        focusPolicy: Qt.StrongFocus
                        containmentMask: capsule
                        Accessible.role: Accessible.ButtonMenu
                        Accessible.name: "More quick notes"
                        onClicked: moreMenu.open()

                        contentItem: Symbol {
                            name: "ellipsis"
                            size: Theme.fonts.pixelSize(TextStyle.Headline)
                            font.weight: Font.DemiBold
                            color: Theme.palette.ink
                        }
                        background: RoundedShape {
                            id: capsule
                            capsule: true
                            color: moreButton.down ? Theme.palette.pressedFill : Theme.palette.subtleFill
                            FocusRing {
                                shown: moreButton.visualFocus
                                ringRadius: capsule.height / 2
                            }
                        }
                        Menu {
                            id: moreMenu
                            y: moreButton.height
                            Repeater {
                                model: editor.menuPresets
                                delegate: MenuItem {
                                    required property var modelData
                                    text: modelData.label
                                    icon.name: modelData.symbol
                                    onTriggered: editor.pickPreset(modelData.preset)
                                }
                            }
                        }
                    }
                }
                Flow {
                    visible: editor.suggestions.length > 0
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: editor.suggestions
                        delegate: Button {
                            required property string modelData
                            text: modelData
                            font.pixelSize: Theme.fonts.sized(11).pixelSize
                            Look.variant: Look.EmberFill
                            Look.minimumHeight: Theme.controlHeight.standard
                            onClicked: editor.applySuggestion(modelData)
                        }
                    }
                }

                // The text, with the count once it nears the limit.
                TextArea {
                    id: textArea
                    objectName: "noteText"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 120
                    placeholderText: editor.placeholder
                    text: editor.text
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    Accessible.name: editor.placeholder
                    onTextChanged: if (text !== editor.text) editor.text = text
                }
                StyledText {
                    objectName: "noteCounter"
                    visible: text.length > 0
                    Layout.alignment: Qt.AlignRight
                    text: editor.counterText
                    textStyle: TextStyle.Caption2
                    color: Theme.palette.inkSecondary
                }

                NotePhotoStrip {
                    Layout.fillWidth: true
                    editor: editor
                    app: sheet.app
                    smokeID: sheet.smokeID
                    onAddRequested: sheet.choosePhotos()
                }

                Button {
                    objectName: "captureSuggestion"
                    visible: sheet.capture.text !== undefined
                    text: sheet.capture.text !== undefined ? sheet.capture.text : ""
                    icon.name: "photo"
                    onClicked: editor.useCaptureTime(sheet.capture.time)
                }
                RowLayout {
                    objectName: "noteProgress"
                    visible: editor.progressText.length > 0
                    spacing: 8
                    BusyIndicator {
                        running: parent.visible
                        implicitWidth: 20
                        implicitHeight: 20
                    }
                    StyledText {
                        text: editor.progressText
                        textStyle: TextStyle.Footnote
                        color: Theme.palette.inkSecondary
                    }
                }
                RowLayout {
                    objectName: "noteProblem"
                    visible: editor.problem.length > 0
                    Layout.fillWidth: true
                    spacing: 6
                    Symbol {
                        name: "exclamationmark.triangle"
                        color: Theme.palette.stale
                    }
                    StyledText {
                        objectName: "noteProblemText"
                        Layout.fillWidth: true
                        text: editor.problem
                        textStyle: TextStyle.Footnote
                        color: Theme.palette.stale
                        wrapMode: Text.Wrap
                    }
                }
                Item { Layout.preferredHeight: 24 - 16 }
            }
        }
    }
}
