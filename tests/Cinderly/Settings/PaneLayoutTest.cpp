// How the panes lay themselves out: a readable width on a wide window, each footer under its own
// rows, no line for a text that is empty, and About's links only to addresses the build has.

#include "SettingsFixture.h"

#include "Cinderly/Settings/SettingsMetrics.h"

#include <QtQuick/qquickitem.h>

#include "TestSupport/RecordingBrowser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace settingstest {
namespace {

using apptest::waitUntil;

QRectF sceneRect(const QQuickItem &item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

TEST(SettingsForm, KeepsItsRowsToAReadableWidthCentredAndFillsANarrowPane)
{
    const qreal readable = cinderly::SettingsMetrics::readableWidth();
    struct Row
    {
        const char *name;
        int paneWidth;
    };
    const Row rows[] = {{"wide", 1600}, {"narrow", 420}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SettingsFixture fixture;
        ASSERT_TRUE(fixture.harness.startAndLoad());
        QQuickItem *form = fixture.load(QStringLiteral(R"(SettingsForm {
            width: %1
            height: 900
            GeneralSettingsSection { app: AppModel; settings: AppModel.settings; store: AppModel.store }
        })").arg(row.paneWidth));
        ASSERT_TRUE(form) << fixture.view.lastErrors().toStdString();
        fixture.view.settle();
        const qreal available = form->property("availableWidth").toReal();
        const qreal left = form->property("leftPadding").toReal();
        const QRectF rowsRect = sceneRect(*fixture.item(QStringLiteral("generalSettings")));
        const QRectF picker = sceneRect(*fixture.item(QStringLiteral("unitPicker")));

        if (available > readable) {
            EXPECT_NEAR(rowsRect.width(), readable, 0.5);
            EXPECT_NEAR(rowsRect.center().x(), left + available / 2, 0.5);
        } else {
            EXPECT_NEAR(rowsRect.left(), left, 0.5);
            EXPECT_NEAR(rowsRect.width(), available, 0.5);
        }
        // The unit's control stays beside its label, inside the rows.
        EXPECT_LE(picker.right(), rowsRect.right() + 0.5);
    }
}

// Our Apps keeps the readable width of the other panes, centred, and fills a narrow one.
TEST(SettingsForm, OurAppsKeepsTheReadableWidthOfTheOtherPanes)
{
    const qreal readable = cinderly::SettingsMetrics::readableWidth();
    for (const int width : {1600, 500}) {
        SCOPED_TRACE(width);
        SettingsFixture fixture;
        ASSERT_TRUE(fixture.harness.startAndLoad());
        QQuickItem *view = fixture.load(QStringLiteral("SettingsView { width: %1; height: 900 }").arg(width));
        ASSERT_TRUE(view) << fixture.view.lastErrors().toStdString();
        QMetaObject::invokeMethod(view, "show", Q_ARG(QVariant, QStringLiteral("ourApps")));
        ASSERT_TRUE(waitUntil([&] { return fixture.item(QStringLiteral("ourAppsView")) != nullptr; }));
        fixture.view.settle();
        QQuickItem *pane = fixture.item(QStringLiteral("ourAppsPane"));
        const QRectF apps = sceneRect(*fixture.item(QStringLiteral("ourAppsView")));
        const QRectF room = sceneRect(*pane);
        EXPECT_NEAR(apps.width(), std::min(readable, room.width()), 0.5);
        EXPECT_NEAR(apps.center().x(), room.center().x(), 0.5);
        EXPECT_EQ(pane->property("title").toString(), QStringLiteral("Our Apps"));
    }
}

// Where every shown item below `item` stands, in the order of the item tree, one line an item.
std::vector<std::string> shownPlaces(const QQuickItem &item)
{
    std::vector<std::string> places;
    for (const QQuickItem *child : item.childItems()) {
        if (!child->isVisible())
            continue;
        const QRectF rect = sceneRect(*child);
        const QString name = child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className()).section(QLatin1Char('_'), 0, 0)
                                                            : child->objectName();
        places.push_back(QStringLiteral("%1 at %2,%3 %4x%5").arg(name).arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString());
        const std::vector<std::string> below = shownPlaces(*child);
        places.insert(places.end(), below.begin(), below.end());
    }
    return places;
}

// A pane whose width comes late, or that is made narrow and then wide again, lays its sections out
// as at that width from the start: each row under the one before it, with no room left where a
// header wrapped at the narrow width.
TEST(SettingsForm, LaysItsSectionsOutAsAtItsWidthFromTheStart)
{
    const QString panes[] = {
        QStringLiteral("SettingsForm { %1 GeneralSettingsSection { app: AppModel; settings: AppModel.settings; store: AppModel.store } }"),
        QStringLiteral("DevicesSettingsView { %1 store: AppModel.store }"),
        QStringLiteral("AboutView { %1 makerWebsite: \"https://halvo.example/\" }"),
    };
    struct Way
    {
        const char *name;
        // What the pane stands in, its size, and the widths it has after it is first laid out.
        QString around;
        QString size;
        QList<int> widths;
    };
    const Way ways[] = {
        // As a layout gives a pane its width: the pane's own is a few points in its first pass.
        {"in a layout from the start", QStringLiteral("ColumnLayout { width: 900; %1 }"),
         QStringLiteral("Layout.fillWidth: true; Layout.preferredHeight: 900;"), {}},
        {"made narrow, then wide", QStringLiteral("%1"), QStringLiteral("width: 900; height: 900;"), {40, 900}},
    };
    for (const QString &pane : panes) {
        SCOPED_TRACE(pane.section(QLatin1Char(' '), 0, 0).toStdString());
        SettingsFixture fixture;
        fixture.harness.addSmoker(QStringLiteral("Backyard"), false);
        ASSERT_TRUE(fixture.harness.startAndLoad());
        const auto layOut = [&](const QString &qml, const QList<int> &widths) {
            QQuickItem *root = fixture.load(qml);
            if (!root)
                return std::vector<std::string>();
            fixture.view.settle();
            for (const int width : widths) {
                root->setWidth(width);
                fixture.view.settle();
            }
            return shownPlaces(*fixture.item(QStringLiteral("settingsFormColumn")));
        };
        const std::vector<std::string> atItsWidth = layOut(pane.arg(QStringLiteral("width: 900; height: 900;")), {});
        ASSERT_FALSE(atItsWidth.empty()) << fixture.view.lastErrors().toStdString();
        for (const Way &way : ways) {
            SCOPED_TRACE(way.name);
            EXPECT_EQ(layOut(way.around.arg(pane.arg(way.size)), way.widths), atItsWidth) << fixture.view.lastErrors().toStdString();
        }
    }
}

// The sentence about the unit stands with the unit: under its picker, above the default
// auto-stop, and not at the foot of the section.
TEST(GeneralPane, TheUnitsSentenceStandsUnderTheUnitAboveTheAutoStop)
{
    SettingsFixture fixture;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    ASSERT_TRUE(waitUntil([&] { return fixture.model().store()->defaultAutoStop().account.has_value(); }));
    ASSERT_TRUE(fixture.load(QStringLiteral("GeneralSettingsSection { width: 600; app: AppModel; settings: AppModel.settings; store: AppModel.store }")))
        << fixture.view.lastErrors().toStdString();
    fixture.view.settle();
    QQuickItem *note = fixture.item(QStringLiteral("unitNote"));
    ASSERT_TRUE(note && note->isVisible());
    ASSERT_EQ(textOf(note), QStringLiteral("Changes every display, alert, and export. It doesn't change the grill's own screen."));
    QQuickItem *unit = fixture.item(QStringLiteral("unitPicker"));
    QQuickItem *autoStop = fixture.item(QStringLiteral("autoStopRow"));
    ASSERT_TRUE(unit && autoStop && autoStop->isVisible());

    EXPECT_GE(sceneRect(*note).top(), sceneRect(*unit).bottom());
    EXPECT_LE(sceneRect(*note).bottom(), sceneRect(*autoStop).top());
    for (QQuickItem *footer : viewtest::shownItems(fixture.view.root(), QStringLiteral("sectionFooter")))
        EXPECT_NE(textOf(footer), textOf(note));
}

// A grill without a model name has no empty line for it, in its row and in what is read aloud.
TEST(DevicesPane, ASmokerWithoutAModelNameHasNoLineForIt)
{
    SettingsFixture fixture;
    const QString plain = fixture.harness.addSmoker(QStringLiteral("Backyard"), false).id;
    auto &named = fixture.harness.addSmoker(QStringLiteral("Patio"), false);
    named.profile.displayName = QStringLiteral("Pro Series 1150");
    const QString withModel = named.id;
    ASSERT_TRUE(fixture.harness.startAndLoad());
    ASSERT_TRUE(fixture.load(QStringLiteral("DevicesSettingsView { width: 600; height: 900; store: AppModel.store }")))
        << fixture.view.lastErrors().toStdString();
    ASSERT_TRUE(waitUntil([&] { return fixture.item(QStringLiteral("smokerRow.") + withModel) != nullptr; }));
    fixture.view.settle();

    struct Row
    {
        QString id;
        QString model;
        QString spoken;
    };
    const Row rows[] = {
        {plain, {}, QStringLiteral("Backyard, Not recording")},
        {withModel, QStringLiteral("Pro Series 1150"), QStringLiteral("Patio, Pro Series 1150, Not recording")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.spoken.toStdString());
        QQuickItem *smokerRow = fixture.item(QStringLiteral("smokerRow.") + row.id);
        ASSERT_TRUE(smokerRow);
        auto *model = qobject_cast<QQuickItem *>(viewtest::findObject(*smokerRow, QStringLiteral("smokerModel")));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->isVisible(), !row.model.isEmpty());
        EXPECT_EQ(textOf(model), row.model);
        EXPECT_EQ(smokerRow->property("modelData").toMap().value(QStringLiteral("accessibleName")).toString(), row.spoken);
    }
}

TEST(AboutPane, LinksOnlyToTheAddressesItHas)
{
    struct Row
    {
        const char *name;
        QString maker;
        QString product;
        QStringList titles;
    };
    const Row rows[] = {
        {"none", {}, {}, {}},
        {"both", QStringLiteral("https://halvo.example/"), QStringLiteral("https://cinderly.example/"),
         {QStringLiteral("Made by Halvo"), QStringLiteral("Privacy Policy"), QStringLiteral("cinderly.example")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SettingsFixture fixture({.storedAccount = false});
        ASSERT_TRUE(fixture.load(QStringLiteral("AboutView { width: 600; height: 900; makerWebsite: \"%1\"; productWebsite: \"%2\" }")
                                     .arg(row.maker, row.product)))
            << fixture.view.lastErrors().toStdString();
        fixture.view.settle();
        EXPECT_EQ(fixture.item(QStringLiteral("aboutLinks"))->isVisible(), !row.titles.isEmpty());
        QStringList titles;
        for (int index = 0; QQuickItem *link = fixture.item(QStringLiteral("aboutLink") + QString::number(index)); ++index)
            titles.append(textOf(link));
        EXPECT_EQ(titles, row.titles);
        if (row.titles.isEmpty())
            continue;

        testsupport::RecordingBrowser browser;
        fixture.click(QStringLiteral("aboutLink0"));
        fixture.click(QStringLiteral("aboutLink2"));
        EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl(row.maker), QUrl(row.product)}));
    }
}

} // namespace
} // namespace settingstest
