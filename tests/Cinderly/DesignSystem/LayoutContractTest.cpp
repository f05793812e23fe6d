// The layout contract of the design system's containers: a card or a row fills the width it is
// given and lays its content out to it, and a component whose height depends on its width reports
// the height for the width it has, in a ColumnLayout, a ScrollView and a ListView, at narrow and
// wide widths, and after the width changes.

#include "DesignView.h"

#include <QtCore/qcoreapplication.h>
#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

namespace cinderly::designtest {
namespace {

const QString longText = QStringLiteral(
    "The brisket went on at six with the pit at 225 degrees, stalled at 160 for three hours and came off "
    "wrapped at 203 after a long rest in the cooler.");

struct ContainerCase
{
    const char *name;
    // The container, named "subject"; the content that must reach across it is named "filler".
    const char *qml;
    // How far the filler stays from each side of the container.
    double inset;
};

const ContainerCase containerCases[] = {
    {"EmberCard", R"(EmberCard { objectName: "subject"
        ColumnLayout { Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: host.longText }
                       Button { objectName: "filler"; Layout.fillWidth: true; text: "Start" } } })", 20},
    {"EmberListRow", R"(EmberListRow { objectName: "subject"
        RowLayout { Label { objectName: "filler"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: host.longText } } })", 12},
    {"SupportPanel", R"(SupportPanel { objectName: "subject"
        ColumnLayout { Label { objectName: "filler"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: host.longText } } })", 20},
    {"CardButton", R"(Button { objectName: "subject"; Look.variant: Look.Card
        contentItem: ColumnLayout { Label { objectName: "filler"; Layout.margins: 16; Layout.fillWidth: true; wrapMode: Text.Wrap; text: host.longText } } })", 16},
    {"Switch", R"(Switch { objectName: "subject"; text: host.longText })", -1},
    {"CheckBox", R"(CheckBox { objectName: "subject"; text: host.longText })", -1},
    {"AlarmBanner", R"(AlarmBanner { objectName: "subject"; title: "Probe 1 is above its target"; message: host.longText; closable: true })", -1},
    {"NoticeBanner", R"(NoticeBanner { objectName: "subject"; title: "Smoker offline"; message: host.longText; symbol: "wifi.slash" })", -1},
    {"WorkspaceEmpty", R"(WorkspaceEmpty { objectName: "subject"; symbol: "flame"; title: "No smokes yet"; message: host.longText })", -1},
    {"WorkspaceHeading", R"(WorkspaceHeading { objectName: "subject"; eyebrow: "Today"; title: host.longText })", -1},
    {"ToastView", R"(ToastView { objectName: "subject"; text: host.longText; canUndo: true })", -1},
};

// Three hosts a view puts a container in: a layout, a scrolling page, a list's delegate.
QString hosted(const char *host, const char *container)
{
    const QString subject = QString::fromLatin1(container);
    const QString text = QStringLiteral("readonly property string longText: \"%1\"").arg(longText);
    if (qstrcmp(host, "ColumnLayout") == 0)
        return QStringLiteral("Item { id: host; %1; width: 320; height: 2000\n"
                              "ColumnLayout { width: host.width\n%2\n} }")
            .arg(text, QString(subject).replace(QLatin1String("objectName: \"subject\""),
                                                QLatin1String("objectName: \"subject\"; Layout.fillWidth: true")));
    if (qstrcmp(host, "ScrollView") == 0)
        return QStringLiteral("Item { id: host; %1; width: 320; height: 2000\n"
                              "ScrollView { id: scroll; anchors.fill: parent; contentWidth: availableWidth\n"
                              "ColumnLayout { width: scroll.availableWidth\n%2\n} } }")
            .arg(text, QString(subject).replace(QLatin1String("objectName: \"subject\""),
                                                QLatin1String("objectName: \"subject\"; Layout.fillWidth: true")));
    return QStringLiteral("Item { id: host; %1; width: 320; height: 2000\n"
                          "ListView { anchors.fill: parent; model: 1\n"
                          "delegate: %2\n} }")
        .arg(text, QString(subject).replace(QLatin1String("objectName: \"subject\""),
                                            QLatin1String("objectName: \"subject\"; width: ListView.view.width")));
}

// The height the container takes when it is made at that width from the start (the same for
// every host, so measured once).
double referenceHeight(const ContainerCase &container, double width)
{
    static QHash<QString, double> measured;
    const QString key = QStringLiteral("%1@%2").arg(QLatin1String(container.name)).arg(width);
    if (const auto found = measured.constFind(key); found != measured.cend())
        return *found;
    DesignView view(QSize(1000, 800));
    const QString qml = QStringLiteral("Item { id: host; readonly property string longText: \"%1\"; width: %2; height: 2000\n%3\n}")
                            .arg(longText)
                            .arg(width)
                            .arg(QString::fromLatin1(container.qml)
                                     .replace(QLatin1String("objectName: \"subject\""),
                                              QStringLiteral("objectName: \"subject\"; width: %1").arg(width)));
    if (!view.load(qml))
        return -1;
    return measured[key] = view.get(QStringLiteral("subject")).height();
}

class Container : public testing::TestWithParam<const char *>
{
};

TEST_P(Container, FillsItsWidthAndTakesTheHeightOfItsContentAtThatWidth)
{
    const double widths[] = {320, 600, 1000, 320};
    for (const ContainerCase &container : containerCases) {
        SCOPED_TRACE(container.name);
        DesignView view(QSize(1000, 800));
        QQuickItem *host = view.load(hosted(GetParam(), container.qml));
        ASSERT_TRUE(host) << view.lastErrors().toStdString();
        double narrow = 0;
        for (const double width : widths) {
            SCOPED_TRACE(width);
            // The width changes after the container was first laid out, as a window's does.
            host->setWidth(width);
            view.settle();
            const QQuickItem &subject = view.get(QStringLiteral("subject"));
            EXPECT_DOUBLE_EQ(subject.width(), width);
            EXPECT_NEAR(subject.height(), subject.implicitHeight(), 0.5);
            EXPECT_NEAR(subject.height(), referenceHeight(container, width), 0.5);
            // The long text wraps onto fewer lines when wider (a least height or a line limit may
            // keep it as it was).
            if (width == 320)
                narrow = subject.height();
            else
                EXPECT_LE(subject.height(), narrow);
            if (container.inset >= 0) {
                const QQuickItem &filler = view.get(QStringLiteral("filler"));
                const QRectF inside = subject.mapRectFromItem(&filler, QRectF(0, 0, filler.width(), filler.height()));
                EXPECT_NEAR(inside.left(), container.inset, 0.5);
                EXPECT_NEAR(inside.right(), width - container.inset, 0.5);
                EXPECT_LE(inside.bottom(), subject.height() + 0.5);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, Container, testing::Values("ColumnLayout", "ScrollView", "ListView"),
                         [](const auto &info) { return std::string(info.param); });

// Delegates that go, in a layout that a layout around it sizes in the same frame, straight or
// through an item between them: the outer layout asks the inner one for its size before that was
// polished again. A plain Repeater crashes here on Qt 6.4 (the inner layout still holds the freed
// delegates).
struct RepeaterCase
{
    const char *name;
    // Changes the delegates at each step, and what they are afterwards.
    const char *model;
    const char *step;
};

const RepeaterCase repeaterCases[] = {
    {"ArrayModel", "property var items: [1, 2, 3]", "items = [1, 2, 3, 4].slice(0, 2 + step % 3)"},
    {"ListModel", "property ListModel items: ListModel { ListElement { n: 1 } ListElement { n: 2 } }",
     "if (step % 2) items.remove(0); else { items.append({ n: step }); items.append({ n: step }); }"},
};

// Where the delegates' row stands in the item the outer layout sizes.
struct RowPlace
{
    const char *name;
    const char *qml;
};

const char delegatesRow[] = R"(RowLayout {
    objectName: "row"
    %1
    spacing: 2
    LayoutRepeater {
        model: host.items
        delegate: Rectangle { implicitWidth: 30; implicitHeight: 10 }
    }
})";

const RowPlace rowPlaces[] = {
    {"InALayout", "ColumnLayout { anchors.fill: parent; %1\n Item { Layout.fillWidth: true; Layout.fillHeight: true } }"},
    {"FillingAnItem", "%1"},
};

class DelegatesThatGo : public testing::TestWithParam<std::tuple<RepeaterCase, RowPlace>>
{};

TEST_P(DelegatesThatGo, LeaveTheLayoutSizingOnlyTheDelegatesThatStay)
{
    const auto &[model, place] = GetParam();
    const bool straight = QLatin1String(place.name) == QLatin1String("FillingAnItem");
    const QString row = QString::fromLatin1(delegatesRow).arg(straight ? QStringLiteral("anchors.fill: parent") : QString());
    DesignView view;
    const QString qml = QStringLiteral(R"(Item {
        id: host
        width: 400; height: 300
        property bool bar: false
        %1
        function change(step) { %2; bar = !bar }
        ColumnLayout {
            anchors.fill: parent
            Rectangle { visible: host.bar; Layout.fillWidth: true; implicitHeight: 20 }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                %3
            }
        }
    })").arg(QLatin1String(model.model), QLatin1String(model.step), QString::fromLatin1(place.qml).arg(row));
    QQuickItem *host = view.load(qml);
    ASSERT_TRUE(host) << view.lastErrors().toStdString();
    view.settle();
    QQuickItem &shownRow = view.get(QStringLiteral("row"));
    for (int step = 0; step < 12; ++step) {
        QMetaObject::invokeMethod(host, "change", Q_ARG(QVariant, step));
        // The event loop frees the delegates that went before the next frame lays out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view.settle();
        const qsizetype delegates = shownRow.childItems().size() - 1;
        ASSERT_GT(delegates, 0);
        EXPECT_DOUBLE_EQ(shownRow.implicitWidth(), double(delegates * 30 + (delegates - 1) * 2)) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, DelegatesThatGo, testing::Combine(testing::ValuesIn(repeaterCases), testing::ValuesIn(rowPlaces)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

} // namespace
} // namespace cinderly::designtest
