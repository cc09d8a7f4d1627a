/*
 * Checks rtf::read(), which turns RTF bytes into a QTextDocument, by comparing finished documents
 * with small hand-written inputs. Many tests come in pairs: a function ending in _data fills a
 * table, and its partner reads each row into a fresh document. Helpers make the result comparable:
 * blockTexts() flattens the text, formatOf() fetches the format of a word and describe() puts
 * formats into short words. The later tests feed damaged, huge and random input and check limits
 * as well as results. The tests share no state, so their order is free.
 */
#include "rtf/rtfreader.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The document's text, blocks joined by '\n'; line separators, tabs and special spaces stay.
QString blockTexts(const QTextDocument &document)
{
    // QTextDocument::toPlainText() would turn line separators into '\n' and non-breaking spaces
    // into blanks, hiding differences the rows look for. An empty last block shows up as a
    // trailing '\n'.
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block.text());
    return blocks.join(u'\n');
}

QString pixels(qreal value)
{
    // Six significant digits without trailing zeros: 48.0 becomes "48" and 8.5 stays "8.5", which
    // hides tiny rounding errors in the conversion from the file's units.
    return QString::number(value, 'g', 6);
}

// The formatting of one character in a few words, so that a row can say what it expects.
QString describe(const QTextCharFormat &format)
{
    // The order of the parts is fixed, and expected strings have to follow it: "bold italic 18pt",
    // or "12pt fg #ff0000 bg #0000ff".
    QStringList parts;
    if (format.fontWeight() >= QFont::Bold)
        parts << QStringLiteral("bold");
    if (format.fontItalic())
        parts << QStringLiteral("italic");
    if (format.fontUnderline())
        parts << QStringLiteral("underline");
    if (format.fontStrikeOut())
        parts << QStringLiteral("strike");
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("super");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    if (format.fontCapitalization() == QFont::AllUppercase)
        parts << QStringLiteral("caps");
    if (format.fontCapitalization() == QFont::SmallCaps)
        parts << QStringLiteral("smallcaps");
    // Size and colours are listed only if the property is set. Their getters return a default for
    // an unset property, so reading them unasked could not tell "automatic" from a colour the
    // reader has set.
    if (format.hasProperty(QTextFormat::FontPointSize))
        parts << pixels(format.fontPointSize()) + QStringLiteral("pt");
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        parts << QStringLiteral("fg ") + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        parts << QStringLiteral("bg ") + format.background().color().name();
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        parts << QStringLiteral("font ") + families.join(u',');
    return parts.join(u' ');
}

QString describe(const QTextBlockFormat &format)
{
    QStringList parts;
    // The mask drops the vertical flags, so the comparisons below see the horizontal part alone.
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::AlignHCenter)
        parts << QStringLiteral("center");
    else if (horizontal == Qt::AlignRight)
        parts << QStringLiteral("right");
    else if (horizontal == Qt::AlignJustify)
        parts << QStringLiteral("justify");
    else
        parts << QStringLiteral("left");
    // The word "left" has two uses: "left left 48" is a left-aligned paragraph with a left margin
    // of 48 pixels. Zero values are omitted, so a plain paragraph is just "left".
    if (format.leftMargin() != 0)
        parts << QStringLiteral("left ") + pixels(format.leftMargin());
    if (format.rightMargin() != 0)
        parts << QStringLiteral("right ") + pixels(format.rightMargin());
    if (format.textIndent() != 0)
        parts << QStringLiteral("indent ") + pixels(format.textIndent());
    if (format.topMargin() != 0)
        parts << QStringLiteral("top ") + pixels(format.topMargin());
    if (format.bottomMargin() != 0)
        parts << QStringLiteral("bottom ") + pixels(format.bottomMargin());
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    // Each stop is its position followed by a letter for its kind, with no letter for a left tab:
    // "48,96c,192,288r,384d." has a centre tab at 96, a right tab at 288 and a decimal tab on the
    // full stop at 384. The order is that of the format, so a row also pins the sorting.
    if (!tabs.isEmpty()) {
        QStringList stops;
        for (const QTextOption::Tab &tab : tabs) {
            QString stop = pixels(tab.position);
            if (tab.type == QTextOption::RightTab)
                stop += u'r';
            else if (tab.type == QTextOption::CenterTab)
                stop += u'c';
            else if (tab.type == QTextOption::DelimiterTab)
                stop += u'd' + QString(tab.delimiter);
            stops << stop;
        }
        parts << QStringLiteral("tabs ") + stops.join(u',');
    }
    // The policy is a set of flags, hence the bit test and not a comparison.
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        parts << QStringLiteral("pagebreak");
    return parts.join(u' ');
}

// The character format of the first character of the first occurrence of `word`.
QTextCharFormat formatOf(const QTextDocument &document, const QString &word)
{
    // Without a match the format is empty and describe() gives an empty string, so a misspelt word
    // fails its comparison and does not crash.
    const QTextCursor found = document.find(word, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return QTextCharFormat();
    // A cursor can only be made on a non-const document; this one is used for reading and changes
    // nothing.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // charFormat() describes the character before the cursor. In "before bold" the word "bold"
    // starts at 7, so the cursor goes to 8; at 7 it would report the blank in front of the word.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

// A byte array from a literal that may hold NUL bytes.
template<size_t N>
QByteArray bytes(const char (&literal)[N])
{
    // N counts the zero byte that ends the literal, so N - 1 is the length written in the source.
    // A constructor taking only a pointer would stop at the first NUL inside the data.
    return QByteArray(literal, N - 1);
}

QByteArray repeated(const QByteArray &piece, int count)
{
    return piece.repeated(count);
}

// A font table with many entries, to show it stays bounded.
QByteArray bigFontTable(int fonts)
{
    // Font number i is called "Font" plus i, so the name found in a format tells which entry was
    // used. Doubled backslashes are C++ escapes; the RTF for entry 7 is {\f7 Font7;}.
    QByteArray table = "{\\fonttbl";
    for (int i = 0; i < fonts; ++i)
        table += "{\\f" + QByteArray::number(i) + " Font" + QByteArray::number(i) + ";}";
    return table + "}";
}

} // namespace

class tst_RtfReader : public QObject
{
    Q_OBJECT

private slots:
    void header_data();
    void header();
    void readingAgainReplacesTheDocument();
    void keepsTheDocumentsUndoSetting();

    void text_data();
    void text();
    void codePages_data();
    void codePages();
    void unicode_data();
    void unicode();
    void symbolFonts_data();
    void symbolFonts();
    void skippedContent_data();
    void skippedContent();
    void numbering_data();
    void numbering();
    void generatedNumbersAreBounded();

    void characterFormat_data();
    void characterFormat();
    void blockFormat_data();
    void blockFormat();
    void firstLineStartsInsideTheTextArea_data();
    void firstLineStartsInsideTheTextArea();
    void tabStopsAreBounded();

    void damagedInput_data();
    void damagedInput();
    void damagedFormatting();
    void bigTablesAreBounded();
    void junkNeverCrashes();
    void savedCrashers();

    // The shipped manual (startup/zorvanehelpfile.rtf) gets its own test here.
};

void tst_RtfReader::header_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("isRtf");

    // Rejected rows come close to RTF in different ways: RTF text inside HTML, a first control
    // word other than \rtf, and capital letters, since control words are case-sensitive.
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("plain text") << QByteArray("Hello, world") << false;
    QTest::newRow("HTML") << QByteArray("<html><body>{\\rtf1 x}</body></html>") << false;
    QTest::newRow("brace without rtf") << QByteArray("{\\b bold}") << false;
    QTest::newRow("upper case") << QByteArray("{\\RTF1 x}") << false;
    // A header is enough: neither a version number nor a closing brace is required, so a file cut
    // off early still counts as RTF.
    QTest::newRow("only the header") << QByteArray("{\\rtf") << true;
    QTest::newRow("usual header") << QByteArray("{\\rtf1\\ansi x}") << true;
    QTest::newRow("whitespace before") << QByteArray(" \r\n\t{\\rtf1 x}") << true;
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << true;
    QTest::newRow("mark and whitespace") << QByteArray("\xEF\xBB\xBF\r\n{\\rtf1 x}") << true;
    // Without its third byte the mark is not a mark, and the two bytes left over are not
    // whitespace, so the brace is no longer the first thing in the data.
    QTest::newRow("half a mark") << QByteArray("\xEF\xBB{\\rtf1 x}") << false;
    QTest::newRow("blank after the brace") << QByteArray("{ \\rtf1\\ansi Hello\\par}") << true;
    QTest::newRow("line break after the brace") << QByteArray("{\r\n\\rtf1\\ansi Hello\\par}") << true;
    QTest::newRow("whitespace on both sides of the brace") << QByteArray(" \r\n{\t \n\\rtf1 x}") << true;
    // Between the brace and \rtf only whitespace is passed over. The x here makes the data
    // something else.
    QTest::newRow("text after the brace") << QByteArray("{ x\\rtf1 y}") << false;
    QTest::newRow("a brace and whitespace only") << QByteArray("{ \r\n") << false;
}

void tst_RtfReader::header()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, isRtf);

    QTextDocument document;
    // Old text in the document shows that reading clears it in both cases: a refused input must
    // leave the document empty and not as it was.
    document.setPlainText(QStringLiteral("left over"));
    QCOMPARE(rtf::read(data, &document), isRtf);
    if (!isRtf)
        QVERIFY(document.isEmpty());
    else
        QVERIFY(!document.toPlainText().contains(QStringLiteral("left over")));
}

void tst_RtfReader::readingAgainReplacesTheDocument()
{
    // The first input leaves two paragraphs and bold text. Exactly one plain block must remain
    // after the second, so neither blocks nor formatting carry over.
    QTextDocument document;
    QVERIFY(rtf::read("{\\rtf1 {\\b first}\\par second}", &document));
    QVERIFY(rtf::read("{\\rtf1 third}", &document));
    QCOMPARE(blockTexts(document), QStringLiteral("third"));
    QCOMPARE(describe(formatOf(document, QStringLiteral("third"))), QStringLiteral("12pt"));
}

void tst_RtfReader::keepsTheDocumentsUndoSetting()
{
    QTextDocument document;
    QVERIFY(document.isUndoRedoEnabled());
    QVERIFY(rtf::read("{\\rtf1 a\\par b}", &document));
    QVERIFY(document.isUndoRedoEnabled());
    // The setting stays on, but the reading itself must not be a step the user can undo, which
    // would bring back the former content.
    QVERIFY(!document.isUndoAvailable());

    // The opposite case: a reader that switched undo off for the work and then simply on again
    // would pass the checks above and fail here.
    document.setUndoRedoEnabled(false);
    QVERIFY(rtf::read("{\\rtf1 a}", &document));
    QVERIFY(!document.isUndoRedoEnabled());
}

void tst_RtfReader::text_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    QTest::newRow("words") << QByteArray("{\\rtf1\\ansi Hello world}") << QStringLiteral("Hello world");
    // The blank that ends a control word belongs to it. After \b0 there are two blanks: the first
    // is eaten and the second is text.
    QTest::newRow("a control word eats one space") << QByteArray("{\\rtf1 \\b bold\\b0  after}")
                                                   << QStringLiteral("bold after");
    // The first blank ends \fs20, so the next 20 is text; likewise for \fs24. The result is "20"
    // and "24" side by side.
    QTest::newRow("a digit ends a parameter, not the text") << QByteArray("{\\rtf1 \\fs20 20\\fs24 24}")
                                                            << QStringLiteral("2024");
    // Line ends may fall anywhere in the source, even within a word. Only the blank before "wor"
    // in the data separates the two words.
    QTest::newRow("line ends in the source are ignored") << QByteArray("{\\rtf1 Hel\r\nlo\r wor\nld}")
                                                         << QStringLiteral("Hello world");
    QTest::newRow("escaped braces and backslash") << QByteArray("{\\rtf1 a\\\\b\\{c\\}d}") << QStringLiteral("a\\b{c}d");
    QTest::newRow("non-breaking and soft hyphen") << QByteArray("{\\rtf1 a\\~b\\-c\\_d}")
                                                  << QStringLiteral("a\u00A0b\u00ADc\u2011d");
    QTest::newRow("named punctuation")
        << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\emspace\\enspace}")
        << QStringLiteral("\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u2003\u2002");
    QTest::newRow("tab and line break") << QByteArray("{\\rtf1 a\\tab b\\line c}") << QStringLiteral("a\tb\u2028c");
    // \par ends a paragraph and opens the next, so a final \par leaves an empty last block and the
    // expected text ends in '\n'. The raw line end after it adds nothing.
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 one\\par two\\par\r\n}") << QStringLiteral("one\ntwo\n");
    QTest::newRow("backslash before a line end is a paragraph") << QByteArray("{\\rtf1 one\\\r\ntwo}")
                                                                << QStringLiteral("one\ntwo");
    QTest::newRow("section and page end paragraphs") << QByteArray("{\\rtf1 a\\sect b\\page c}")
                                                      << QStringLiteral("a\nb\nc");
    // A cell end becomes a tab only between cells. "Name\cell Score\cell\row" gives one tab, not
    // two, and \row ends the paragraph.
    QTest::newRow("table rows as tab-separated lines")
        << QByteArray("{\\rtf1 \\trowd\\cellx1000\\cellx2000\\pard\\intbl Name\\cell Score\\cell\\row"
                      "\\trowd\\cellx1000\\cellx2000\\pard\\intbl Hawks\\cell 12\\cell\\row\\pard after}")
        << QStringLiteral("Name\tScore\nHawks\t12\nafter");
    // Four cells are closed, but only the third after "a" has text. Empty cells in the middle keep
    // their tabs, so "c" stays in the third column; those after the last text leave none.
    QTest::newRow("empty cells keep their place") << QByteArray("{\\rtf1 a\\cell\\cell c\\cell\\cell\\row}")
                                                  << QStringLiteral("a\t\tc\n");
    QTest::newRow("nested table cells") << QByteArray("{\\rtf1 a\\nestcell b\\nestcell\\nestrow}")
                                        << QStringLiteral("a\tb\n");
    QTest::newRow("list text shows") << QByteArray("{\\rtf1 {\\listtext\\pard\\plain \\'b7\\tab}Item\\par"
                                                   "{\\pntext\\f1 2.\\tab}Next}")
                                     << QStringLiteral("\u00B7\tItem\n2.\tNext");
    // The instruction group holds the link's target and must not show, while the result group is
    // ordinary text with its own formatting. The blanks around the field belong to the outer text
    // and are kept.
    QTest::newRow("field result shows, its instruction does not")
        << QByteArray("{\\rtf1 see {\\field{\\*\\fldinst{ HYPERLINK \"http://example.com\" }}"
                      "{\\fldrslt{\\ul\\cf1 the site}}} now}")
        << QStringLiteral("see the site now");
    QTest::newRow("field instruction without asterisk") << QByteArray("{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 7}}}")
                                                        << QStringLiteral("7");
    // After \v the first blank ends the word and the second is hidden along with "secret". After
    // \v0 the second blank is visible text again and separates the two words.
    QTest::newRow("hidden text") << QByteArray("{\\rtf1 shown\\v  secret\\v0  too}") << QStringLiteral("shown too");
    // An unknown word disappears together with its number, minus sign included, and the one blank
    // that ends it. What follows is text.
    QTest::newRow("unknown control words are ignored") << QByteArray("{\\rtf1 \\zorvane42 a\\foo-3 b}")
                                                       << QStringLiteral("ab");
    QTest::newRow("text after a group keeps its spaces") << QByteArray("{\\rtf1 {\\b one} two}")
                                                         << QStringLiteral("one two");
    // Control bytes are dropped both raw and as \'hh escapes. The C++ literal is split after \x1f
    // because the c would otherwise be read as another hex digit.
    QTest::newRow("NUL and control bytes are dropped") << bytes("{\\rtf1 a\0b\x01\x1f" "c\\'00\\'0a\\'0dd}")
                                                       << QStringLiteral("abcd");
    QTest::newRow("raw tab byte") << QByteArray("{\\rtf1 a\tb}") << QStringLiteral("a\tb");
    QTest::newRow("blank between the brace and the header") << QByteArray("{ \\rtf1\\ansi Hello\\par}")
                                                             << QStringLiteral("Hello\n");
    QTest::newRow("line break between the brace and the header")
        << QByteArray("{\r\n\\rtf1\\ansi Hello\\par}") << QStringLiteral("Hello\n");
    QTest::newRow("mark, line break and blanks around the brace")
        << QByteArray("\xEF\xBB\xBF\r\n{ \r\n \\rtf1 {\\b Hello}}") << QStringLiteral("Hello");
}

void tst_RtfReader::text()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    QCOMPARE(blockTexts(document), expected);
}

void tst_RtfReader::codePages_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    // With no code page in the header, bytes read as Windows-1252. The row takes many from 80 to
    // 9f, where that page has punctuation and letters but Latin-1 has control characters.
    QTest::newRow("1252 by default")
        << QByteArray("{\\rtf1 \\'80\\'82\\'84\\'85\\'8a\\'8c\\'91\\'92\\'93\\'94\\'95\\'96\\'97\\'99\\'9f\\'a9\\'e9\\'ff}")
        << QStringLiteral("\u20AC\u201A\u201E\u2026\u0160\u0152\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u2122\u0178"
                          "\u00A9\u00E9\u00FF");
    QTest::newRow("1252 by name") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'93quoted\\'94 \\'80}")
                                  << QStringLiteral("\u201Cquoted\u201D \u20AC");
    QTest::newRow("upper-case hex") << QByteArray("{\\rtf1 \\'E9\\'C9}") << QStringLiteral("\u00E9\u00C9");
    QTest::newRow("1251 document") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                   << QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442");
    // \ansi after \ansicpg must not set the code page back: byte e9 is U+0439 in page 1251 and
    // would be U+00E9 in page 1252.
    QTest::newRow("code page stays when the character set follows") << QByteArray("{\\rtf1\\ansicpg1251\\ansi \\'e9}")
                                                                    << QStringLiteral("\u0439");
    // The font's character set wins over the document's code page for text in that font. The same
    // byte e9 is read three times, and only the middle one, under \f1, is Cyrillic.
    QTest::newRow("font with Cyrillic charset")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
                      "\\'e9 \\f1\\'e9\\f0  \\'e9}")
        << QStringLiteral("\u00E9 \u0439 \u00E9");
    // No \f appears in the text, so the charset has to come from the font that \deff0 names.
    QTest::newRow("default font's charset") << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\'e9}")
                                            << QStringLiteral("\u0439");
    // Charset 0 means Windows-1252 whatever the document says, while charset 1 leaves the decision
    // to the document's page. In this 1251 document byte e9 therefore reads as U+00E9 in \f0 and
    // as U+0439 in \f1.
    QTest::newRow("charset 0 is 1252 in a 1251 document")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset1 Tahoma;}}"
                      "\\f0\\'e9\\f1\\'e9}")
        << QStringLiteral("\u00E9\u0439");
    QTest::newRow("font code page") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg1253 Greek;}}\\f0\\'e1}")
                                    << QStringLiteral("\u03B1");
    // Each character comes as two separate \'hh escapes. The bytes have to be collected and
    // decoded together: 82 a0 is one character, and so is 82 a2.
    QTest::newRow("double-byte characters")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}") << QStringLiteral("\u3042\u3044");
    QTest::newRow("Macintosh character set") << QByteArray("{\\rtf1\\mac \\'8e\\'d2}") << QStringLiteral("\u00E9\u201C");
    QTest::newRow("UTF-8 code page") << QByteArray("{\\rtf1\\ansicpg65001 \\'c3\\'a9}") << QStringLiteral("\u00E9");
    QTest::newRow("unknown code page reads as 1252") << QByteArray("{\\rtf1\\ansicpg4242 \\'80\\'e9}")
                                                     << QStringLiteral("\u20AC\u00E9");
    // An impossible number is no reason to lose the good one before it, so page 1251 stays in
    // force.
    QTest::newRow("code page out of range is ignored") << QByteArray("{\\rtf1\\ansicpg1251\\ansicpg99999999 \\'e9}")
                                                       << QStringLiteral("\u0439");
    QTest::newRow("raw 8-bit bytes in the code page") << QByteArray("{\\rtf1\\ansicpg1251 \xcf\xf0}")
                                                      << QStringLiteral("\u041F\u0440");
    // Only the text is checked here: bytes of a font's name must not appear in it.
    QTest::newRow("font name in its charset") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8;}}x}")
                                              << QStringLiteral("x");

    // The Macintosh code pages of Japanese, Chinese and Korean, by number and by a font's
    // charset, and Apple's one-byte characters in each.
    QTest::newRow("Mac Japanese") << QByteArray("{\\rtf1\\mac\\ansicpg10001 \\'93\\'fa\\'96\\'7b}")
                                  << QStringLiteral("\u65E5\u672C");
    QTest::newRow("Mac Japanese by charset 78")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset78 Osaka;}}\\f1\\'93\\'fa\\'96\\'7b\\f0  \\'e9}")
        << QStringLiteral("\u65E5\u672C \u00E9");
    QTest::newRow("Mac traditional Chinese") << QByteArray("{\\rtf1\\mac\\ansicpg10002 \\'a4\\'a4\\'a4\\'e5}")
                                             << QStringLiteral("\u4E2D\u6587");
    QTest::newRow("Mac traditional Chinese by charset 81")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset81 Apple LiSung;}}\\f1\\'a4\\'a4\\'a4\\'e5}")
        << QStringLiteral("\u4E2D\u6587");
    QTest::newRow("Mac Korean") << QByteArray("{\\rtf1\\mac\\ansicpg10003 \\'c7\\'d1\\'b1\\'b9}")
                                << QStringLiteral("\uD55C\uAD6D");
    QTest::newRow("Mac Korean by charset 79")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset79 AppleGothic;}}\\f1\\'c7\\'d1\\'b1\\'b9}")
        << QStringLiteral("\uD55C\uAD6D");
    QTest::newRow("Mac simplified Chinese") << QByteArray("{\\rtf1\\mac\\ansicpg10008 \\'d6\\'d0\\'ce\\'c4}")
                                            << QStringLiteral("\u4E2D\u6587");
    QTest::newRow("Mac simplified Chinese by charset 80")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset80 STSong;}}\\f1\\'d6\\'d0\\'ce\\'c4}")
        << QStringLiteral("\u4E2D\u6587");
    QTest::newRow("Mac Roman by charset 77")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset77 Times;}}\\f1\\'8e\\'d2}") << QStringLiteral("\u00E9\u201C");
    // Some bytes outside the double-byte ranges stand for one character each. Byte b1 is a
    // half-width katakana letter, and fd, fe and ff are signs that the related Windows code page
    // does not have there.
    QTest::newRow("Mac Japanese one-byte characters")
        << QByteArray("{\\rtf1\\ansicpg10001 \\'b1\\'a0\\'fd\\'fe\\'ff\\'80}")
        << QStringLiteral("\uFF71\u00A0\u00A9\u2122\u2026\\");
    QTest::newRow("Mac traditional Chinese one-byte characters")
        << QByteArray("{\\rtf1\\ansicpg10002 \\'80\\'a0\\'fd\\'fe\\'ff}") << QStringLiteral("\\\u00A0\u00A9\u2122\u2026");
    // The single bytes differ by page, so one shared table would not do: 80 is a non-breaking
    // space in the Korean page, a backslash in the Japanese one and U+00FC in the simplified
    // Chinese one.
    QTest::newRow("Mac Korean one-byte characters") << QByteArray("{\\rtf1\\ansicpg10003 \\'80\\'81\\'82\\'83\\'84\\'ff}")
                                                    << QStringLiteral("\u00A0\u20A9\u2013\u00A9\uFF3F\u2026");
    QTest::newRow("Mac simplified Chinese one-byte characters")
        << QByteArray("{\\rtf1\\ansicpg10008 \\'80\\'a0\\'fd\\'fe\\'ff}") << QStringLiteral("\u00FC\u00A0\u00A9\u2122\u2026");
    QTest::newRow("Mac font-metric and control bytes read as nothing")
        << QByteArray("{\\rtf1\\ansicpg10002 a\\'81\\'82\\'90b}") << QStringLiteral("ab");
    // A blank after a \'hh escape is text, unlike the one after a control word, so both blanks
    // around 2024 survive.
    QTest::newRow("ASCII between double-byte characters")
        << QByteArray("{\\rtf1\\ansicpg10001 \\'93\\'fa 2024 \\'96\\'7b}") << QStringLiteral("\u65E5 2024 \u672C");
    // A trail byte can have the value of an RTF special character and is then written as an
    // escape. 83 followed by an escaped backslash (5c) is one character, so the escaped character
    // must join the pending lead byte and not end it.
    QTest::newRow("trail byte that is a backslash")
        << QByteArray("{\\rtf1\\ansicpg10001 \\'83\\\\\\'95\\\\}") << QStringLiteral("\u30BD\u8868");
    QTest::newRow("trail byte that is a brace") << QByteArray("{\\rtf1\\ansicpg932 \\'83\\{}") << QStringLiteral("\u30DC");
    // Byte 41 cannot follow b0 in this page. The two bytes together give one replacement
    // character, and reading goes on with x.
    QTest::newRow("lead byte with a trail byte out of range")
        << QByteArray("{\\rtf1\\ansicpg10008 \\'b0\\'41x}") << QStringLiteral("\uFFFDx");
    // A lead byte still waiting for its partner when the text ends is dropped without a trace.
    QTest::newRow("lead byte at the end") << QByteArray("{\\rtf1\\ansicpg10001 a\\'93}") << QStringLiteral("a");
}

void tst_RtfReader::codePages()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    QCOMPARE(blockTexts(document), expected);
}

void tst_RtfReader::unicode_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one fallback character by default") << QByteArray("{\\rtf1 \\u8364?x}") << QStringLiteral("\u20ACx");
    QTest::newRow("uc0 skips nothing") << QByteArray("{\\rtf1\\uc0 \\u8364 x}") << QStringLiteral("\u20ACx");
    QTest::newRow("uc1") << QByteArray("{\\rtf1\\uc1 \\u20320?\\u22909?}") << QStringLiteral("\u4F60\u597D");
    QTest::newRow("uc2 skips two hex bytes") << QByteArray("{\\rtf1\\uc2 \\u12354\\'82\\'a0x}")
                                             << QStringLiteral("\u3042x");
    QTest::newRow("a control word is one fallback") << QByteArray("{\\rtf1 \\u8212\\emdash x}")
                                                   << QStringLiteral("\u2014x");
    // Values are written as signed 16-bit numbers, so negative ones need 65536 added: -4064 gives
    // 61472, which is U+F020.
    QTest::newRow("negative value") << QByteArray("{\\rtf1 \\u-4064?}") << QStringLiteral("\uF020");
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?!}") << QStringLiteral("\U0001F600!");
    QTest::newRow("surrogate pair as positive values") << QByteArray("{\\rtf1 \\u55357?\\u56832?}")
                                                       << QStringLiteral("\U0001F600");
    QTest::newRow("lone surrogate is replaced") << QByteArray("{\\rtf1 a\\u55357?b}") << QStringLiteral("a\uFFFDb");
    QTest::newRow("uc is kept per group") << QByteArray("{\\rtf1 {\\uc2\\u8364??}\\u8364?x}")
                                          << QStringLiteral("\u20AC\u20ACx");
    // Three characters should be skipped, but the opening brace ends the skipping, so "a" and "b"
    // are both shown.
    QTest::newRow("fallback ends at a group boundary") << QByteArray("{\\rtf1\\uc3 \\u8364{a}b}")
                                                       << QStringLiteral("\u20ACab");
    QTest::newRow("value out of range is dropped, its fallback too") << QByteArray("{\\rtf1 \\u99999?x\\u-40000?y}")
                                                                     << QStringLiteral("xy");
    // 8233 is U+2029, which a QTextDocument takes as the start of a new block. As U+2028 it breaks
    // the line and stays within the paragraph.
    QTest::newRow("paragraph separator stays in its paragraph") << QByteArray("{\\rtf1 a\\u8233?b}")
                                                                << QStringLiteral("a\u2028b");
    QTest::newRow("ANSI alternative dropped for the Unicode one")
        << QByteArray("{\\rtf1 {\\upr{ansi?}{\\*\\ud{\\u1488?\\u1489?}}} end}") << QStringLiteral("\u05D0\u05D1 end");
}

void tst_RtfReader::unicode()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    QCOMPARE(blockTexts(document), expected);
}

void tst_RtfReader::symbolFonts_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    // \f1 has a nested group before its name, which must not become part of it. \f3 has the symbol
    // charset but another name, and \f4 has the name Symbol in capitals without the charset, so
    // the rows can tell which of the two counts.
    const QByteArray fonts = "{\\fonttbl{\\f0 Arial;}{\\f1\\fbidi\\froman\\fcharset2\\fprq2{\\*\\panose 05050102010706020507}"
                             "Symbol;}{\\f2\\fnil\\fcharset2 Wingdings;}{\\f3\\fcharset2 Marlett;}{\\f4\\fnil SYMBOL;}}";

    QTest::newRow("LibreOffice's list bullet as a private-use character")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset2 Symbol;}}{\\f1\\u61623 }\\tab Item\\par}")
        << QStringLiteral("\u2022\tItem\n");
    QTest::newRow("private-use character as a negative value, its fallback skipped")
        << QByteArray("{\\rtf1 " + fonts + "{\\f1\\u-3913\\'b7} x}") << QStringLiteral("\u2022 x");
    QTest::newRow("Symbol bytes: Greek, arrows and math signs")
        << QByteArray("{\\rtf1 " + fonts + "\\f1 abgpDW \\'ae\\'ac\\'ab\\'de\\'b3\\'a3\\'b9\\'bb\\'a5\\'d6\\'e5\\'f2\\'b6\\'b4\\'b1\\'b0\\'ce\\'c6\\'ba}")
        << QStringLiteral("\u03B1\u03B2\u03B3\u03C0\u0394\u03A9 \u2192\u2190\u2194\u21D2\u2265\u2264\u2260\u2248\u221E\u221A"
                          "\u2211\u222B\u2202\u00D7\u00B1\u00B0\u2208\u2205\u2261");
    QTest::newRow("Symbol bullet, ellipsis, euro and signs")
        << QByteArray("{\\rtf1 " + fonts + "\\f1\\'b7\\'bc\\'a0\\'d2\\'d3\\'d4\\'a7\\'a9}")
        << QStringLiteral("\u2022\u2026\u20AC\u00AE\u00A9\u2122\u2663\u2665");
    // In this font an escaped backslash is code 5c, which is the "therefore" sign, while the codes
    // of the braces are braces.
    QTest::newRow("escaped characters in Symbol are its codes") << QByteArray("{\\rtf1 " + fonts + "\\f1\\\\\\{\\}}")
                                                                << QStringLiteral("\u2234{}");
    // \f4 has no charset, so the font is recognised by its name, and capitals make no difference.
    QTest::newRow("Symbol known by name, whatever the charset")
        << QByteArray("{\\rtf1 " + fonts + "\\f4\\'b7\\'61}") << QStringLiteral("\u2022\u03B1");
    // Codes with no character of their own are neither dropped nor shown as Latin letters: f0
    // becomes U+F0F0, which still tells the code.
    QTest::newRow("Symbol code without a character keeps its private-use form")
        << QByteArray("{\\rtf1 " + fonts + "\\f1\\'f0\\'80}") << QStringLiteral("\uF0F0\uF080");
    QTest::newRow("Wingdings bullets, boxes, check marks and arrows")
        << QByteArray("{\\rtf1 " + fonts + "\\f2\\'9f\\'a7\\'6c\\'6e\\'6f\\'71\\'76\\'d8\\'e8\\'e0\\'f0\\'fc\\'fb\\'fe\\'fd}")
        << QStringLiteral("\u2022\u25AA\u25CF\u25A0\u25A1\u2751\u2756\u27A2\u2794\u2192\u21E8\u2714\u2718\u2611\u2612");
    QTest::newRow("Wingdings as private-use characters")
        << QByteArray("{\\rtf1 " + fonts + "\\f2\\u61692?\\u61608?}") << QStringLiteral("\u2714\u25FB");
    // These pictures exist in Unicode only above U+FFFF. They keep their private-use form: 25
    // becomes U+F025.
    QTest::newRow("Wingdings picture outside the plane keeps its private-use form")
        << QByteArray("{\\rtf1 " + fonts + "\\f2\\'25\\'43}") << QStringLiteral("\uF025\uF043");
    // The symbol reading ends with the group. The same byte b7 is a bullet inside and a middle dot
    // after it.
    QTest::newRow("text after a symbol font reads in its own font")
        << QByteArray("{\\rtf1 " + fonts + "{\\f1\\'b7}\\tab a\\'b7}") << QStringLiteral("\u2022\ta\u00B7");
    QTest::newRow("private-use character outside a symbol font stays")
        << QByteArray("{\\rtf1 " + fonts + "\\f0\\u61623?}") << QStringLiteral("\uF0B7");
    QTest::newRow("other fonts of the symbol charset read as before")
        << QByteArray("{\\rtf1 " + fonts + "\\f3\\'b7\\u61623?}") << QStringLiteral("\u00B7\uF0B7");
}

void tst_RtfReader::symbolFonts()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    QCOMPARE(blockTexts(document), expected);
}

void tst_RtfReader::skippedContent_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    // All the tables a full-size writer puts in front, with names and semicolons that must not
    // reach the text. Some groups carry \* and others, such as \info and \stylesheet, have to be
    // skipped by name.
    QTest::newRow("header tables")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}"
                      "{\\colortbl ;\\red255\\green0\\blue0;}"
                      "{\\stylesheet{\\s0 Normal;}{\\*\\cs10 \\additive Default Paragraph Font;}}"
                      "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
                      "{\\listname ;}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                      "{\\info{\\title The title}{\\author Someone}{\\creatim\\yr2024\\mo1\\dy2}}"
                      "{\\*\\rsidtbl \\rsid123}{\\*\\generator Riched20 10.0;}{\\*\\xmlnstbl {\\xmlns1 http://x}}"
                      "{\\*\\themedata 504b0304}{\\*\\colorschememapping 3c3f786d}{\\*\\latentstyles\\lsdstimax376"
                      "{\\lsdlockedexcept Normal;}}{\\*\\datastore 0105}{\\*\\mmathPr\\mdispDef1}text}")
        << QStringLiteral("text");
    // \* at the start of a group lets a reader skip a destination it does not know, together with
    // the groups nested in it.
    QTest::newRow("unknown ignorable destination") << QByteArray("{\\rtf1 a{\\*\\zorvanedata 42 {nested} text}b}")
                                                   << QStringLiteral("ab");
    // In the middle of a group \* has no such meaning, so the unknown word after it is ignored
    // like others and b stays visible.
    QTest::newRow("asterisk only counts after a brace") << QByteArray("{\\rtf1 a\\*\\zorvane b}") << QStringLiteral("ab");
    QTest::newRow("pictures")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}"
                      "{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn shapeType}{\\sv 75}}}\\wmetafile8 0100}}"
                      "{\\nonshppict{\\pict\\wmetafile8 0100}}b}")
        << QStringLiteral("ab");
    QTest::newRow("object with its result")
        << QByteArray("{\\rtf1 a{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0105}"
                      "{\\result{\\pict\\wmetafile8 01}}}b}")
        << QStringLiteral("ab");
    QTest::newRow("headers, footers and footnotes")
        << QByteArray("{\\rtf1 {\\header head}{\\footer foot}{\\headerl l}{\\footerr r}"
                      "body{\\super\\chftn{\\footnote\\pard\\plain note}}}")
        << QStringLiteral("body");
    // The definition's own text shows only as the number it describes (the second \pn
    // replaces the first).
    QTest::newRow("old-style numbering definition")
        << QByteArray("{\\rtf1 {\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}{\\pn\\pnlvlbody{\\pntxta .}}item}")
        << QStringLiteral("1.\titem");
    QTest::newRow("number text outside a numbering definition") << QByteArray("{\\rtf1 a{\\pntxtb x}{\\pntxta y}b}")
                                                                << QStringLiteral("ab");
    // Four raw bytes follow the blank: two closing braces, an opening one and a backslash. If they
    // were read as RTF, the group would end too early; they are passed over by count, and the next
    // brace closes the group.
    QTest::newRow("binary data with braces in it") << QByteArray("{\\rtf1 a{\\*\\blob\\bin4 }}{\\}b}")
                                                   << QStringLiteral("ab");
    // The six bytes include a NUL, hence bytes(). They also hold a brace on either side of a
    // backslash, which must not count while the picture is skipped.
    QTest::newRow("binary data in a picture")
        << bytes("{\\rtf1 a{\\pict\\bin6 \x00}\\{\x01\xff}b}") << QStringLiteral("ab");
    QTest::newRow("binary data in the text") << QByteArray("{\\rtf1 a\\bin3 xyzb}") << QStringLiteral("ab");
    // A negative length skips nothing, so b is still there.
    QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 b}") << QStringLiteral("ab");
    QTest::newRow("bookmarks") << QByteArray("{\\rtf1 {\\*\\bkmkstart here}x{\\*\\bkmkend here}}")
                               << QStringLiteral("x");
    // The word is not the first in a group of its own. If it hid the rest of its group, the whole
    // document would vanish.
    QTest::newRow("a destination word at the top level hides nothing") << QByteArray("{\\rtf1 \\pict a}")
                                                                        << QStringLiteral("a");
}

void tst_RtfReader::skippedContent()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    QCOMPARE(blockTexts(document), expected);
}

// Numbers and bullets that a writer leaves to the reader (\pn without \pntext), as the
// start of each paragraph's text.
void tst_RtfReader::numbering_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    const QByteArray symbol = "{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}";
    // A definition that rows put before each paragraph, as some writers do. It repeats \pnstart1,
    // so the rows also show that repeating a definition does not restart the count.
    const QByteArray decimal = "{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta .}}";

    // Byte b7 is read in the font that \pnf1 names, which makes it a bullet. The reader puts a tab
    // between the generated text and the item.
    QTest::newRow("bullet in the Symbol font")
        << QByteArray("{\\rtf1\\ansi " + symbol + "\\pard\\li720\\fi-360{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}"
                      "Item\\par}")
        << QStringLiteral("\u2022\tItem\n");
    QTest::newRow("bullet without its text") << QByteArray("{\\rtf1 {\\*\\pn\\pnlvlblt}Item\\par}")
                                             << QStringLiteral("\u2022\tItem\n");
    QTest::newRow("bullet of the writer's own text")
        << QByteArray("{\\rtf1 {\\*\\pn\\pnlvlblt{\\pntxtb \\endash}}Item\\par}") << QStringLiteral("\u2013\tItem\n");
    QTest::newRow("numbers count the paragraphs")
        << QByteArray("{\\rtf1 \\pard" + decimal + "one\\par\\pard" + decimal + "two\\par\\pard" + decimal + "three\\par}")
        << QStringLiteral("1.\tone\n2.\ttwo\n3.\tthree\n");
    // One definition serves the following paragraphs too, until \pard ends it. With no text given
    // for before or after, a full stop is added.
    QTest::newRow("number without its text ends in a full stop")
        << QByteArray("{\\rtf1 {\\*\\pn\\pnlvlbody\\pndec}one\\par two\\par}") << QStringLiteral("1.\tone\n2.\ttwo\n");
    QTest::newRow("numbering without a known level is simple numbering") << QByteArray("{\\rtf1 {\\*\\pn\\pnlvldec}one\\par}")
                                                          << QStringLiteral("1.\tone\n");
    QTest::newRow("numbering ends with pard")
        << QByteArray("{\\rtf1 " + decimal + "one\\par\\pard plain\\par}") << QStringLiteral("1.\tone\nplain\n");
    // The plain paragraph breaks the list, so the next numbered one starts at 1 again and not at
    // 3.
    QTest::newRow("a paragraph outside the list starts it again")
        << QByteArray("{\\rtf1 \\pard" + decimal + "one\\par\\pard" + decimal + "two\\par\\pard plain\\par\\pard" + decimal +
                      "again\\par}")
        << QStringLiteral("1.\tone\n2.\ttwo\nplain\n1.\tagain\n");
    QTest::newRow("start number, text before and after")
        << QByteArray("{\\rtf1 {\\*\\pn\\pnlvlbody\\pndec\\pnstart7{\\pntxtb (}{\\pntxta )}}seven\\par eight\\par}")
        << QStringLiteral("(7)\tseven\n(8)\teight\n");
    // The first list counts 3 and 4. The second has another format and its own start, 49, which
    // needs the subtractive forms for both digits: xl and ix.
    QTest::newRow("Roman numerals") << QByteArray("{\\rtf1 {\\*\\pn\\pnlvlbody\\pnucrm\\pnstart3}a\\par b\\par\\pard"
                                                  "{\\*\\pn\\pnlvlbody\\pnlcrm\\pnstart49{\\pntxta )}}c\\par}")
                                    << QStringLiteral("III.\ta\nIV.\tb\nxlix)\tc\n");
    // Letters go on after Z with AA, so 26 is Z and 27 is AA. The list after it has no start
    // number and begins at a.
    QTest::newRow("letters") << QByteArray("{\\rtf1 {\\*\\pn\\pnlvlbody\\pnucltr\\pnstart26}a\\par b\\par\\pard"
                                           "{\\*\\pn\\pnlvlbody\\pnlcltr}c\\par}")
                             << QStringLiteral("Z.\ta\nAA.\tb\na.\tc\n");
    // Each level has its own count. Going back to level 1 continues with 2, and the next level 2
    // item begins at a) again because a higher level came between.
    QTest::newRow("outline levels count apart")
        << QByteArray("{\\rtf1 {\\*\\pn\\pnlvl1\\pndec{\\pntxta .}}one\\par{\\*\\pn\\pnlvl2\\pnlcltr{\\pntxta )}}sub\\par"
                      "{\\*\\pn\\pnlvl2\\pnlcltr{\\pntxta )}}sub\\par{\\*\\pn\\pnlvl1\\pndec{\\pntxta .}}two\\par"
                      "{\\*\\pn\\pnlvl2\\pnlcltr{\\pntxta )}}sub\\par}")
        << QStringLiteral("1.\tone\na)\tsub\nb)\tsub\n2.\ttwo\na)\tsub\n");
    // A bulleted paragraph does not end the numbered list around it, unlike a paragraph without
    // numbering.
    QTest::newRow("bullets within a numbered list")
        << QByteArray("{\\rtf1 " + decimal + "one\\par{\\*\\pn\\pnlvlblt}point\\par" + decimal + "two\\par}")
        << QStringLiteral("1.\tone\n\u2022\tpoint\n2.\ttwo\n");
    QTest::newRow("continued paragraph has no number")
        << QByteArray("{\\rtf1 " + decimal + "one\\par{\\*\\pn\\pnlvlcont}more\\par" + decimal + "two\\par}")
        << QStringLiteral("1.\tone\nmore\n2.\ttwo\n");
    // The second \par closes an empty paragraph that still takes number 2, so the next one is 3.
    QTest::newRow("empty item keeps its number")
        << QByteArray("{\\rtf1 " + decimal + "one\\par\\par three\\par}") << QStringLiteral("1.\tone\n2.\t\n3.\tthree\n");
    QTest::newRow("last paragraph without a paragraph mark")
        << QByteArray("{\\rtf1 " + decimal + "one\\par two}") << QStringLiteral("1.\tone\n2.\ttwo");
    // Formatting goes back at the end of the group, but the count must outlive it, or both items
    // would be number 1.
    QTest::newRow("numbering in a group of its own")
        << QByteArray("{\\rtf1 {\\pard" + decimal + "one\\par}{\\pard" + decimal + "two\\par}}")
        << QStringLiteral("1.\tone\n2.\ttwo\n");
    // Word writes the number twice: as text (\pntext) and as its definition. The text wins.
    QTest::newRow("the writer's pntext, not a second bullet")
        << QByteArray("{\\rtf1 " + symbol + "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}Item\\par}")
        << QStringLiteral("\u2022\tItem\n");
    QTest::newRow("the writer's listtext, not a second number")
        << QByteArray("{\\rtf1 {\\listtext 1.\\tab}" + decimal + "one\\par}") << QStringLiteral("1.\tone\n");
    // The first number comes from the writer's text, yet it has to be counted, so that the first
    // generated one is 2.
    QTest::newRow("numbers go on after the writer's own")
        << QByteArray("{\\rtf1 {\\pntext 1.\\tab}" + decimal + "one\\par" + decimal + "two\\par}")
        << QStringLiteral("1.\tone\n2.\ttwo\n");
    // Of 100 characters only the first 32 are used, which keeps a long definition from being
    // multiplied by each paragraph.
    QTest::newRow("number text is bounded")
        << QByteArray("{\\rtf1 {\\*\\pn\\pnlvlblt{\\pntxtb " + QByteArray(100, 'x') + "}}Item\\par}")
        << QString(QString(32, u'x') + QStringLiteral("\tItem\n"));
    QTest::newRow("control characters in number text are dropped")
        << QByteArray("{\\rtf1 {\\*\\pn\\pnlvlblt{\\pntxtb \\'01>\\'0d}}Item\\par}") << QStringLiteral(">\tItem\n");
}

void tst_RtfReader::numbering()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    QCOMPARE(blockTexts(document), expected);
}

// However many numbered paragraphs a file holds, its document stays no larger than the file.
void tst_RtfReader::generatedNumbersAreBounded()
{
    // In full each number would take at least 34 characters: 32 x, a digit and a tab. For 10000
    // paragraphs that is 340000, but the input has little more than 40000 bytes because an item
    // costs only the four of \par. The reader therefore has to stop making numbers at some point.
    const QByteArray data = "{\\rtf1 {\\*\\pn\\pnlvlbody\\pndec{\\pntxtb " + QByteArray(32, 'x') + "}}" +
                            QByteArray("\\par").repeated(10000) + "}";
    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    // All paragraphs are kept even when numbers are not; the last \par opens one more, empty
    // block.
    QCOMPARE(document.blockCount(), 10001);
    // The 1 is for the block end that an empty document already counts. The first paragraph must
    // still have its full number.
    QVERIFY(document.characterCount() <= data.size() + 1);
    QCOMPARE(document.begin().text(), QString(32, u'x') + QStringLiteral("1\t"));
}

void tst_RtfReader::characterFormat_data()
{
    QTest::addColumn<QByteArray>("data");
    // The two lists run in parallel: the first expected string belongs to the first word. A word
    // is looked up by its first occurrence, so it must not appear earlier inside another word of
    // the row.
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("expected");

    // The first entry is empty and stands for the automatic colour, index 0. Then come red as 1,
    // blue as 2 and green as 3.
    const QByteArray colors = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}";

    QTest::newRow("default is 12 pt")
        << QByteArray("{\\rtf1 plain}") << QStringList{"plain"} << QStringList{"12pt"};
    QTest::newRow("bold") << QByteArray("{\\rtf1 before \\b bold\\b0  after}")
                          << QStringList{"before", "bold", "after"} << QStringList{"12pt", "bold 12pt", "12pt"};
    QTest::newRow("italic") << QByteArray("{\\rtf1 \\i slanted\\i0  upright}") << QStringList{"slanted", "upright"}
                            << QStringList{"italic 12pt", "12pt"};
    QTest::newRow("underline ends three ways")
        << QByteArray("{\\rtf1 \\ul one\\ulnone  two \\ul three\\ul0  four \\uldb five\\ulnone  six}")
        << QStringList{"one", "two", "three", "four", "five", "six"}
        << QStringList{"underline 12pt", "12pt", "underline 12pt", "12pt", "underline 12pt", "12pt"};
    QTest::newRow("strike") << QByteArray("{\\rtf1 \\strike gone\\strike0  kept}") << QStringList{"gone", "kept"}
                            << QStringList{"strike 12pt", "12pt"};
    QTest::newRow("superscript and subscript")
        << QByteArray("{\\rtf1 x\\super up\\sub down\\nosupersub  level}") << QStringList{"up", "down", "level"}
        << QStringList{"super 12pt", "sub 12pt", "12pt"};
    QTest::newRow("raised and lowered text")
        << QByteArray("{\\rtf1\\ansi x{\\up6 two} and y{\\dn4 low} z}") << QStringList{"x", "two", "and", "low", "z"}
        << QStringList{"12pt", "super 12pt", "12pt", "sub 12pt", "12pt"};
    QTest::newRow("up0 and dn0 go back to the line")
        << QByteArray("{\\rtf1 \\up6 raised\\up0  level\\dn3  lowered\\dn0  back}")
        << QStringList{"raised", "level", "lowered", "back"} << QStringList{"super 12pt", "12pt", "sub 12pt", "12pt"};
    QTest::newRow("up and dn without a number, and negative")
        << QByteArray("{\\rtf1 \\up high\\dn  deep\\up-2  below\\dn-2  above\\plain  plain}")
        << QStringList{"high", "deep", "below", "above", "plain"}
        << QStringList{"super 12pt", "sub 12pt", "sub 12pt", "super 12pt", "12pt"};
    QTest::newRow("super and sub win over up and dn")
        << QByteArray("{\\rtf1 \\up6\\sub first\\nosupersub  second}") << QStringList{"first", "second"}
        << QStringList{"sub 12pt", "super 12pt"};
    QTest::newRow("capitals") << QByteArray("{\\rtf1 \\caps big\\caps0  \\scaps small}") << QStringList{"big", "small"}
                              << QStringList{"caps 12pt", "smallcaps 12pt"};
    QTest::newRow("plain resets the character formatting")
        << QByteArray("{\\rtf1 " + colors + "\\b\\i\\ul\\strike\\fs40\\cf1\\cb2 all\\plain  none}")
        << QStringList{"all", "none"}
        << QStringList{"bold italic underline strike 20pt fg #ff0000 bg #0000ff", "12pt"};
    // A group starts with a copy of the outer formatting. \b0 affects only its own group, so
    // "back" is bold again, and "outer" has nothing of it.
    QTest::newRow("group restores the formatting")
        << QByteArray("{\\rtf1 {\\b\\i\\fs36 inner {\\b0 deeper} back} outer}")
        << QStringList{"inner", "deeper", "back", "outer"}
        << QStringList{"bold italic 18pt", "italic 18pt", "bold italic 18pt", "12pt"};
    // 17 half points are 8.5 pt. \fs without a number goes back to the default of 12 pt.
    QTest::newRow("font size in half points") << QByteArray("{\\rtf1 \\fs17 small\\fs48  large\\fs  default}")
                                              << QStringList{"small", "large", "default"}
                                              << QStringList{"8.5pt", "24pt", "12pt"};
    // Sizes are held between 1 and 1638 pt, also for a number too large for 32 bits, so a layout
    // never gets a zero or negative size from \fs.
    QTest::newRow("font size clamped")
        << QByteArray("{\\rtf1 \\fs99999999999 huge\\fs0  zero\\fs-20  negative}")
        << QStringList{"huge", "zero", "negative"} << QStringList{"1638pt", "1pt", "1pt"};
    // Index 0 removes the colour and does not set black, so describe() lists no colour for "auto".
    QTest::newRow("colours")
        << QByteArray("{\\rtf1 " + colors + "\\cf1 red\\cf2\\cb1  blue\\cf0\\cb0  auto \\highlight3 marked}")
        << QStringList{"red", "blue", "auto", "marked"}
        << QStringList{"12pt fg #ff0000", "12pt fg #0000ff bg #ff0000", "12pt", "12pt bg #008000"};
    // The table has the indexes 0 to 3, so 4 and -1 do not exist. Such a word leaves the colour as
    // it was, and the text stays red.
    QTest::newRow("colour index out of range is ignored")
        << QByteArray("{\\rtf1 " + colors + "\\cf1 red\\cf4  still\\cf-1  again\\cb99999999999  plain}")
        << QStringList{"red", "still", "again", "plain"}
        << QStringList{"12pt fg #ff0000", "12pt fg #ff0000", "12pt fg #ff0000", "12pt fg #ff0000"};
    // Index 0 can also hold a real colour, and an empty entry further on is automatic. Components
    // are limited to 0 and 255: 300 becomes ff and -4 becomes 00, giving #ff00ff.
    QTest::newRow("empty colour entry is automatic")
        << QByteArray("{\\rtf1 {\\colortbl\\red1\\green2\\blue3;;\\red300\\green-4\\blue255;}"
                      "\\cf0 first\\cf1  second\\cf2  third}")
        << QStringList{"first", "second", "third"} << QStringList{"12pt fg #010203", "12pt", "12pt fg #ff00ff"};
    // The closing brace completes an entry that still has no semicolon.
    QTest::newRow("colour table without the last semicolon")
        << QByteArray("{\\rtf1 {\\colortbl;\\red9\\green9\\blue9}\\cf1 grey}") << QStringList{"grey"}
        << QStringList{"12pt fg #090909"};
    // Nested groups, such as the one with the alternative name, stay out of the font's name. \f7
    // is not in the table and leaves no font name, while \plain goes back to the font that \deff0
    // chose.
    QTest::newRow("font table")
        << QByteArray("{\\rtf1\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                      "{\\f1\\fswiss{\\*\\panose 020b0604020202020204}Arial{\\*\\falt Helvetica};}"
                      "{\\f2\\fmodern Courier New}}default \\f1 swiss\\f2  modern\\f7  unknown\\plain  reset}")
        << QStringList{"default", "swiss", "modern", "unknown", "reset"}
        << QStringList{"12pt font Times New Roman", "12pt font Arial", "12pt font Courier New", "12pt",
                       "12pt font Times New Roman"};
    // Here a semicolon and the next \f separate the fonts and no braces do. The order in the text
    // is reversed, so a mix-up of the two would show.
    QTest::newRow("font table without inner groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fnil Consolas;\\f1\\fnil\\fcharset0 Segoe UI;}\\f1 segoe\\f0  consolas}")
        << QStringList{"segoe", "consolas"} << QStringList{"12pt font Segoe UI", "12pt font Consolas"};
    // Read into Unicode, a symbol font's text shows in the document's font.
    QTest::newRow("symbol fonts leave no font name")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}"
                      "{\\f3\\fcharset2 Marlett;}}\\f1 abg\\f2\\'fc\\'fc\\f3  marlett\\f0  arial}")
        << QStringList{"\u03B1\u03B2\u03B3", "\u2714\u2714", "marlett", "arial"}
        << QStringList{"12pt", "12pt", "12pt font Marlett", "12pt font Arial"};
    QTest::newRow("font with Unicode name")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fnil \\u23435?\\u20307?;}}\\f0 x}") << QStringList{"x"}
        << QStringList{"12pt font \u5B8B\u4F53"};
    QTest::newRow("formatting in list text and field results")
        << QByteArray("{\\rtf1 " + colors + "{\\listtext\\b 1.\\tab}{\\field{\\*\\fldinst HYPERLINK x}"
                      "{\\fldrslt{\\ul\\cf2 link}}} text}")
        << QStringList{"1.", "link", "text"} << QStringList{"bold 12pt", "underline 12pt fg #0000ff", "12pt"};
    // The number takes the paragraph's formatting where it is generated, in front of the item:
    // size 10 pt, but not the bold, underline and raising that start in the group after it. Being
    // a symbol, it has no font name.
    QTest::newRow("a generated bullet at the paragraph's size")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\f0\\fs20"
                      "{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}{\\b\\ul\\up6 Item}\\par}")
        << QStringList{"\u2022", "Item"} << QStringList{"10pt", "bold underline super 10pt font Arial"};
    QTest::newRow("a generated number in the paragraph's font")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f1\\fs28\\i{\\*\\pn\\pnlvlbody\\pndec}Item\\par}")
        << QStringList{"1.", "Item"} << QStringList{"italic 14pt font Courier New", "italic 14pt font Courier New"};
}

void tst_RtfReader::characterFormat()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, words);
    QFETCH(QStringList, expected);

    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    QStringList actual;
    for (const QString &word : words) {
        // A missing word stops the row and prints the whole text, which says more than an empty
        // format would.
        QVERIFY2(!document.find(word).isNull(), qPrintable(word + " in " + blockTexts(document)));
        actual << describe(formatOf(document, word));
    }
    QCOMPARE(actual, expected);
}

void tst_RtfReader::blockFormat_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("alignment") << QByteArray("{\\rtf1 \\qc centre\\par\\qr right\\par\\qj justified\\par\\ql left}")
                               << QStringList{"center", "right", "justify", "left"};
    // A paragraph has one set of properties, and what is in force when it ends decides. \qr
    // replaces \qc for the whole first paragraph and goes on into the next.
    QTest::newRow("properties at the paragraph mark count")
        << QByteArray("{\\rtf1 \\qc starts centred\\qr  ends right\\par next}") << QStringList{"right", "right"};
    QTest::newRow("pard resets the paragraph") << QByteArray("{\\rtf1 \\qc\\li720\\tx720 a\\par\\pard b}")
                                               << QStringList{"center left 48 tabs 48", "left"};
    // The file counts in twips, 1440 to the inch. At 96 pixels to the inch 15 twips are one pixel,
    // so 720 becomes 48, -360 becomes -24 and 240 becomes 16.
    QTest::newRow("margins in pixels at 96 dpi")
        << QByteArray("{\\rtf1 \\li1440\\ri720\\fi-360\\sb240\\sa120 x}")
        << QStringList{"left left 96 right 48 indent -24 top 16 bottom 8"};
    // The limit is 31680 twips, or 2112 pixels. Negative values for the right margin and the space
    // below become 0 and are therefore not listed.
    QTest::newRow("indents clamped")
        << QByteArray("{\\rtf1 \\li99999999999\\ri-720\\fi-99999\\sb99999\\sa-1 x}")
        << QStringList{"left left 2112 indent -2112 top 2112"};
    // A kind word such as \tqr counts for the next \tx only, so the last stop, 720, is a plain
    // one. 4320 twips give 288 pixels, 1440 give 96 and 5760 give 384.
    QTest::newRow("tab stops sorted, with their kinds")
        << QByteArray("{\\rtf1 \\tx2880\\tqr\\tx4320\\tqc\\tx1440\\tqdec\\tx5760\\tx720 x}")
        << QStringList{"left tabs 48,96c,192,288r,384d."};
    QTest::newRow("tab stop at the same place replaced") << QByteArray("{\\rtf1 \\tx720\\tqr\\tx720 x}")
                                                         << QStringList{"left tabs 48r"};
    // The group has ended by the time \par comes, so its centring and indent are already gone. In
    // the next row \par stands inside the group and the paragraph stays centred.
    QTest::newRow("paragraph properties kept per group")
        << QByteArray("{\\rtf1 {\\qc\\li360 inside}\\par outside}") << QStringList{"left", "left"};
    QTest::newRow("group ending before the paragraph mark")
        << QByteArray("{\\rtf1 {\\qc inside\\par}outside}") << QStringList{"center", "left"};
    QTest::newRow("page break starts a paragraph") << QByteArray("{\\rtf1 first\\page second\\par third}")
                                                   << QStringList{"left", "left pagebreak", "left"};
    QTest::newRow("page break before") << QByteArray("{\\rtf1 a\\par\\pagebb b\\par\\pard c}")
                                       << QStringList{"left", "left pagebreak", "left"};
    QTest::newRow("rows are paragraphs") << QByteArray("{\\rtf1 a\\cell b\\cell\\row c\\cell\\row}")
                                         << QStringList{"left", "left", "left"};
    // The \pard in the list text would wipe the indents if it were not confined to its group. The
    // second entry is the empty paragraph that the last \par opens.
    QTest::newRow("list text keeps the paragraph's properties")
        << QByteArray("{\\rtf1 \\li720\\fi-360{\\listtext\\pard\\plain \\'b7\\tab}item\\par}")
        << QStringList{"left left 48 indent -24", "left left 48 indent -24"};
    QTest::newRow("first line left of the text area starts at its edge")
        << QByteArray("{\\rtf1\\ansi\\pard\\fi-432 Heading\\par}") << QStringList{"left", "left"};
    // The indent may take back as much as the left margin gives. A margin of 24 limits -48 to -24,
    // a margin of 0 leaves nothing of -1, and a margin of 48 lets -48 stand.
    QTest::newRow("hanging indent deeper than the left indent")
        << QByteArray("{\\rtf1 \\li360\\fi-720 a\\par\\li0\\fi-1 b\\par\\pard\\li720\\fi-720 c}")
        << QStringList{"left left 24 indent -24", "left", "left left 48 indent -48"};
}

void tst_RtfReader::blockFormat()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, expected);

    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    QStringList actual;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        actual << describe(block.blockFormat());
    QCOMPARE(actual, expected);
}

void tst_RtfReader::firstLineStartsInsideTheTextArea_data()
{
    QTest::addColumn<QByteArray>("paragraph");
    QTest::addColumn<qreal>("indent"); // pixels right of where a plain paragraph starts

    QTest::newRow("first line left of the text area") << QByteArray("\\pard\\fi-432 Heading") << 0.0;
    QTest::newRow("hanging indent deeper than the left indent") << QByteArray("\\pard\\li360\\fi-720 Heading") << 0.0;
    // 720 twips of margin are 48 pixels and the hanging indent takes 24 of them back, so the first
    // line starts 24 pixels in.
    QTest::newRow("hanging indent within the left indent") << QByteArray("\\pard\\li720\\fi-360 Heading") << 24.0;
    QTest::newRow("first line indented") << QByteArray("\\pard\\fi360 Heading") << 24.0;
}

// Laid out, the first line of each paragraph starts at or right of the text area's left
// edge, with the whole of its first word on it.
void tst_RtfReader::firstLineStartsInsideTheTextArea()
{
    QFETCH(QByteArray, paragraph);
    QFETCH(qreal, indent);

    QTextDocument document;
    // The second paragraph is plain and serves as the reference, so the document's own margin
    // cancels out when the two starts are subtracted.
    QVERIFY(rtf::read("{\\rtf1\\ansi " + paragraph + "\\par\\pard plain}", &document));
    // The blocks have no lines to measure until the text is laid out; giving a width and asking
    // for the size brings that about.
    document.setTextWidth(400);
    QVERIFY(document.size().height() > 0);
    // The rectangle of a line is relative to its block's layout, so the layout's position has to
    // be added before two blocks can be compared.
    const auto lineStart = [](const QTextBlock &block) {
        return block.layout()->position().x() + block.layout()->lineAt(0).naturalTextRect().left();
    };
    const QTextBlock subject = document.begin();
    const QTextBlock plain = document.lastBlock();
    QCOMPARE(plain.text(), QStringLiteral("plain"));
    QVERIFY(plain.layout()->lineCount() > 0 && subject.layout()->lineCount() > 0);
    QCOMPARE(lineStart(subject) - lineStart(plain), indent);
    QVERIFY(lineStart(subject) >= 0);
    // The paragraph's first line must hold the whole word: a text start in the right place would
    // not help if the word were broken.
    const QTextLine first = subject.layout()->lineAt(0);
    QVERIFY(subject.text().mid(first.textStart(), first.textLength()).startsWith(QStringLiteral("Heading")));
}

void tst_RtfReader::tabStopsAreBounded()
{
    // Stops at every 15 twips are one pixel apart, so a position equals its ordinal number. The
    // last check then shows that the first 64 were kept, and not the last 64 or a mixture.
    QByteArray data = "{\\rtf1 ";
    for (int i = 1; i <= 200; ++i)
        data += "\\tx" + QByteArray::number(i * 15);
    data += " x}";

    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    const QList<QTextOption::Tab> tabs = document.begin().blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 64);
    QCOMPARE(tabs.first().position, 1.0);
    QCOMPARE(tabs.last().position, 64.0);
}

void tst_RtfReader::damagedInput_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    // Input may end at any point. What was complete before the end is kept, and the unfinished
    // piece is dropped without making the read fail.
    QTest::newRow("truncated after the header") << QByteArray("{\\rtf1") << QString();
    QTest::newRow("truncated in a control word") << QByteArray("{\\rtf1 abc\\pa") << QStringLiteral("abc");
    QTest::newRow("truncated after a backslash") << QByteArray("{\\rtf1 abc\\") << QStringLiteral("abc");
    QTest::newRow("truncated in a hex byte") << QByteArray("{\\rtf1 abc\\'") << QStringLiteral("abc");
    QTest::newRow("one hex digit") << QByteArray("{\\rtf1 abc\\'4") << QStringLiteral("abc");
    // Only the backslash and the quote disappear; characters that are not hex digits go on as
    // text.
    QTest::newRow("bad hex digits") << QByteArray("{\\rtf1 a\\'zzb}") << QStringLiteral("azzb");
    QTest::newRow("truncated in the font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << QString();
    QTest::newRow("truncated after \\u") << QByteArray("{\\rtf1 a\\u8364") << QStringLiteral("a\u20AC");
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 {\\b bold {\\i both") << QStringLiteral("bold both");
    // Surplus closing braces are ignored. The outermost group is never left, so text after them
    // still belongs to the document.
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}} b}}") << QStringLiteral("a b");
    QTest::newRow("extra closing brace inside") << QByteArray("{\\rtf1 {\\b x}} y}") << QStringLiteral("x y");
    // The skip count stops at 16, exactly the characters from 0 to f. Without a limit one such
    // word could silently swallow the rest of the text.
    QTest::newRow("uc clamped") << QByteArray("{\\rtf1 \\uc99999999999\\u8364 0123456789abcdefXYZ}")
                                << QStringLiteral("\u20ACXYZ");
    QTest::newRow("negative uc") << QByteArray("{\\rtf1 \\uc-3\\u8364 x}") << QStringLiteral("\u20ACx");
    // The count runs past the end of the data, so everything left is taken as binary. In the next
    // row that includes the closing brace and b.
    QTest::newRow("huge binary length") << QByteArray("{\\rtf1 a\\bin999999999 xyz") << QStringLiteral("a");
    QTest::newRow("huge binary length in a skipped group") << QByteArray("{\\rtf1 a{\\pict\\bin99999999999 }b}")
                                                           << QStringLiteral("a");
    // An overlong word is dropped as a whole. Cut up, it would yield \b or \par words that the
    // file does not contain, and a paragraph break between x and y.
    QTest::newRow("control word longer than 32 letters")
        << QByteArray("{\\rtf1 \\" + repeated("b", 40) + " x\\" + repeated("par", 20) + " y}") << QStringLiteral("xy");
    // All 60 digits belong to the number although no integer type could hold it; none may spill
    // into the text.
    QTest::newRow("parameter of many digits") << QByteArray("{\\rtf1 \\li" + repeated("9", 60) + " x}")
                                              << QStringLiteral("x");
    // A minus counts as part of a number only with a digit after it. Here it is text, and so is
    // the blank, since the minus already ended the word.
    QTest::newRow("lone minus is no parameter") << QByteArray("{\\rtf1 \\b- x}") << QStringLiteral("- x");
    // Nesting must not cost call stack or memory without bound. The closing braces are counted all
    // the same, so "after" is still inside the document.
    QTest::newRow("100 000 groups deep")
        << QByteArray("{\\rtf1 " + repeated("{", 100000) + "deep" + repeated("}", 100000) + "after}")
        << QStringLiteral("deepafter");
    QTest::newRow("100 000 groups never closed") << QByteArray("{\\rtf1 " + repeated("{\\b ", 100000) + "deep")
                                                 << QStringLiteral("deep");
    // Groups nested too deep have no state of their own, yet skipping has to begin and end with
    // the right brace: hidden content stays hidden and "shown" directly after it appears.
    QTest::newRow("skipped destination below the stack limit")
        << QByteArray("{\\rtf1 " + repeated("{", 1000) + "{\\*\\zorvane hidden}{\\pict 0102}shown" +
                      repeated("}", 1000) + " after}")
        << QStringLiteral("shown after");
    QTest::newRow("font table below the stack limit")
        << QByteArray("{\\rtf1 " + repeated("{", 1000) + "{\\fonttbl{\\f0 Arial;}}x" + repeated("}", 1000) + "}")
        << QStringLiteral("x");
    QTest::newRow("brace-only junk") << QByteArray("{\\rtf1 }{}{{}}}}{{{a") << QStringLiteral("a");
    QTest::newRow("paragraphs in a font table are no paragraphs")
        << QByteArray("{\\rtf1{\\fonttbl\\par{\\f0\\par Arial;}}x}") << QStringLiteral("x");
}

void tst_RtfReader::damagedInput()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    QCOMPARE(blockTexts(document), expected);
}

// Formatting survives damage where the braces allow it to.
void tst_RtfReader::damagedFormatting()
{
    QTextDocument document;

    // The same document serves all the inputs, since each read replaces what was there.
    QVERIFY(rtf::read("{\\rtf1 {\\b bold {\\i both", &document));
    QCOMPARE(describe(formatOf(document, QStringLiteral("bold"))), QStringLiteral("bold 12pt"));
    QCOMPARE(describe(formatOf(document, QStringLiteral("both"))), QStringLiteral("bold italic 12pt"));

    // The surplus brace closes nothing, and the bold of the inner group does not come back for the
    // text after it.
    QVERIFY(rtf::read("{\\rtf1 {\\b x}} y}", &document));
    QCOMPARE(describe(formatOf(document, QStringLiteral("y"))), QStringLiteral("12pt"));

    // Past the stack limit groups keep no state, yet the braces still balance: the groups
    // that made the text italic and bold end where their braces say.
    QVERIFY(rtf::read("{\\rtf1 {\\b first{\\i slant" + repeated("{", 600) + "x" + repeated("}", 600) + "still}second}plain}",
                      &document));
    QCOMPARE(blockTexts(document), QStringLiteral("firstslantxstillsecondplain"));
    QCOMPARE(describe(formatOf(document, QStringLiteral("x"))), QStringLiteral("bold italic 12pt"));
    // This word follows 600 closing braces. If those without a saved state each took one from the
    // stack, the italic and bold groups would be closed by now.
    QCOMPARE(describe(formatOf(document, QStringLiteral("still"))), QStringLiteral("bold italic 12pt"));
    QCOMPARE(describe(formatOf(document, QStringLiteral("second"))), QStringLiteral("bold 12pt"));
    QCOMPARE(describe(formatOf(document, QStringLiteral("plain"))), QStringLiteral("12pt"));

    // Forty letters b are one unknown word and not forty times \b, so x is not bold.
    QVERIFY(rtf::read("{\\rtf1 \\" + repeated("b", 40) + " x}", &document));
    QCOMPARE(describe(formatOf(document, QStringLiteral("x"))), QStringLiteral("12pt"));
}

void tst_RtfReader::bigTablesAreBounded()
{
    // Entry i has red i modulo 256 with green 1 and blue 2, so the colour found in the text tells
    // which entry was taken. The empty entry in front is index 0.
    QByteArray colors = "{\\colortbl;";
    for (int i = 1; i < 10000; ++i)
        colors += "\\red" + QByteArray::number(i % 256) + "\\green1\\blue2;";
    colors += "}";
    const QByteArray data = "{\\rtf1 " + bigFontTable(10000) + colors +
                            "\\f5 five\\f4095  last\\f9000  beyond\\cf255  coloured\\cf5000  same}";

    QTextDocument document;
    QVERIFY(rtf::read(data, &document));
    QCOMPARE(blockTexts(document), QStringLiteral("five last beyond coloured same"));
    QCOMPARE(describe(formatOf(document, QStringLiteral("five"))), QStringLiteral("12pt font Font5"));
    // 4095 is the highest font number kept, which makes 4096 fonts. 9000 was in the table of the
    // file but beyond the limit, so it acts like an unknown font and leaves no name.
    QCOMPARE(describe(formatOf(document, QStringLiteral("last"))), QStringLiteral("12pt font Font4095"));
    QCOMPARE(describe(formatOf(document, QStringLiteral("beyond"))), QStringLiteral("12pt"));
    QCOMPARE(describe(formatOf(document, QStringLiteral("coloured"))), QStringLiteral("12pt fg #ff0102"));
    // Entry 5000 would be #880102, because 5000 modulo 256 is 136. Keeping the colour of \cf255
    // shows that the entry was not stored and its index is ignored as out of range.
    QCOMPARE(describe(formatOf(document, QStringLiteral("same"))), QStringLiteral("12pt fg #ff0102"));
}

// Random bytes after a valid header, with every special character of RTF well represented.
void tst_RtfReader::junkNeverCrashes()
{
    const QByteArray alphabet = bytes("{}\\'*;0123456789-abfiluvxyz \r\n\t\0\x80\xff");
    // A fixed start value gives the same inputs in every run, so a failing round can be repeated.
    quint32 seed = 12345;
    const auto next = [&seed] {
        // Unsigned arithmetic wraps round by definition. The lowest bits of such a generator
        // repeat after few steps, so they are shifted out before the value is used with small
        // divisors.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 200; ++round) {
        QByteArray data = "{\\rtf1 ";
        const int length = int(next() % 4000);
        // About one byte in four can be any value; the others come from the alphabet. Purely
        // random bytes would rarely form a group or a control word.
        for (int i = 0; i < length; ++i)
            data += next() % 4 == 0 ? char(next() & 0xFF) : alphabet.at(int(next() % alphabet.size()));
        QTextDocument document;
        QVERIFY(rtf::read(data, &document));
        // Generated bullets and numbers are the way a document could outgrow its input, so the
        // limit is checked here too. The message gives the round.
        QVERIFY2(document.characterCount() <= data.size() + 1, qPrintable(QString::number(round)));
    }
}

// Inputs that once broke the reader, or were made to try: each must read, and the document
// can hold no more characters than the input had bytes.
void tst_RtfReader::savedCrashers()
{
    // The directory comes from the build as a macro holding a string literal, so the test does not
    // depend on where it is started.
    const QDir dir(QStringLiteral(RTF_CRASHERS_DIR));
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    // With a wrong path the loop would have nothing to do and the test would pass without testing.
    QVERIFY(!files.isEmpty());
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        QTextDocument document;
        rtf::read(data, &document);
        // The file name in the message tells which input broke the limit.
        QVERIFY2(document.characterCount() <= data.size() + 1, qPrintable(info.fileName()));
    }
}

// Laying out text needs fonts, so this test runs with a GUI application.
QTEST_MAIN(tst_RtfReader)
#include "tst_rtfreader.moc"
