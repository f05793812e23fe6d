#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>
#include <utility>

namespace tessel {

// An address split into its parts exactly as written: nothing is lower-cased, decoded or
// normalised, so checks can be as strict as the text itself. QUrl is not used here because it
// lower-cases the scheme and host and repairs what it can.
struct RawAddress
{
    struct QueryItem
    {
        QString name;
        std::optional<QString> value; // none when the item has no "="
    };

    QString scheme;
    bool hasAuthority = false;
    std::optional<QString> userInfo;
    QString host; // percent-encoded, as written
    std::optional<QString> port; // present when a ":" follows the host, even with no digits
    QString path; // percent-encoded, as written
    std::optional<QString> query;
    std::optional<QString> fragment;

    // None when the text is not an absolute address made only of the characters an address may
    // hold, or has a broken percent escape.
    static std::optional<RawAddress> split(QStringView text);

    // The query's items with names and values percent-decoded; none when there is no query or an
    // item does not decode to UTF-8 text.
    std::optional<QList<QueryItem>> queryItems() const;
};

} // namespace tessel
