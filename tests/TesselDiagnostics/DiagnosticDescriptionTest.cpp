#include "TesselDiagnostics/DiagnosticDescription.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessel::DiagnosticDescription;

TEST(DiagnosticDescription, clampKeepsWholeCharactersWithinTheLimit)
{
    const QString emoji = u"\U0001F525"_s; // two UTF-16 units
    const struct {
        const char *name;
        QString text;
        QString clamped;
    } cases[] = {
        {"exactly the limit", QString(4000, u'a'), QString(4000, u'a')},
        {"pair across the limit", QString(3999, u'a') + emoji, QString(3999, u'a')},
        {"combining mark across the limit", QString(3999, u'a') + u"e\u0301"_s, QString(3999, u'a')},
        {"emoji with modifier", QString(3997, u'a') + u"\U0001F44D\U0001F3FD"_s, QString(3997, u'a')},
        {"short", u"hello"_s, u"hello"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DiagnosticDescription::clamp(c.text), c.clamped) << c.name;
    EXPECT_EQ(DiagnosticDescription::length(emoji), 2);
    EXPECT_EQ(DiagnosticDescription::redacted(u"token=abc"_s), u"token=<redacted>"_s);
}
