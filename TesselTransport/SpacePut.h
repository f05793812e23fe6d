#pragma once

#include "Platform/Json/ExternCoders.h"

#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

namespace tessel {

// The versions the store holds when it turns down a write based on older ones; it may leave any of
// them out.
struct SpaceStale
{
    std::optional<std::uint64_t> deviceListVersion;
    std::optional<std::uint64_t> blobRevision;
    std::optional<std::uint64_t> keyGeneration;

    bool operator==(const SpaceStale &) const = default;
};
BOOST_DESCRIBE_STRUCT(SpaceStale, (), (deviceListVersion, blobRevision, keyGeneration))

// The answer to an accepted device-list write.
struct SpaceListAccepted
{
    std::uint64_t deviceListVersion = 0;
    std::uint64_t keyGeneration = 0;
    QString realmID;

    bool operator==(const SpaceListAccepted &) const = default;
};
BOOST_DESCRIBE_STRUCT(SpaceListAccepted, (), (deviceListVersion, keyGeneration, realmID))

// The outcome of a conditional write: accepted with its answer, or stale with the current versions,
// after which the caller decides whether to read and write again.
template<class Answer>
struct SpacePut
{
    struct Accepted
    {
        Answer answer;
        bool operator==(const Accepted &) const = default;
    };

    std::variant<Accepted, SpaceStale> result;

    static SpacePut accepted(Answer answer) { return SpacePut{Accepted{std::move(answer)}}; }
    static SpacePut stale(SpaceStale versions) { return SpacePut{std::move(versions)}; }

    bool isStale() const { return std::holds_alternative<SpaceStale>(result); }
    const Answer *acceptedAnswer() const
    {
        const auto *accepted = std::get_if<Accepted>(&result);
        return accepted ? &accepted->answer : nullptr;
    }
    const SpaceStale *staleVersions() const { return std::get_if<SpaceStale>(&result); }

    bool operator==(const SpacePut &) const = default;
};

} // namespace tessel

// Compiled once, in SpacePut.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceStale);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceListAccepted);
