#pragma once

#include "Cinderly/DesignSystem/TextStyle.h"

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// How the dashboard lays itself out for the width of its area and the text size: paddings, the
// heading beside or above its button, one or two columns, and the least width of its cards. Each
// width threshold is inclusive.
class DashboardLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(bool accessibilitySize READ accessibilitySize WRITE setAccessibilitySize NOTIFY changed)
    Q_PROPERTY(double pagePadding READ pagePadding NOTIFY changed)
    Q_PROPERTY(double extraTopPadding READ extraTopPadding NOTIFY changed)
    Q_PROPERTY(double bottomPadding READ bottomPadding CONSTANT)
    Q_PROPERTY(double maximumWidth READ maximumWidth CONSTANT)
    Q_PROPERTY(double headingTitleSize READ headingTitleSize CONSTANT)
    Q_PROPERTY(bool headingSideBySide READ headingSideBySide NOTIFY changed)
    Q_PROPERTY(int quickLinkColumns READ quickLinkColumns NOTIFY changed)
    Q_PROPERTY(double quickLinkPadding READ quickLinkPadding NOTIFY changed)
    Q_PROPERTY(double quickLinkNumeralSize READ quickLinkNumeralSize NOTIFY changed)
    // A TextStyle.
    Q_PROPERTY(int quickLinkCaptionStyle READ quickLinkCaptionStyleValue NOTIFY changed)
    Q_PROPERTY(bool twoColumns READ twoColumns NOTIFY changed)
    Q_PROPERTY(double sideColumnWidth READ sideColumnWidth CONSTANT)
    Q_PROPERTY(double smokeCardMinimumWidth READ smokeCardMinimumWidth NOTIFY changed)
    Q_PROPERTY(double smokerCardMinimumWidth READ smokerCardMinimumWidth NOTIFY changed)
    Q_PROPERTY(double nextSmokeMinimumHeight READ nextSmokeMinimumHeight CONSTANT)
    Q_PROPERTY(double nextSmokeTextWidth READ nextSmokeTextWidth CONSTANT)
    Q_PROPERTY(double nextSmokeCurveWidth READ nextSmokeCurveWidth CONSTANT)
    Q_PROPERTY(double nextSmokeCurveHeight READ nextSmokeCurveHeight CONSTANT)
    Q_PROPERTY(double nextSmokeCurveOpacity READ nextSmokeCurveOpacity CONSTANT)
    Q_PROPERTY(double loadingMinimumHeight READ loadingMinimumHeight CONSTANT)

public:
    explicit DashboardLayout(QObject *parent = nullptr);

    double width() const { return m_width; }
    void setWidth(double width);
    bool accessibilitySize() const { return m_accessibilitySize; }
    void setAccessibilitySize(bool accessibilitySize);

    bool regular() const { return m_width >= 600; }
    double pagePadding() const { return regular() ? 28 : 16; }
    double extraTopPadding() const { return regular() ? 12 : 4; }
    static constexpr double bottomPadding() { return 20; }
    static constexpr double maximumWidth() { return 1440; }
    static constexpr double headingTitleSize() { return 34; }
    bool headingSideBySide() const { return m_width >= 700 && !m_accessibilitySize; }
    int quickLinkColumns() const { return m_accessibilitySize ? 1 : 3; }
    double quickLinkPadding() const { return regular() ? 20 : 14; }
    double quickLinkNumeralSize() const { return regular() ? 38 : 30; }
    TextStyle quickLinkCaptionStyle() const { return regular() ? TextStyle::Subheadline : TextStyle::Caption; }
    int quickLinkCaptionStyleValue() const { return int(quickLinkCaptionStyle()); }
    bool twoColumns() const { return m_width >= 1040 && !m_accessibilitySize; }
    static constexpr double sideColumnWidth() { return 310; }
    double smokeCardMinimumWidth() const { return m_accessibilitySize ? 1000 : m_width >= 1040 ? 350 : 285; }
    double smokerCardMinimumWidth() const { return m_accessibilitySize ? 1000 : 260; }
    static constexpr double nextSmokeMinimumHeight() { return 255; }
    static constexpr double nextSmokeTextWidth() { return 460; }
    static constexpr double nextSmokeCurveWidth() { return 320; }
    static constexpr double nextSmokeCurveHeight() { return 140; }
    static constexpr double nextSmokeCurveOpacity() { return 0.12; }
    static constexpr double loadingMinimumHeight() { return 200; }

    // How many columns of at least `minimum` points, `spacing` apart, fit in `available`: one at least.
    Q_INVOKABLE static int columns(double available, double minimum, double spacing);

Q_SIGNALS:
    void changed();

private:
    double m_width = 0;
    bool m_accessibilitySize = false;
};

} // namespace cinderly
