/*
 * Tests a list whose copies share their elements and part ways only when they append. The helpers
 * build lists of 0, 1, 2 and so on, and flatten them to vectors for comparing. The tests grow
 * lists over chunk edges, fork copies, compare lists that share storage with lists that do not,
 * count live elements, and append to copies of one list from four threads.
 */
#include "Cinderly/Domain/SharedAppendList.h"

#include <gtest/gtest.h>

#include <QtCore/qstring.h>

#include <atomic>
#include <numeric>
#include <thread>
#include <vector>


namespace cinderly {

namespace {

std::vector<int> contents(const SharedAppendList<int> &list)
{
    return std::vector<int>(list.begin(), list.end());
}

std::vector<int> upTo(int count)
{
    std::vector<int> values(std::size_t(count), 0);
    std::iota(values.begin(), values.end(), 0);
    return values;
}

SharedAppendList<int> listUpTo(int count)
{
    SharedAppendList<int> list;
    for (int i = 0; i < count; ++i)
        list.append(i);
    return list;
}

// Sizes at the edges of the chunks: 16, 16 + 32, ..., up to the fixed-size chunks and past them.
const int chunkEdges[] = {0, 1, 15, 16, 17, 47, 48, 49, 4080, 8175, 8176, 8177, 12271, 12272, 12273, 20000};

TEST(SharedAppendList, holdsWhatWasAppendedAcrossChunkEdges)
{
    // The chunks double from 16 to 2048, which add up to 4080; from there each holds 4096, giving
    // the edges 8176 and 12272. One below, at and one above an edge cover a chunk about to fill,
    // just full and just begun.
    for (const int count : chunkEdges) {
        const SharedAppendList<int> list = listUpTo(count);
        ASSERT_EQ(list.size(), count);
        EXPECT_EQ(contents(list), upTo(count)) << count;
        // back() and the index need an element, so the empty list is checked by size and contents
        // alone.
        if (count > 0) {
            EXPECT_EQ(list.back(), count - 1);
            EXPECT_EQ(list[count / 2], count / 2);
        }
    }
}

TEST(SharedAppendList, aCopyKeepsWhatItHadWhateverTheOthersAppend)
{
    for (const int count : chunkEdges) {
        SCOPED_TRACE(count);
        SharedAppendList<int> original = listUpTo(count);
        SharedAppendList<int> copy = original;
        // The original writes in place past the copy's end; the copy's next append must not
        // overwrite it, nor see it.
        original.append(-1);
        original.append(-2);
        EXPECT_EQ(copy.size(), count);
        // Both lists now want the slot at index count: the original has -1 there, so the copy has
        // to put its -3 in storage of its own.
        copy.append(-3);
        std::vector<int> expectedOriginal = upTo(count);
        expectedOriginal.insert(expectedOriginal.end(), {-1, -2});
        std::vector<int> expectedCopy = upTo(count);
        expectedCopy.push_back(-3);
        EXPECT_EQ(contents(original), expectedOriginal);
        EXPECT_EQ(contents(copy), expectedCopy);
        // A copy made later of the forked list goes on growing on its own.
        SharedAppendList<int> later = copy;
        later.append(-4);
        copy.append(-5);
        EXPECT_EQ(later.back(), -4);
        EXPECT_EQ(copy.back(), -5);
        EXPECT_EQ(original.back(), -2);
    }
}

TEST(SharedAppendList, comparesByLengthAndElements)
{
    // 9000 elements end 824 into a chunk that begins at 8176, so the appends below fork a partly
    // filled chunk behind full shared ones.
    const SharedAppendList<int> a = listUpTo(9000);
    SharedAppendList<int> b = a;
    EXPECT_EQ(a, b);
    b.append(9000);
    EXPECT_NE(a, b);
    SharedAppendList<int> c = a;
    c.append(9000);
    // Built apart from b, sharing all but the last chunk: still equal element by element.
    EXPECT_EQ(b, c);
    EXPECT_EQ(listUpTo(9001), b);
    SharedAppendList<int> d = a;
    d.append(7);
    EXPECT_NE(b, d);
    EXPECT_EQ(SharedAppendList<int>(), SharedAppendList<int>{});
    b.clear();
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(b, SharedAppendList<int>());
}

// Counts live instances, so a leak or a double destruction shows.
struct Counted
{
    static inline std::atomic<int> alive{0};
    QString text;

    explicit Counted(QString value) : text(std::move(value)) { ++alive; }
    Counted(const Counted &other) : text(other.text) { ++alive; }
    // A moved-from object still runs its destructor, so it has to be counted like any other or the
    // total would end below zero.
    Counted(Counted &&other) noexcept : text(std::move(other.text)) { ++alive; }
    ~Counted() { --alive; }
    Counted &operator=(const Counted &) = default;
    bool operator==(const Counted &) const = default;
};

TEST(SharedAppendList, destroysEveryElementOnceWhenTheLastListGoes)
{
    {
        SharedAppendList<Counted> first;
        for (int i = 0; i < 100; ++i)
            first.append(Counted(QString::number(i)));
        SharedAppendList<Counted> second = first;
        // 100 elements fill chunks of 16 and 32 and put 52 in the next. Both lists append behind
        // those 52, so the elements of a forked chunk are covered by the count too.
        first.append(Counted(QStringLiteral("first")));
        second.append(Counted(QStringLiteral("second")));
        EXPECT_EQ(second.back().text, QStringLiteral("second"));
        EXPECT_EQ(first[99].text, QStringLiteral("99"));
    }
    // Read only after the inner scope has destroyed both lists; above zero means a leak, below
    // zero a double destruction.
    EXPECT_EQ(Counted::alive.load(), 0);
}

TEST(SharedAppendList, copiesOnTwoThreadsAppendWithoutDisturbingEachOther)
{
    // Chunks up to 512 end at 1008, so all four copies start with the same free slot at index 1000
    // and compete for it.
    const SharedAppendList<int> base = listUpTo(1000);
    std::vector<SharedAppendList<int>> lists(4, base);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it. The vector is not resized
        // while the threads run, so the reference to it holds, and each thread touches only its
        // own list.
        threads.emplace_back([&lists, t] {
            for (int i = 0; i < 20000; ++i)
                lists[std::size_t(t)].append(t * 100000 + i);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t) {
        const SharedAppendList<int> &list = lists[std::size_t(t)];
        ASSERT_EQ(list.size(), 21000);
        EXPECT_EQ(contents(base), upTo(1000));
        // The value ranges of the threads do not overlap: thread 2 writes 200000 to 219999, so a
        // stray value tells which thread wrote it.
        for (int i = 0; i < 20000; ++i)
            ASSERT_EQ(list[1000 + i], t * 100000 + i) << t;
    }
}

} // namespace

} // namespace cinderly
