#include "EditorFixture.h"

#include "Platform/Tasks/TaskHandle.h"
#include "ViewTestSupport/ViewHarness.h"

#include <gtest/gtest.h>

#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>

using namespace Qt::StringLiterals;

namespace sheetviewstest {
namespace {

using editortest::at;

struct Views : editortest::StoreFixture
{
    Views() : StoreFixture(cinderly::currentDate())
    {
        setSmokers({editortest::smoker(u"a"_s, u"Backyard"_s), editortest::smoker(u"b"_s, u"Patio"_s)});
        cinderly::Smoke smoke;
        smoke.id = u"S1"_s;
        smoke.title = u"<b>Brisket</b>"_s;
        smoke.timeZoneID = u"America/New_York"_s;
        smoke.anchorAt = now + std::chrono::hours(20);
        smoke.isLoaded = true;
        smoke.canEdit = true;
        smoke.phases = {cinderly::SmokePhase::newPhase(cinderly::PhaseKind::preheat),
                        cinderly::SmokePhase::newPhase(cinderly::PhaseKind::smoke)};
        phaseID = smoke.phases[1].id;
        store->mergeSmokes({smoke}, true);
    }
    QQuickItem *load(const QString &type, QVariantMap properties = {})
    {
        properties.insert(u"store"_s, QVariant::fromValue(store.get()));
        properties.insert(u"smokeID"_s, u"S1"_s);
        QQuickItem *item = view.load(type + u" { width: 560; height: 800 }"_s, properties);
        view.settle();
        return item;
    }

    QString phaseID;
    viewtest::ViewHarness view{{u"QtQuick.Controls"_s, u"Cinderly.SmokeEditors"_s}, QSize(560, 800)};
};

TEST(SmokeSheets, EveryEditorSheetLoadsOverTheStoreAndShowsTheSmoke)
{
    Views views;
    ASSERT_TRUE(views.load(u"EditScheduleForm"_s)) << views.view.lastErrors().toStdString();
    EXPECT_FALSE(views.view.get(u"planBigTime"_s).property("text").toString().isEmpty());
    ASSERT_TRUE(views.load(u"EditSmokeForm"_s)) << views.view.lastErrors().toStdString();
    EXPECT_EQ(views.view.get(u"detailsTitle"_s).property("text"), u"<b>Brisket</b>"_s);
    ASSERT_TRUE(views.load(u"LogPastTimesForm"_s)) << views.view.lastErrors().toStdString();
    EXPECT_FALSE(views.view.get(u"finishedAt"_s).isVisible());
    ASSERT_TRUE(views.load(u"StartedEarlierForm"_s, {{u"phaseID"_s, views.phaseID}})) << views.view.lastErrors().toStdString();
    EXPECT_EQ(views.view.get(u"capText"_s).property("text"), u"SMOKE STARTED AT"_s);
    ASSERT_TRUE(views.load(u"AddDeviceForm"_s)) << views.view.lastErrors().toStdString();
    EXPECT_FALSE(views.view.get(u"sheetConfirm"_s).isEnabled()) << "Add waits for a smoker";
}

TEST(SmokeSheets, CorrectTimesSendsATurnedOnFinishAndCloses)
{
    Views views;
    QQuickItem *form = views.load(u"LogPastTimesForm"_s);
    ASSERT_TRUE(form) << views.view.lastErrors().toStdString();
    QSignalSpy closed(form, SIGNAL(closeRequested()));
    views.view.click(views.view.get(u"finishedToggle"_s));
    EXPECT_TRUE(views.view.get(u"finishedAt"_s).isVisible());
    views.view.click(views.view.get(u"sheetConfirm"_s));
    platform::runPendingTasks();
    views.view.settle();
    ASSERT_EQ(views.service.changes.size(), 1u);
    EXPECT_TRUE(views.service.changes[0].finishedAt.has_value());
    EXPECT_TRUE(views.service.replacedPhases.empty());
    EXPECT_EQ(closed.size(), 1);
}

} // namespace
} // namespace sheetviewstest
