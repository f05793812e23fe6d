#pragma once

#include <QtCore/qstring.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace platform::json {

template<class E>
struct RawValue
{
    E value;
    std::string_view raw;
};

// The raw strings of an enum's cases, in declaration order. A lenient table also names the
// case that any unknown string reads as; a strict one refuses unknown strings.
template<class E, std::size_t N>
struct RawValueTable
{
    std::array<RawValue<E>, N> entries;
    std::optional<E> fallback;
};

template<class E, std::size_t N>
constexpr RawValueTable<E, N> rawValues(const RawValue<E> (&entries)[N])
{
    RawValueTable<E, N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table.entries[i] = entries[i];
    return table;
}

template<class E, std::size_t N>
constexpr RawValueTable<E, N> lenientRawValues(E fallback, const RawValue<E> (&entries)[N])
{
    RawValueTable<E, N> table = rawValues<E, N>(entries);
    table.fallback = fallback;
    return table;
}

// An enum takes part in the codec by a function `jsonRawValues(E)` beside it, found by
// argument-dependent lookup and returning one of the tables above.
template<class E>
concept RawValueEnum = std::is_enum_v<E> && requires(E e) { jsonRawValues(e); };

template<RawValueEnum E>
inline constexpr auto rawValueTable = jsonRawValues(E{});

// Lenient enums read an unknown string as their fallback case, usually `unrecognized`.
template<class E>
concept LenientEnum = RawValueEnum<E> && rawValueTable<E>.fallback.has_value();

// None for a value outside the table, which only a cast can make.
template<RawValueEnum E>
constexpr std::optional<std::string_view> findRawValue(E value)
{
    for (const auto &entry : rawValueTable<E>.entries) {
        if (entry.value == value)
            return entry.raw;
    }
    return std::nullopt;
}

template<RawValueEnum E>
constexpr std::string_view rawValueView(E value)
{
    return findRawValue(value).value_or(std::string_view());
}

template<RawValueEnum E>
QString rawValue(E value)
{
    const std::string_view raw = rawValueView(value);
    return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

// Exact match only: letter case, blanks and punctuation count. No fallback here; that applies
// when a lenient enum is read from JSON.
template<RawValueEnum E>
constexpr std::optional<E> fromRawValue(std::string_view raw)
{
    for (const auto &entry : rawValueTable<E>.entries) {
        // Lengths first: most candidates differ there, and the text compare is then skipped.
        if (entry.raw.size() == raw.size() && entry.raw == raw)
            return entry.value;
    }
    return std::nullopt;
}

template<RawValueEnum E>
std::optional<E> fromRawValue(QStringView raw)
{
    const QByteArray utf8 = raw.toUtf8();
    return fromRawValue<E>(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// Every case in declaration order.
template<RawValueEnum E>
constexpr auto allCases()
{
    constexpr auto &table = rawValueTable<E>;
    std::array<E, table.entries.size()> cases{};
    for (std::size_t i = 0; i < cases.size(); ++i)
        cases[i] = table.entries[i].value;
    return cases;
}

} // namespace platform::json
