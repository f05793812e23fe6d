#pragma once

#include "TesselCore/OurAppDestination.h"

#include <QtCore/qstring.h>
#include <QtCore/qurl.h>

#include <optional>
#include <variant>

namespace tessel {

// What a button of a promoted app does, and the addresses it needs. One list holds at most one
// action per destination.
struct OurAppAction
{
    // Show the store's product page; fallback is the web page the desktop opens instead.
    struct StoreSheet
    {
        QString productID;
        QUrl fallback;
        bool operator==(const StoreSheet &) const = default;
    };
    // Open the address, else the fallback.
    struct Open
    {
        QUrl url;
        std::optional<QUrl> fallback;
        bool operator==(const Open &) const = default;
    };
    // Try to open the address; when that fails show code as a QR code beside url.
    struct OpenOrShowCode
    {
        QUrl target;
        QUrl code;
        QUrl url;
        bool operator==(const OpenOrShowCode &) const = default;
    };
    // Show code as a QR code to scan with another device, beside url.
    struct QRCode
    {
        QUrl code;
        QUrl url;
        bool operator==(const QRCode &) const = default;
    };
    using Kind = std::variant<StoreSheet, Open, OpenOrShowCode, QRCode>;

    OurAppDestination destination = OurAppDestination::appStore;
    Kind kind;

    bool opensDirectly() const { return !std::holds_alternative<QRCode>(kind); }
    // The accessibility hint of the action's button.
    QString hint() const;

    bool operator==(const OurAppAction &) const = default;
};

} // namespace tessel
