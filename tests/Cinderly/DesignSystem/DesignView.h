#pragma once

// A design-system view loaded offscreen over its engine's Theme, which the test sets.

#include "ViewTestSupport/ViewHarness.h"

#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/DesignSystem/TypeScale.h"

#include <QtCore/qstringlist.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace cinderly::designtest {

class DesignView : public viewtest::ViewHarness
{
public:
    explicit DesignView(QSize windowSize = QSize(480, 320))
        : ViewHarness({QStringLiteral("QtQuick.Controls"), QStringLiteral("QtQuick.Layouts"), QStringLiteral("Cinderly.DesignSystem")},
                      windowSize)
    {
    }

    Theme &theme() { return *Theme::of(&engine()); }

    void setDark(bool dark) { theme().setAppearance(dark ? Appearance::darkAqua() : Appearance::aqua()); }
    void setTypeSize(TypeSize size) { theme().setTypeScale(TypeScale(TypeScale::numeralFamily(), 13, size)); }
};

// A colour of a grab against a palette colour, allowing for antialiasing and rounding.
inline void expectNearColor(const QColor &actual, const QColor &expected)
{
    const auto names = [&] { return actual.name().toStdString() + " vs " + expected.name().toStdString(); };
    EXPECT_NEAR(actual.red(), expected.red(), 3) << names();
    EXPECT_NEAR(actual.green(), expected.green(), 3) << names();
    EXPECT_NEAR(actual.blue(), expected.blue(), 3) << names();
}

// The part of `area` in a grab that is drawn on: every pixel that differs clearly from the area's
// top-left one, which lies on the background. Empty when nothing is.
inline QRect inkBounds(const QImage &picture, const QRect &area)
{
    const QRect inside = area.intersected(picture.rect());
    if (inside.isEmpty())
        return {};
    const int background = qGray(picture.pixel(inside.topLeft()));
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (std::abs(qGray(picture.pixel(x, y)) - background) > 60)
                ink = ink.united(QRect(x, y, 1, 1));
        }
    }
    return ink;
}

} // namespace cinderly::designtest
