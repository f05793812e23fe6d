#include "Cinderly/DesignSystem/Style/ControlsStyle.h"

#include "Cinderly/DesignSystem/Style/FocusInView.h"
#include "Cinderly/DesignSystem/Style/ReturnPresses.h"

#include <QtQuickControls2/qquickstyle.h>

namespace cinderly {

void useCinderlyStyle()
{
    // The style's own name is its module: a style named "Cinderly" would make every control
    // import the application's module.
    QQuickStyle::setStyle(QStringLiteral("Cinderly.Style"));
    followFocusIntoView();
    pressWithReturn();
}

} // namespace cinderly
