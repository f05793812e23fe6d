#pragma once

// The formatters' locale pieces live in Platform, where the Tessel views can reach them too.

#include "Platform/LocaleText.h"

namespace cinderly::models {
namespace localeText = platform::localeText;
} // namespace cinderly::models
