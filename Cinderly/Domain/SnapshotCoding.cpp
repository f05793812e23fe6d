// The coders of "snapshot.json", compiled here alone; the records' options in SharedSnapshot.h
// give the file's form.

#include "Cinderly/Domain/SharedSnapshot.h"
#include "Platform/Json/Json.h"

namespace cinderly {

QByteArray SharedSnapshot::encoded() const
{
    return platform::json::encode(*this, platform::json::Form::Cinderly);
}

SharedSnapshot SharedSnapshot::decoded(const QByteArray &json)
{
    return platform::json::decode<SharedSnapshot>(json);
}

} // namespace cinderly
