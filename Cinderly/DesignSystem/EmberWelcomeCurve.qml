import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// The decorative rising ember curve behind the welcome screen and the dashboard. Clicks pass through.
WelcomeCurvePainter {
    opacity: 0.9
    enabled: false
    Accessible.ignored: true
}
