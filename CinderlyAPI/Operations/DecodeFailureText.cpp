/*
 * Turns a JSON decode error into a short phrase built from its kind and path.
 */
#include "CinderlyAPI/Operations/DecodeFailureText.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

QString decodeFailureText(const platform::json::DecodeError &error)
{
    using Kind = platform::json::DecodeError::Kind;
    QString what;
    switch (error.kind()) {
    case Kind::Syntax:
        what = u"not JSON"_s;
        break;
    case Kind::TypeMismatch:
        what = u"a value of the wrong type"_s;
        break;
    case Kind::MissingKey:
        what = u"a required key is missing"_s;
        break;
    case Kind::DataCorrupted:
        what = u"a value out of range"_s;
        break;
    }
    // An empty path gives the phrase alone; a path p gives, for instance, "a required key is
    // missing at p".
    return error.path().isEmpty() ? what : what + u" at "_s + error.path();
}

} // namespace cinderly::api
