/*
 * Sorts encode entries by key, comparing bytes as unsigned values, so "Z" comes before "a".
 */
#include "Platform/Json/RecordCoding.h"

#include <algorithm>

namespace platform::json::detail {

void sortByKey(std::vector<EncodeEntry> &entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const EncodeEntry &a, const EncodeEntry &b) { return a.key < b.key; });
}

} // namespace platform::json::detail
