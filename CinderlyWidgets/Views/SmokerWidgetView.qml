import QtQuick
import Cinderly.Theme
import Cinderly.Widgets

// A widget of one size over its entry: the message when there is no smoker to show, else the
// size's layout. Its buttons hand their requests to the model.
Item {
    id: view

    required property SmokerWidgetModel widget

    // The window lets go of its model as it closes; a view made before it has one shows nothing.
    readonly property bool hasWidget: !!widget

    implicitWidth: hasWidget ? widget.pixelWidth : 0
    implicitHeight: hasWidget ? widget.pixelHeight : 0

    GlanceBackground {
        objectName: "background"
        anchors.fill: parent
    }
    Loader {
        id: content
        anchors.fill: parent
        anchors.margins: Theme.spacing.xxlarge
        active: view.hasWidget
        sourceComponent: {
            if (!view.hasWidget || view.widget.showsMessage)
                return messageView
            switch (view.widget.family) {
            case SmokerWidgetModel.Small:
                return smallWidget
            case SmokerWidgetModel.Medium:
                return mediumWidget
            case SmokerWidgetModel.ExtraLarge:
                return extraLargeWidget
            default:
                return largeWidget
            }
        }
    }

    // A component reaches the view by id, which this qmllint cannot follow.
    // qmllint disable unqualified
    Component {
        id: messageView
        WidgetMessageView {
            title: view.widget.messageTitle
            message: view.widget.messageText
        }
    }
    Component {
        id: smallWidget
        SmallWidget {
            face: view.widget.face
        }
    }
    Component {
        id: mediumWidget
        MediumWidget {
            face: view.widget.face
            onStepRequested: steps => view.widget.stepSetpoint(steps)
            onQuickNoteRequested: kind => view.widget.addQuickNote(kind)
        }
    }
    Component {
        id: largeWidget
        LargeWidget {
            face: view.widget.face
            onStepRequested: steps => view.widget.stepSetpoint(steps)
            onQuickNoteRequested: kind => view.widget.addQuickNote(kind)
        }
    }
    Component {
        id: extraLargeWidget
        ExtraLargeWidget {
            faces: view.widget.faces
        }
    }
    // qmllint enable unqualified
}
