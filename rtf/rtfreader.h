#pragma once

#include <QByteArray>

class QTextDocument;

// A reader for rich text (RTF) as word processors write it, enough to show a manual: fonts,
// colours, character and paragraph formatting, code pages (Windows and Mac) and Unicode,
// the Symbol and Wingdings fonts' characters as Unicode, and the list numbers and bullets
// that a writer leaves to the reader (\pn). Tables come out as tab-separated lines; pictures,
// objects, headers, footers, footnotes, hidden text and fields' codes are left out.
//
// Units: RTF lengths in twips (1/1440 inch) become pixels at 96 dpi, twips / 15, in block
// margins, first-line indents and tab positions, the unit QTextDocument lays out in; font
// sizes in half-points become point sizes.
namespace rtf {

// Reads rich text as word processors write it into `document` (cleared first).
// Returns false, leaving the document empty, when `data` does not begin with an RTF
// header ("{\rtf", with optional whitespace or BOM before it and whitespace after the
// brace). Damaged input past the header never fails: whatever could be read is in the
// document.
bool read(const QByteArray &data, QTextDocument *document);

} // namespace rtf
