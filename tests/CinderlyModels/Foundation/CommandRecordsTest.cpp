/*
 * Checks the JSON form of commands sent to a smoker and the records kept of them. A request is one
 * flat object whose kind decides which other keys are read; it is then nested under "request" both
 * in the message that creates a command and in the stored command, so a bad payload is reported
 * with a path such as request.on. Beside the round trips, the tests pin the default for confirm,
 * the refusal to create a command of unknown kind, and which states count as settled.
 */
#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(CommandRecords, requestsAreOneObjectTaggedByKind)
{
    // The kind is matched exactly and selects the payload: "Set-Unit" is not "set-unit", so its
    // unit is dropped like the payload of any unknown kind. Keys that don't belong to a known kind
    // are ignored. A probe target without a temperature is valid and is written with an explicit
    // null, while a setpoint must have one.
    roundtrip::check<CommandRequest>({
        {"setpoint", R"({"kind":"set-setpoint","temperature":225,"unit":"F"})", R"({"kind":"set-setpoint","temperature":225,"unit":"F"})"},
        {"probe target without temperature", R"({"kind":"set-probe-target","channel":"food-1","unit":"C"})",
         R"({"channel":"food-1","kind":"set-probe-target","temperature":null,"unit":"C"})"},
        {"probe target with null temperature", R"({"kind":"set-probe-target","channel":"food-1","temperature":null,"unit":"C"})",
         R"({"channel":"food-1","kind":"set-probe-target","temperature":null,"unit":"C"})"},
        {"power off ignores payload keys", R"({"kind":"power-off","temperature":1})", R"({"kind":"power-off"})"},
        {"light off", R"({"kind":"set-light","on":false})", R"({"kind":"set-light","on":false})"},
        {"unit", R"({"unit":"C","kind":"set-unit"})", R"({"kind":"set-unit","unit":"C"})"},
        {"unknown kind keeps only its kind", R"({"kind":"set-smoke","level":3,"unit":"F"})", R"({"kind":"set-smoke"})"},
        {"kind differs in case", R"({"kind":"Set-Unit","unit":"C"})", R"({"kind":"Set-Unit"})"},
        {"light without on", R"({"kind":"set-light"})", nullptr, "on"},
        {"setpoint without temperature", R"({"kind":"set-setpoint","unit":"F"})", nullptr, "temperature"},
        {"unit outside F and C", R"({"kind":"set-unit","unit":"K"})", nullptr, "unit"},
        {"kind missing", R"({"unit":"F"})", nullptr, "kind"},
        {"kind not a string", R"({"kind":5})", nullptr, "kind"},
    });
    EXPECT_TRUE(CinderlyJSON::decode<CommandRequest>(R"({"kind":"set-smoke"})").isUnrecognized());
}

TEST(CommandRecords, powerOffConfirmsUnlessTheCallerSaysOtherwise)
{
    // Without a second argument, make sets confirm to true for a power-off and leaves it out for
    // the unit change below.
    EXPECT_EQ(CinderlyJSON::encode(CreateCommandRequest::make({CommandRequest::PowerOff{}})),
              QByteArray(R"({"confirm":true,"request":{"kind":"power-off"}})"));
    EXPECT_EQ(CinderlyJSON::encode(CreateCommandRequest::make({CommandRequest::SetUnit{TemperatureUnit::celsius}})),
              QByteArray(R"({"request":{"kind":"set-unit","unit":"C"}})"));
    // An explicit false wins over the default and is written, not omitted.
    EXPECT_EQ(CinderlyJSON::encode(CreateCommandRequest::make({CommandRequest::PowerOff{}}, false)),
              QByteArray(R"({"confirm":false,"request":{"kind":"power-off"}})"));
    // A request of unknown kind can be decoded, but make throws instead of wrapping it in a new
    // command.
    EXPECT_THROW((void)CreateCommandRequest::make({CommandRequest::Unrecognized{u"set-smoke"_s}}), std::invalid_argument);
    roundtrip::check<CreateCommandRequest>({
        {"confirm null is absent", R"({"request":{"kind":"set-light","on":true},"confirm":null})", R"({"request":{"kind":"set-light","on":true}})"},
        {"request malformed", R"({"request":{"kind":"set-light"}})", nullptr, "request.on"},
        {"request missing", R"({"confirm":true})", nullptr, "request"},
    });
}

TEST(CommandRecords, commandsRoundTrip)
{
    const char *minimal = R"({"id":"c","smokerId":"s","request":{"kind":"power-off"},"state":"pending","createdAt":1})";
    // The last row has three defects: a set-unit without its unit, a numeric state and no
    // createdAt. The path reported is request.unit, which fixes that the request is read before
    // the state. detailCode keeps an unknown text such as "grill-melted", whereas an unknown state
    // becomes "unrecognized".
    roundtrip::check<Command>({
        {"optional keys absent", minimal, R"({"createdAt":1,"id":"c","request":{"kind":"power-off"},"smokerId":"s","state":"pending"})"},
        {"everything", R"({"id":"c","smokerId":"s","cookId":"k","request":{"kind":"set-light","on":true},"state":"timed-out","requestedBy":"a","client":"ios","createdAt":1,"acknowledgedAt":2,"settledAt":3,"confirmBy":4,"detailCode":"grill-melted","detail":"d"})",
         R"({"acknowledgedAt":2,"client":"ios","confirmBy":4,"cookId":"k","createdAt":1,"detail":"d","detailCode":"grill-melted","id":"c","request":{"kind":"set-light","on":true},"requestedBy":"a","settledAt":3,"smokerId":"s","state":"timed-out"})"},
        {"unknown state", R"({"id":"c","smokerId":"s","request":{"kind":"power-off"},"state":"exploded","createdAt":1})",
         R"({"createdAt":1,"id":"c","request":{"kind":"power-off"},"smokerId":"s","state":"unrecognized"})"},
        {"state as number", R"({"id":"c","smokerId":"s","request":{"kind":"power-off"},"state":2,"createdAt":1})", nullptr, "state"},
        {"request fails first", R"({"id":"c","smokerId":"s","request":{"kind":"set-unit"},"state":2})", nullptr, "request.unit"},
    });
    const auto settled = [](const char *state) {
        return CinderlyJSON::decode<Command>(QByteArray(R"({"id":"c","smokerId":"s","request":{"kind":"power-off"},"createdAt":1,"state":")") + state + "\"}")
            .isSettled();
    };
    EXPECT_TRUE(settled("timed-out"));
    // The underscore makes this an unknown state, and unknown states don't count as settled.
    // Export::isFinished answers the other way round for an unknown state.
    EXPECT_FALSE(settled("timed_out"));
    EXPECT_FALSE(settled("acknowledged"));
    EXPECT_EQ(CinderlyJSON::decode<Command>(QByteArrayView(minimal)).detailCode, std::nullopt);
    constexpr auto states = allCases<CommandState>();
    // The six include the unrecognized case, which has to stay last in the enumeration.
    EXPECT_EQ(states.size(), 6u);
    EXPECT_EQ(states.back(), CommandState::unrecognized);
}

} // namespace
