/*
 * Makes the duration, case and number formatting callable on an object, mostly by forwarding to
 * free functions.
 */
#include "Cinderly/DesignSystem/EmberFormat.h"

#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/DesignSystem/EmberText.h"

#include <QtCore/qlocale.h>

namespace cinderly {

QString EmberFormat::shortDurationText(double seconds) const
{
    // The namespace is spelled out because the bare name would find this method and call itself
    // without end.
    return cinderly::shortDurationText(seconds);
}

QString EmberFormat::spokenDuration(double seconds) const
{
    return cinderly::spokenDuration(seconds);
}

QVariantMap EmberFormat::durationParts(double seconds, double size) const
{
    const EmberDurationParts parts = emberDurationParts(seconds, size);
    // Callers look the values up by these key strings, so a renamed key breaks them without a
    // build error.
    return {
        {QStringLiteral("hours"), parts.hours},
        {QStringLiteral("minutes"), parts.minutes},
        {QStringLiteral("showsHours"), parts.showsHours},
        {QStringLiteral("showsMinutes"), parts.showsMinutes},
        {QStringLiteral("unitSize"), parts.unitSize},
        {QStringLiteral("spacing"), parts.spacing},
        {QStringLiteral("hoursPadding"), parts.hoursPadding},
    };
}

QString EmberFormat::upperCased(const QString &text) const
{
    return text.toUpper();
}

QString EmberFormat::count(qint64 value) const
{
    return QLocale().toString(value);
}

} // namespace cinderly

#include "moc_EmberFormat.cpp"
