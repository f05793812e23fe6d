#pragma once

// The lengths of the main window's views that the Theme has no token for, in points, so that the
// views type no number: the window's widths and frames, the header's and the welcome view's sizes.

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class MainWindowMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The header's content stays centred within this width.
    Q_PROPERTY(qreal headerMaxWidth READ headerMaxWidth CONSTANT)
    Q_PROPERTY(qreal appMarkSize READ appMarkSize CONSTANT)
    // The app mark and the name in the header.
    Q_PROPERTY(qreal markSpacing READ markSpacing CONSTANT)
    Q_PROPERTY(qreal nameSpacing READ nameSpacing CONSTANT)
    Q_PROPERTY(qreal appNameSize READ appNameSize CONSTANT)
    Q_PROPERTY(qreal appNameTracking READ appNameTracking CONSTANT)
    Q_PROPERTY(qreal taglineSize READ taglineSize CONSTANT)
    Q_PROPERTY(qreal badgeSpacing READ badgeSpacing CONSTANT)
    Q_PROPERTY(qreal plusSymbolSize READ plusSymbolSize CONSTANT)
    // The section buttons: in the header, and in the bottom bar of a narrow window.
    Q_PROPERTY(qreal sectionLabelSize READ sectionLabelSize CONSTANT)
    Q_PROPERTY(qreal compactLabelBase READ compactLabelBase CONSTANT)
    Q_PROPERTY(qreal compactLabelMaximum READ compactLabelMaximum CONSTANT)
    Q_PROPERTY(qreal compactSymbolSize READ compactSymbolSize CONSTANT)
    Q_PROPERTY(qreal compactItemHeight READ compactItemHeight CONSTANT)
    Q_PROPERTY(qreal compactItemSpacing READ compactItemSpacing CONSTANT)
    Q_PROPERTY(qreal hairline READ hairline CONSTANT)
    // The alert banner over the window.
    Q_PROPERTY(qreal bannerMaxWidth READ bannerMaxWidth CONSTANT)
    // Least sizes of the window's sheets.
    Q_PROPERTY(qreal setupSheetWidth READ setupSheetWidth CONSTANT)
    Q_PROPERTY(qreal setupSheetHeight READ setupSheetHeight CONSTANT)
    Q_PROPERTY(qreal updateSheetWidth READ updateSheetWidth CONSTANT)
    Q_PROPERTY(qreal updateSheetHeight READ updateSheetHeight CONSTANT)
    // The welcome view.
    Q_PROPERTY(qreal welcomeMarkSize READ welcomeMarkSize CONSTANT)
    Q_PROPERTY(qreal welcomeColumnWidth READ welcomeColumnWidth CONSTANT)
    Q_PROPERTY(qreal welcomeNameTop READ welcomeNameTop CONSTANT)
    Q_PROPERTY(qreal welcomeSignInTop READ welcomeSignInTop CONSTANT)
    // The support screen's content.
    Q_PROPERTY(qreal supportMaxWidth READ supportMaxWidth CONSTANT)
    // The dashboard's smoker card: its glyph, the lines under it and the grill temperature.
    Q_PROPERTY(qreal smokerGlyphSize READ smokerGlyphSize CONSTANT)
    Q_PROPERTY(qreal smokerLineSpacing READ smokerLineSpacing CONSTANT)
    Q_PROPERTY(qreal smokerNumeralSize READ smokerNumeralSize CONSTANT)
    // The dashboard's quick links: the symbols of a tile.
    Q_PROPERTY(qreal quickLinkSymbolSize READ quickLinkSymbolSize CONSTANT)
    Q_PROPERTY(qreal quickLinkArrowSize READ quickLinkArrowSize CONSTANT)
    // The next-smoke card's label tracking.
    Q_PROPERTY(qreal eyebrowTracking READ eyebrowTracking CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal headerMaxWidth() { return 1500; }
    static constexpr qreal appMarkSize() { return 36; }
    static constexpr qreal markSpacing() { return 10; }
    static constexpr qreal nameSpacing() { return 1; }
    static constexpr qreal appNameSize() { return 21; }
    static constexpr qreal appNameTracking() { return -0.6; }
    static constexpr qreal taglineSize() { return 10; }
    static constexpr qreal badgeSpacing() { return 5; }
    static constexpr qreal plusSymbolSize() { return 17; }
    static constexpr qreal sectionLabelSize() { return 13; }
    static constexpr qreal compactLabelBase() { return 10; }
    static constexpr qreal compactLabelMaximum() { return 14; }
    static constexpr qreal compactSymbolSize() { return 18; }
    static constexpr qreal compactItemHeight() { return 48; }
    static constexpr qreal compactItemSpacing() { return 5; }
    static constexpr qreal hairline() { return 1; }
    static constexpr qreal bannerMaxWidth() { return 600; }
    static constexpr qreal setupSheetWidth() { return 520; }
    static constexpr qreal setupSheetHeight() { return 600; }
    static constexpr qreal updateSheetWidth() { return 440; }
    static constexpr qreal updateSheetHeight() { return 300; }
    static constexpr qreal welcomeMarkSize() { return 104; }
    static constexpr qreal welcomeColumnWidth() { return 520; }
    static constexpr qreal welcomeNameTop() { return 26; }
    static constexpr qreal welcomeSignInTop() { return 44; }
    static constexpr qreal supportMaxWidth() { return 760; }
    static constexpr qreal smokerGlyphSize() { return 42; }
    static constexpr qreal smokerLineSpacing() { return 5; }
    static constexpr qreal smokerNumeralSize() { return 30; }
    static constexpr qreal quickLinkSymbolSize() { return 16; }
    static constexpr qreal quickLinkArrowSize() { return 10; }
    static constexpr qreal eyebrowTracking() { return 1.2; }

    // The welcome view's ember curve for a view of that height: a third of it, at most 420.
    Q_INVOKABLE static qreal welcomeCurveHeight(qreal viewHeight);
    // The space under the welcome view's Support button.
    Q_INVOKABLE static qreal welcomeBottomSpace(qreal viewHeight);
};

} // namespace cinderly
