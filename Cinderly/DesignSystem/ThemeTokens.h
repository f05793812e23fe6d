#pragma once

// The lengths views lay themselves out with, so that no view types a number: spacing between and
// around things, corner radii, control heights and the boxes symbols sit in. They are in points
// and do not follow the text size; what must grow with the text takes its size from the text.

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// Gaps between the parts of a view and padding around them, smallest first.
class ThemeSpacing : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    // A title over its message; the lines of one block.
    Q_PROPERTY(qreal xxsmall READ xxsmall CONSTANT)
    // The segments of a picker; extra space above a button.
    Q_PROPERTY(qreal xsmall READ xsmall CONSTANT)
    // The parts of a chip, a cap or a heading with its aside.
    Q_PROPERTY(qreal small READ small CONSTANT)
    // A symbol beside its title; the lines of a page heading.
    Q_PROPERTY(qreal medium READ medium CONSTANT)
    // A banner's symbol and its text; buttons side by side.
    Q_PROPERTY(qreal regular READ regular CONSTANT)
    // The items of a row; the padding of a banner or a field.
    Q_PROPERTY(qreal large READ large CONSTANT)
    // The parts of an empty state; the items of a section.
    Q_PROPERTY(qreal xlarge READ xlarge CONSTANT)
    // A label and its switch; a button's side padding; cards side by side.
    Q_PROPERTY(qreal xxlarge READ xxlarge CONSTANT)
    // Columns of a grid of facts.
    Q_PROPERTY(qreal xxxlarge READ xxxlarge CONSTANT)
    // The padding of a card or a panel.
    Q_PROPERTY(qreal card READ card CONSTANT)
    // Above the first block under a page's heading; above a chart on a page.
    Q_PROPERTY(qreal block READ block CONSTANT)
    // The side margins of a page.
    Q_PROPERTY(qreal page READ page CONSTANT)
    // Between the sections of a page wider than a phone's, which stand closer.
    Q_PROPERTY(qreal wideSection READ wideSection CONSTANT)
    // Between the sections of a page; the padding of an empty state.
    Q_PROPERTY(qreal section READ section CONSTANT)
    // The margins of a wide page.
    Q_PROPERTY(qreal wide READ wide CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal xxsmall() { return 2; }
    static constexpr qreal xsmall() { return 4; }
    static constexpr qreal small() { return 6; }
    static constexpr qreal medium() { return 8; }
    static constexpr qreal regular() { return 10; }
    static constexpr qreal large() { return 12; }
    static constexpr qreal xlarge() { return 14; }
    static constexpr qreal xxlarge() { return 16; }
    static constexpr qreal xxxlarge() { return 18; }
    static constexpr qreal card() { return 20; }
    static constexpr qreal block() { return 22; }
    static constexpr qreal page() { return 24; }
    static constexpr qreal wideSection() { return 26; }
    static constexpr qreal section() { return 28; }
    static constexpr qreal wide() { return 32; }
};

// Corner radii of the continuous rounded rectangles, by what they round.
class ThemeRadius : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(qreal xsmall READ xsmall CONSTANT)
    Q_PROPERTY(qreal small READ small CONSTANT)
    Q_PROPERTY(qreal medium READ medium CONSTANT)
    // Text fields and the segments of a picker.
    Q_PROPERTY(qreal field READ field CONSTANT)
    // Buttons and filter chips.
    Q_PROPERTY(qreal button READ button CONSTANT)
    // Chips.
    Q_PROPERTY(qreal chip READ chip CONSTANT)
    // Banners and the frame of a segmented picker.
    Q_PROPERTY(qreal banner READ banner CONSTANT)
    Q_PROPERTY(qreal large READ large CONSTANT)
    // The symbol tile of an empty state.
    Q_PROPERTY(qreal tile READ tile CONSTANT)
    // Cards, panels, sheets and dialogs.
    Q_PROPERTY(qreal card READ card CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal xsmall() { return 4; }
    static constexpr qreal small() { return 6; }
    static constexpr qreal medium() { return 8; }
    static constexpr qreal field() { return 10; }
    static constexpr qreal button() { return 11; }
    static constexpr qreal chip() { return 12; }
    static constexpr qreal banner() { return 14; }
    static constexpr qreal large() { return 16; }
    static constexpr qreal tile() { return 18; }
    static constexpr qreal card() { return 20; }
};

// Least heights of controls. A control grows past its height when its text needs more.
class ThemeControlHeight : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(qreal xsmall READ xsmall CONSTANT)
    // The compact Ember buttons and the prominent look.
    Q_PROPERTY(qreal small READ small CONSTANT)
    // The Ember buttons of sheets.
    Q_PROPERTY(qreal medium READ medium CONSTANT)
    Q_PROPERTY(qreal large READ large CONSTANT)
    // Every Workspace control, field, switch row and segment: the least target for a click.
    Q_PROPERTY(qreal standard READ standard CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal xsmall() { return 26; }
    static constexpr qreal small() { return 28; }
    static constexpr qreal medium() { return 30; }
    static constexpr qreal large() { return 32; }
    static constexpr qreal standard() { return 44; }
};

// The square boxes symbols are drawn in (the glyph itself follows its text size and scale).
class ThemeIconBox : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    // A settings row's glyph tile.
    Q_PROPERTY(qreal tile READ tile CONSTANT)
    // A plain symbol button (a banner's close button).
    Q_PROPERTY(qreal button READ button CONSTANT)
    // A symbol-only control: as large as every other control.
    Q_PROPERTY(qreal control READ control CONSTANT)
    // The width of a symbol-only control drawn as a capsule, as high as `control`.
    Q_PROPERTY(qreal capsule READ capsule CONSTANT)
    // The symbol of an empty state.
    Q_PROPERTY(qreal empty READ empty CONSTANT)
    // The symbol at the top of a page.
    Q_PROPERTY(qreal page READ page CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal tile() { return 26; }
    static constexpr qreal button() { return 32; }
    static constexpr qreal control() { return 44; }
    static constexpr qreal capsule() { return 52; }
    static constexpr qreal empty() { return 64; }
    static constexpr qreal page() { return 72; }
};

} // namespace cinderly
