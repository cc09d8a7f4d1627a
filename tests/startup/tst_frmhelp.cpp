/*
 * Exercises the help window from outside: its geometry in twips, what its viewer shows for a given
 * file, and the content of the manual that ships. Tests that need a help file write it into one
 * shared temporary folder before they build a frmHelp on that folder, since the text is already in
 * place once the constructor returns. The cleanup slot empties the folder again, so a test that
 * writes nothing meets a missing file. Geometry is read back through extender and compared at 15
 * twips to the pixel.
 */
#include "core/extender.h"
#include "startup/frmhelp.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// Qt Test runs the private slots in the order they are declared, calling cleanup after each test
// row. A slot whose name ends in _data fills the table for the test of the same name, which then
// runs once per row.
class tst_frmHelp : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the tests share one path; what a test leaves in it
    // would reach the next one if cleanup did not remove it.
    QTemporaryDir folder;

    // Returns false when the file can't be opened or takes fewer bytes than given, so callers wrap
    // it in QVERIFY. The file is flushed and closed when the local QFile goes out of scope, before
    // a frmHelp can read it.
    [[nodiscard]] bool writeHelpFile(const QByteArray &content)
    {
        QFile file(frmHelp::helpFilePath(folder.path()));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    }

    // Measures the viewer in the twips the expected values are written in. The casts drop any
    // fraction, so results compare exactly as integers.
    static QRect viewerTwips(const frmHelp &help)
    {
        const QWidget *v = help.viewer();
        return QRect(int(extender::left(v)), int(extender::top(v)), int(extender::width(v)),
                     int(extender::height(v)));
    }

private slots:
    // The name may belong to a file or, after one row of the missing-file test, to a folder.
    // QFile::remove deals with the first and rmdir with the second; whichever does not apply fails
    // without harm, and the results are ignored.
    void cleanup() { QFile::remove(frmHelp::helpFilePath(folder.path())); QDir(folder.path()).rmdir(QStringLiteral("zorvanehelpfile.rtf")); }

    void windowLooksAsDesigned()
    {
        frmHelp help(folder.path());
        QCOMPARE(help.windowTitle(), QStringLiteral("Zorvane Help"));
        QCOMPARE(help.viewer()->objectName(), QStringLiteral("rtbHelp"));
        QCOMPARE(help.palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(help.size(), QSize(737, 618)); // 11055 x 9270 twips
        QVERIFY(!help.isModal());
        QVERIFY(help.viewer()->isReadOnly());
        // The frame is known only once the window system has shown the window, so the outer size
        // is read after the exposure wait. With no frame at all, 737 x 618 pixels would give a
        // viewer of 11055 - 240 = 10815 by 9270 - 420 = 8850 twips.
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        const QSize outer = help.frameGeometry().size();
        QCOMPARE(viewerTwips(help), QRect(120, 0, outer.width() * 15 - 240, outer.height() * 15 - 420));
        QCOMPARE(frmHelp::helpFilePath(QStringLiteral("/opt/zorvane")),
                 QDir::toNativeSeparators(QStringLiteral("/opt/zorvane/zorvanehelpfile.rtf")));
    }

    void missingHelpFileShowsTheNotice_data()
    {
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::newRow("no file") << false;
        QTest::newRow("a folder of that name") << true;
    }

    void missingHelpFileShowsTheNotice()
    {
        QFETCH(bool, folderInItsPlace);
        // A folder of that name exists but can't be read as a file, so a mere check for existence
        // would not lead to the notice.
        if (folderInItsPlace)
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("zorvanehelpfile.rtf")));
        frmHelp help(folder.path());
        help.show();
        QCOMPARE(help.viewer()->toPlainText(),
                 QStringLiteral("Help file has been moved from its normal location.  Please reinstall the program."));
    }

    void helpFileIsShownFormatted()
    {
        // The bold group closes before the first \par, so the second paragraph must start in
        // normal weight again. The blank after a control word only ends that word and is not part
        // of the text.
        QVERIFY(writeHelpFile("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                              "{\\b Starting}\\par Press {\\b F1} for help.\\par}"));
        frmHelp help(folder.path());
        help.show();
        QTextDocument *doc = help.viewer()->document();
        QCOMPARE(doc->begin().text(), QStringLiteral("Starting"));
        // The first begin() gives the block, the second an iterator over its fragments, the runs
        // of text that share one character format.
        QCOMPARE(doc->begin().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        const QTextBlock second = doc->begin().next();
        QCOMPARE(second.text(), QStringLiteral("Press F1 for help."));
        QCOMPARE(second.begin().fragment().charFormat().fontWeight(), int(QFont::Normal));
    }

    // A file without the rich-text header is still somebody's help text: shown as it is.
    void plainTextFileIsShownAsText()
    {
        QVERIFY(writeHelpFile("Call the desk on 2210.\n"));
        frmHelp help(folder.path());
        // Read without showing the window: the text is loaded by construction alone. The final
        // line break must survive too.
        QCOMPARE(help.viewer()->toPlainText(), QStringLiteral("Call the desk on 2210.\n"));
    }

    void viewerFollowsTheWindow_data()
    {
        // Sizes are the window's outer size, frame included, as the rules have them.
        QTest::addColumn<QSize>("requested"); // pixels
        QTest::addColumn<QSize>("window");    // pixels, after the rules
        QTest::addColumn<QRect>("viewer");    // twips
        // 1920 x 15 = 28800, less 240 is 28560; 1080 x 15 = 16200, less 420 is 15780.
        QTest::newRow("full screen") << QSize(1920, 1080) << QSize(1920, 1080) << QRect(120, 0, 28560, 15780);
        // 2700 twips are exactly 180 pixels, but 1700 are 113.3, so the lowest whole height is 114
        // pixels. That is 1710 twips, which leaves 1290 for the viewer.
        QTest::newRow("exactly the minimum") << QSize(180, 114) << QSize(180, 114) << QRect(120, 0, 2460, 1290);
        QTest::newRow("too low") << QSize(400, 60) << QSize(400, 114) << QRect(120, 0, 5760, 1290);
        QTest::newRow("too narrow") << QSize(90, 300) << QSize(180, 300) << QRect(120, 0, 2460, 4080);
        QTest::newRow("both") << QSize(20, 20) << QSize(180, 114) << QRect(120, 0, 2460, 1290);
    }

    // The window never goes below 2700 x 1700 twips; the viewer keeps 240 twips less width
    // and 420 less height, and wraps its lines 450 twips inside its right edge.
    void viewerFollowsTheWindow()
    {
        QFETCH(QSize, requested);
        QFETCH(QSize, window);
        QFETCH(QRect, viewer);
        frmHelp help(folder.path());
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // resize() takes the size without the frame while the table gives outer sizes, so the
        // frame's share is measured first and taken off.
        const QSize frame = help.frameGeometry().size() - help.size();
        help.resize(requested - frame);
        // A window system may apply a resize later, so the comparison is retried until the size
        // settles; the viewer is checked only after that.
        QTRY_COMPARE(help.frameGeometry().size(), window);
        QCOMPARE(viewerTwips(help), viewer);
        // The margin is a position from the viewer's left edge, in twips: 28560 - 450 = 28110 for
        // the full-screen row, which is 1874 pixels for the wrap width below.
        QCOMPARE(help.viewer()->rightMargin(), viewer.width() - 450.0);
        QCOMPARE(help.viewer()->lineWrapColumnOrWidth(), extender::toPixels(viewer.width() - 450.0));
    }

    // A long paragraph wraps inside the margin instead of running under the scroll bar.
    void linesWrapInsideTheMargin()
    {
        // Forty repeats of a 40-character sentence make one paragraph of 1600 characters, far too
        // long for three lines at this width.
        QVERIFY(writeHelpFile("{\\rtf1\\ansi " + QByteArray("The clock counts down from ten minutes. ").repeated(40)
                      + "\\par}"));
        frmHelp help(folder.path());
        help.show();
        help.resize(600, 400);
        QTRY_COMPARE(help.size(), QSize(600, 400));
        QTextDocument *doc = help.viewer()->document();
        // The outer width less the viewer's 240 and the margin's 450 twips. Without a frame, 600
        // pixels give 9000 - 690 = 8310 twips, or 554 pixels.
        const int margin = extender::toPixels(help.frameGeometry().width() * 15 - 240 - 450);
        QCOMPARE(doc->textWidth(), qreal(margin));
        QVERIFY(doc->begin().layout()->lineCount() > 3);
        QVERIFY(doc->documentLayout()->documentSize().width() <= margin);
        // The visible area has to be wider than the wrap width, or the ends of lines would be cut
        // off.
        QVERIFY(margin < help.viewer()->viewport()->width());
    }

    // Minimised, the viewer keeps its size; restored, it fits the restored window.
    void minimisedWindowLeavesTheViewerAlone()
    {
        frmHelp help(folder.path());
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        const QRect before = viewerTwips(help);
        help.showMinimized();
        QTRY_VERIFY(help.isMinimized());
        // Resizing while minimised is what could disturb the viewer; its geometry must still equal
        // the one taken before.
        help.resize(500, 300);
        QCOMPARE(viewerTwips(help), before);
        help.showNormal();
        QTRY_VERIFY(!help.isMinimized());
        // The expected size is worked out from whatever outer size the window comes back with, so
        // the test does not depend on how the platform restores it.
        const QSize outer = help.frameGeometry().size();
        QCOMPARE(viewerTwips(help), QRect(120, 0, outer.width() * 15 - 240, outer.height() * 15 - 420));
    }

    void escapeClosesTheWindow()
    {
        // Created on the heap because closing deletes the window; a local object would be
        // destroyed twice. The QPointer turns null at deletion, which may need a turn of the event
        // loop, hence the retry. The key goes to the viewer, so Escape has to work from inside the
        // text as well.
        auto *help = new frmHelp(folder.path());
        QPointer<frmHelp> alive(help);
        help->show();
        QTest::keyClick(help->viewer(), Qt::Key_Escape);
        QTRY_VERIFY(!alive);
    }

    // The manual says what the program does: the splash's keys, when typing 0 on the clock
    // sounds the buzzer, the commands on a picture area, the message of a failed save and
    // the fallback of a hand-edited key. Old sentences that said otherwise are gone.
    void shippedManualMatchesTheProgram_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        // Adds a row whose text must be in the manual; noLonger adds one whose text must be
        // absent. fromUtf8 is needed because some texts hold curly quotes or a dash.
        const auto says = [](const char *name, const char *text) {
            QTest::newRow(name) << QString::fromUtf8(text) << true;
        };
        const auto noLonger = [](const char *name, const char *text) {
            QTest::newRow(name) << QString::fromUtf8(text) << false;
        };
        says("splash: Tab", "Tab (and Shift+Tab) moves between the two buttons");
        says("splash: Space", "Space presses that button");
        says("splash: other keys", "Enter, Esc and all other keys do nothing there");
        noLonger("splash: no other keys", "reacts to no other keys");
        says("zero typed in", "The buzzer then sounds, unless it has already sounded since the clock last "
                              "showed a time above zero");
        says("zero typed in, example", "0.0; the buzzer sounds if the clock was above zero before");
        noLonger("zero always buzzes", "0.0 \u2013 and the buzzer sounds");
        noLonger("zero always buzzes, example", "0.0, and the buzzer sounds");
        says("picture area", "The command keys still work there, but no display takes digits");
        says("picture area, keys at a glance", "also after a click on a picture area");
        noLonger("no key on a picture", "no key works on the board");
        noLonger("not on a picture", "not while a picture is selected");
        says("failed save", "\u201cThe settings could not be saved to file: reason. They stay in effect until "
                            "the program is closed.\u201d");
        says("failed save, what is lost", "the next start brings back the ones saved before");
        says("failed save, troubleshooting", "Is a directory: a folder has the settings file\u2019s name");
        says("hand-edited key", "it goes back to the key its command starts with");
    }
    void shippedManualMatchesTheProgram()
    {
        QFETCH(QString, text);
        QFETCH(bool, present);
        // QStringLiteral needs a literal at compile time, so the macro has to expand to a quoted
        // path.
        QFile shipped(QStringLiteral(SHIPPED_HELP_FILE));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QVERIFY(writeHelpFile(shipped.readAll()));
        frmHelp help(folder.path());
        // Lines of the source wrap anywhere; the reader sees one text.
        const QString plain = help.viewer()->document()->toPlainText().simplified();
        // One comparison serves both kinds of row: a required sentence that is missing fails, and
        // so does an old one that is still there.
        QCOMPARE(plain.contains(text), present);
    }

    // The manual that ships: a real, formatted document with headings, bold keys, and
    // every key the operator needs named.
    void shippedManualReads()
    {
        QFile shipped(QStringLiteral(SHIPPED_HELP_FILE));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QVERIFY(writeHelpFile(shipped.readAll()));
        frmHelp help(folder.path());
        help.show();
        QTextDocument *doc = help.viewer()->document();
        const QString text = doc->toPlainText();
        // The notice for a missing file is under a hundred characters, so this length also rules
        // out that the fallback was shown.
        QVERIFY(text.size() > 4000);
        for (const char *words : {"bypass", "F1", "F2", "F11", "full screen", "Options", "NumLock", "buzzer",
                                  "12:00", "12:05", "Game restored after an unexpected stop"})
            QVERIFY2(text.contains(QLatin1String(words), Qt::CaseInsensitive), words);
        // Backslashes may be text (a registry path); a lower-case word after one is a
        // control word that leaked.
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\\\[a-z]"))), "control words leaked into the text");
        QVERIFY2(!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}')), "braces leaked");
        // Both count fragments, not characters: each comparison adds 0 or 1. A fragment with no
        // point size of its own reports 0 and so is not counted as a heading.
        int bold = 0, largerThanBody = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                bold += f.fontWeight() >= QFont::Bold;
                largerThanBody += f.fontPointSize() >= 14;
            }
        }
        QVERIFY2(bold > 20, "no bold key names");
        QVERIFY2(largerThanBody > 5, "no headings");
        // It also ships beside the built program, where the help window looks for it.
        QFile built(frmHelp::helpFilePath(QStringLiteral(BUILT_PROGRAM_DIR)));
        QVERIFY(built.open(QIODevice::ReadOnly));
        // The earlier readAll left the shipped file at its end, so it is rewound first; otherwise
        // the second read would give nothing. The comma expression does both steps, and its
        // parentheses keep it a single macro argument.
        QCOMPARE(built.readAll(), (shipped.seek(0), shipped.readAll()));
    }
};

// Supplies main() for this test. The moc file is included below because a Q_OBJECT class defined
// in a source file needs its generated code in the same unit.
QTEST_MAIN(tst_frmHelp)
#include "tst_frmhelp.moc"
