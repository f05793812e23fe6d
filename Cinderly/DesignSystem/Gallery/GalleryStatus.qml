import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem

// The palette's status colours and the status views.
ColumnLayout {
    spacing: 14

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Status views" }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        StatusBadge { label: "Waiting"; symbol: "hourglass"; tone: StatusTone.Neutral }
        StatusBadge { label: "Live"; symbol: "dot.radiowaves.left.and.right"; tone: StatusTone.Live }
        StatusBadge { label: "Stale"; symbol: "clock.badge.exclamationmark"; tone: StatusTone.Stale }
        StatusBadge { label: "Info"; symbol: "info.circle"; tone: StatusTone.Info }
        StatusBadge { label: "Not recording"; symbol: "moon.zzz"; tone: StatusTone.Quiet }
        StatusBadge { label: "Alarm"; symbol: "exclamationmark.triangle.fill"; tone: StatusTone.Alarm }
        StatusBadge { label: "Live"; symbol: "dot.radiowaves.left.and.right"; tone: StatusTone.Live; compact: true }
    }
    AlarmBanner {
        Layout.fillWidth: true
        title: "Probe 1 is above its target"
        message: "Brisket reached 205°F at 14:32."
        symbol: "exclamationmark.triangle.fill"
        closable: true
    }
    NoticeBanner {
        Layout.fillWidth: true
        title: "Smoker offline"
        message: "Cinderly has not heard from the grill for 5 minutes."
        symbol: "wifi.slash"
        tone: StatusTone.Stale
        actionTitle: "Retry"
        hasAction: true
    }
    Flow {
        Layout.fillWidth: true
        spacing: 16
        CommandStatusLine { text: "Confirmed 225° at 14:32"; symbol: "checkmark.circle.fill"; tone: StatusTone.Live }
        CommandStatusLine { text: "Sending 225°…"; symbol: "arrow.up.circle"; tone: StatusTone.Info }
        CommandStatusLine {
            text: "Not confirmed after 90 seconds. The grill reports 219°."
            symbol: "questionmark.circle"
            tone: StatusTone.Stale
        }
        CommandStatusLine { text: "Not sent: The grill is offline."; symbol: "xmark.octagon.fill"; tone: StatusTone.Alarm }
    }
    RowLayout {
        spacing: 24
        StarRating { value: 3 }
        StarRating {
            id: editableRating
            value: 4
            editable: true
            onEdited: (stars) => editableRating.value = stars
        }
        ToastView { text: "Smoke deleted"; symbol: "trash"; canUndo: true }
    }
}
