#pragma once

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Nullable.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::models {

// The account's e-mail alerts.
struct NotificationSettings
{
    struct Email
    {
        std::optional<QString> address;
        bool verified = false;
        bool enabled = false;
        // Kinds this build does not know are carried as they came.
        std::vector<AlertKind> kinds;
        bool operator==(const Email &) const = default;
    };

    Email email;

    bool operator==(const NotificationSettings &) const = default;
};

// A change to the e-mail alerts; what is not given stays as it is.
struct NotificationSettingsUpdate
{
    struct Email
    {
        // Null removes the address.
        std::optional<Nullable<QString>> address;
        std::optional<bool> enabled;
        bool operator==(const Email &) const = default;
    };

    std::optional<Email> email;

    bool operator==(const NotificationSettingsUpdate &) const = default;
};

BOOST_DESCRIBE_STRUCT(NotificationSettings::Email, (), (address, verified, enabled, kinds))
BOOST_DESCRIBE_STRUCT(NotificationSettings, (), (email))
BOOST_DESCRIBE_STRUCT(NotificationSettingsUpdate::Email, (), (address, enabled))
BOOST_DESCRIBE_STRUCT(NotificationSettingsUpdate, (), (email))

} // namespace cinderly::models

// Compiled once, in NotificationSettings.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::NotificationSettings::Email);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::NotificationSettings);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::NotificationSettingsUpdate::Email);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::NotificationSettingsUpdate);
