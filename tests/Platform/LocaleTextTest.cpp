// The locale patterns the formatters share: each locale keeps its own order and words, and a short
// time never shows seconds.

#include "Platform/LocaleText.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>

#include <gtest/gtest.h>

namespace localetexttest {
namespace {

// The patterns that the locales do not name are made from their long dates: each keeps its
// own order and words, and loses only the weekday or the year with what joins it.
TEST(LocaleDatePatterns, keepEachLocaleOrderAndDropWhatJoinsTheRemovedField)
{
    using namespace platform::localeText;
    struct Case { const char *locale; const char16_t *date; const char16_t *dayOfWeek; };
    const Case cases[] = {
        {"en_US", u"MMM d, yyyy", u"ddd, MMM d"},
        {"de_DE", u"d. MMM yyyy", u"ddd, d. MMM"},
        {"fr_FR", u"d MMM yyyy", u"ddd d MMM"},
        {"ja_JP", u"yyyy年M月d日", u"M月d日ddd"},
        {"es_ES", u"d 'de' MMM 'de' yyyy", u"ddd, d 'de' MMM"},
    };
    for (const Case &c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(abbreviatedDatePattern(locale), QString::fromUtf16(c.date)) << c.locale << " from " << locale.dateFormat(QLocale::LongFormat).toStdString();
        EXPECT_EQ(weekdayMonthDayPattern(locale), QString::fromUtf16(c.dayOfWeek)) << c.locale;
    }
}

TEST(LocaleDatePatterns, shortTimesNeverShowSeconds)
{
    using namespace platform::localeText;
    struct Case { QLocale::Language language; QLocale::Territory territory; const char16_t *pattern; };
    const Case cases[] = {
        {QLocale::C, QLocale::AnyTerritory, u"HH:mm"},
        {QLocale::English, QLocale::UnitedStates, u"h:mm AP"},
        {QLocale::German, QLocale::Germany, u"HH:mm"},
    };
    for (const Case &c : cases) {
        const QLocale locale(c.language, c.territory);
        EXPECT_EQ(shortTimePattern(locale), QString::fromUtf16(c.pattern)) << locale.name().toStdString();
    }
    EXPECT_EQ(shortTime(QTime(23, 15, 42), QLocale::c()), u"23:15");
}

TEST(LocaleDatePatterns, shortDatesAndTimesNeverShowSeconds)
{
    using namespace platform::localeText;
    const QDateTime moment(QDate(2026, 3, 14), QTime(21, 26, 53));
    struct Case { QLocale locale; const char16_t *shown; };
    const Case cases[] = {
        {QLocale::c(), u"14 Mar 2026 21:26"},
        {QLocale(QLocale::English, QLocale::UnitedStates), u"3/14/26 9:26 PM"},
        {QLocale(QLocale::German, QLocale::Germany), u"14.03.26 21:26"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.locale.toString(moment, shortDateTimePattern(c.locale)), QString::fromUtf16(c.shown)) << c.locale.name().toStdString();
}

} // namespace
} // namespace localetexttest
