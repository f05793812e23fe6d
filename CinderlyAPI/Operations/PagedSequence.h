#pragma once

#include "CinderlyAPI/Core/CinderlyError.h"

#include "CinderlyModels/Foundation/CookLists.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qstring.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace cinderly::api {

// The pages of a cursor-paged list, fetched one at a time as a walk asks for them. Building one
// sends nothing; every walk starts from the first page and holds its own cursor.
template<class Item>
class PagedSequence
{
public:
    using Fetch = std::function<platform::Task<models::Page<Item>>(std::optional<QString> cursor)>;

    class Iterator
    {
    public:
        explicit Iterator(Fetch fetch) : m_fetch(std::move(fetch)) {}

        // The next page as it came, also when it is empty; none after the page without a next
        // cursor. A failed fetch leaves the cursor where it was, so calling again asks for the
        // same page.
        platform::Task<std::optional<models::Page<Item>>> next()
        {
            if (m_done)
                co_return std::nullopt;
            // The fetch runs from a copy: the walk may be moved while its page is on the way.
            const Fetch fetch = m_fetch;
            const std::optional<QString> cursor = m_cursor;
            models::Page<Item> page = co_await fetch(cursor);
            m_cursor = page.nextCursor;
            m_done = !page.nextCursor.has_value();
            co_return std::optional<models::Page<Item>>(std::move(page));
        }

        const std::optional<QString> &cursor() const { return m_cursor; }
        bool isDone() const { return m_done; }

    private:
        Fetch m_fetch;
        std::optional<QString> m_cursor;
        bool m_done = false;
    };

    explicit PagedSequence(Fetch fetch) : m_fetch(std::move(fetch)) {}

    Iterator makeAsyncIterator() const { return Iterator(m_fetch); }

    // The items of every page in order. A list that has not ended after maxPages pages fails with
    // invalidResponse: each page is bounded by the transport, so a service that never ends its
    // cursor cannot exhaust memory or keep the walk going forever. Any failed fetch ends the call
    // with that failure and drops what was gathered.
    platform::Task<std::vector<Item>> allItems(std::size_t maxPages) const
    {
        Iterator walk = makeAsyncIterator();
        std::vector<Item> items;
        std::size_t pages = 0;
        while (std::optional<models::Page<Item>> page = co_await walk.next()) {
            items.insert(items.end(), std::make_move_iterator(page->items.begin()),
                         std::make_move_iterator(page->items.end()));
            if (++pages >= maxPages && !walk.isDone())
                throw CinderlyError::invalidResponse(200, std::nullopt,
                                                     QStringLiteral("The list did not end within %1 pages").arg(maxPages));
        }
        co_return items;
    }

private:
    Fetch m_fetch;
};

} // namespace cinderly::api
