#pragma once

#include <QStringView>

// Fonts whose characters are pictures rather than letters: a document written in one stores
// the font's own codes (as bytes, or as the private-use characters U+F020-U+F0FF), which
// mean nothing to any other font. These tables turn them into the Unicode characters they show.
namespace rtf {

enum class SymbolFont : quint8 { None, Symbol, Wingdings };

// The symbol font a font name stands for, matched without regard to case; None for others.
SymbolFont symbolFontNamed(QStringView name);

// The Unicode character the font draws for `code`, always one of the Basic Multilingual
// Plane; the private-use form U+F000 + code where there is none. Codes below 0x20 are
// control characters in every font and come back unchanged.
char16_t symbolFontChar(SymbolFont font, quint8 code);

} // namespace rtf
