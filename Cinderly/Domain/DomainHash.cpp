// Every record of the application hashes by value over all its members, in declaration order, as
// it compares. One file walks them all, so the walk is compiled once.

#include "Cinderly/Domain/AccountState.h"
#include "Cinderly/Domain/ActiveAlert.h"
#include "Cinderly/Domain/CommandStatus.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/DiscoveredGrill.h"
#include "Cinderly/Domain/FoodItem.h"
#include "Cinderly/Domain/FoodType.h"
#include "Cinderly/Domain/LinkedAccount.h"
#include "Cinderly/Domain/Mark.h"
#include "Cinderly/Domain/NearbyGrill.h"
#include "Cinderly/Domain/NewNote.h"
#include "Cinderly/Domain/PreviousSmoke.h"
#include "Cinderly/Domain/ProbeChannel.h"
#include "Cinderly/Domain/Reading.h"
#include "Cinderly/Domain/SharedSnapshot.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/SmokeDevice.h"
#include "Cinderly/Domain/SmokeDraft.h"
#include "Cinderly/Domain/SmokeNote.h"
#include "Cinderly/Domain/SmokePhase.h"
#include "Cinderly/Domain/SmokeSummary.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/Domain/SmokerProfile.h"
#include "Cinderly/Domain/Stall.h"
#include "Cinderly/Domain/VendorAccount.h"
#include "CinderlyModels/Foundation/RecordHash.h"

namespace cinderly {

// A cook's readings, element by element; found by the walk through argument-dependent lookup.
template<class T>
size_t qHash(const SharedAppendList<T> &list, size_t seed = 0)
{
    // The length goes in ahead of the elements, so an empty list still mixes a 0 into the seed,
    // and where the list ends counts towards the hash of a cook.
    seed = qHashMulti(seed, list.size());
    // Each result seeds the next element, so order counts: for readings a and b the result is
    // hashValue(b, hashValue(a, s)), with s the seed after the length. Contents are hashed, not
    // storage, so separately built lists with equal readings hash alike.
    for (const T &value : list)
        seed = models::detail::hashValue(value, seed);
    return seed;
}

size_t qHash(const ProbeChannel &value, size_t seed)
{
    // The caller's seed starts the walk. Qt's hash containers normally pass one chosen at random
    // per process, so a result must not be stored or compared between runs.
    return models::detail::hashValue(value, seed);
}

size_t qHash(const SmokerProfile &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const Smoker &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const Reading &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

// A stall's hash covers endedAt, so setting it makes another value: take a stall out of a hash
// container before changing it.
size_t qHash(const Stall &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

// The default seed of 0 stands on the header's declaration; C++ does not allow it to be given
// again here. Weight and unit count as stored, without conversion, so 1 kg and 1000 g worth of
// pounds are different values, as they are for operator==.
size_t qHash(const FoodItem &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const Mark &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

// The cost grows with the number of readings, since the walk reaches the list template above.
// historyResolutionMs and historyEnd count too, so two cooks with the same readings but different
// thinning are different values, as in the defaulted comparison.
size_t qHash(const Cook &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const FoodType &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const PreviousSmoke &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const CommandPhase &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const CommandStatus &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const ActiveAlert &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const AccountSettings &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const AccountState &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const VendorAccount &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

// The id alone does not identify a grill here: status, statusLine and isNew count as well. A grill
// whose status goes from ready to alreadyAdded is therefore not found under its earlier value.
size_t qHash(const DiscoveredGrill &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const NearbyGrill &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const LinkedAccount &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

// A free function in the namespace serves a nested type too: argument-dependent lookup searches
// the namespace around the enclosing class.
size_t qHash(const AddedGrills::Failure &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const AddedGrills &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const Size &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const Smoke &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const SmokeSummary &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const SmokeSource &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const DeviceMark &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const SmokePhase &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const SmokeDevice &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const SmokePhoto &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const SmokeNote &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const DeviceDraft &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const PreparedImage &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const ProbeSnapshot &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const SparkPoint &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const SparkMark &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const RecentSmokeSnapshot &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

size_t qHash(const SmokerSnapshot &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

// Cook's gaps hold these intervals. The definition may stand below Cook's because Date.h already
// declares it.
size_t qHash(const DateInterval &value, size_t seed)
{
    return models::detail::hashValue(value, seed);
}

} // namespace cinderly
