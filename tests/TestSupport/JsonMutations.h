#pragma once

// Damaged copies of a valid JSON text, for tests that feed a decoder input it does not control: a
// changed or cut byte, a dropped or doubled stretch, and values swapped for numbers at the edges
// of what a field holds, texts that are not UTF-8, values of another type or deep nesting.

#include <QtCore/qbytearray.h>

#include <random>

namespace testsupport {

QByteArray mutatedJson(QByteArray text, std::mt19937 &random);

} // namespace testsupport
