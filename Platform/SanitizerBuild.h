#pragma once

// Whether this program is a sanitizer build. The build defines CINDERLY_SANITIZER_BUILD for every
// module of one (CINDERLY_SANITIZE), the modules it leaves uninstrumented too, where the compiler's
// own marks are missing; a program built with a sanitizer by other means is told by those marks
// (GCC names a sanitizer by macros, Clang by features). Code that must step aside for a sanitizer's
// handlers or limits asks this, and nothing else.
#if !defined(CINDERLY_SANITIZER_BUILD)
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CINDERLY_SANITIZER_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CINDERLY_SANITIZER_BUILD 1
#endif
#endif
#endif
