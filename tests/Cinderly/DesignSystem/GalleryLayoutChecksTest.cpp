// The checks the gallery runs on every laid-out page, each on a small view that shows its fault and
// on one that is sound.

#include "DesignView.h"

#include "Cinderly/DesignSystem/Gallery/GalleryLayoutChecks.h"

#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

namespace cinderly::designtest {
namespace {

// One view and the verdict expected on it. The members are filled by position in the table below,
// so their order matters.
struct CheckCase
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits, without spaces.
    const char *name;
    const char *qml;
    // What the one fault says; empty for a sound view.
    const char *fault;
};

// Many cases come in pairs that differ in the one thing that decides. The same label held to 60 in
// a row of 400 is a fault, since a spacer takes the room it needs, but in a row of 140 shared with
// a button it is not. Two buttons of unequal height are a fault on one line of a Flow 400 wide,
// and none when a width of 100 puts them on two lines. A cap of 18 over text of 15 is a fault,
// while a cap of 14 over a number of 40 passes although the unit beside it is 10.
const CheckCase checkCases[] = {
    // Text cut short.
    {"TextCutBesideASpacer", R"(RowLayout { width: 400
        Label { Layout.maximumWidth: 60; text: "Saturday, 19 December"; elide: Text.ElideRight }
        Item { Layout.fillWidth: true } })",
     "is cut short"},
    // Qt counts a text a fraction short of its width as truncated, and draws it whole.
    {"TextAFractionShortDrawnWhole", R"(RowLayout { width: 400
        Label { Layout.maximumWidth: implicitWidth - 0.3; text: "Sat, 19 December"; elide: Text.ElideRight }
        Item { Layout.fillWidth: true } })",
     ""},
    {"TextCutInARowWithRoomAtItsEnd", R"(RowLayout { width: 400; Button { text: "Go" }
        Label { Layout.preferredWidth: 60; text: "Saturday, 19 December"; elide: Text.ElideRight } })",
     "is cut short"},
    {"ButtonLabelCutBesideRoom", R"(RowLayout { width: 400
        Button { objectName: "remove"; Layout.preferredWidth: 70; text: "Remove every note"; Look.variant: Look.EmberFill }
        Item { Layout.fillWidth: true } })",
     "labelTitle \"Remove every note\""},
    {"TextCutInAFullRow", R"(RowLayout { width: 140
        Label { Layout.fillWidth: true; text: "Saturday, 19 December"; elide: Text.ElideRight }
        Button { text: "Go" } })",
     ""},
    {"TextCutByItsColumn", R"(ColumnLayout { width: 80
        Label { Layout.fillWidth: true; text: "Saturday, 19 December"; elide: Text.ElideRight } })",
     ""},
    {"TextWholeBesideRoom", R"(RowLayout { width: 400
        Label { text: "Saturday, 19 December"; elide: Text.ElideRight }
        Item { Layout.fillWidth: true } })",
     ""},
    {"TextInAFixedBoxBesideRoom", R"(RowLayout { width: 400
        Item { Layout.preferredWidth: 60; implicitHeight: 20
               Label { width: parent.width; text: "Saturday, 19 December"; elide: Text.ElideRight } }
        Item { Layout.fillWidth: true } })",
     "is cut short"},

    // Symbol-only buttons.
    {"EmberSymbolButtonAsNarrowAsItsSymbol", R"(Button { objectName: "back"; icon.name: "chevron.left"
        display: AbstractButton.IconOnly; Look.variant: Look.EmberFill })",
     "back shows only a symbol"},
    {"SymbolButtonFramedNarrowerThanHigh", R"(Button { icon.name: "plus"; display: AbstractButton.IconOnly; width: 30 })",
     "shows only a symbol"},
    {"PlainSymbolButtonSqueezed", R"(RowLayout { width: 400; IconButton { symbol: "xmark"; Layout.preferredWidth: 20 } })",
     "shows only a symbol"},
    {"WorkspaceSymbolButtonWithoutAFrame", R"(Button { icon.name: "plus"; display: AbstractButton.IconOnly; highlighted: true })",
     ""},
    {"SymbolButtonInASquareFrame", R"(RowLayout { Button { icon.name: "chevron.left"; display: AbstractButton.IconOnly
        Layout.preferredWidth: implicitHeight } })",
     ""},
    {"ButtonWithTextAndSymbol", R"(Button { text: "+"; icon.name: "plus"; Look.variant: Look.EmberFill })", ""},

    // Buttons side by side.
    {"ButtonsOfARowAtTwoHeights", R"(RowLayout {
        Button { text: "Try Again"; Look.variant: Look.EmberPrimary }
        Button { text: "Don't Use"; Look.variant: Look.EmberFill; Look.minimumHeight: Theme.controlHeight.medium } })",
     "differ in height: Button \"Try Again\" 28, Button \"Don't Use\" 30"},
    {"ButtonsOfAPositionedRowAtTwoHeights", R"(Row { Button { text: "Cancel" }
        Button { text: "Save"; Look.variant: Look.EmberPrimary } })",
     "differ in height"},
    {"ButtonsOfAFlowLineAtTwoHeights", R"(Flow { width: 400; spacing: 8; Button { text: "Export" }
        Button { text: "Delete"; Look.variant: Look.EmberFill } })",
     "differ in height"},
    {"ButtonsOnTwoLinesOfAFlowAtTwoHeights", R"(Flow { width: 100; Button { text: "Export" }
        Button { text: "Delete"; Look.variant: Look.EmberFill } })",
     ""},
    {"ButtonsOfARowAtOneHeight", R"(RowLayout {
        Button { text: "Try Again"; Look.variant: Look.EmberPrimary }
        Button { text: "Don't Use"; Look.variant: Look.EmberFill } })",
     ""},
    {"ButtonBesideASwitch", R"(RowLayout { Button { text: "Open"; Look.variant: Look.EmberFill }
        Switch { text: "Alerts" } })",
     ""},
    {"ButtonsOfAColumnAtTwoHeights", R"(ColumnLayout { Button { text: "Cancel" }
        Button { text: "Save"; Look.variant: Look.EmberPrimary } })",
     ""},

    // Caps over what they label.
    {"CapLargerThanTheValueUnderIt", R"(ColumnLayout { EmberCap { text: "Next"; font: Theme.fonts.fixed(18, Font.DemiBold) }
        Text { text: "Wrap at 22:55"; font: Theme.fonts.fixed(15) } })",
     "the cap \"NEXT\" is drawn at 18 px, larger than the 15 px of QQuickText \"Wrap at 22:55\""},
    {"CapOverANumberAndItsUnit", R"(ColumnLayout { EmberCap { text: "On the smoker"; font: Theme.fonts.fixed(14, Font.DemiBold) }
        Row { Text { id: hours; text: "5"; font: Theme.fonts.fixed(40) }
              Text { text: "h"; font: Theme.fonts.fixed(10); anchors.baseline: hours.baseline } } })",
     ""},
    {"CapOverALargerNumber", R"(ColumnLayout { EmberCap { text: "Grill"; font: Theme.fonts.fixed(10, Font.DemiBold) }
        Text { text: "245°"; font: Theme.fonts.fixed(24) } })",
     ""},
    {"CapBesideSmallerText", R"(RowLayout { EmberCap { text: "Day"; font: Theme.fonts.fixed(14, Font.DemiBold) }
        Text { text: "Tuesday"; font: Theme.fonts.fixed(11) } })",
     ""},
};

// Carries no state of its own; it ties the table's row type to the test, which reads its row
// through GetParam().
class GalleryLayoutChecks : public testing::TestWithParam<CheckCase>
{
};

// Runs once per row. A sound view must give an empty list and a faulty one exactly one entry, so a
// check that fires where it should not fails the test as much as one that stays silent.
TEST_P(GalleryLayoutChecks, FindTheFaultOfTheViewAndNoOther)
{
    // The window is wider than the 400 of the widest rows, so a cut in a case comes from its own
    // layout and not from the window's edge.
    DesignView view(QSize(480, 200));
    QQuickItem *root = view.load(QString::fromUtf8(GetParam().qml));
    ASSERT_TRUE(root) << view.lastErrors().toStdString();
    // The checks read sizes and positions, which Qt Quick layouts assign when they are polished
    // and not at the moment of loading, so the view settles first.
    view.settle();
    const QStringList faults = layoutFaults(*root);
    const QString fault = QString::fromUtf8(GetParam().fault);
    if (fault.isEmpty()) {
        // The faults are joined into the failure message, so a sound view that is wrongly reported
        // shows what was held against it.
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    } else {
        // This has to be fatal: first() below must not be called on an empty list. A second fault
        // fails here too, even if the expected one is among them.
        ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
        // A part of the message is enough, so a row can pin down as much as it needs: just "is cut
        // short", or the full heights as in "Button \"Try Again\" 28, Button \"Don't Use\" 30".
        EXPECT_TRUE(faults.first().contains(fault)) << faults.first().toStdString();
    }
}

// The lambda names each test after its row instead of its index, for example
// Views/GalleryLayoutChecks.FindTheFaultOfTheViewAndNoOther/TextCutByItsColumn, so one case can be
// picked by a filter and keeps its name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(Views, GalleryLayoutChecks, testing::ValuesIn(checkCases),
                         [](const testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace cinderly::designtest
