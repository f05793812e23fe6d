#pragma once

// The symbols that views name (SF Symbols names, kept as data) drawn from the Material icon font:
// each known name maps to one glyph, any other name to one fallback glyph. A glyph is text in the
// icon font, so it takes the colour and size of the text that shows it.

#include <QtCore/qstring.h>

#include <span>

namespace cinderly {

class IconCatalog
{
public:
    struct Entry
    {
        const char *symbol;
        const char *material;
        char16_t codepoint;
    };

    // The icon font's family, loaded from the installed package if the desktop does not list it.
    static QString fontFamily();
    static bool isFontAvailable();

    static bool contains(QStringView symbol);
    // The glyph of a symbol; the fallback glyph for a name the catalogue does not know.
    static QString glyph(QStringView symbol);
    static QString fallbackGlyph();

    static std::span<const Entry> entries();
};

} // namespace cinderly
