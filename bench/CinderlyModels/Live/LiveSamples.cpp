/*
 * Builds deterministic JSON for one made-up cook: a whole reading series at two resolutions, and a
 * burst of socket frames. Small builders fill the model types from an index, and CinderlyJSON
 * turns the results into text. Times are offsets from cookStart, and temperatures come from the
 * same wobble, so a given index yields the same values in every run. The series are cached on
 * first use, whereas realtimeBurst builds a new list at each call.
 */
#include "LiveSamples.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Live/RealtimeMessage.h"
#include "CinderlyModels/Live/ReadingSeries.h"

#include <cmath>
#include <cstdint>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace samples {

namespace {

// Milliseconds, as are the offsets added to it below.
constexpr std::int64_t cookStart = 1'718'000'000'000;

// Temperatures to a tenth of a degree, as the service reports them.
double tenths(double value)
{
    return std::round(value * 10) / 10;
}

// Deterministic wobble, so every run decodes the same bytes.
double wobble(int i, int channel)
{
    // Stays within 4 degrees either way (2.5 + 1.5). It follows the index and not the time: the
    // fast part repeats about every 17 steps, whether a step is 15 seconds or one.
    return std::sin(i * 0.37 + channel * 1.3) * 2.5 + std::sin(i * 0.011 + channel) * 1.5;
}

// A straight climb from 40 degrees plus the wobble, cut off at the channel's target. Channel 1
// gains 27 degrees an hour up to 195, which it nears after about 5.7 hours; channel 4 gains 18 an
// hour up to 171. The cut comes after the wobble, so no value exceeds the target.
double probeTemperature(int i, int channel, int stepSeconds = 15)
{
    const double hours = double(i) * stepSeconds / 3600;
    const double target = 203 - channel * 8;
    return tenths(std::min(target, 40 + hours * (30 - channel * 3) + wobble(i, channel)));
}

// The i-th of `count` points `stepSeconds` apart.
SeriesPoint point(int i, int count = samples::seriesPoints, int stepSeconds = 15)
{
    SeriesPoint p;
    // Widened before multiplying, so that the offset in milliseconds is not bound by the range of
    // int.
    p.t = cookStart + std::int64_t(i) * stepSeconds * 1'000;
    p.n = 3;
    // The setpoint steps up after a third of the series: with 17,280 points, indexes 0 to 5,759
    // get 225 and the rest 250.
    const double setpoint = i < count / 3 ? 225 : 250;
    p.grill = tenths(setpoint + wobble(i, 0) * 2);
    p.setpoint = setpoint;
    for (int channel = 1; channel <= 4; ++channel) {
        // The fourth probe was unplugged for the last day.
        if (channel == 4 && i > count * 2 / 3)
            p.probes.push_back(std::nullopt);
        else
            p.probes.push_back(probeTemperature(i, channel, stepSeconds));
    }
    // An absent probe is pushed as an empty value, so each point has four entries and a probe's
    // position still tells its channel.
    p.power = true;
    return p;
}

Reading reading(int i)
{
    Reading r;
    // Readings are five seconds apart, while probeTemperature counts in 15-second steps. Hence the
    // i / 3 below: readings 6, 7 and 8 all take step 2, which is 30 seconds into the cook.
    r.receivedAt = Timestamp{cookStart + std::int64_t(i) * 5'000};
    r.unit = TemperatureUnit::fahrenheit;
    r.grill = tenths(225 + wobble(i, 0));
    r.setpoint = 225;
    // The last value repeats the target that probeTemperature caps at, 203 less 8 per channel;
    // change both together.
    for (int channel = 1; channel <= 4; ++channel)
        r.probes.push_back(ProbeReading{u"food-%1"_s.arg(channel), true, probeTemperature(i / 3, channel), 203.0 - channel * 8});
    r.state = ReadingState{true, true, i % 7 == 0, false, false, std::nullopt};
    r.partial = false;
    return r;
}

// The values go to the fields by position, so their order must follow the declaration of Cook. The
// 72 hours appear twice, as a time after the start and as a plain number.
Cook cook()
{
    return Cook{u"cook_91"_s, u"smk_7Q2"_s, u"Backyard 1150"_s, u"Brisket"_s, QString(), std::nullopt, CookState::live,
                StreamState::held, Timestamp{cookStart}, u"acct_1"_s, Timestamp{cookStart + 72 * 3'600'000LL}, 72,
                Timestamp{cookStart}, std::nullopt, std::nullopt, TemperatureUnit::fahrenheit, true, true,
                Timestamp{cookStart}, Timestamp{cookStart}};
}

Command command(int i, CommandState state)
{
    Command c;
    c.id = u"cmd_%1"_s.arg(i);
    c.smokerId = u"smk_7Q2"_s;
    c.cookId = u"cook_91"_s;
    c.request.value = CommandRequest::SetSetpoint{250, TemperatureUnit::fahrenheit};
    c.state = state;
    c.requestedBy = u"acct_1"_s;
    c.client = ClientKind::macos;
    c.createdAt = Timestamp{cookStart + i * 1'000LL};
    // One minute after createdAt.
    c.confirmBy = Timestamp{cookStart + i * 1'000LL + 60'000};
    return c;
}

// A payload coded on its own, with its "type" put in front.
template<class Payload>
QString frame(const Payload &payload)
{
    // The payload's opening brace is dropped and a new one written with the tag: {"a":1} becomes
    // {"type":"tag","a":1}. A comma always follows the tag, so the payload must encode at least
    // one member.
    const QByteArray body = CinderlyJSON::encode(payload);
    return QString::fromUtf8("{\"type\":\"" + QByteArray(Payload::jsonTag) + "\"," + body.mid(1));
}

// Both resolutions span the same 72 hours: 17,280 steps of 15 seconds or 259,200 of one second.
QByteArray readingSeries(int count, int stepSeconds)
{
    ReadingSeries series;
    series.cookId = u"cook_91"_s;
    series.from = Timestamp{cookStart};
    // One step past the last point: at 15 seconds the points end at 259,185,000 ms and this is
    // 259,200,000.
    series.to = Timestamp{cookStart + std::int64_t(count) * stepSeconds * 1'000};
    series.resolutionMs = stepSeconds * 1'000;
    series.unit = TemperatureUnit::fahrenheit;
    // The pit comes first, then the four probes in the order in which point() pushes them.
    series.channels = {u"pit"_s, u"food-1"_s, u"food-2"_s, u"food-3"_s, u"food-4"_s};
    series.points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        series.points.push_back(point(i, count, stepSeconds));
    // Gaps are only listed here; points are still generated for those spans. The offsets must stay
    // below the 72 hours, and the last gap has no end.
    series.gaps = {Gap{Timestamp{cookStart + 3'600'000}, Timestamp{cookStart + 3'900'000}, Gap::Reason::silence},
                   Gap{Timestamp{cookStart + 40'000'000}, Timestamp{cookStart + 40'600'000}, Gap::Reason::collectorRestart},
                   Gap{Timestamp{cookStart + 200'000'000}, std::nullopt, Gap::Reason::streamContested}};
    series.source = ReadingSeries::Source::archive;
    return CinderlyJSON::encode(series);
}

} // namespace

const QByteArray &readingSeries72Hours()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const QByteArray bytes = readingSeries(seriesPoints, 15);
    return bytes;
}

const QByteArray &readingSeries72HoursBySecond()
{
    static const QByteArray bytes = readingSeries(secondPoints, 1);
    return bytes;
}

QList<QString> realtimeBurst(int count)
{
    QList<QString> frames;
    frames.reserve(count);
    LiveSnapshot snapshot;
    snapshot.smokerId = u"smk_7Q2"_s;
    snapshot.serverTime = Timestamp{cookStart};
    snapshot.seq = 1000;
    snapshot.cook = cook();
    snapshot.latest = reading(0);
    snapshot.viewers = 1;
    // The greeting is pushed whatever the count, so even a count of 0 yields one frame.
    frames.push_back(frame(RealtimeHello{1, false, snapshot}));

    // Continues from the snapshot's seq, so the first numbered frame, the state at i = 5, carries
    // 1001. Readings and pongs leave it unchanged.
    std::int64_t seq = 1000;
    // Each pass pushes exactly one frame, so a count of 10,000 ends after i = 9,999. Of every 20
    // passes, 13 give readings, 2 states, and one each a command, event, mark, alert and pong.
    for (int i = 1; frames.size() < count; ++i) {
        switch (i % 20) {
        case 5:
        case 15:
            frames.push_back(frame(RealtimeState{++seq, Timestamp{cookStart + i * 1'000LL}, u"cook_91"_s, CookState::live,
                                                 StreamState::held, Timestamp{cookStart + i * 1'000LL}, false}));
            break;
        case 8:
            // Commands alternate: i = 8 is pending, 28 confirmed, 48 pending again. Each has its
            // own id.
            frames.push_back(frame(RealtimeCommand{++seq, command(i, i % 40 == 8 ? CommandState::pending : CommandState::confirmed)}));
            break;
        case 11:
            // Braced initializers run left to right, so the inner event gets the number just
            // incremented for the frame.
            frames.push_back(frame(RealtimeEvent{++seq, CookEvent{seq, u"cook_91"_s, Timestamp{cookStart + i * 1'000LL},
                                                                  CookEventType::setpointChanged,
                                                                  {{u"from"_s, JSONValue(225.0)}, {u"to"_s, JSONValue(250.0)}}}}));
            break;
        case 13:
            frames.push_back(frame(RealtimeMark{++seq, RealtimeMark::Action::created,
                                                Mark{u"mark_%1"_s.arg(i), u"cook_91"_s, Timestamp{cookStart + i * 1'000LL},
                                                     MarkKind::spritzed, u"Apple cider"_s, std::nullopt, MarkSource::person,
                                                     u"acct_1"_s, std::nullopt, Timestamp{cookStart + i * 1'000LL},
                                                     Timestamp{cookStart + i * 1'000LL}}}));
            break;
        case 17: {
            Alert alert{u"alert_%1"_s.arg(i), AlertKind::stallStarted, u"stall"_s, u"cook_91"_s, u"smk_7Q2"_s,
                        Timestamp{cookStart + i * 1'000LL}, std::nullopt, std::nullopt,
                        {{u"channel"_s, JSONValue(u"food-1"_s)}, {u"temperature"_s, JSONValue(162.0)}}};
            frames.push_back(frame(RealtimeAlert{++seq, RealtimeAlert::Action::fired, alert}));
            break;
        }
        case 19:
            frames.push_back(u"{\"type\":\"pong\"}"_s);
            break;
        default: {
            std::optional<std::vector<Estimate>> estimates;
            // Of the 13 reading slots, 0, 4, 12 and 16 carry estimates; 8 is also a multiple of
            // four but belongs to the command.
            if (i % 4 == 0)
                estimates = std::vector<Estimate>{Estimate{u"food-1"_s, Timestamp{cookStart + 36'000'000}, 0.12, false},
                                                  Estimate{u"food-2"_s, std::nullopt, 0.02, true}};
            frames.push_back(frame(RealtimeReading{u"smk_7Q2"_s, u"cook_91"_s, reading(i), estimates, std::nullopt}));
        }
        }
    }
    return frames;
}

} // namespace samples
