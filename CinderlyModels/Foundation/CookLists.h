#pragma once

#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "Platform/Json/Json.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>
#include <utility>
#include <vector>

namespace cinderly::models {

// One row of the cook list.
struct CookListItem
{
    QString id;
    QString smokerId;
    QString smokerName;
    QString title;
    CookState state = CookState::unrecognized;
    Timestamp startedAt;
    std::optional<Timestamp> stoppedAt;
    std::int64_t durationMs = 0;
    std::vector<QString> foodTypes;
    QString foodSummary;
    std::optional<std::int64_t> rating;
    std::int64_t markCount = 0;
    QString notesExcerpt;
    std::optional<CookFacts> facts;
    std::optional<QString> match;
    std::optional<QString> smokeId;

    bool operator==(const CookListItem &) const = default;
};

// A page of a cursor-paged list. An empty cursor still means more: callers that page must stop
// on a cursor they have already sent.
template<class Item>
struct Page
{
    std::vector<Item> items;
    std::optional<QString> nextCursor;

    bool hasMore() const { return nextCursor.has_value(); }

    bool operator==(const Page &) const = default;
    BOOST_DESCRIBE_CLASS(Page, (), (items, nextCursor), (), ())
};

template<class Item>
struct ItemList
{
    std::vector<Item> items;

    bool operator==(const ItemList &) const = default;
    BOOST_DESCRIBE_CLASS(ItemList, (), (items), (), ())
};

struct PreviousCook
{
    CookListItem cook;
    std::optional<CookFacts> facts;
    QString notesExcerpt;
    std::vector<FoodItem> foodItems;

    const QString &id() const { return cook.id; }

    bool operator==(const PreviousCook &) const = default;
};

struct PreviousCooks
{
    QString foodType;
    std::vector<PreviousCook> items;

    bool operator==(const PreviousCooks &) const = default;
};

// The filter of the cook list; never written as JSON, only as query items.
struct CookQuery
{
    enum class StateFilter { active, stopped };

    std::optional<QString> smokerId;
    std::optional<QString> foodType;
    std::optional<QString> text;
    std::optional<StateFilter> state;
    std::optional<Timestamp> from;
    std::optional<Timestamp> to;

    // Name and value of each set filter, in the fixed order smokerId, foodType, q, state, from,
    // to; percent-encoding is the request builder's.
    QList<std::pair<QString, QString>> queryItems() const;

    bool operator==(const CookQuery &) const = default;
};

constexpr auto jsonRawValues(CookQuery::StateFilter)
{
    using enum CookQuery::StateFilter;
    return platform::json::rawValues<CookQuery::StateFilter>({{active, "active"}, {stopped, "stopped"}});
}

size_t qHash(const CookQuery &query, size_t seed = 0);

BOOST_DESCRIBE_STRUCT(CookListItem, (), (id, smokerId, smokerName, title, state, startedAt, stoppedAt, durationMs, foodTypes,
                                         foodSummary, rating, markCount, notesExcerpt, facts, match, smokeId))
BOOST_DESCRIBE_STRUCT(PreviousCook, (), (cook, facts, notesExcerpt, foodItems))
BOOST_DESCRIBE_STRUCT(PreviousCooks, (), (foodType, items))

} // namespace cinderly::models

// Compiled once, in CookLists.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookListItem);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::PreviousCook);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::PreviousCooks);
