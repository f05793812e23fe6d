#pragma once

#include "Cinderly/Domain/DiscoveredGrill.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/Domain/VendorAccount.h"

#include <boost/describe/class.hpp>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

namespace cinderly {

// A vendor account as linked, with the grills found on it in the service's order.
struct LinkedAccount
{
    VendorAccount account;
    QList<DiscoveredGrill> grills;

    bool operator==(const LinkedAccount &) const = default;
};

BOOST_DESCRIBE_STRUCT(LinkedAccount, (), (account, grills))
size_t qHash(const LinkedAccount &value, size_t seed = 0);

// What adding the chosen grills as smokers, one at a time, came to.
struct AddedGrills
{
    // One grill that was not added, with the reason for the user.
    struct Failure
    {
        QString grillID;
        QString nickname;
        QString message;

        bool operator==(const Failure &) const = default;
    };

    QList<Smoker> smokers;
    QList<QString> addedGrillIDs;
    QList<Failure> failures;

    bool operator==(const AddedGrills &) const = default;
};

BOOST_DESCRIBE_STRUCT(AddedGrills::Failure, (), (grillID, nickname, message))
size_t qHash(const AddedGrills::Failure &value, size_t seed = 0);
BOOST_DESCRIBE_STRUCT(AddedGrills, (), (smokers, addedGrillIDs, failures))
size_t qHash(const AddedGrills &value, size_t seed = 0);

} // namespace cinderly
