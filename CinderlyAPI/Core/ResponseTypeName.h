#pragma once

// The name of each type the typed send decodes, as the failure of a body that does not decode
// names it: "Smoker", "ItemList<VendorAccount>". Each response type adds its specialisation
// beside the operations that use it:
//
//     template<>
//     struct ResponseTypeName<models::Device>
//     {
//         static QString name() { return QStringLiteral("Device"); }
//     };

#include "CinderlyModels/Foundation/CookLists.h"

#include <QtCore/qstring.h>

namespace cinderly::api {

template<class T>
struct ResponseTypeName;

template<class T>
struct ResponseTypeName<models::ItemList<T>>
{
    static QString name() { return QStringLiteral("ItemList<") + ResponseTypeName<T>::name() + u'>'; }
};

template<class T>
struct ResponseTypeName<models::Page<T>>
{
    static QString name() { return QStringLiteral("Page<") + ResponseTypeName<T>::name() + u'>'; }
};

} // namespace cinderly::api
