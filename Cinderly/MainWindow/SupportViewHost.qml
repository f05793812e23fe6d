import QtQuick
import Cinderly
import Cinderly.DesignSystem
import TesselUI

// The support conversations of the support window over the application's support model, with
// the panels, fields, buttons and sheets of the application's look.
SupportView {
    objectName: "supportView"
    support: AppModel.madeSupport // qmllint disable type
    supportStyle: SupportStyleSet {}
}
