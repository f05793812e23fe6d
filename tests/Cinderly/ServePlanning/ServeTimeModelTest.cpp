#include "../SmokeEditors/EditorFixture.h"

#include "Cinderly/ServePlanning/ServeTimeModel.h"

#include "Platform/Tasks/TaskHandle.h"

#include <gtest/gtest.h>

#include <QtTest/qsignalspy.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace servetimetest {
namespace {

using cinderly::Date;
using cinderly::Smoke;
using cinderly::SmokePhase;

double ms(Date date)
{
    return double(cinderly::millisecondsSince1970(date));
}

Date local(QDate day, int hour, int minute)
{
    return Date(std::chrono::milliseconds(QDateTime(day, QTime(hour, minute)).toMSecsSinceEpoch()));
}

struct Sheet : editortest::StoreFixture
{
    explicit Sheet(bool loaded = true) : StoreFixture(local(QDate(2026, 3, 14), 12, 0))
    {
        Smoke source;
        source.id = u"S1"_s;
        source.title = u"Brisket"_s;
        source.timeZoneID = QString::fromUtf8(QTimeZone::systemTimeZoneId());
        source.anchor = cinderly::ScheduleAnchor::end;
        source.anchorAt = local(QDate(2026, 3, 1), 18, 10);
        source.reminders = cinderly::SmokeReminders::first;
        source.isLoaded = loaded;
        store->mergeSmokes({source}, true);
        model.setClock([this] { return now; });
        model.setStore(store.get());
        model.setSourceSmokeID(u"S1"_s);
    }

    cinderly::ServeTimeModel model;
};

TEST(ServeTimeSheet, OpensOnTheSuggestionAndKeepsItsClockTimeAcrossDays)
{
    Sheet sheet;
    sheet.model.begin();
    EXPECT_EQ(sheet.model.serveAt(), ms(local(QDate(2026, 3, 15), 18, 15)));
    EXPECT_EQ(sheet.model.day(), ms(local(QDate(2026, 3, 15), 0, 0)));
    EXPECT_TRUE(sheet.service.loads.empty()) << "a loaded smoke is not loaded again";

    const QVariantList chips = sheet.model.chips();
    ASSERT_EQ(chips.size(), 7);
    EXPECT_EQ(chips[0].toMap().value(u"title"_s), u"Today"_s);
    EXPECT_EQ(chips[1].toMap().value(u"title"_s), u"Tomorrow"_s);
    EXPECT_TRUE(chips[1].toMap().value(u"selected"_s).toBool());
    EXPECT_TRUE(chips[2].toMap().value(u"detail"_s).toString().isEmpty());

    sheet.model.chooseDay(chips[0].toMap().value(u"day"_s).toDouble());
    EXPECT_EQ(sheet.model.serveAt(), ms(local(QDate(2026, 3, 14), 18, 15)));
    EXPECT_FALSE(sheet.model.canContinue()) << "the first phase would have started at 5:45 today";
    const QVariantList slots = sheet.model.serveSlots();
    EXPECT_EQ(slots.size(), 96);
    EXPECT_TRUE(slots.back().toMap().value(u"tooEarly"_s).toBool());
    // The list keeps the chosen quarter hour in view by its index: 18:15 is the 74th.
    ASSERT_EQ(sheet.model.selectedSlot(), 73);
    EXPECT_TRUE(slots[73].toMap().value(u"selected"_s).toBool());
    sheet.model.chooseDay(chips[2].toMap().value(u"day"_s).toDouble());
    EXPECT_TRUE(sheet.model.canContinue());
    EXPECT_FALSE(sheet.model.serveSlots().back().toMap().value(u"tooEarly"_s).toBool());
}

TEST(ServeTimeSheet, APlanCopiesOnceAndAFailureSaysWhatDidNotHappen)
{
    Sheet sheet(false);
    sheet.model.begin();
    platform::runPendingTasks();
    EXPECT_EQ(sheet.service.loads, (std::vector<QString>{u"S1"_s}));
    QSignalSpy created(&sheet.model, &cinderly::ServeTimeModel::created);

    sheet.service.failure = cinderly::ServiceError::offline();
    sheet.model.save();
    platform::runPendingTasks();
    EXPECT_EQ(sheet.model.problem(),
              u"The smoke wasn't planned. "_s + cinderly::ServiceError::offline().errorDescription());
    EXPECT_FALSE(sheet.model.saving());
    EXPECT_EQ(created.size(), 0);

    sheet.service.failure.reset();
    sheet.model.save();
    platform::runPendingTasks();
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0][0].toString(), u"smoke-new"_s);
    EXPECT_EQ(sheet.service.copies.back(), local(QDate(2026, 3, 15), 18, 15));

    const QVariantMap answer = sheet.model.answer();
    EXPECT_EQ(answer.value(u"reminders"_s), u"First phase only"_s);
    EXPECT_EQ(answer.value(u"cap"_s), u"Start preheating"_s);
    EXPECT_EQ(answer.value(u"rows"_s).toList().size(), 4);
    const QVariantMap draft = sheet.model.editDraft();
    EXPECT_EQ(draft.value(u"anchor"_s), u"end"_s);
    EXPECT_EQ(draft.value(u"anchorAt"_s).toDouble(), ms(local(QDate(2026, 3, 15), 18, 15)));
    EXPECT_EQ(draft.value(u"sourceSmokeID"_s), u"S1"_s);
}

} // namespace
} // namespace servetimetest
