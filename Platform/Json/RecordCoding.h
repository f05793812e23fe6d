/*
 * Turns the member descriptions of a record into key tables at compile time, and into lists of
 * write functions at run time. decodeRecord fills one Element per distinct key through KeyTable,
 * then decodeMembers and decodeUnion recurse over the same slot array, with the root record R
 * fixed as a template argument so that slot numbers keep their meaning at any depth. encodeRecord
 * takes the EncodePlan for the writer's form, picks the list for the alternative that the union
 * holds now, and calls its entries in order. The two plans of a record are static and shared by
 * its encodes, and both directions take their keys and branches from memberOptions.
 */
#pragma once

// Codes records described with BOOST_DESCRIBE_STRUCT. Decoding walks an object once and drops
// each member it knows into a slot; the members are then read from their slots in declaration
// order, so the first problem reported is the first in that order whatever the key order, and
// flattened records and tagged unions read the same slots without a second walk. Encoding follows
// a list of (key, writer) entries made once per record and form, sorted for the Cinderly form.

#include "Platform/Json/DateCoding.h"
#include "Platform/Json/Element.h"
#include "Platform/Json/Errors.h"
#include "Platform/Json/RecordOptions.h"
#include "Platform/Json/ValueCoding.h"
#include "Platform/Json/Writer.h"

#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform::json {

template<class T>
class Nullable;

template<class T>
concept DescribedRecord = boost::describe::has_describe_members<T>::value && std::is_class_v<T>;

namespace detail {

template<class T>
struct IsOptional : std::false_type {};
template<class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template<class T>
struct IsNullable : std::false_type {};
template<class T>
struct IsNullable<Nullable<T>> : std::true_type {};

template<class T>
struct IsVariant : std::false_type {};
template<class... A>
struct IsVariant<std::variant<A...>> : std::true_type {};

// A type without a description gives an empty list, so loops over Members simply do nothing for
// it. Public members of base classes are included.
template<class T>
using Members = std::conditional_t<DescribedRecord<T>,
                                   boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>,
                                   boost::mp11::mp_list<>>;

template<class T, class D>
using MemberType = std::remove_cvref_t<decltype(std::declval<const T &>().*D::pointer)>;

template<class M>
concept MillisecondDateMember = std::same_as<M, MillisecondDate> || std::same_as<M, std::optional<MillisecondDate>>;

// A member's value, or for a date member marked millisecondsSince1970, its date.
template<bool AsMilliseconds, class V>
void encodeMemberValue(Writer &writer, const V &value)
{
    if constexpr (AsMilliseconds)
        writeMillisecondsSince1970(writer, value);
    else
        encodeValue(writer, value);
}

template<bool AsMilliseconds, class V>
void decodeMemberValue(const Element &element, V &value)
{
    if constexpr (AsMilliseconds)
        value = readMillisecondsSince1970(element);
    else
        decodeValue(element, value);
}

// The null pointer only selects the overload by its type. Because a pointer to a derived class
// converts to one to its base, a derived record without a jsonOptions of its own can take that of
// its base.
template<class T>
constexpr Options optionsOf()
{
    if constexpr (requires { jsonOptions(static_cast<const T *>(nullptr)); })
        return jsonOptions(static_cast<const T *>(nullptr));
    else
        return Options{};
}

template<class T, class D>
constexpr MemberOptions memberOptions()
{
    return optionsOf<T>().find(D::name);
}

template<class T, class D>
constexpr std::string_view keyOf()
{
    constexpr MemberOptions options = memberOptions<T, D>();
    return options.key.empty() ? std::string_view(D::name) : options.key;
}

// Only a millisecond date, plain or optional, takes millisecondsSince1970.
template<class T>
constexpr bool millisecondMembersAreDates()
{
    bool dates = true;
    boost::mp11::mp_for_each<Members<T>>([&](auto d) {
        using D = decltype(d);
        if (memberOptions<T, D>().millisecondsSince1970 && !MillisecondDateMember<MemberType<T, D>>)
            dates = false;
    });
    return dates;
}

// Options::find answers an unknown name with plain options, so a misspelt member would silently
// lose its setting. This check turns that into a failed static_assert in decodeRecord and
// encodeRecord.
template<class T>
constexpr bool optionsNameMembers()
{
    constexpr Options options = optionsOf<T>();
    for (std::size_t i = 0; i < options.size(); ++i) {
        bool found = false;
        boost::mp11::mp_for_each<Members<T>>([&](auto d) {
            if (std::string_view(decltype(d)::name) == options.at(i).member)
                found = true;
        });
        if (!found)
            return false;
    }
    return true;
}

// A tagged alternative names its tag; the one alternative without a tag receives unknown tags
// in its single string member.
template<class A>
concept TaggedAlternative = requires { std::string_view(A::jsonTag); };

// Counts the alternatives without a jsonTag: two tagged ones and one untagged give 0 + 0 + 1 = 1.
// The assertion fires when the struct is instantiated, which decodeUnion does on its first line.
template<class V>
struct UnionTraits;
template<class... A>
struct UnionTraits<std::variant<A...>>
{
    static constexpr std::size_t fallbackCount = ((TaggedAlternative<A> ? 0 : 1) + ...);
    static_assert(fallbackCount <= 1, "a tagged union has at most one alternative for unknown tags");
};

// Declared ahead because keyCount and unionKeyCount call each other.
template<class T>
constexpr std::size_t keyCount();

// Counts the keys of every tagged alternative, since the text may hold any of them, and one more
// for the tag itself. Alternatives with 2 and 3 keys beside an untagged one give 2 + 3 + 0 + 1 =
// 6.
template<class V>
constexpr std::size_t unionKeyCount()
{
    return []<class... A>(std::type_identity<std::variant<A...>>) {
        return ((TaggedAlternative<A> ? keyCount<A>() : 0) + ... + 1);
    }(std::type_identity<V>{});
}

// Counts keys with repeats. The result sizes the array that appendKeys fills, so the two must
// branch on the same options in the same way: a new kind of member has to be added to both.
template<class T>
constexpr std::size_t keyCount()
{
    std::size_t count = 0;
    boost::mp11::mp_for_each<Members<T>>([&](auto d) {
        using D = decltype(d);
        constexpr MemberOptions options = memberOptions<T, D>();
        if constexpr (options.flattened)
            count += keyCount<MemberType<T, D>>();
        else if constexpr (!options.unionTag.empty())
            count += unionKeyCount<MemberType<T, D>>();
        else
            count += 1;
    });
    return count;
}

template<class T, std::size_t N>
constexpr void appendKeys(std::array<std::string_view, N> &keys, std::size_t &count);

template<class V, std::size_t N>
constexpr void appendUnionKeys(std::array<std::string_view, N> &keys, std::size_t &count)
{
    [&]<class... A>(std::type_identity<std::variant<A...>>) {
        ([&] {
            if constexpr (TaggedAlternative<A>)
                appendKeys<A>(keys, count);
        }(), ...);
    }(std::type_identity<V>{});
}

template<class T, std::size_t N>
constexpr void appendKeys(std::array<std::string_view, N> &keys, std::size_t &count)
{
    boost::mp11::mp_for_each<Members<T>>([&](auto d) {
        using D = decltype(d);
        constexpr MemberOptions options = memberOptions<T, D>();
        if constexpr (options.flattened) {
            appendKeys<MemberType<T, D>>(keys, count);
        } else if constexpr (!options.unionTag.empty()) {
            // The tag takes its place before the keys of the alternatives, which mirrors the order
            // in which collectUnionEntries writes them.
            keys[count++] = options.unionTag;
            appendUnionKeys<MemberType<T, D>>(keys, count);
        } else {
            keys[count++] = keyOf<T, D>();
        }
    });
}

template<class T>
constexpr auto allKeys()
{
    std::array<std::string_view, keyCount<T>()> keys{};
    std::size_t count = 0;
    appendKeys<T>(keys, count);
    return keys;
}

// Counts a key only where no equal key stands before it: {"a", "b", "a"} gives 2.
template<std::size_t N>
constexpr std::size_t uniqueCount(const std::array<std::string_view, N> &keys)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < N; ++i) {
        bool seen = false;
        for (std::size_t j = 0; j < i; ++j)
            seen = seen || keys[j] == keys[i];
        count += seen ? 0 : 1;
    }
    return count;
}

// Keys are short: two overlapping loads of a word compare any key of one to eight bytes in two
// steps, inline, where a loop over bytes or a call to memcmp would cost more than the lookup.
[[gnu::always_inline]] inline bool sameKey(std::string_view a, std::string_view b)
{
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    const char *x = a.data();
    const char *y = b.data();
    // Whole words are compared from the front, and the last load ends exactly at the end of the
    // key, overlapping bytes already compared if need be. For 11 bytes the loop compares bytes 0
    // to 7 and the last load bytes 3 to 10; for 8 bytes the loop does not run. No load reaches
    // past either key.
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8) {
            if (loadWord<std::uint64_t>(x + at) != loadWord<std::uint64_t>(y + at))
                return false;
        }
        return loadWord<std::uint64_t>(x + size - 8) == loadWord<std::uint64_t>(y + size - 8);
    }
    // Four to seven bytes: a key of 6 is covered by bytes 0 to 3 and 2 to 5. The single &
    // evaluates both comparisons, which needs no branch between them.
    if (size >= 4) {
        return (loadWord<std::uint32_t>(x) == loadWord<std::uint32_t>(y))
            & (loadWord<std::uint32_t>(x + size - 4) == loadWord<std::uint32_t>(y + size - 4));
    }
    if (size >= 2) {
        return (loadWord<std::uint16_t>(x) == loadWord<std::uint16_t>(y))
            & (loadWord<std::uint16_t>(x + size - 2) == loadWord<std::uint16_t>(y + size - 2));
    }
    // The size is tested first, so the pointer of an empty view is not read.
    return size == 0 || *x == *y;
}

// The distinct keys that a record reads, each with its slot. A key that two members read
// (alternatives of a union share "temperature") has one slot: JSON has one value per key.
template<class R>
struct KeyTable
{
    static constexpr auto withRepeats = allKeys<R>();
    static constexpr std::size_t size = uniqueCount(withRepeats);

    // Keeps the first occurrence of each key, so slots are numbered in the order in which keys
    // first appear in the declaration.
    static constexpr std::array<std::string_view, size> makeKeys()
    {
        std::array<std::string_view, size> keys{};
        std::size_t count = 0;
        for (const std::string_view key : withRepeats) {
            bool seen = false;
            for (std::size_t j = 0; j < count; ++j)
                seen = seen || keys[j] == key;
            if (!seen)
                keys[count++] = key;
        }
        return keys;
    }
    static constexpr std::array<std::string_view, size> keys = makeKeys();

    // For each slot, and for the start of an object (index `size`), the slot whose key comes
    // next in declaration order and in sorted order; `size` after the last.
    static constexpr std::array<std::size_t, size + 1> makeDeclarationNext()
    {
        std::array<std::size_t, size + 1> next{};
        for (std::size_t i = 0; i < size; ++i)
            next[i] = i + 1;
        // Index `size` stands for the start of an object, so its successor is the first slot.
        // Three keys give {1, 2, 3, 0}, where the 3 says that nothing follows slot 2.
        next[size] = 0;
        return next;
    }
    // For each slot, finds the smallest key greater than its own; for index `size`, the smallest
    // key of all. Keys "name", "id", "kind" in slots 0, 1, 2 give {3, 2, 0, 1}: start at "id",
    // then "kind", then "name", then the end. Testing i == size first keeps keys[size] from being
    // read.
    static constexpr std::array<std::size_t, size + 1> makeSortedNext()
    {
        std::array<std::size_t, size + 1> next{};
        for (std::size_t i = 0; i <= size; ++i) {
            std::size_t best = size;
            for (std::size_t j = 0; j < size; ++j) {
                if ((i == size || keys[j] > keys[i]) && (best == size || keys[j] < keys[best]))
                    best = j;
            }
            next[i] = best;
        }
        return next;
    }
    static constexpr std::array<std::size_t, size + 1> declarationNext = makeDeclarationNext();
    static constexpr std::array<std::size_t, size + 1> sortedNext = makeSortedNext();

    // Used in constant expressions by decodeMembers, so the slot of a member costs nothing at run
    // time. A key that R collected through allKeys is found; another gives `size`.
    static constexpr std::size_t slotOf(std::string_view key)
    {
        for (std::size_t i = 0; i < size; ++i) {
            if (keys[i] == key)
                return i;
        }
        return size;
    }

    // Where the walk of one object stands: the slot of the last key found, and which order the
    // text seems to follow. The Cinderly form sorts its keys, the Tessel form declares them; an
    // object in either then finds each present key at the first guess.
    struct Cursor
    {
        // `size` is the start index of both successor tables, so a fresh cursor guesses the first
        // key of the order it assumes.
        std::size_t last = size;
        bool sorted = true;
    };

    // Returns `size` for a key the record does not read.
    static std::size_t find(std::string_view key, Cursor &cursor)
    {
        // Without keys, 0 equals `size` and so already means "not read".
        if constexpr (size == 0) {
            return 0;
        } else {
            const std::size_t guess = (cursor.sorted ? sortedNext : declarationNext)[cursor.last];
            if (guess < size && sameKey(keys[guess], key))
                return cursor.last = guess;
            // The first guess failed, so the successor in the other order is tried, and a match
            // switches the cursor to that order. With "name", "id", "kind" declared, a text that
            // starts with "name" fails the sorted guess "id", matches declared slot 0, and from
            // then on is guessed in declaration order.
            const std::size_t other = (cursor.sorted ? declarationNext : sortedNext)[cursor.last];
            if (other < size && sameKey(keys[other], key)) {
                cursor.sorted = !cursor.sorted;
                return cursor.last = other;
            }
            // Reached when the text skips keys or follows neither order. The scan moves the cursor
            // to the key it finds but leaves the assumed order alone, so guessing resumes from the
            // new place.
            for (std::size_t i = 0; i < size; ++i) {
                if (sameKey(keys[i], key))
                    return cursor.last = i;
            }
            // The cursor stays where it was, so an unknown key between two known ones does not
            // spoil the next guess.
            return size;
        }
    }
};

// Reads one member from its slot. An absent optional is left as it stands, not reset, so a default
// given in the record survives; a member that is not optional must be present.
template<bool AsMilliseconds, class M>
void decodeMember(const Element &element, M &member, std::string_view key)
{
    try {
        if constexpr (IsOptional<M>::value) {
            using Inner = typename M::value_type;
            if (element.isMissing())
                return;
            // An optional Nullable tells three states apart: an absent key leaves the optional
            // empty unless it had a default, while null goes on to decodeValue like a value. For
            // other optionals null is treated as absence.
            if constexpr (IsNullable<Inner>::value) {
                decodeValue(element, member.emplace());
            } else {
                if (element.isNull())
                    return;
                decodeMemberValue<AsMilliseconds>(element, member.emplace());
            }
        } else {
            // Thrown inside the try block, so a missing key passes through prependKey below like
            // any other decoding error.
            if (element.isMissing())
                throw DecodeError::missingKey(key);
            decodeMemberValue<AsMilliseconds>(element, member);
        }
    } catch (DecodeError &error) {
        // The exception is caught by reference and rethrown with a bare throw, so the added key
        // stays on the same object. In nested records each enclosing decodeMember adds its own key
        // as the error travels outwards.
        error.prependKey(key);
        throw;
    }
}

template<class R, class T>
void decodeMembers(const Element *slots, T &record);

// Chooses the alternative by the tag and reads its members from the slots of the root record R.
// The tag is checked before the value is touched, so a missing tag leaves the old alternative in
// place.
template<class R, class V>
void decodeUnion(const Element *slots, V &value, const Element &tagElement, std::string_view tagKey)
{
    (void)UnionTraits<V>{};
    std::string_view tag;
    try {
        if (tagElement.isMissing())
            throw DecodeError::missingKey(tagKey);
        tag = tagElement.toStringView();
    } catch (DecodeError &error) {
        error.prependKey(tagKey);
        throw;
    }
    bool matched = false;
    boost::mp11::mp_for_each<boost::mp11::mp_iota_c<std::variant_size_v<V>>>([&](auto index) {
        using A = std::variant_alternative_t<decltype(index)::value, V>;
        if constexpr (TaggedAlternative<A>) {
            // The first alternative with this tag wins. It is emplaced by index, which also works
            // when a variant holds the same type twice, and starts from its defaults before its
            // members are read.
            if (!matched && tag == std::string_view(A::jsonTag)) {
                matched = true;
                decodeMembers<R>(slots, value.template emplace<decltype(index)::value>());
            }
        }
    });
    if (matched)
        return;
    constexpr bool hasFallback = UnionTraits<V>::fallbackCount == 1;
    if constexpr (hasFallback) {
        // An unknown tag is not an error here: the untagged alternative keeps its text in its
        // first described member, and writeTag later writes that text back as the tag. Other keys
        // of the object are not kept.
        boost::mp11::mp_for_each<boost::mp11::mp_iota_c<std::variant_size_v<V>>>([&](auto index) {
            using A = std::variant_alternative_t<decltype(index)::value, V>;
            if constexpr (!TaggedAlternative<A>) {
                using D = boost::mp11::mp_front<Members<A>>;
                auto &alternative = value.template emplace<decltype(index)::value>();
                alternative.*D::pointer = QString::fromUtf8(tag.data(), qsizetype(tag.size()));
            }
        });
    } else {
        DecodeError error = DecodeError::dataCorrupted(QStringLiteral("Unknown tag."));
        error.prependKey(tagKey);
        throw error;
    }
}

// R is the root record whose KeyTable numbers the slots, T the record being filled. They differ
// inside flattened members and union alternatives, and passing T for R there would look up the
// wrong slots.
template<class R, class T>
void decodeMembers(const Element *slots, T &record)
{
    boost::mp11::mp_for_each<Members<T>>([&](auto d) {
        using D = decltype(d);
        using M = MemberType<T, D>;
        constexpr MemberOptions options = memberOptions<T, D>();
        auto &member = record.*D::pointer;
        if constexpr (options.flattened) {
            decodeMembers<R>(slots, member);
        } else if constexpr (!options.unionTag.empty()) {
            constexpr std::size_t tagSlot = KeyTable<R>::slotOf(options.unionTag);
            decodeUnion<R>(slots, member, slots[tagSlot], options.unionTag);
        } else {
            constexpr std::string_view key = keyOf<T, D>();
            constexpr std::size_t slot = KeyTable<R>::slotOf(key);
            const Element &element = slots[slot];
            if constexpr (options.lenient) {
                // Leaves only the lambda for this member; the loop goes on with the next one.
                if (element.isMissing() || element.isNull())
                    return;
                try {
                    decodeMember<options.millisecondsSince1970>(element, member, key);
                } catch (const DecodeError &) {
                    // A failed read may leave the member half changed, for instance an optional
                    // that was emplaced before its value threw. The member is therefore restored
                    // from a fresh T, which gives the default declared in the record. Only
                    // DecodeError is absorbed; other exceptions pass.
                    member = T{}.*D::pointer;
                }
            } else {
                decodeMember<options.millisecondsSince1970, M>(element, member, key);
            }
        }
    });
}

template<class T>
void decodeRecord(const Element &element, T &record)
{
    static_assert(optionsNameMembers<T>(), "jsonOptions names a member that the record does not describe");
    static_assert(millisecondMembersAreDates<T>(), "millisecondsSince1970 names a member that is not a millisecond date");
    using Table = KeyTable<T>;
    ObjectReader reader = element.toObject();
    // Slots that the walk does not fill keep a default Element, which the members test with
    // isMissing.
    std::array<Element, Table::size> slots{};
    std::string_view key;
    Element value;
    typename Table::Cursor cursor;
    while (reader.next(key, value)) {
        const std::size_t slot = Table::find(key, cursor);
        // Keys that the record does not read are passed over. If the reader yields a key twice,
        // the later value replaces the earlier one.
        if (slot < Table::size)
            slots[slot] = value;
    }
    decodeMembers<T>(slots.data(), record);
}

// ---- Encoding ----

// One key of a record's encoding and the function that writes its value from the root record.
// The root is passed untyped so that the lists of every record, and their sorting, are one type
// compiled once in RecordCoding.cpp rather than again for each record.
struct EncodeEntry
{
    // A view, not a copy: its text comes from the record's description or options and must outlive
    // the plan, which is static.
    std::string_view key;
    // The key as the writer's form spells it, quoted and escaped and followed by its colon, so
    // that this work is done once and not for each record written.
    std::string token;
    void (*write)(Writer &, const void *root, const std::string &);
};

// By key; entries of one key keep their order.
void sortByKey(std::vector<EncodeEntry> &entries);

// The locators spell the path from the root record to a nested one as a type, so that each entry
// can be a plain function pointer without captured state. RootLocator ends the path; the other two
// add a step to their Parent, whose get runs first.
template<class R>
struct RootLocator
{
    static const R &get(const R &root) { return root; }
};

template<class Parent, class T, class D>
struct MemberLocator
{
    template<class R>
    static const auto &get(const R &root) { return Parent::get(root).*D::pointer; }
};

template<class Parent, std::size_t I>
struct AlternativeLocator
{
    // get_if gives null when another alternative is held, so this is valid only in entries of the
    // list for alternative I. encodeRecord keeps to that by choosing the list with unionChoice.
    template<class R>
    static const auto &get(const R &root) { return *std::get_if<I>(&Parent::get(root)); }
};

template<class R, class Locator, class D, bool WritesNull, bool AsMilliseconds>
void writeMember(Writer &writer, const void *root, const std::string &token)
{
    // The cast is right only because encodeRecord takes the plan of the same type whose address it
    // passes.
    const auto &member = Locator::get(*static_cast<const R *>(root)).*D::pointer;
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (IsOptional<M>::value) {
        // The test comes before the key token, so an empty optional without writesNull leaves no
        // trace in the object, not even its key.
        if (!member) {
            if constexpr (WritesNull) {
                writer.writeKeyToken(token);
                writer.writeNull();
            }
            return;
        }
        writer.writeKeyToken(token);
        encodeMemberValue<AsMilliseconds>(writer, *member);
    } else {
        writer.writeKeyToken(token);
        encodeMemberValue<AsMilliseconds>(writer, member);
    }
}

template<class R, class Locator, class A>
void writeTag(Writer &writer, const void *root, const std::string &token)
{
    writer.writeKeyToken(token);
    // The untagged alternative writes the string it holds, so a tag unknown at decoding comes out
    // again unchanged.
    if constexpr (TaggedAlternative<A>) {
        writer.writeString(std::string_view(A::jsonTag));
    } else {
        using D = boost::mp11::mp_front<Members<A>>;
        writer.writeString(Locator::get(*static_cast<const R *>(root)).*D::pointer);
    }
}

template<class R, class Locator, class T>
void collectEntries(std::vector<EncodeEntry> &entries, Form form, std::size_t choice);

template<class R, class Locator, class V>
void collectUnionEntries(std::vector<EncodeEntry> &entries, Form form, std::size_t choice, std::string_view tagKey)
{
    // mp_with_index turns the run-time choice into a compile-time index, which the locator needs
    // as a template argument. The choice must be below the number of alternatives. An untagged
    // alternative adds only its tag entry.
    boost::mp11::mp_with_index<std::variant_size_v<V>>(choice, [&](auto index) {
        using A = std::variant_alternative_t<decltype(index)::value, V>;
        using Alternative = AlternativeLocator<Locator, decltype(index)::value>;
        entries.push_back({tagKey, Writer::keyToken(tagKey, form), &writeTag<R, Alternative, A>});
        if constexpr (TaggedAlternative<A>)
            collectEntries<R, Alternative, A>(entries, form, choice);
    });
}

template<class R, class Locator, class T>
void collectEntries(std::vector<EncodeEntry> &entries, Form form, std::size_t choice)
{
    boost::mp11::mp_for_each<Members<T>>([&](auto d) {
        using D = decltype(d);
        constexpr MemberOptions options = memberOptions<T, D>();
        if constexpr (options.flattened) {
            collectEntries<R, MemberLocator<Locator, T, D>, MemberType<T, D>>(entries, form, choice);
        } else if constexpr (!options.unionTag.empty()) {
            collectUnionEntries<R, MemberLocator<Locator, T, D>, MemberType<T, D>>(entries, form, choice, options.unionTag);
        } else {
            constexpr std::string_view key = keyOf<T, D>();
            entries.push_back({key, Writer::keyToken(key, form), &writeMember<R, Locator, D, options.writesNull, options.millisecondsSince1970>});
        }
    });
}

// The one union of a record, looked for through flattened members; a record has at most one.
template<class T>
constexpr std::size_t unionAlternatives()
{
    // Starts at 1, so a record without a union still gets one list of entries.
    std::size_t count = 1;
    boost::mp11::mp_for_each<Members<T>>([&](auto d) {
        using D = decltype(d);
        constexpr MemberOptions options = memberOptions<T, D>();
        if constexpr (options.flattened)
            count = std::max(count, unionAlternatives<MemberType<T, D>>());
        else if constexpr (!options.unionTag.empty())
            count = std::variant_size_v<MemberType<T, D>>;
    });
    return count;
}

template<class Locator, class T, class R>
std::size_t unionChoice(const R &root)
{
    // A record without a union gives 0, the index of its only list. Since at most one flattened
    // member can hold the union, max merely carries its index past the zeros of the others.
    std::size_t choice = 0;
    boost::mp11::mp_for_each<Members<T>>([&](auto d) {
        using D = decltype(d);
        constexpr MemberOptions options = memberOptions<T, D>();
        if constexpr (options.flattened)
            choice = std::max(choice, unionChoice<MemberLocator<Locator, T, D>, MemberType<T, D>>(root));
        else if constexpr (!options.unionTag.empty())
            choice = (Locator::get(root).*D::pointer).index();
    });
    return choice;
}

template<class R>
struct EncodePlan
{
    // One list of entries per alternative of the record's union, or one list without a union.
    std::vector<std::vector<EncodeEntry>> byAlternative;

    explicit EncodePlan(Form form)
    {
        // A list for each alternative settles the order of keys ahead of time, though each
        // alternative brings different ones.
        for (std::size_t choice = 0; choice < unionAlternatives<R>(); ++choice) {
            std::vector<EncodeEntry> entries;
            collectEntries<R, RootLocator<R>, R>(entries, form, choice);
            // Flattened members and those of the alternative are already in the list, so they are
            // sorted in among the record's own keys. Only the options of the root R decide this; a
            // flattened record's own keepDeclarationOrder has no effect here.
            if (form == Form::Cinderly && !optionsOf<R>().keepsDeclarationOrder()) {
                sortByKey(entries);
            }
            byAlternative.push_back(std::move(entries));
        }
    }

    static const EncodePlan &forForm(Form form)
    {
        // Both plans are built on the first call, whichever form it asks for. C++ initializes
        // function-local statics once even when threads race, and the plans are const afterwards.
        static const EncodePlan cinderly(Form::Cinderly);
        static const EncodePlan tessel(Form::Tessel);
        return form == Form::Cinderly ? cinderly : tessel;
    }
};

template<class T>
void encodeRecord(Writer &writer, const T &record)
{
    static_assert(optionsNameMembers<T>(), "jsonOptions names a member that the record does not describe");
    static_assert(millisecondMembersAreDates<T>(), "millisecondsSince1970 names a member that is not a millisecond date");
    const EncodePlan<T> &plan = EncodePlan<T>::forForm(writer.form());
    // With a single list there is nothing to choose, so unionChoice is skipped.
    const auto &entries = plan.byAlternative.size() == 1 ? plan.byAlternative.front()
                                                        : plan.byAlternative[unionChoice<RootLocator<T>, T>(record)];
    writer.beginObject();
    for (const EncodeEntry &entry : entries)
        entry.write(writer, &record, entry.token);
    writer.endObject();
}

} // namespace detail
} // namespace platform::json
