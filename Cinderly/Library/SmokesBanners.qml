import QtQuick
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Library

// The notices over the smoke screens: why what is shown may be stale or incomplete, each with the
// action that helps where there is one.
// Its delegates and components read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
ColumnLayout {
    id: banners

    // The program's store unless a host gives another (the gallery's fixtures).
    property var store: AppModel.store

    objectName: "smokesBanners"
    spacing: Theme.spacing.small
    visible: notices.banners.length > 0

    LibraryBanners {
        id: notices
        store: banners.store
    }

    LayoutRepeater {
        model: notices.banners
        delegate: NoticeBanner {
            required property var modelData
            objectName: "banner_" + modelData.kind
            Layout.fillWidth: true
            title: modelData.title
            message: modelData.message
            symbol: modelData.symbol
            tone: modelData.tone
            actionTitle: modelData.actionTitle
            hasAction: modelData.actionTitle.length > 0
            onActionTriggered: {
                if (modelData.kind === "newGrills")
                    AppModel.showNewGrills();
                else if (modelData.kind === "signIn" && AppModel.selectedTab !== AppModel.AppTab.settings)
                    AppModel.selectedTab = AppModel.AppTab.settings;
                else if (modelData.kind === "loadProblem")
                    AppModel.actions.refresh(true);
            }
        }
    }
}
