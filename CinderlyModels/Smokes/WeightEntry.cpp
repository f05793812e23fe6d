#include "CinderlyModels/Smokes/WeightEntry.h"

#include <QtCore/qbytearray.h>

#include <locale.h>
#include <cmath>
#include <cstdlib>
#include <optional>

using namespace Qt::StringLiterals;

namespace cinderly::models {

namespace {

constexpr double lightest = 0.1;
constexpr double heaviest = 200;

// The whole text as one number in the C locale, whatever locale the application runs in
// ("1.5" must not read as 15 under a German locale). A text with anything after the number
// (a unit, a second number, an embedded NUL) does not read.
std::optional<double> readNumber(const QString &text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const QByteArray utf8 = text.toUtf8();
    const char *begin = utf8.constData();
    char *end = nullptr;
    const double number = strtod_l(begin, &end, cLocale);
    if (end == begin || end != begin + utf8.size())
        return std::nullopt;
    return number;
}

} // namespace

WeightEntry WeightEntry::parse(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {None{}};
    QString decimal = trimmed.toString();
    decimal.replace(u',', u'.');
    const std::optional<double> number = readNumber(decimal);
    if (!number || !std::isfinite(*number))
        return {Problem{u"Enter the weight as a number, such as 15.88."_s}};
    // The bounds hold for the number as typed: 0.0999 is too little although it rounds to 0.1.
    // The message quotes the text as typed, decimal comma and all.
    const auto outOfRange = [&](QStringView verdict) {
        return WeightEntry{Problem{u"Enter a weight from 0.1 to 200. "_s.append(trimmed).append(verdict)}};
    };
    if (*number < lightest)
        return outOfRange(u" is too little.");
    if (*number > heaviest)
        return outOfRange(u" is too much.");
    return {Value{std::round(*number * 100) / 100}};
}

} // namespace cinderly::models
