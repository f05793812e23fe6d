// The coders of "snapshot.json", compiled here alone; the records' options in SharedSnapshot.h
// give the file's form.

#include "Cinderly/Domain/SharedSnapshot.h"
#include "Platform/Json/Json.h"

namespace cinderly {

QByteArray SharedSnapshot::encoded() const
{
    return platform::json::encode(*this, platform::json::Form::Cinderly);
}

namespace {

using platform::json::DecodeError;

void checkDate(std::optional<Date> date, std::string_view key)
{
    if (!date || isStorableDate(*date))
        return;
    DecodeError error = DecodeError::dataCorrupted(QStringLiteral("A date must lie within 100,000,000 days of 1970."));
    error.prependKey(key);
    throw error;
}

// Runs `check` on each element, naming the element in its error.
template<class List, class Check>
void checkEach(const List &list, std::string_view key, Check check)
{
    for (qsizetype index = 0; index < list.size(); ++index) {
        try {
            check(list[index]);
        } catch (DecodeError &error) {
            error.prependIndex(std::size_t(index));
            error.prependKey(key);
            throw;
        }
    }
}

// The readers age every date of the file by hours and subtract one from another.
void checkDates(const SharedSnapshot &snapshot)
{
    checkDate(snapshot.generatedAt, "generatedAt");
    checkEach(snapshot.smokers, "smokers", [](const SmokerSnapshot &smoker) {
        checkEach(smoker.probes, "probes", [](const ProbeSnapshot &probe) { checkDate(probe.etaAt, "etaAt"); });
        checkDate(smoker.lastReadingAt, "lastReadingAt");
        checkDate(smoker.startedAt, "startedAt");
        checkDate(smoker.autoStopAt, "autoStopAt");
        checkDate(smoker.lastCookDate, "lastCookDate");
        checkEach(smoker.sparkline, "sparkline", [](const SparkPoint &point) { checkDate(point.time, "time"); });
        checkEach(smoker.marks, "marks", [](const SparkMark &mark) { checkDate(mark.time, "time"); });
    });
    checkEach(snapshot.recentSmokes, "recentSmokes", [](const RecentSmokeSnapshot &smoke) { checkDate(smoke.startedAt, "startedAt"); });
}

} // namespace

SharedSnapshot SharedSnapshot::decoded(const QByteArray &json)
{
    SharedSnapshot snapshot = platform::json::decode<SharedSnapshot>(json);
    checkDates(snapshot);
    return snapshot;
}

} // namespace cinderly
