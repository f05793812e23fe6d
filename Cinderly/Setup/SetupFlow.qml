import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Setup

// The add-a-smoker flow in its sheet: a bar with the way back (or Cancel on the first screen of
// every flow but the first run's) and the screen's title over a stack of screens that follows the
// flow's path. The flow decides every move; this view only shows it.
FocusScope {
    id: root

    // The AppModel.presentedSetup identity the flow starts at.
    property string entry

    signal closeRequested()

    readonly property SetupFlowModel model: flowModel
    readonly property Item currentStep: stack.currentItem

    objectName: "setupFlow"
    implicitWidth: 520
    implicitHeight: 600

    SetupFlowModel {
        id: flowModel
        app: AppModel
        entry: root.entry
        onCloseRequested: root.closeRequested()
        onPathChanged: root.follow()
    }

    // The identities of the screens on the stack above the first, in order.
    property var shown: []

    function stepComponent(identity) {
        if (identity.startsWith("name:"))
            return nameStep;
        switch (identity) {
        case "units": return unitsStep;
        case "addSmoker": return addSmokerStep;
        case "link": return linkStep;
        case "choose": return chooseStep;
        case "nearby": return nearbyStep;
        case "simulator": return simulatorStep;
        case "alerts": return alertsStep;
        case "ready": return readyStep;
        }
        return emptyStep;
    }
    function stepProperties(identity, isRoot) {
        const properties = { flow: flowModel };
        if (identity.startsWith("name:"))
            properties.index = parseInt(identity.substring(5));
        if (identity === "choose" && isRoot)
            properties.loadsAccount = flowModel.accountID;
        return properties;
    }
    function follow() {
        const path = flowModel.path;
        let kept = 0;
        while (kept < path.length && kept < shown.length && shown[kept] === path[kept])
            ++kept;
        if (stack.depth > kept + 1)
            stack.pop(stack.get(kept), StackView.Immediate);
        for (let index = kept; index < path.length; ++index)
            stack.push(stepComponent(path[index]), stepProperties(path[index], false), StackView.Immediate);
        shown = path.slice();
    }
    function start() {
        shown = [];
        stack.clear(StackView.Immediate);
        stack.push(stepComponent(flowModel.root), stepProperties(flowModel.root, true), StackView.Immediate);
        follow();
    }
    Component.onCompleted: start()
    Connections {
        target: flowModel
        function onStartChanged() {
            root.start();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            objectName: "setupBar"
            Layout.fillWidth: true
            implicitHeight: Math.max(backButton.implicitHeight, cancelButton.implicitHeight, barTitle.implicitHeight)
                            + 2 * Theme.spacing.medium

            Button {
                id: backButton
                objectName: "setupBack"
                visible: stack.depth > 1
                anchors.left: parent.left
                anchors.leftMargin: Theme.spacing.medium
                anchors.verticalCenter: parent.verticalCenter
                icon.name: "chevron.left"
                text: "Back"
                Accessible.name: "Back"
                onClicked: flowModel.back()
            }
            Button {
                id: cancelButton
                objectName: "setupCancel"
                visible: stack.depth === 1 && flowModel.canCancel
                anchors.left: parent.left
                anchors.leftMargin: Theme.spacing.medium
                anchors.verticalCenter: parent.verticalCenter
                text: "Cancel"
                Accessible.name: "Cancel"
                onClicked: flowModel.cancel()
            }
            StyledText {
                id: barTitle
                objectName: "setupTitle"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * Math.max(backButton.width, cancelButton.width)
                                - 4 * Theme.spacing.medium)
                text: stack.currentItem && stack.currentItem.navigationTitle !== undefined ? stack.currentItem.navigationTitle : "" // qmllint disable
                textStyle: TextStyle.Headline
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        StackView {
            id: stack
            objectName: "setupStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
        }
    }

    Component {
        id: unitsStep
        UnitsStep {}
    }
    Component {
        id: addSmokerStep
        AddSmokerStep {}
    }
    Component {
        id: linkStep
        LinkPitBossStep {}
    }
    Component {
        id: chooseStep
        ChooseGrillsStep {}
    }
    Component {
        id: nameStep
        NameSmokerStep {}
    }
    Component {
        id: nearbyStep
        NearbyGrillStep {}
    }
    Component {
        id: simulatorStep
        SimulatorView {}
    }
    Component {
        id: alertsStep
        AlertsStep {}
    }
    Component {
        id: readyStep
        ReadyStep {}
    }
    Component {
        id: emptyStep
        Item {
            property SetupFlowModel flow
            readonly property string navigationTitle: ""
        }
    }
}
