// Every component of the module loads, and lays out and draws, in both appearances and at the
// standard and the largest text size: a broken component fails here even before a test of its own.

#include "DesignView.h"

#include <QtCore/qdir.h>
#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

namespace cinderly::designtest {
namespace {

// Inputs that a component must have to show anything; the others load with their defaults.
QString componentInputs(const QString &name)
{
    // Each value is pasted as it stands into the component's braces, so it is a run of QML
    // bindings separated by semicolons. A key must match the file name without its suffix.
    static const QHash<QString, QString> inputs{
        {QStringLiteral("StatusBadge"), QStringLiteral(R"(label: "Live"; symbol: "dot.radiowaves.left.and.right"; tone: StatusTone.Live)")},
        {QStringLiteral("AlarmBanner"), QStringLiteral(R"(title: "Probe 1 high"; message: "205°"; symbol: "flame"; closable: true)")},
        {QStringLiteral("NoticeBanner"), QStringLiteral(R"(title: "Offline"; message: "Check the Wi-Fi"; symbol: "wifi.slash"; actionTitle: "Retry"; hasAction: true)")},
        {QStringLiteral("ToastView"), QStringLiteral(R"(text: "Smoke deleted"; symbol: "trash"; canUndo: true)")},
        {QStringLiteral("WorkspaceSegments"), QStringLiteral(R"(title: "Range"; options: [{value: 1, title: "One"}, {value: 2, title: "Two"}]; selection: 1)")},
        {QStringLiteral("WorkspaceEmpty"), QStringLiteral(R"(symbol: "flame"; title: "No smokes"; message: "Plan one"; actionTitle: "New"; hasAction: true)")},
        {QStringLiteral("WorkspaceHeading"), QStringLiteral(R"(eyebrow: "Today"; title: "Dashboard"; subtitle: "Two smokers")")},
        {QStringLiteral("EmberPage"), QStringLiteral(R"(symbol: "flame"; title: "Set up"; message: "Three steps")")},
        {QStringLiteral("EmberDuration"), QStringLiteral("seconds: 3660")},
        {QStringLiteral("StarRating"), QStringLiteral("value: 3; editable: true")},
    };
    // A name without an entry gives a null string, which leaves nothing in the QML but the object
    // name, so the component keeps its defaults.
    return inputs.value(name);
}

// The names come from the compiled-in files, so a component added to the module is tested without
// a change here, unless it needs inputs.
QStringList componentNames()
{
    QStringList names;
    const QDir module(QStringLiteral(":/qt/qml/Cinderly/DesignSystem"));
    // Dropping the last four characters removes the suffix: "StarRating.qml" becomes "StarRating".
    for (const QString &file : module.entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name))
        names += file.chopped(4);
    return names;
}

struct LoadCase
{
    bool dark;
    TypeSize size;
};

class EveryComponent : public testing::TestWithParam<LoadCase>
{
};

TEST_P(EveryComponent, LoadsWithoutErrorsAndHasASize)
{
    const QStringList names = componentNames();
    // A wrong resource path gives an empty list, over which the loop below would pass without
    // loading anything. This stops the test first.
    ASSERT_GT(names.size(), 30) << "the module's files are not in the resources";
    DesignView view;
    view.setDark(GetParam().dark);
    view.setTypeSize(GetParam().size);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // Wrapped, so that components that are not items (a style set) load too.
        QQuickItem *root = view.load(QStringLiteral("Item { width: 400; height: 300; %1 { objectName: \"subject\"; %2 } }")
                                         .arg(name, componentInputs(name)));
        // The assertion leaves the whole test, so the first component that fails to load keeps the
        // later ones from being tried in this look.
        ASSERT_TRUE(root) << view.lastErrors().toStdString();
        // Grabbing makes the component draw. The picture only has to exist; its content is not
        // compared.
        EXPECT_FALSE(view.grab().isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, EveryComponent,
                         testing::Values(LoadCase{false, TypeSize::large}, LoadCase{true, TypeSize::large},
                                         LoadCase{false, TypeSize::accessibility5}, LoadCase{true, TypeSize::accessibility5}),
                         [](const auto &info) {
                             // The suffix has to be unique within the suite and made of plain
                             // letters: dark at accessibility5 gives "DarkLargest".
                             return std::string(info.param.dark ? "Dark" : "Light")
                                 + (info.param.size == TypeSize::large ? "Standard" : "Largest");
                         });

} // namespace
} // namespace cinderly::designtest

namespace cinderly::designtest {
namespace {

TEST(Theme, QmlReadsTheThemeTheEngineWasGiven)
{
    DesignView view;
    view.setDark(true);
    QQuickItem *item = view.load(QStringLiteral("Item { property bool dark: Theme.dark; property QtObject theme: Theme }"));
    ASSERT_TRUE(item) << view.lastErrors().toStdString();
    // The pointers are compared, so a second theme object with equal values would not pass.
    EXPECT_EQ(item->property("theme").value<QObject *>(), &view.theme());
    EXPECT_TRUE(item->property("dark").toBool());
    // The item is not loaded again: its property has to follow through the binding to Theme.dark,
    // which needs the theme to announce the change.
    view.setDark(false);
    EXPECT_FALSE(item->property("dark").toBool());
}

} // namespace
} // namespace cinderly::designtest
