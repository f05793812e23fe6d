#pragma once

// A design-system view loaded offscreen over its engine's Theme, which the test sets.

#include "ViewTestSupport/ViewHarness.h"

#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/DesignSystem/TypeScale.h"

#include <QtCore/qstringlist.h>

namespace cinderly::designtest {

class DesignView : public viewtest::ViewHarness
{
public:
    explicit DesignView(QSize windowSize = QSize(480, 320))
        : ViewHarness({QStringLiteral("QtQuick.Layouts"), QStringLiteral("Cinderly.DesignSystem")}, windowSize)
    {
    }

    Theme &theme() { return *Theme::of(&engine()); }

    void setDark(bool dark) { theme().setAppearance(dark ? Appearance::darkAqua() : Appearance::aqua()); }
    void setTypeSize(TypeSize size) { theme().setTypeScale(TypeScale(TypeScale::numeralFamily(), 13, size)); }
};

} // namespace cinderly::designtest
