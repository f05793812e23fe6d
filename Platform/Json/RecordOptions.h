#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace platform::json {

// How one member of a record departs from the plain form.
struct MemberOptions
{
    std::string_view member;
    std::string_view key;        // the JSON key when it is not the member's name
    std::string_view unionTag;   // the member is a std::variant written flat, tagged under this key
    bool writesNull = false;     // an empty optional is written as null instead of left out
    bool flattened = false;      // the member's own members stand in this record's object
    bool lenient = false;        // absent, null or unreadable leaves the member's default
    bool millisecondsSince1970 = false; // a date (or optional date) written as a whole number
};

// The departures of one record, given by a function beside the record that argument-dependent
// lookup finds:
//
//     constexpr auto jsonOptions(const CookDetail *)
//     {
//         return platform::json::Options{}.flatten("cook").writeNull({"summary", "hotUntil"});
//     }
//
// Names are member names; the codec refuses to compile a name that the record does not describe.
class Options
{
public:
    static constexpr std::size_t capacity = 32;

    constexpr Options rename(std::string_view member, std::string_view key) const
    {
        Options copy = *this;
        copy.entry(member).key = key;
        return copy;
    }

    constexpr Options writeNull(std::initializer_list<std::string_view> members) const
    {
        Options copy = *this;
        for (const std::string_view member : members)
            copy.entry(member).writesNull = true;
        return copy;
    }

    constexpr Options flatten(std::string_view member) const
    {
        Options copy = *this;
        copy.entry(member).flattened = true;
        return copy;
    }

    constexpr Options lenient(std::initializer_list<std::string_view> members) const
    {
        Options copy = *this;
        for (const std::string_view member : members)
            copy.entry(member).lenient = true;
        return copy;
    }

    // Date members (std::chrono::sys_time in milliseconds, plain or optional) as milliseconds
    // since 1970: written whole, read from any number (DateCoding.h).
    constexpr Options millisecondsSince1970(std::initializer_list<std::string_view> members) const
    {
        Options copy = *this;
        for (const std::string_view member : members)
            copy.entry(member).millisecondsSince1970 = true;
        return copy;
    }

    // Keys written in declaration order in either form, where a file's own form fixes that order
    // (the shared container's files). Reading takes any order either way.
    constexpr Options keepDeclarationOrder() const
    {
        Options copy = *this;
        copy.m_keepsDeclarationOrder = true;
        return copy;
    }
    constexpr bool keepsDeclarationOrder() const { return m_keepsDeclarationOrder; }

    // The variant member `member` is written into this record's object: the chosen
    // alternative's members beside its tag under `tagKey` ("kind", "type").
    constexpr Options taggedUnion(std::string_view member, std::string_view tagKey) const
    {
        Options copy = *this;
        copy.entry(member).unionTag = tagKey;
        return copy;
    }

    constexpr MemberOptions find(std::string_view member) const
    {
        for (std::size_t i = 0; i < m_count; ++i) {
            if (m_entries[i].member == member)
                return m_entries[i];
        }
        MemberOptions plain;
        plain.member = member;
        return plain;
    }

    constexpr std::size_t size() const { return m_count; }
    constexpr const MemberOptions &at(std::size_t index) const { return m_entries[index]; }

private:
    constexpr MemberOptions &entry(std::string_view member)
    {
        for (std::size_t i = 0; i < m_count; ++i) {
            if (m_entries[i].member == member)
                return m_entries[i];
        }
        m_entries[m_count].member = member;
        return m_entries[m_count++];
    }

    std::array<MemberOptions, capacity> m_entries{};
    std::size_t m_count = 0;
    bool m_keepsDeclarationOrder = false;
};

} // namespace platform::json
