#include "Cinderly/Domain/SmokeNote.h"

using namespace Qt::StringLiterals;

namespace cinderly {

QString SmokeNote::title() const
{
    // The plain note preset titles a note as if it had none.
    if (preset && *preset != MarkPreset::note)
        return text.isEmpty() ? label(*preset) : label(*preset) + u" \u00b7 "_s + text;
    if (!text.isEmpty())
        return text;
    return photos.size() == 1 ? u"Photo"_s : QString::number(photos.size()) + u" photos"_s;
}

} // namespace cinderly
