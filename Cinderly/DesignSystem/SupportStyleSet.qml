import QtQuick
import QtQuick.Controls
import Cinderly.DesignSystem
import Cinderly.Theme

// The looks the application lends the Tessel support and diagnostic screens, which cannot import
// this module: the support host hands these components to them. Each makes one styled piece.
QtObject {
    readonly property Component panel: Component {
        SupportPanel {}
    }
    readonly property Component field: Component {
        TextField {}
    }
    readonly property Component primaryButton: Component {
        Button {
            highlighted: true
        }
    }
    readonly property Component secondaryButton: Component {
        Button {}
    }
    readonly property Component sheet: Component {
        SupportSheet {}
    }
    // Bound to whether closed tickets are shown.
    readonly property Component ticketFilter: Component {
        WorkspaceSegments {
            title: "Tickets"
            options: [{ value: false, title: "Active" }, { value: true, title: "Closed" }]
            selection: false
        }
    }
}
