// How the panes lay themselves out: no line for a text that is empty.

#include "SettingsFixture.h"

#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

namespace settingstest {
namespace {

using apptest::waitUntil;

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

} // namespace
} // namespace settingstest
