#pragma once

#include "Platform/ImageDecode/ImageDecoder.h"

#include <QtCore/qstring.h>

#include <exception>
#include <optional>

namespace cinderly::media {

// Why a picked picture could not be prepared, with the sentence the user sees. An unreadable
// picture carries how its decode ended beside the case, so that the sentence says what failed: a
// missing decoder, a picture too costly to read, a decode that may work another time, or a file
// that is no picture.
class PhotoPreparerError : public std::exception
{
public:
    enum class Case {
        unreadable,     // no readable image, no pixel size, or no image could be made from it
        tooSmall,       // its long edge is under the smallest accepted
        encodingFailed, // a JPEG could not be written or the thumbnail could not be redrawn
        tooLarge,       // no display row or no thumbnail quality fits its byte budget
        damaged,        // a JPEG whose data ends early: the decode would be grey past that point
    };

    explicit PhotoPreparerError(Case value, std::optional<platform::DecodeOutcome> outcome = std::nullopt)
        : m_case(value), m_outcome(outcome)
    {
    }

    Case value() const { return m_case; }
    // How the picture's decode ended, where one was tried or refused.
    std::optional<platform::DecodeOutcome> outcome() const { return m_outcome; }
    QString message() const;
    const char *what() const noexcept override;

    bool operator==(const PhotoPreparerError &other) const { return m_case == other.m_case; }

private:
    Case m_case;
    std::optional<platform::DecodeOutcome> m_outcome;
};

} // namespace cinderly::media
