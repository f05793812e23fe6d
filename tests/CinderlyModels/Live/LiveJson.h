/*
 * Holds JSON text for the records inside a live message, ready to be joined into larger test
 * input. The variables are inline, so several test sources can include them and share one
 * definition. Tests that need a variation append members to the brace-free snapshot keys and wrap
 * the result with object.
 */
#pragma once

// Smallest valid objects of the records a live message embeds, to build test frames from.

#include "CinderlyModels/RoundTrip.h"

#include <QtCore/qbytearray.h>

namespace livejson {

inline const QByteArray cook =
    R"({"id":"k","smokerId":"s","smokerName":"Pit","title":"Brisket","notes":"","state":"live","streamState":"held","startedAt":1,"startedBy":"a","autoStopAt":2,"autoStopHours":24,"canEdit":true,"createdAt":1,"updatedAt":3})";
inline const QByteArray command =
    R"({"id":"c1","smokerId":"s","request":{"kind":"set-setpoint","temperature":250,"unit":"F"},"state":"pending","createdAt":10})";
inline const QByteArray alert = R"({"id":"a1","kind":"probe-target-reached","ruleKey":"r","firedAt":20,"values":{}})";
inline const QByteArray mark =
    R"({"id":"m","cookId":"k","at":5,"kind":"wrapped","text":"","source":"person","createdAt":5,"updatedAt":5})";
inline const QByteArray foodItem =
    R"({"id":"f","cookId":"k","foodType":"brisket","customType":"","label":"","notes":"","position":0,"createdAt":1,"updatedAt":2})";
inline const QByteArray reading = R"({"receivedAt":100,"probes":[],"state":{},"partial":false})";
// A snapshot with every required key and nothing optional.
inline const QByteArray snapshotKeys =
    R"("smokerId":"s","serverTime":50,"seq":7,"estimates":[],"openCommands":[],"activeAlerts":[],"recentMarks":[],"viewers":1)";
// Built from snapshotKeys when the program starts, so it has to stay below that definition.
inline const QByteArray snapshot = "{" + snapshotKeys + "}";

using roundtrip::object;

} // namespace livejson
