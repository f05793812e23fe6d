import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Library

// In place of results while the query is too short: a hint, the recent searches and the foods of
// the user's smokes, each of which becomes the query.
// Its delegates and components read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
ColumnLayout {
    id: panel

    required property SmokeLibraryModel library
    property var recentSearches: []

    spacing: 14

    StyledText {
        objectName: "queryHint"
        visible: panel.library.showsQueryHint
        Layout.fillWidth: true
        text: "Enter at least 3 characters to search."
        textStyle: TextStyle.Subheadline
        color: Theme.palette.inkSecondary
        wrapMode: Text.Wrap
    }

    WorkspaceSectionHeading {
        visible: panel.recentSearches.length > 0
        Layout.fillWidth: true
        title: "Recent searches"
    }
    LayoutRepeater {
        model: panel.recentSearches
        delegate: Button {
            required property string modelData
            objectName: "recentSearch"
            Layout.fillWidth: true
            text: modelData
            icon.name: "clock.arrow.circlepath"
            onClicked: panel.library.useSuggestion(modelData)
        }
    }

    WorkspaceSectionHeading {
        visible: panel.library.foods.length > 0
        Layout.fillWidth: true
        title: "Find by food"
    }
    GridLayout {
        Layout.fillWidth: true
        visible: panel.library.foods.length > 0
        columns: Math.max(1, Math.floor((width + 12) / (140 + 12)))
        columnSpacing: 12
        rowSpacing: 12
        LayoutRepeater {
            model: panel.library.foods
            delegate: Button {
                required property var modelData
                objectName: "foodSuggestion"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: modelData.title
                icon.name: modelData.symbol
                onClicked: panel.library.useSuggestion(modelData.title)
            }
        }
    }
}
