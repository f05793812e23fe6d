import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import TesselUI

// Holds the place of the support conversations: the account's short problem report, sent with the
// logs through the support model's diagnostics.
ScrollView {
    id: view

    // Neither exists before the first start; the screen shows this view only after it.
    readonly property var diagnostics: AppModel.madeSupport ? AppModel.madeSupport.diagnostics : null // qmllint disable

    objectName: "supportViewStandIn"
    contentWidth: availableWidth
    contentHeight: form.implicitHeight + 2 * Theme.spacing.page

    Loader {
        id: form
        x: Theme.spacing.page
        y: Theme.spacing.page
        width: view.availableWidth - 2 * Theme.spacing.page
        active: AppModel.account !== null && view.diagnostics !== null // qmllint disable type
        // qmllint disable
        sourceComponent: SupportSection {
            model: AppModel.account
            description: view.diagnostics.description
            email: view.diagnostics.email
            isSending: view.diagnostics.isSending
            message: view.diagnostics.failureMessage.length > 0 ? view.diagnostics.failureMessage
                     : view.diagnostics.sentReference
            explanation: view.diagnostics.replyAddressNote
            onDescriptionEdited: text => view.diagnostics.description = text
            onEmailEdited: text => view.diagnostics.email = text
            onSend: view.diagnostics.startSubmit()
        }
    }
}
