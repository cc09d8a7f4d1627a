#include "rtf/rtfreader.h"

#include "rtf/symbolfonts.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Bounds that keep damaged or hostile input to linear time and modest memory.
constexpr int kMaxStackDepth = 512;     // deeper groups are counted but keep no state of their own
constexpr int kMaxWordLength = 32;      // longer control words are nobody's: ignored
constexpr int kMaxParamDigits = 10;
constexpr int kMaxTableEntries = 4096;  // fonts, colours
constexpr int kMaxFontNameLength = 256;
constexpr int kMaxTabStops = 64;
constexpr int kMaxUnicodeSkip = 16;
constexpr int kMaxNumberText = 32;      // a list number's text before or after the number
constexpr int kMaxNumberStart = 32767;
constexpr int kMaxTwips = 31680;        // 22 inches, more than any page
constexpr int kMinHalfPoints = 2;       // 1 pt
constexpr int kMaxHalfPoints = 3276;    // 1638 pt, the largest size Word accepts
constexpr int kDefaultCodePage = 1252;
// Code pages of the reader's own for symbol fonts, above the 16 bits of every real one.
constexpr int kSymbolFontPages = 0x10000;

double twipsToPixels(int twips)
{
    return twips / 15.0;
}

enum class Op : quint8 {
    SkipDestination,
    FontTable,
    ColorTable,
    TextDestination,
    UnicodeAlternatives,  // \upr: an ANSI text with its Unicode twin in \ud
    UnicodeTwin,
    Character,
    Paragraph,
    Page,
    Line,
    Tab,
    Cell,
    Row,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    Caps,
    Superscript,
    Subscript,
    NoSuperSub,
    Plain,
    FontSize,
    Font,
    Foreground,
    Background,
    ParagraphDefaults,
    Align,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    TabPosition,
    TabKind,
    PageBreakBefore,
    Unicode,
    UnicodeSkip,
    Binary,
    CharacterSet,
    CodePage,
    DefaultFont,
    Red,
    Green,
    Blue,
    FontCharset,
    FontCodePage,
    Raise,
    Numbering,
    NumberLevel,
    NumberStyle,
    NumberStart,
    NumberFont,
    NumberText,
};

// Paragraph numbering levels besides the outline levels 1-9; 0 is no numbering.
constexpr int kBodyLevel = 10;      // \pnlvlbody: simple numbering
constexpr int kBulletLevel = 11;    // \pnlvlblt
constexpr int kContinueLevel = 12;  // \pnlvlcont: no number of its own, and the list goes on

enum NumberStyle : quint8 { Decimal, UpperRoman, LowerRoman, UpperLetter, LowerLetter };

struct Word
{
    std::string_view name;
    Op op;
    int arg = 0;
};

constexpr Word kUnsortedWords[] = {
    // Destinations whose content is no text of the document.
    {"aftncn", Op::SkipDestination}, {"aftnsep", Op::SkipDestination}, {"aftnsepc", Op::SkipDestination},
    {"annotation", Op::SkipDestination}, {"atnauthor", Op::SkipDestination}, {"atndate", Op::SkipDestination},
    {"atnicn", Op::SkipDestination}, {"atnid", Op::SkipDestination}, {"atnparent", Op::SkipDestination},
    {"atnref", Op::SkipDestination}, {"atntime", Op::SkipDestination}, {"atrfend", Op::SkipDestination},
    {"atrfstart", Op::SkipDestination}, {"author", Op::SkipDestination}, {"background", Op::SkipDestination},
    {"bkmkend", Op::SkipDestination}, {"bkmkstart", Op::SkipDestination}, {"blipuid", Op::SkipDestination},
    {"buptim", Op::SkipDestination}, {"category", Op::SkipDestination},
    {"colorschememapping", Op::SkipDestination}, {"comment", Op::SkipDestination},
    {"company", Op::SkipDestination}, {"creatim", Op::SkipDestination}, {"datafield", Op::SkipDestination},
    {"datastore", Op::SkipDestination}, {"defchp", Op::SkipDestination}, {"defpap", Op::SkipDestination},
    {"do", Op::SkipDestination}, {"doccomm", Op::SkipDestination}, {"docvar", Op::SkipDestination},
    {"dptxbxtext", Op::SkipDestination}, {"ebcend", Op::SkipDestination}, {"ebcstart", Op::SkipDestination},
    {"factoidname", Op::SkipDestination}, {"falt", Op::SkipDestination}, {"fchars", Op::SkipDestination},
    {"ffdeftext", Op::SkipDestination}, {"ffentrymcr", Op::SkipDestination}, {"ffexitmcr", Op::SkipDestination},
    {"ffformat", Op::SkipDestination}, {"ffhelptext", Op::SkipDestination}, {"ffl", Op::SkipDestination},
    {"ffname", Op::SkipDestination}, {"ffstattext", Op::SkipDestination}, {"file", Op::SkipDestination},
    {"filetbl", Op::SkipDestination}, {"fldinst", Op::SkipDestination}, {"fldtype", Op::SkipDestination},
    {"fname", Op::SkipDestination}, {"fontemb", Op::SkipDestination}, {"fontfile", Op::SkipDestination},
    {"footer", Op::SkipDestination}, {"footerf", Op::SkipDestination}, {"footerl", Op::SkipDestination},
    {"footerr", Op::SkipDestination}, {"footnote", Op::SkipDestination}, {"formfield", Op::SkipDestination},
    {"ftncn", Op::SkipDestination}, {"ftnsep", Op::SkipDestination}, {"ftnsepc", Op::SkipDestination},
    {"generator", Op::SkipDestination}, {"gridtbl", Op::SkipDestination}, {"header", Op::SkipDestination},
    {"headerf", Op::SkipDestination}, {"headerl", Op::SkipDestination}, {"headerr", Op::SkipDestination},
    {"hl", Op::SkipDestination}, {"hlfr", Op::SkipDestination}, {"hlinkbase", Op::SkipDestination},
    {"hlloc", Op::SkipDestination}, {"hlsrc", Op::SkipDestination}, {"hsv", Op::SkipDestination},
    {"htmltag", Op::SkipDestination}, {"info", Op::SkipDestination}, {"keycode", Op::SkipDestination},
    {"keywords", Op::SkipDestination}, {"latentstyles", Op::SkipDestination}, {"lchars", Op::SkipDestination},
    {"levelnumbers", Op::SkipDestination}, {"leveltext", Op::SkipDestination}, {"lfolevel", Op::SkipDestination},
    {"linkval", Op::SkipDestination}, {"list", Op::SkipDestination}, {"listlevel", Op::SkipDestination},
    {"listname", Op::SkipDestination}, {"listoverride", Op::SkipDestination},
    {"listoverridetable", Op::SkipDestination}, {"listpicture", Op::SkipDestination},
    {"liststylename", Op::SkipDestination}, {"listtable", Op::SkipDestination},
    {"lsdlockedexcept", Op::SkipDestination}, {"macc", Op::SkipDestination}, {"maccPr", Op::SkipDestination},
    {"mailmerge", Op::SkipDestination}, {"manager", Op::SkipDestination}, {"mhtmltag", Op::SkipDestination},
    {"mmath", Op::SkipDestination}, {"mmathPict", Op::SkipDestination}, {"mmathPr", Op::SkipDestination},
    {"nesttableprops", Op::SkipDestination}, {"nextfile", Op::SkipDestination},
    {"nonesttables", Op::SkipDestination}, {"nonshppict", Op::SkipDestination}, {"objalias", Op::SkipDestination},
    {"objclass", Op::SkipDestination}, {"objdata", Op::SkipDestination}, {"object", Op::SkipDestination},
    {"objname", Op::SkipDestination}, {"objsect", Op::SkipDestination}, {"objtime", Op::SkipDestination},
    {"oldcprops", Op::SkipDestination}, {"oldpprops", Op::SkipDestination}, {"oldsprops", Op::SkipDestination},
    {"oldtprops", Op::SkipDestination}, {"oleclsid", Op::SkipDestination}, {"operator", Op::SkipDestination},
    {"panose", Op::SkipDestination}, {"password", Op::SkipDestination}, {"passwordhash", Op::SkipDestination},
    {"pgdsc", Op::SkipDestination}, {"pgdscno", Op::SkipDestination}, {"pgdsctbl", Op::SkipDestination},
    {"picprop", Op::SkipDestination}, {"pict", Op::SkipDestination}, {"pnseclvl", Op::SkipDestination},
    {"printim", Op::SkipDestination}, {"private", Op::SkipDestination}, {"propname", Op::SkipDestination},
    {"protend", Op::SkipDestination}, {"protstart", Op::SkipDestination}, {"protusertbl", Op::SkipDestination},
    {"pxe", Op::SkipDestination}, {"result", Op::SkipDestination}, {"revtbl", Op::SkipDestination},
    {"revtim", Op::SkipDestination}, {"rsidtbl", Op::SkipDestination}, {"rxe", Op::SkipDestination},
    {"shp", Op::SkipDestination}, {"shpgrp", Op::SkipDestination}, {"shpinst", Op::SkipDestination},
    {"shppict", Op::SkipDestination}, {"shprslt", Op::SkipDestination}, {"shptxt", Op::SkipDestination},
    {"sn", Op::SkipDestination}, {"sp", Op::SkipDestination}, {"staticval", Op::SkipDestination},
    {"stylesheet", Op::SkipDestination}, {"subject", Op::SkipDestination}, {"sv", Op::SkipDestination},
    {"svb", Op::SkipDestination}, {"tc", Op::SkipDestination}, {"template", Op::SkipDestination},
    {"themedata", Op::SkipDestination}, {"title", Op::SkipDestination}, {"txe", Op::SkipDestination},
    {"userprops", Op::SkipDestination}, {"wgrffmtfilter", Op::SkipDestination},
    {"windowcaption", Op::SkipDestination}, {"writereservation", Op::SkipDestination},
    {"writereservhash", Op::SkipDestination}, {"xe", Op::SkipDestination}, {"xform", Op::SkipDestination},
    {"xmlattrname", Op::SkipDestination}, {"xmlattrvalue", Op::SkipDestination},
    {"xmlclose", Op::SkipDestination}, {"xmlname", Op::SkipDestination}, {"xmlnstbl", Op::SkipDestination},
    {"xmlopen", Op::SkipDestination},

    {"fonttbl", Op::FontTable},
    {"colortbl", Op::ColorTable},
    {"field", Op::TextDestination},
    {"fldrslt", Op::TextDestination},
    {"listtext", Op::TextDestination, 1},   // 1: the writer's own list number or bullet
    {"pntext", Op::TextDestination, 1},
    {"upr", Op::UnicodeAlternatives},
    {"ud", Op::UnicodeTwin},

    {"bullet", Op::Character, 0x2022},
    {"emdash", Op::Character, 0x2014},
    {"emspace", Op::Character, 0x2003},
    {"endash", Op::Character, 0x2013},
    {"enspace", Op::Character, 0x2002},
    {"ldblquote", Op::Character, 0x201C},
    {"lquote", Op::Character, 0x2018},
    {"ltrmark", Op::Character, 0x200E},
    {"qmspace", Op::Character, 0x2005},
    {"rdblquote", Op::Character, 0x201D},
    {"rquote", Op::Character, 0x2019},
    {"rtlmark", Op::Character, 0x200F},
    {"zwbo", Op::Character, 0x200B},
    {"zwj", Op::Character, 0x200D},
    {"zwnj", Op::Character, 0x200C},

    {"par", Op::Paragraph},
    {"sect", Op::Paragraph},
    {"page", Op::Page},
    {"line", Op::Line},
    {"lbr", Op::Line},
    {"tab", Op::Tab},
    {"cell", Op::Cell},
    {"nestcell", Op::Cell},
    {"row", Op::Row},
    {"nestrow", Op::Row},

    {"b", Op::Bold},
    {"i", Op::Italic},
    {"ul", Op::Underline}, {"uld", Op::Underline}, {"uldash", Op::Underline}, {"uldashd", Op::Underline},
    {"uldashdd", Op::Underline}, {"uldb", Op::Underline}, {"ulhwave", Op::Underline},
    {"ulldash", Op::Underline}, {"ulth", Op::Underline}, {"ulthd", Op::Underline},
    {"ulthdash", Op::Underline}, {"ulthdashd", Op::Underline}, {"ulthdashdd", Op::Underline},
    {"ulthldash", Op::Underline}, {"ululdbwave", Op::Underline}, {"ulw", Op::Underline},
    {"ulwave", Op::Underline},
    {"ulnone", Op::UnderlineNone},
    {"strike", Op::Strike}, {"striked", Op::Strike},
    {"v", Op::Hidden},
    {"caps", Op::Caps, 1},
    {"scaps", Op::Caps, 2},
    {"super", Op::Superscript},
    {"sub", Op::Subscript},
    {"nosupersub", Op::NoSuperSub},
    {"up", Op::Raise, 1},
    {"dn", Op::Raise, -1},
    {"plain", Op::Plain},
    {"fs", Op::FontSize},
    {"f", Op::Font},
    {"cf", Op::Foreground},
    {"cb", Op::Background}, {"chcbpat", Op::Background}, {"highlight", Op::Background},

    {"pard", Op::ParagraphDefaults},
    {"ql", Op::Align, Qt::AlignLeft},
    {"qc", Op::Align, Qt::AlignHCenter},
    {"qr", Op::Align, Qt::AlignRight},
    {"qj", Op::Align, Qt::AlignJustify},
    {"qd", Op::Align, Qt::AlignJustify},
    {"li", Op::LeftIndent},
    {"ri", Op::RightIndent},
    {"fi", Op::FirstIndent},
    {"sb", Op::SpaceBefore},
    {"sa", Op::SpaceAfter},
    {"tx", Op::TabPosition},
    {"tqr", Op::TabKind, QTextOption::RightTab},
    {"tqc", Op::TabKind, QTextOption::CenterTab},
    {"tqdec", Op::TabKind, QTextOption::DelimiterTab},
    {"pagebb", Op::PageBreakBefore},

    {"u", Op::Unicode},
    {"uc", Op::UnicodeSkip},
    {"bin", Op::Binary},
    {"ansi", Op::CharacterSet, 1252},
    {"mac", Op::CharacterSet, 10000},
    {"pc", Op::CharacterSet, 437},
    {"pca", Op::CharacterSet, 850},
    {"ansicpg", Op::CodePage},
    {"deff", Op::DefaultFont},
    {"red", Op::Red},
    {"green", Op::Green},
    {"blue", Op::Blue},
    {"fcharset", Op::FontCharset},
    {"cpg", Op::FontCodePage},

    // Paragraph numbering that the reader is left to generate.
    {"pn", Op::Numbering},
    {"pnlvl", Op::NumberLevel},
    {"pnlvlblt", Op::NumberLevel, kBulletLevel},
    {"pnlvlbody", Op::NumberLevel, kBodyLevel},
    {"pnlvlcont", Op::NumberLevel, kContinueLevel},
    {"pndec", Op::NumberStyle, Decimal},
    {"pnucrm", Op::NumberStyle, UpperRoman},
    {"pnlcrm", Op::NumberStyle, LowerRoman},
    {"pnucltr", Op::NumberStyle, UpperLetter},
    {"pnlcltr", Op::NumberStyle, LowerLetter},
    {"pnstart", Op::NumberStart},
    {"pnf", Op::NumberFont},
    {"pntxtb", Op::NumberText, 0},
    {"pntxta", Op::NumberText, 1},
};

constexpr auto kWords = [] {
    std::array<Word, std::size(kUnsortedWords)> words{};
    std::copy(std::begin(kUnsortedWords), std::end(kUnsortedWords), words.begin());
    std::ranges::sort(words, {}, &Word::name);
    return words;
}();
static_assert(std::ranges::adjacent_find(kWords, {}, &Word::name) == kWords.end(), "a control word listed twice");

const Word *findWord(std::string_view name)
{
    const auto it = std::ranges::lower_bound(kWords, name, {}, &Word::name);
    return it != kWords.end() && it->name == name ? &*it : nullptr;
}

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; its five unused bytes stay as they are,
// as Windows itself decodes them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeCp1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = uchar(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

// The code page Windows uses for a font's \fcharset; 0 where the document's own applies.
int charsetCodePage(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 78: return 10001;
    case 79: return 10003;
    case 80: return 10008;
    case 81: return 10002;
    case 83: return 10005;
    case 84: return 10004;
    case 85: return 10006;
    case 86: return 10081;
    case 87: return 10021;
    case 88: return 10029;
    case 89: return 10007;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

// The Macintosh code pages for Japanese, Chinese and Korean: a code page of the same script
// (the one named in codecNames) with its lead-byte range cut short and a few one-byte
// characters of Apple's in the room that leaves.
struct MacCjkPage
{
    int codePage;
    uchar leads[2][2];          // lead-byte ranges, first and last byte
    uchar trails[2][2];         // trail-byte ranges
    uchar kana[2];              // one-byte characters of the base code page above 0x7F
    std::array<std::pair<uchar, char16_t>, 6> singles;  // Apple's one-byte characters, unused ones 0
};

constexpr MacCjkPage kMacCjkPages[] = {
    {10001, {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}}, {0xA1, 0xDF},
     {{{0x80, u'\\'}, {0xA0, 0x00A0}, {0xFD, 0x00A9}, {0xFE, 0x2122}, {0xFF, 0x2026}}}},
    {10002, {{0xA1, 0xFC}, {0xA1, 0xFC}}, {{0x40, 0x7E}, {0xA1, 0xFE}}, {},
     {{{0x80, u'\\'}, {0xA0, 0x00A0}, {0xFD, 0x00A9}, {0xFE, 0x2122}, {0xFF, 0x2026}}}},
    {10003, {{0xA1, 0xFE}, {0xA1, 0xFE}}, {{0xA1, 0xFE}, {0xA1, 0xFE}}, {},
     {{{0x80, 0x00A0}, {0x81, 0x20A9}, {0x82, 0x2013}, {0x83, 0x00A9}, {0x84, 0xFF3F}, {0xFF, 0x2026}}}},
    {10008, {{0xA1, 0xFC}, {0xA1, 0xFC}}, {{0xA1, 0xFE}, {0xA1, 0xFE}}, {},
     {{{0x80, 0x00FC}, {0xA0, 0x00A0}, {0xFD, 0x00A9}, {0xFE, 0x2122}, {0xFF, 0x2026}}}},
};

const MacCjkPage *macCjkPage(int codePage)
{
    const auto it = std::ranges::find(kMacCjkPages, codePage, &MacCjkPage::codePage);
    return it == std::end(kMacCjkPages) ? nullptr : &*it;
}

bool inRanges(uchar b, const uchar (&ranges)[2][2])
{
    return (b >= ranges[0][0] && b <= ranges[0][1]) || (b >= ranges[1][0] && b <= ranges[1][1]);
}

// Two-byte characters go to `base` whole, so a trail byte is never read as a character of
// its own; Apple's one-byte characters are looked up here. A pair the base code page cannot
// hold (Apple's own additions among them) reads as one replacement character, and other
// bytes above 0x7F, Apple's font-metric and control bytes, as nothing.
QString decodeMacCjk(const QByteArray &bytes, const MacCjkPage &page, QStringDecoder &base)
{
    QString text;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        base.resetState();
        text.append(base.decode(chunk));
        chunk.resize(0);
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        if (b < 0x80 || (b >= page.kana[0] && b <= page.kana[1])) {
            chunk.append(char(b));
        } else if (inRanges(b, page.leads) && i + 1 < bytes.size()) {
            const auto trail = uchar(bytes[++i]);
            if (inRanges(trail, page.trails)) {
                chunk.append(char(b));
                chunk.append(char(trail));
            } else {
                flush();
                text.append(QChar::ReplacementCharacter);
            }
        } else {
            flush();
            const auto single = std::ranges::find(page.singles, b, &std::pair<uchar, char16_t>::first);
            if (single != page.singles.end())
                text.append(QChar(single->second));
        }
    }
    flush();
    return text;
}

// Names under which Qt (through ICU) may know a Windows code page, most likely first.
QList<QByteArray> codecNames(int codePage)
{
    const QByteArray number = QByteArray::number(codePage);
    switch (codePage) {
    case 936: return {"GBK"};
    case 10000: return {"macintosh"};
    case 10001: return {"Shift_JIS"};
    case 10002: return {"Big5"};
    case 10003: return {"EUC-KR"};
    case 10008: return {"GB2312"};
    case 10006: return {"x-mac-greek"};
    case 10007: return {"x-mac-cyrillic"};
    case 10029: return {"x-mac-centraleurroman"};
    case 10081: return {"x-mac-turkish"};
    case 20127: return {"US-ASCII"};
    case 20866: return {"KOI8-R"};
    case 21866: return {"KOI8-U"};
    case 65001: return {"UTF-8"};
    default: break;
    }
    if (codePage >= 28591 && codePage <= 28606)
        return {"ISO-8859-" + QByteArray::number(codePage - 28590)};
    return {"windows-" + number, "cp" + number};
}

struct CharProps
{
    int font = -1;          // font table number; -1 = the document's default font
    int halfPoints = 24;
    int foreground = -1;    // colour table index; -1 = automatic
    int background = -1;
    quint8 vertical = 0;    // 1 superscript, 2 subscript
    qint8 raise = 0;        // 1 raised (\up), -1 lowered (\dn): shown as super- and subscript
    quint8 caps = 0;        // 1 all capitals, 2 small capitals
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;

    bool operator==(const CharProps &) const = default;
};

struct TabStop
{
    int twips = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
};

// A paragraph's number or bullet as \pn describes it, for the reader to generate.
struct Numbering
{
    int level = 0;          // 1-9 outline levels, kBodyLevel, kBulletLevel, kContinueLevel; 0 none
    int start = 1;
    int font = -1;          // font table number of the number's font; -1 = the paragraph's
    NumberStyle style = Decimal;
    QString before;         // \pntxtb, \pntxta
    QString after;
};

struct ParaProps
{
    int alignment = Qt::AlignLeft;
    int left = 0;           // all in twips
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    bool pageBreakBefore = false;
    QList<TabStop> tabs;    // sorted by position
    Numbering numbering;
};

enum class Dest : quint8 { Text, FontTable, ColorTable, UnicodeAlternatives, Numbering, NumberBefore, NumberAfter };

struct State
{
    CharProps chr;
    ParaProps para;
    qsizetype depth = 1;    // the group this state belongs to
    int unicodeSkip = 1;
    Dest dest = Dest::Text;
    Dest beforeAlternatives = Dest::Text;
};

struct FontEntry
{
    QString name;
    int codePage = 0;       // 0: the document's code page; above kSymbolFontPages a symbol font's
};

class Reader
{
public:
    Reader(const QByteArray &data, QTextDocument *document);
    ~Reader();
    void run(qsizetype start);

private:
    State &top() { return m_stack.back(); }
    bool skipping() const { return m_skipFrom > 0; }

    void openGroup();
    void closeGroup();
    void readControl();
    void handleWord(std::string_view name, bool hasParam, int param);
    void handleSymbol(uchar c, bool afterOpen);
    void skipBinary(int count);
    void beginSkipping();
    void setDestination(Dest dest);

    void emitChar(char16_t c);
    void emitByte(uchar b, bool literal);
    void beginText();
    void appendChar(char16_t c);
    void appendByte(uchar b);
    void decodeBytes();
    void flushRun();
    void endParagraph(bool pageBreakAfter);
    void numberParagraph(const ParaProps &para, const CharProps &chr, qsizetype consumed);
    void finish();

    void addNumberByte(uchar b);
    void addNumberChar(char16_t c);
    void commitNumberText();
    int textFont() const;

    QString decode(const QByteArray &bytes, int codePage);
    int codePageOfFont(int font);
    const FontEntry *font(int number) const;
    QTextCharFormat charFormat(const CharProps &props) const;
    QTextBlockFormat blockFormat(const ParaProps &props) const;

    void startFontEntry(int number);
    void addFontNameByte(uchar b);
    void addFontNameChar(char16_t c);
    void commitFontEntry();
    void commitColor();

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    QTextDocument *m_document;
    QTextCursor m_cursor;
    bool m_undoWasEnabled;

    std::vector<State> m_stack;
    qsizetype m_depth = 0;
    qsizetype m_skipFrom = 0;   // while > 0, everything in groups this deep or deeper is skipped
    int m_fallbackLeft = 0;     // characters still to skip after \u
    bool m_afterOpen = false;
    bool m_ignorable = false;

    int m_docCodePage = kDefaultCodePage;
    bool m_codePageGiven = false;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    qint64 m_fontsVersion = 0;  // changes whenever a font's code page may have
    int m_memoFont = INT_MIN;
    qint64 m_memoVersion = -1;
    int m_memoCodePage = kDefaultCodePage;
    std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;

    bool m_entryOpen = false;
    int m_entryNumber = 0;
    int m_entryCodePage = 0;
    QByteArray m_entryBytes;
    QString m_entryName;

    QList<QColor> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorSet = false;

    CharProps m_runProps;
    QString m_run;
    QByteArray m_bytes;
    int m_bytesCodePage = kDefaultCodePage;
    qsizetype m_pendingCells = 0;
    bool m_blockBreaksPage = false;

    QString m_numberText;       // \pntxtb or \pntxta being read
    QByteArray m_numberBytes;
    bool m_listTextSeen = false;    // the writer gave this paragraph's number or bullet itself
    struct NumberCounter
    {
        int value = 0;
        bool running = false;
        Numbering numbering;    // the list's, which a paragraph must share to count on
    };
    std::array<NumberCounter, kBodyLevel + 1> m_counters;  // by numbered level, 1-9 and kBodyLevel
};

Reader::Reader(const QByteArray &data, QTextDocument *document)
    : m_data(data.constData())
    , m_size(data.size())
    , m_document(document)
    , m_cursor(document)
    , m_undoWasEnabled(document->isUndoRedoEnabled())
{
    // A manual needs no undo history, and recording one would double the memory.
    document->setUndoRedoEnabled(false);
    m_cursor.beginEditBlock();
}

Reader::~Reader()
{
    m_cursor.endEditBlock();
    m_document->setUndoRedoEnabled(m_undoWasEnabled);
}

void Reader::run(qsizetype start)
{
    // The document's opening brace, whatever whitespace stood between it and the header.
    openGroup();
    m_pos = start;
    while (m_pos < m_size) {
        const auto c = uchar(m_data[m_pos++]);
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            readControl();
            break;
        case '\r':
        case '\n':
            break;
        default:
            m_afterOpen = m_ignorable = false;
            if (skipping())
                break;
            if (m_fallbackLeft > 0) {
                --m_fallbackLeft;
                break;
            }
            emitByte(c, true);
            break;
        }
    }
    finish();
}

void Reader::openGroup()
{
    m_fallbackLeft = 0;
    m_ignorable = false;
    m_afterOpen = true;
    ++m_depth;
    if (skipping())
        return;
    if (m_stack.empty()) {
        m_stack.emplace_back();
    } else if (m_stack.size() < size_t(kMaxStackDepth)) {
        m_stack.push_back(top());
        top().depth = m_depth;
    }
}

void Reader::closeGroup()
{
    m_fallbackLeft = 0;
    m_afterOpen = m_ignorable = false;
    // A brace that would close the outermost group is a stray one: whatever follows is
    // still read, as a word processor that lost track of a brace would show it.
    if (m_depth <= 1)
        return;
    const bool skipped = skipping() && m_depth >= m_skipFrom;
    if (top().depth == m_depth) {
        const Dest dest = top().dest;
        if (!skipped) {
            if (dest == Dest::FontTable && (!m_entryBytes.isEmpty() || !m_entryName.isEmpty()))
                commitFontEntry();
            else if (dest == Dest::ColorTable && m_colorSet)
                commitColor();
            else if (dest == Dest::NumberBefore || dest == Dest::NumberAfter)
                commitNumberText();
        }
        // A \pn group describes the numbering of the paragraph it stands in.
        Numbering numbering;
        if (!skipped && dest == Dest::Numbering)
            numbering = std::move(top().para.numbering);
        m_stack.pop_back();
        if (!skipped && dest == Dest::Numbering)
            top().para.numbering = std::move(numbering);
    }
    --m_depth;
    if (skipping() && m_depth < m_skipFrom)
        m_skipFrom = 0;
}

void Reader::readControl()
{
    const bool afterOpen = std::exchange(m_afterOpen, false);
    if (m_pos >= m_size)
        return;
    const auto isLetter = [](uchar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](uchar c) { return c >= '0' && c <= '9'; };
    const auto first = uchar(m_data[m_pos]);
    if (!isLetter(first)) {
        ++m_pos;
        handleSymbol(first, afterOpen);
        return;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_size && isLetter(uchar(m_data[m_pos])))
        ++m_pos;
    const qsizetype length = m_pos - start;
    bool negative = false;
    if (m_pos + 1 < m_size && m_data[m_pos] == '-' && isDigit(uchar(m_data[m_pos + 1]))) {
        negative = true;
        ++m_pos;
    }
    bool hasParam = false;
    qint64 value = 0;
    int digits = 0;
    // Digits past the tenth still belong to the word, but no longer change its value.
    while (m_pos < m_size && isDigit(uchar(m_data[m_pos]))) {
        if (digits++ < kMaxParamDigits)
            value = value * 10 + (m_data[m_pos] - '0');
        hasParam = true;
        ++m_pos;
    }
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos;
    value = std::clamp<qint64>(negative ? -value : value, -INT_MAX, INT_MAX);
    const std::string_view name = length <= kMaxWordLength ? std::string_view(m_data + start, size_t(length))
                                                           : std::string_view();
    handleWord(name, hasParam, int(value));
}

void Reader::skipBinary(int count)
{
    m_pos += std::min<qsizetype>(std::max(count, 0), m_size - m_pos);
}

void Reader::beginSkipping()
{
    // The outermost group holds the whole document: a stray destination word there must
    // not hide it.
    if (m_depth >= 2)
        m_skipFrom = m_depth;
}

void Reader::setDestination(Dest dest)
{
    if (m_depth < 2)
        return;
    // A group past the stack limit has no state of its own to carry the destination.
    if (top().depth != m_depth) {
        if (dest != top().dest)
            beginSkipping();
        return;
    }
    top().dest = dest;
}

void Reader::handleWord(std::string_view name, bool hasParam, int param)
{
    const bool ignorable = std::exchange(m_ignorable, false);
    const Word *word = name.empty() ? nullptr : findWord(name);
    if (skipping()) {
        if (word && word->op == Op::Binary)
            skipBinary(param);
        return;
    }
    if (m_fallbackLeft > 0) {
        --m_fallbackLeft;
        if (word && word->op == Op::Binary)
            skipBinary(param);
        return;
    }
    // \* marks a destination that a reader may skip; these few the reader knows.
    if (ignorable && !(word && (word->op == Op::UnicodeTwin || word->op == Op::Numbering))) {
        beginSkipping();
        return;
    }
    if (!word)
        return;

    State &state = top();
    CharProps &chr = state.chr;
    ParaProps &para = state.para;
    const bool on = !hasParam || param != 0;
    const bool text = state.dest == Dest::Text;
    const auto twips = [&](int low) { return std::clamp(param, low, kMaxTwips); };

    switch (word->op) {
    case Op::SkipDestination:
        beginSkipping();
        break;
    case Op::FontTable:
        setDestination(Dest::FontTable);
        m_entryOpen = false;
        m_entryBytes.clear();
        m_entryName.clear();
        break;
    case Op::ColorTable:
        setDestination(Dest::ColorTable);
        m_colors.clear();
        m_colorSet = false;
        m_red = m_green = m_blue = 0;
        break;
    case Op::TextDestination:
        setDestination(Dest::Text);
        if (word->arg)
            m_listTextSeen = true;
        break;
    case Op::UnicodeAlternatives:
        if (state.dest != Dest::UnicodeAlternatives && top().depth == m_depth)
            state.beforeAlternatives = state.dest;
        setDestination(Dest::UnicodeAlternatives);
        break;
    case Op::UnicodeTwin:
        if (state.dest == Dest::UnicodeAlternatives)
            setDestination(state.beforeAlternatives);
        break;
    case Op::Character:
        emitChar(char16_t(word->arg));
        break;
    case Op::Paragraph:
        endParagraph(false);
        break;
    case Op::Page:
        endParagraph(true);
        break;
    case Op::Line:
        emitChar(QChar::LineSeparator);
        break;
    case Op::Tab:
        emitChar(u'\t');
        break;
    case Op::Cell:
        // A tab between cells, none after the last: a row reads as tab-separated fields.
        if (text && !chr.hidden)
            ++m_pendingCells;
        break;
    case Op::Row:
        m_pendingCells = 0;
        endParagraph(false);
        break;
    case Op::Bold:
        chr.bold = on;
        break;
    case Op::Italic:
        chr.italic = on;
        break;
    case Op::Underline:
        chr.underline = on;
        break;
    case Op::UnderlineNone:
        chr.underline = false;
        break;
    case Op::Strike:
        chr.strike = on;
        break;
    case Op::Hidden:
        chr.hidden = on;
        break;
    case Op::Caps:
        chr.caps = on ? quint8(word->arg) : 0;
        break;
    case Op::Superscript:
        chr.vertical = 1;
        break;
    case Op::Subscript:
        chr.vertical = 2;
        break;
    case Op::NoSuperSub:
        chr.vertical = 0;
        break;
    case Op::Raise: {
        // \up and \dn move text by half-points, 6 unless given; 0 puts it back on the line.
        const int shift = (hasParam ? param : 6) * word->arg;
        chr.raise = qint8(shift > 0 ? 1 : shift < 0 ? -1 : 0);
        break;
    }
    case Op::Plain:
        chr = CharProps();
        break;
    case Op::FontSize:
        chr.halfPoints = hasParam ? std::clamp(param, kMinHalfPoints, kMaxHalfPoints) : 24;
        break;
    case Op::Font:
        if (state.dest == Dest::FontTable)
            startFontEntry(param);
        else if (param >= 0)
            chr.font = param;
        break;
    case Op::Foreground:
        if (param >= 0 && param < m_colors.size())
            chr.foreground = param;
        break;
    case Op::Background:
        if (param >= 0 && param < m_colors.size())
            chr.background = param;
        break;
    case Op::ParagraphDefaults:
        para = ParaProps();
        break;
    case Op::Align:
        para.alignment = word->arg;
        break;
    case Op::LeftIndent:
        para.left = twips(0);
        break;
    case Op::RightIndent:
        para.right = twips(0);
        break;
    case Op::FirstIndent:
        para.first = twips(-kMaxTwips);
        break;
    case Op::SpaceBefore:
        para.before = twips(0);
        break;
    case Op::SpaceAfter:
        para.after = twips(0);
        break;
    case Op::TabKind:
        para.nextTabType = QTextOption::TabType(word->arg);
        break;
    case Op::TabPosition: {
        const TabStop stop{twips(0), std::exchange(para.nextTabType, QTextOption::LeftTab)};
        const auto at = std::ranges::lower_bound(para.tabs, stop.twips, {}, &TabStop::twips);
        if (at != para.tabs.end() && at->twips == stop.twips)
            *at = stop;
        else if (para.tabs.size() < kMaxTabStops)
            para.tabs.insert(at, stop);
        break;
    }
    case Op::PageBreakBefore:
        para.pageBreakBefore = on;
        break;
    case Op::Unicode: {
        // A signed 16-bit value; writers that know better give the unsigned one.
        if (hasParam && param >= -0x8000 && param <= 0xFFFF) {
            auto c = char16_t(param < 0 ? param + 0x10000 : param);
            // A symbol font's character, as its private-use code point.
            if (c >= 0xF020 && c <= 0xF0FF) {
                if (const int page = codePageOfFont(textFont()); page > kSymbolFontPages)
                    c = rtf::symbolFontChar(rtf::SymbolFont(page - kSymbolFontPages), quint8(c - 0xF000));
            }
            emitChar(c);
        }
        m_fallbackLeft = top().unicodeSkip;
        break;
    }
    case Op::UnicodeSkip:
        state.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip);
        break;
    case Op::Binary:
        skipBinary(param);
        break;
    case Op::CharacterSet:
        // \ansicpg names the code page exactly; the character set is only its default.
        if (!m_codePageGiven) {
            m_docCodePage = word->arg;
            ++m_fontsVersion;
        }
        break;
    case Op::CodePage:
        if (param > 0 && param <= 0xFFFF) {
            m_docCodePage = param;
            m_codePageGiven = true;
            ++m_fontsVersion;
        }
        break;
    case Op::DefaultFont:
        if (param >= 0)
            m_defaultFont = param;
        ++m_fontsVersion;
        break;
    case Op::Red:
    case Op::Green:
    case Op::Blue:
        if (state.dest == Dest::ColorTable) {
            int &component = word->op == Op::Red ? m_red : word->op == Op::Green ? m_green : m_blue;
            component = std::clamp(param, 0, 255);
            m_colorSet = true;
        }
        break;
    case Op::FontCharset:
        if (state.dest == Dest::FontTable)
            m_entryCodePage = charsetCodePage(param);
        break;
    case Op::FontCodePage:
        if (state.dest == Dest::FontTable && param > 0 && param <= 0xFFFF)
            m_entryCodePage = param;
        break;
    case Op::Numbering:
        setDestination(Dest::Numbering);
        if (top().depth == m_depth && top().dest == Dest::Numbering) {
            para.numbering = Numbering();
            para.numbering.level = kBodyLevel;
        }
        break;
    case Op::NumberLevel:
        if (state.dest == Dest::Numbering)
            para.numbering.level = word->arg ? word->arg : std::clamp(param, 1, 9);
        break;
    case Op::NumberStyle:
        if (state.dest == Dest::Numbering)
            para.numbering.style = NumberStyle(word->arg);
        break;
    case Op::NumberStart:
        if (state.dest == Dest::Numbering)
            para.numbering.start = std::clamp(param, 0, kMaxNumberStart);
        break;
    case Op::NumberFont:
        if (state.dest == Dest::Numbering && param >= 0)
            para.numbering.font = param;
        break;
    case Op::NumberText:
        if (state.dest != Dest::Numbering) {
            beginSkipping();
            break;
        }
        setDestination(word->arg ? Dest::NumberAfter : Dest::NumberBefore);
        m_numberText.clear();
        m_numberBytes.clear();
        break;
    }
}

void Reader::handleSymbol(uchar c, bool afterOpen)
{
    m_ignorable = false;
    if (c == '\'') {
        const auto hex = [](uchar h) {
            if (h >= '0' && h <= '9')
                return h - '0';
            if (h >= 'a' && h <= 'f')
                return h - 'a' + 10;
            if (h >= 'A' && h <= 'F')
                return h - 'A' + 10;
            return -1;
        };
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_pos < m_size) {
            const int v = hex(uchar(m_data[m_pos]));
            if (v < 0)
                break;
            value = value * 16 + v;
            ++digits;
            ++m_pos;
        }
        if (skipping() || digits == 0)
            return;
        if (m_fallbackLeft > 0) {
            --m_fallbackLeft;
            return;
        }
        emitByte(uchar(value), false);
        return;
    }
    if (skipping())
        return;
    if (c == '*') {
        // Only right after an opening brace does \* mark a destination to skip if unknown.
        m_ignorable = afterOpen;
        return;
    }
    if (m_fallbackLeft > 0) {
        --m_fallbackLeft;
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        // Bytes, not characters: one may be the trail byte of a double-byte character, or
        // a symbol font's picture.
        emitByte(c, false);
        break;
    case '~':
        emitChar(QChar::Nbsp);
        break;
    case '-':
        emitChar(QChar::SoftHyphen);
        break;
    case '_':
        emitChar(u'\u2011');
        break;
    case '\r':
    case '\n':
        endParagraph(false);
        break;
    default:
        break;
    }
}

void Reader::emitChar(char16_t c)
{
    switch (top().dest) {
    case Dest::Text:
        if (!top().chr.hidden)
            appendChar(c);
        break;
    case Dest::FontTable:
        addFontNameChar(c);
        break;
    case Dest::NumberBefore:
    case Dest::NumberAfter:
        addNumberChar(c);
        break;
    default:
        break;
    }
}

void Reader::emitByte(uchar b, bool literal)
{
    switch (top().dest) {
    case Dest::Text:
        if (!top().chr.hidden)
            appendByte(b);
        break;
    case Dest::FontTable:
        if (literal && b == ';')
            commitFontEntry();
        else
            addFontNameByte(b);
        break;
    case Dest::ColorTable:
        if (literal && b == ';')
            commitColor();
        break;
    case Dest::NumberBefore:
    case Dest::NumberAfter:
        addNumberByte(b);
        break;
    default:
        break;
    }
}

void Reader::beginText()
{
    if (!(top().chr == m_runProps)) {
        flushRun();
        m_runProps = top().chr;
    }
    if (m_pendingCells > 0) {
        decodeBytes();
        m_run.append(QString(m_pendingCells, u'\t'));
        m_pendingCells = 0;
    }
}

void Reader::appendChar(char16_t c)
{
    beginText();
    decodeBytes();
    m_run.append(QChar(c));
}

void Reader::appendByte(uchar b)
{
    beginText();
    const int codePage = codePageOfFont(top().chr.font);
    if (codePage != m_bytesCodePage) {
        decodeBytes();
        m_bytesCodePage = codePage;
    }
    m_bytes.append(char(b));
}

void Reader::decodeBytes()
{
    if (m_bytes.isEmpty())
        return;
    m_run.append(decode(m_bytes, m_bytesCodePage));
    m_bytes.resize(0);
}

// Keeps what QTextCursor::insertText would turn into blocks or frames, and lone surrogates,
// out of the document.
void sanitize(QString &text)
{
    QChar *d = text.data();
    const qsizetype n = text.size();
    qsizetype out = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = d[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(d[i + 1].unicode())) {
            d[out++] = d[i];
            d[out++] = d[++i];
            continue;
        }
        if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter;
        else if (c < 0x20 && c != u'\t')
            continue;
        else if (c == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
        else if (c == 0xFDD0 || c == 0xFDD1 || c == QChar::ObjectReplacementCharacter)
            c = QChar::ReplacementCharacter;
        d[out++] = QChar(c);
    }
    text.truncate(out);
}

void Reader::flushRun()
{
    decodeBytes();
    if (m_run.isEmpty())
        return;
    sanitize(m_run);
    m_cursor.insertText(m_run, charFormat(m_runProps));
    m_run.resize(0);
}

void Reader::endParagraph(bool pageBreakAfter)
{
    if (top().dest != Dest::Text)
        return;
    m_pendingCells = 0;
    flushRun();
    numberParagraph(top().para, top().chr, m_pos);
    QTextBlockFormat format = blockFormat(top().para);
    if (m_blockBreaksPage)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_cursor.setBlockFormat(format);
    m_cursor.insertBlock(QTextBlockFormat(), charFormat(top().chr));
    m_blockBreaksPage = pageBreakAfter;
}

void Reader::finish()
{
    flushRun();
    if (m_stack.empty())
        return;
    // The last paragraph has no \par of its own: it takes the properties in force at the
    // end, those of the innermost group that holds text.
    const State *last = &m_stack.front();
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        if (it->dest == Dest::Text) {
            last = &*it;
            break;
        }
    }
    // The empty paragraph after a document's last \par is no list item.
    if (!m_cursor.block().text().isEmpty())
        numberParagraph(last->para, last->chr, m_size);
    QTextBlockFormat format = blockFormat(last->para);
    if (m_blockBreaksPage)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_cursor.setBlockFormat(format);
}

// A list number as the style writes it: 1, I, i, A, a. Roman numerals go up to 3999 and
// letters to four of a kind (Word's AAAA for 79); past those the number is written in digits.
QString formatNumber(int value, NumberStyle style)
{
    if ((style == UpperRoman || style == LowerRoman) && value >= 1 && value <= 3999) {
        static constexpr std::pair<int, const char *> kNumerals[] = {
            {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
            {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"},
        };
        QString text;
        for (const auto &[amount, numeral] : kNumerals) {
            for (; value >= amount; value -= amount)
                text += QLatin1String(numeral);
        }
        return style == LowerRoman ? text.toLower() : text;
    }
    if ((style == UpperLetter || style == LowerLetter) && value >= 1 && value <= 26 * 4) {
        const char16_t letter = (style == UpperLetter ? u'A' : u'a') + (value - 1) % 26;
        return QString((value - 1) / 26 + 1, QChar(letter));
    }
    return QString::number(value);
}

// Writes the number or bullet that a paragraph's \pn asks for in front of its text, unless
// the writer gave it (\pntext, \listtext). Numbers count on through the paragraphs of a list
// at the same level and of the same style, start and texts; a paragraph outside any list ends
// the list, and a deeper level starts afresh under each item of the level above.
void Reader::numberParagraph(const ParaProps &para, const CharProps &chr, qsizetype consumed)
{
    const Numbering &numbering = para.numbering;
    const bool givenByWriter = std::exchange(m_listTextSeen, false);
    if (numbering.level == 0) {
        for (NumberCounter &counter : m_counters)
            counter.running = false;
        return;
    }
    if (numbering.level == kContinueLevel)
        return;
    QString text = numbering.before;
    if (numbering.level == kBulletLevel) {
        text += numbering.after;
        if (text.isEmpty())
            text = QStringLiteral("\u2022");
    } else {
        NumberCounter &counter = m_counters[numbering.level];
        const Numbering &list = counter.numbering;
        const bool sameList = counter.running && list.style == numbering.style && list.start == numbering.start &&
                              list.before == numbering.before && list.after == numbering.after;
        counter.value = sameList ? counter.value + 1 : numbering.start;
        counter.running = true;
        counter.numbering = numbering;
        for (int level = numbering.level + 1; level <= 9; ++level)
            m_counters[level].running = false;
        text += formatNumber(counter.value, numbering.style);
        text += numbering.before.isEmpty() && numbering.after.isEmpty() ? QStringLiteral(".") : numbering.after;
    }
    if (givenByWriter)
        return;
    text += u'\t';
    // Generated text must not make a document of many tiny numbered paragraphs grow past the
    // size of its file, the bound that keeps any input's document small.
    if (m_document->characterCount() + text.size() > consumed)
        return;
    CharProps props = chr;
    if (numbering.font >= 0)
        props.font = numbering.font;
    props.hidden = props.underline = props.strike = false;
    props.vertical = 0;
    props.raise = 0;
    QTextCursor(m_cursor.block()).insertText(text, charFormat(props));
}

void Reader::addNumberByte(uchar b)
{
    if (m_numberText.size() + m_numberBytes.size() < kMaxNumberText)
        m_numberBytes.append(char(b));
}

void Reader::addNumberChar(char16_t c)
{
    if (!m_numberBytes.isEmpty()) {
        m_numberText += decode(m_numberBytes, codePageOfFont(textFont()));
        m_numberBytes.clear();
    }
    if (m_numberText.size() < kMaxNumberText)
        m_numberText += QChar(c);
}

// The text of a \pntxtb or \pntxta group, for the \pn group around it.
void Reader::commitNumberText()
{
    m_numberText += decode(m_numberBytes, codePageOfFont(textFont()));
    m_numberBytes.clear();
    sanitize(m_numberText);
    State &numberGroup = m_stack[m_stack.size() - 2];
    if (numberGroup.dest == Dest::Numbering) {
        QString &text = top().dest == Dest::NumberBefore ? numberGroup.para.numbering.before
                                                         : numberGroup.para.numbering.after;
        text = m_numberText.left(kMaxNumberText);
    }
    m_numberText.clear();
}

// The font that text read now is in: a list number's own font, where \pnf gives one.
int Reader::textFont() const
{
    const State &state = m_stack.back();
    if ((state.dest == Dest::NumberBefore || state.dest == Dest::NumberAfter) && state.para.numbering.font >= 0)
        return state.para.numbering.font;
    return state.chr.font;
}

QString Reader::decode(const QByteArray &bytes, int codePage)
{
    if (codePage > kSymbolFontPages) {
        const auto font = rtf::SymbolFont(codePage - kSymbolFontPages);
        QString text(bytes.size(), Qt::Uninitialized);
        QChar *out = text.data();
        for (const char c : bytes)
            *out++ = QChar(rtf::symbolFontChar(font, quint8(c)));
        return text;
    }
    if (codePage != kDefaultCodePage) {
        auto [it, added] = m_decoders.try_emplace(codePage);
        if (added) {
            for (const QByteArray &name : codecNames(codePage)) {
                auto decoder = std::make_unique<QStringDecoder>(name.constData());
                if (decoder->isValid()) {
                    it->second = std::move(decoder);
                    break;
                }
            }
        }
        if (QStringDecoder *decoder = it->second.get()) {
            if (const MacCjkPage *page = macCjkPage(codePage))
                return decodeMacCjk(bytes, *page, *decoder);
            decoder->resetState();
            return decoder->decode(bytes);
        }
    }
    // Unknown code pages read as 1252, the one most RTF is written in.
    return decodeCp1252(bytes);
}

const FontEntry *Reader::font(int number) const
{
    const auto it = m_fonts.constFind(number < 0 ? m_defaultFont : number);
    return it == m_fonts.cend() ? nullptr : &*it;
}

int Reader::codePageOfFont(int number)
{
    if (number != m_memoFont || m_fontsVersion != m_memoVersion) {
        const FontEntry *entry = font(number);
        m_memoFont = number;
        m_memoVersion = m_fontsVersion;
        m_memoCodePage = entry && entry->codePage > 0 ? entry->codePage : m_docCodePage;
    }
    return m_memoCodePage;
}

QTextCharFormat Reader::charFormat(const CharProps &props) const
{
    QTextCharFormat format;
    // A symbol font's text has become Unicode, which the font itself may not draw at all
    // (fontconfig's stand-in for Symbol draws nothing): it shows in the document's font.
    if (const FontEntry *entry = font(props.font);
        entry && !entry->name.isEmpty() && entry->codePage <= kSymbolFontPages)
        format.setFontFamilies({entry->name});
    format.setFontPointSize(props.halfPoints / 2.0);
    if (props.bold)
        format.setFontWeight(QFont::Bold);
    if (props.italic)
        format.setFontItalic(true);
    if (props.underline)
        format.setFontUnderline(true);
    if (props.strike)
        format.setFontStrikeOut(true);
    if (props.vertical == 1 || (props.vertical == 0 && props.raise > 0))
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (props.vertical == 2 || (props.vertical == 0 && props.raise < 0))
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (props.caps == 1)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (props.caps == 2)
        format.setFontCapitalization(QFont::SmallCaps);
    if (const QColor color = m_colors.value(props.foreground); color.isValid())
        format.setForeground(color);
    if (const QColor color = m_colors.value(props.background); color.isValid())
        format.setBackground(color);
    return format;
}

QTextBlockFormat Reader::blockFormat(const ParaProps &props) const
{
    QTextBlockFormat format;
    format.setAlignment(Qt::Alignment(props.alignment));
    if (props.left)
        format.setLeftMargin(twipsToPixels(props.left));
    if (props.right)
        format.setRightMargin(twipsToPixels(props.right));
    // A first line that would start left of the text area (a hanging indent deeper than
    // the paragraph's indent) starts at its edge instead, where the viewer does not cut it.
    if (const int first = std::max(props.first, -props.left))
        format.setTextIndent(twipsToPixels(first));
    if (props.before)
        format.setTopMargin(twipsToPixels(props.before));
    if (props.after)
        format.setBottomMargin(twipsToPixels(props.after));
    if (props.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (!props.tabs.isEmpty()) {
        QList<QTextOption::Tab> tabs;
        tabs.reserve(props.tabs.size());
        for (const TabStop &stop : props.tabs) {
            const QChar delimiter = stop.type == QTextOption::DelimiterTab ? QChar(u'.') : QChar();
            tabs.append(QTextOption::Tab(twipsToPixels(stop.twips), stop.type, delimiter));
        }
        format.setTabPositions(tabs);
    }
    return format;
}

void Reader::startFontEntry(int number)
{
    if (m_entryOpen && (!m_entryBytes.isEmpty() || !m_entryName.isEmpty()))
        commitFontEntry();
    m_entryOpen = true;
    m_entryNumber = number;
    m_entryCodePage = 0;
    m_entryBytes.clear();
    m_entryName.clear();
}

void Reader::addFontNameByte(uchar b)
{
    if (m_entryBytes.size() + m_entryName.size() < kMaxFontNameLength)
        m_entryBytes.append(char(b));
}

void Reader::addFontNameChar(char16_t c)
{
    if (!m_entryBytes.isEmpty()) {
        m_entryName.append(decode(m_entryBytes, m_entryCodePage > 0 ? m_entryCodePage : m_docCodePage));
        m_entryBytes.clear();
    }
    if (m_entryName.size() < kMaxFontNameLength)
        m_entryName.append(QChar(c));
}

void Reader::commitFontEntry()
{
    if (m_entryOpen && (m_fonts.size() < kMaxTableEntries || m_fonts.contains(m_entryNumber))) {
        QString name = m_entryName;
        name.append(decode(m_entryBytes, m_entryCodePage > 0 ? m_entryCodePage : m_docCodePage));
        sanitize(name);
        name = name.trimmed();
        // A symbol font is known by its name: writers give it \fcharset2, or any charset.
        const rtf::SymbolFont symbol = rtf::symbolFontNamed(name);
        const int codePage = symbol != rtf::SymbolFont::None ? kSymbolFontPages + int(symbol) : m_entryCodePage;
        m_fonts.insert(m_entryNumber, FontEntry{name, codePage});
        ++m_fontsVersion;
    }
    m_entryOpen = false;
    m_entryBytes.clear();
    m_entryName.clear();
}

void Reader::commitColor()
{
    // An entry without components is the automatic colour.
    if (m_colors.size() < kMaxTableEntries)
        m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
    m_colorSet = false;
    m_red = m_green = m_blue = 0;
}

// Where the header's \rtf is, after the document's opening brace, or -1 when the data is no
// RTF. Writers put whitespace before the brace and, some of them, after it.
qsizetype headerStart(const QByteArray &data)
{
    const QByteArrayView view(data);
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    qsizetype i = 0;
    while (i < view.size()) {
        if (view.sliced(i).startsWith("\xEF\xBB\xBF"))
            i += 3;
        else if (isSpace(view.at(i)))
            ++i;
        else
            break;
    }
    if (i >= view.size() || view.at(i) != '{')
        return -1;
    ++i;
    while (i < view.size() && isSpace(view.at(i)))
        ++i;
    return view.sliced(i).startsWith("\\rtf") ? i : -1;
}

} // namespace

namespace rtf {

bool read(const QByteArray &data, QTextDocument *document)
{
    if (!document)
        return false;
    document->clear();
    const qsizetype start = headerStart(data);
    if (start < 0)
        return false;
    Reader reader(data, document);
    reader.run(start);
    return true;
}

} // namespace rtf
