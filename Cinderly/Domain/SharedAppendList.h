#pragma once

#include <QtCore/qglobal.h>
#include <QtCore/qhashfunctions.h>
#include <QtCore/qshareddata.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace cinderly {

// A list that copies in constant time, shares its elements with its copies, and grows at its end in
// amortised constant time even while copies exist: a cook's readings, which grow by one with each
// live reading while the live service, the fleet store and the views each hold a copy of the cook.
//
// Elements sit in chunks that never move. A copy shares the chunks and keeps its own length.
// Appending writes into the last chunk in place unless some copy has already written past this
// list's end there, which the chunk's fill count tells; then this list takes a private copy of that
// one chunk. No element is ever changed in place, so what a copy holds stays as it was.
// Copies may live on different threads; one list object, like any value, is used by one thread at a time.
template<class T>
class SharedAppendList
{
    struct Chunk
    {
        explicit Chunk(std::size_t size) : capacity(size), elements(std::allocator<T>().allocate(size)) {}
        ~Chunk()
        {
            std::destroy_n(elements, filled.load(std::memory_order_acquire));
            std::allocator<T>().deallocate(elements, capacity);
        }
        Chunk(const Chunk &) = delete;
        Chunk &operator=(const Chunk &) = delete;

        const std::size_t capacity;
        T *const elements;
        // Elements constructed. A list claims the next slot by moving the count from its own length.
        std::atomic<std::size_t> filled{0};
    };

    struct Table : QSharedData
    {
        std::vector<std::shared_ptr<Chunk>> chunks;
    };

    // Chunks double from 16 elements up to 4096 and stay at that size, so that a short list stays
    // small and a private copy of one chunk stays cheap.
    static constexpr std::size_t firstCapacity = 16;
    static constexpr std::size_t growingChunks = 9;
    static constexpr std::size_t largestCapacity = firstCapacity << (growingChunks - 1);
    static constexpr std::size_t growingTotal = firstCapacity * ((std::size_t(1) << growingChunks) - 1);

    struct Place
    {
        std::size_t chunk;
        std::size_t offset;
    };

    static constexpr std::size_t capacityOf(std::size_t chunk)
    {
        return chunk < growingChunks ? firstCapacity << chunk : largestCapacity;
    }
    static constexpr std::size_t startOf(std::size_t chunk)
    {
        return chunk < growingChunks ? firstCapacity * ((std::size_t(1) << chunk) - 1)
                                     : growingTotal + (chunk - growingChunks) * largestCapacity;
    }
    static constexpr Place locate(std::size_t index)
    {
        if (index < growingTotal) {
            const std::size_t chunk = std::size_t(std::bit_width(index / firstCapacity + 1)) - 1;
            return {chunk, index - startOf(chunk)};
        }
        const std::size_t beyond = index - growingTotal;
        return {growingChunks + beyond / largestCapacity, beyond % largestCapacity};
    }

public:
    using value_type = T;
    using size_type = qsizetype;

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = qsizetype;
        using pointer = const T *;
        using reference = const T &;

        const_iterator() = default;

        reference operator*() const { return (*m_list)[m_index]; }
        pointer operator->() const { return &(*m_list)[m_index]; }
        reference operator[](difference_type n) const { return (*m_list)[m_index + n]; }

        const_iterator &operator++() { ++m_index; return *this; }
        const_iterator operator++(int) { const_iterator copy = *this; ++m_index; return copy; }
        const_iterator &operator--() { --m_index; return *this; }
        const_iterator operator--(int) { const_iterator copy = *this; --m_index; return copy; }
        const_iterator &operator+=(difference_type n) { m_index += n; return *this; }
        const_iterator &operator-=(difference_type n) { m_index -= n; return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b) { return a.m_index - b.m_index; }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_index == b.m_index; }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.m_index <=> b.m_index; }

    private:
        friend class SharedAppendList;
        const_iterator(const SharedAppendList *list, qsizetype index) : m_list(list), m_index(index) {}

        const SharedAppendList *m_list = nullptr;
        qsizetype m_index = 0;
    };
    using iterator = const_iterator;

    SharedAppendList() = default;
    SharedAppendList(std::initializer_list<T> values)
    {
        for (const T &value : values)
            append(value);
    }
    template<std::input_iterator It, std::sentinel_for<It> End>
    SharedAppendList(It first, End last)
    {
        for (; first != last; ++first)
            append(*first);
    }

    qsizetype size() const { return qsizetype(m_size); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_size == 0; }
    bool empty() const { return m_size == 0; }

    const T &operator[](qsizetype index) const
    {
        Q_ASSERT(index >= 0 && std::size_t(index) < m_size);
        const Place place = locate(std::size_t(index));
        return m_table.constData()->chunks[place.chunk]->elements[place.offset];
    }
    const T &at(qsizetype index) const { return (*this)[index]; }
    const T &front() const { return (*this)[0]; }
    const T &back() const { return (*this)[size() - 1]; }
    const T &first() const { return front(); }
    const T &last() const { return back(); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void append(const T &value) { emplaceBack(value); }
    void append(T &&value) { emplaceBack(std::move(value)); }
    void push_back(const T &value) { emplaceBack(value); }
    void push_back(T &&value) { emplaceBack(std::move(value)); }

    void clear()
    {
        m_table.reset();
        m_size = 0;
    }

    // Equal lengths and equal elements. Chunks that both lists share are not looked into, so
    // comparing a cook with an earlier copy of itself costs about one comparison per new element.
    friend bool operator==(const SharedAppendList &a, const SharedAppendList &b)
    {
        if (a.m_size != b.m_size)
            return false;
        if (a.m_size == 0 || a.m_table == b.m_table)
            return true;
        const auto &left = a.m_table.constData()->chunks;
        const auto &right = b.m_table.constData()->chunks;
        for (std::size_t chunk = 0; chunk < left.size(); ++chunk) {
            if (left[chunk] == right[chunk])
                continue;
            const std::size_t length = std::min(capacityOf(chunk), a.m_size - startOf(chunk));
            if (!std::equal(left[chunk]->elements, left[chunk]->elements + length, right[chunk]->elements))
                return false;
        }
        return true;
    }

private:
    template<class U>
    void emplaceBack(U &&value)
    {
        const Place place = locate(m_size);
        if (place.offset == 0) {
            auto chunk = std::make_shared<Chunk>(capacityOf(place.chunk));
            ::new (static_cast<void *>(chunk->elements)) T(std::forward<U>(value));
            chunk->filled.store(1, std::memory_order_release);
            if (!m_table)
                m_table = new Table;
            m_table->chunks.push_back(std::move(chunk));
        } else {
            Chunk &chunk = *m_table.constData()->chunks[place.chunk];
            std::size_t expected = place.offset;
            if (chunk.filled.compare_exchange_strong(expected, place.offset + 1, std::memory_order_acq_rel)) {
                try {
                    ::new (static_cast<void *>(chunk.elements + place.offset)) T(std::forward<U>(value));
                } catch (...) {
                    // Nobody else can claim past a slot that only this list's length reaches.
                    chunk.filled.store(place.offset, std::memory_order_release);
                    throw;
                }
            } else {
                // A copy has already written past this list's end here: continue in a private copy
                // of this chunk, leaving the other lists' elements alone.
                auto own = std::make_shared<Chunk>(chunk.capacity);
                std::uninitialized_copy_n(chunk.elements, place.offset, own->elements);
                own->filled.store(place.offset, std::memory_order_release);
                ::new (static_cast<void *>(own->elements + place.offset)) T(std::forward<U>(value));
                own->filled.store(place.offset + 1, std::memory_order_release);
                m_table->chunks[place.chunk] = std::move(own);
            }
        }
        ++m_size;
    }

    QSharedDataPointer<Table> m_table;
    std::size_t m_size = 0;
};

} // namespace cinderly
