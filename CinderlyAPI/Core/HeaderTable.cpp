#include "CinderlyAPI/Core/HeaderTable.h"

#include <iterator>

namespace cinderly::api {

void setHeader(HeaderTable &table, const QString &name, const QString &value)
{
    // The map orders its keys case-sensitively, so "X-Id" and "x-id" could coexist; hence the full
    // scan before inserting.
    for (auto entry = table.begin(); entry != table.end();) {
        if (entry->first.compare(name, Qt::CaseInsensitive) == 0)
            entry = table.erase(entry);
        else
            ++entry;
    }
    table.emplace(name, value);
}

} // namespace cinderly::api
