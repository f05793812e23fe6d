#pragma once

#include <QtCore/qstring.h>

#include <exception>

namespace cinderly::media {

// Why a picked picture could not be prepared, with the sentence the user sees.
class PhotoPreparerError : public std::exception
{
public:
    enum class Case {
        unreadable,     // no readable image, no pixel size, or no image could be made from it
        tooSmall,       // its long edge is under the smallest accepted
        encodingFailed, // a JPEG could not be written or the thumbnail could not be redrawn
        tooLarge,       // no display row or no thumbnail quality fits its byte budget
    };

    explicit PhotoPreparerError(Case value) : m_case(value) {}

    Case value() const { return m_case; }
    QString message() const;
    const char *what() const noexcept override;

    bool operator==(const PhotoPreparerError &other) const { return m_case == other.m_case; }

private:
    Case m_case;
};

} // namespace cinderly::media
