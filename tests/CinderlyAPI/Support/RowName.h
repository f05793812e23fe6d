#pragma once

#include <cctype>
#include <string>

namespace apitest {

// A table row's name as GoogleTest takes it: letters and digits, the rest as "_".
inline std::string rowName(std::string name)
{
    for (char &character : name) {
        if (!std::isalnum(static_cast<unsigned char>(character)))
            character = '_';
    }
    return name;
}

} // namespace apitest
