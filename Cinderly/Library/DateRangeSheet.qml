import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Library

// The Dates sheet: smokes that started on a From day, a To day and the days between; either end may
// be left open. Nothing changes until Apply.
// Its delegates and components read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
Dialog {
    id: sheet

    required property SmokeLibraryModel library

    objectName: "dateRangeSheet"
    title: "Dates"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.max(380, implicitWidth)
    standardButtons: Dialog.Cancel | Dialog.Apply

    function monthNames() {
        const names = [];
        for (let month = 0; month < 12; ++month)
            names.push(Qt.locale().standaloneMonthName(month, Locale.ShortFormat));
        return names;
    }

    // Opening shows the range that is set; a preset shows both ends off.
    onAboutToShow: {
        fromRow.day = sheet.library.dateFrom === undefined ? null : new Date(sheet.library.dateFrom);
        toRow.day = sheet.library.dateTo === undefined ? null : new Date(sheet.library.dateTo);
    }
    onApplied: {
        sheet.library.applyDateRange(fromRow.day === null ? undefined : fromRow.day.getTime(),
                                     toRow.day === null ? undefined : toRow.day.getTime());
        close();
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing.large

        DayRow {
            id: fromRow
            objectName: "fromDay"
            Layout.fillWidth: true
            title: "From"
        }
        DayRow {
            id: toRow
            objectName: "toDay"
            Layout.fillWidth: true
            title: "To"
        }
        StyledText {
            Layout.fillWidth: true
            text: "Smokes that started on these days and between them."
            textStyle: TextStyle.Footnote
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
    }

    component DayRow: ColumnLayout {
        id: dayRow
        property string title
        // The day's local midnight, or null.
        property var day: null

        spacing: Theme.spacing.small
        Switch {
            Layout.fillWidth: true
            text: dayRow.title
            checked: dayRow.day !== null
            onToggled: {
                if (checked) {
                    const today = new Date();
                    dayRow.day = new Date(today.getFullYear(), today.getMonth(), today.getDate());
                } else {
                    dayRow.day = null;
                }
            }
        }
        RowLayout {
            visible: dayRow.day !== null
            spacing: Theme.spacing.small
            ComboBox {
                Accessible.name: dayRow.title + " month"
                model: sheet.monthNames()
                currentIndex: dayRow.day ? dayRow.day.getMonth() : 0
                onActivated: index => dayRow.day = new Date(dayRow.day.getFullYear(), index, Math.min(dayRow.day.getDate(), 28))
            }
            SpinBox {
                Accessible.name: dayRow.title + " day"
                from: 1
                to: 31
                value: dayRow.day ? dayRow.day.getDate() : 1
                onValueModified: dayRow.day = new Date(dayRow.day.getFullYear(), dayRow.day.getMonth(), value)
            }
            SpinBox {
                Accessible.name: dayRow.title + " year"
                from: 2000
                to: 2100
                value: dayRow.day ? dayRow.day.getFullYear() : 2000
                textFromValue: value => String(value)
                onValueModified: dayRow.day = new Date(value, dayRow.day.getMonth(), dayRow.day.getDate())
            }
        }
    }
}
