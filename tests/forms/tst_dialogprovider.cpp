/*
 * Tests the dialog provider in three parts: the conversion of bar-separated filter text to Qt name
 * filters, the scripted fake used in place of real dialogs, and the Qt provider with its real
 * modal dialogs. The Qt tests share one pattern. A callback is handed to whenModal first, then the
 * provider call blocks while its dialog is open; the callback records what the dialog shows into
 * local variables and closes it. The checks on those variables run after the provider has
 * returned.
 */
#include "forms/dialogprovider.h"

#include "core/olecolor.h"
#include "support/fakedialogprovider.h"
#include "support/modaldialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

class tst_DialogProvider : public QObject
{
    Q_OBJECT

private slots:
    void toQtFilters_data();
    void toQtFilters();
    void fakeAnswersInOrderThenCancels();
    void qtColor_data();
    void qtColor();
    void qtOpenFile_data();
    void qtOpenFile();
    void qtOpenFileListsWhatTheFilterNames_data();
    void qtOpenFileListsWhatTheFilterNames();
    void qtAskYesNo_data();
    void qtAskYesNo();
    void qtShowWarning();
};

void tst_DialogProvider::toQtFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");

    // The input alternates text and patterns between bars. The text is kept as it is, and the
    // patterns follow in a bracket of their own, separated by spaces instead of semicolons.
    QTest::newRow("sounds") << "Sounds *.wav|*.wav" << QStringList{"Sounds *.wav (*.wav)"};
    // The text already has a bracket, without png. The result has png in the second bracket, so
    // the patterns come from after the bar and not from the text.
    QTest::newRow("pictures")
        << "Pictures (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg;*.png"
        << QStringList{"Pictures (*.bmp;*.gif;*.jpg) (*.bmp *.gif *.jpg *.png)"};
    QTest::newRow("two filters") << "Text|*.txt|All|*.*" << QStringList{"Text (*.txt)", "All (*.*)"};
    // Splitting at semicolons gives *.a, an empty piece, *.b and another empty piece; the two
    // empty ones must not leave extra spaces.
    QTest::newRow("empty patterns dropped") << "Text|*.a;;*.b;" << QStringList{"Text (*.a *.b)"};
    // A text with no bar after it has no patterns and yields no filter at all.
    QTest::newRow("text without patterns") << "Text" << QStringList{};
}

void tst_DialogProvider::toQtFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(DialogProvider::toQtFilters(filter), expected);
}

void tst_DialogProvider::fakeAnswersInOrderThenCancels()
{
    FakeDialogProvider fake;
    // Two ways to cancel: the second colour call meets nullopt, and the third finds the list used
    // up. Both return the initial colour passed in, 7 and then 9.
    fake.colors = {0x123456, std::nullopt};
    fake.files = {QStringLiteral("/a.wav")};
    fake.answers = {true};

    QCOMPARE(fake.chooseColor(nullptr, 7), 0x123456);
    QCOMPARE(fake.chooseColor(nullptr, 7), 7);
    QCOMPARE(fake.chooseColor(nullptr, 9), 9);
    QCOMPARE(fake.openFile(nullptr, QStringLiteral("S|*.wav")), QStringLiteral("/a.wav"));
    // With no file left the fake answers as a cancelled dialog does, with an empty string;
    // askYesNo likewise falls back to false below.
    QCOMPARE(fake.openFile(nullptr, QStringLiteral("S|*.wav")), QString());
    QVERIFY(fake.askYesNo(nullptr, QStringLiteral("T"), QStringLiteral("M")));
    QVERIFY(!fake.askYesNo(nullptr, QStringLiteral("T"), QStringLiteral("M")));
    fake.showWarning(nullptr, QStringLiteral("W"), QStringLiteral("Why"));

    // Three colour, two file and two yes/no calls plus one warning. Cancelled calls are recorded
    // too, so the indexes below count them: 3 is the first openFile, 5 the first askYesNo and 7
    // the warning.
    QCOMPARE(fake.calls.size(), 8);
    QCOMPARE(fake.calls.at(7).kind, FakeDialogProvider::Call::Warning);
    QCOMPARE(fake.calls.at(7).title, QStringLiteral("W"));
    QCOMPARE(fake.calls.at(7).message, QStringLiteral("Why"));
    QCOMPARE(fake.calls.at(2).initialColor, 9);
    QCOMPARE(fake.calls.at(3).filter, QStringLiteral("S|*.wav"));
    QCOMPARE(fake.calls.at(5).title, QStringLiteral("T"));
    QCOMPARE(fake.calls.at(5).message, QStringLiteral("M"));
}

void tst_DialogProvider::qtColor_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("expected");
    QTest::newRow("cancelled gives the initial colour") << false << 0x00332211;
    // Red 0x40, green 0x80 and blue 0xC0 are picked in the dialog; with blue in the high byte that
    // reads 0x00C08040. The three differ, so swapped channels would show.
    QTest::newRow("chosen colour in 0x00BBGGRR") << true << 0x00C08040;
}

void tst_DialogProvider::qtColor()
{
    QFETCH(bool, accept);
    QFETCH(int, expected);
    // A value no colour converts to, so the last check also fails if the callback never ran.
    int initialSeen = -1;
    whenModal([&](QWidget *w) {
        auto *dlg = qobject_cast<QColorDialog *>(w);
        QVERIFY(dlg);
        // Read before the dialog is changed, to see that it opened on the colour passed in.
        initialSeen = qColorToOle(dlg->currentColor());
        if (accept) {
            dlg->setCurrentColor(QColor(0x40, 0x80, 0xC0));
            dlg->accept();
        } else {
            dlg->reject();
        }
    });
    QtDialogProvider provider;
    QCOMPARE(provider.chooseColor(nullptr, 0x00332211), expected);
    QCOMPARE(initialSeen, 0x00332211);
}

void tst_DialogProvider::qtOpenFile_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("file chosen") << true;
    QTest::newRow("cancelled") << false;
}

void tst_DialogProvider::qtOpenFile()
{
    QFETCH(bool, accept);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("horn.wav"));
    {
        // The inner scope closes the file before the dialog opens. It stays empty, as only its
        // existence matters: an ExistingFile dialog does not accept a missing one.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList filters;
    // Starts at a mode other than the expected one, so a callback that did not run cannot pass the
    // check.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool qtDialog = false;
    whenModal([&](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        QVERIFY(dlg);
        filters = dlg->nameFilters();
        mode = dlg->fileMode();
        qtDialog = dlg->testOption(QFileDialog::DontUseNativeDialog);
        if (accept) {
            dlg->setDirectory(dir.path());
            dlg->selectFile(file);
            // The call is virtual, so going through QDialog still runs QFileDialog's own accept
            // with its check of the selection.
            static_cast<QDialog *>(dlg)->accept(); // QFileDialog hides accept()
        } else {
            dlg->reject();
        }
    });
    QtDialogProvider provider;
    const QString chosen = provider.openFile(nullptr, QStringLiteral("Sounds *.wav|*.wav"));
    QCOMPARE(filters, QStringList{QStringLiteral("Sounds *.wav (*.wav)")});
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QVERIFY(qtDialog); // the dialog whose matching the next test knows
    // The provider returns the path with the platform's separators, backslashes on Windows, while
    // QTemporaryDir gives forward slashes. Cancelling gives an empty string.
    QCOMPARE(chosen, accept ? QDir::toNativeSeparators(file) : QString());
}

void tst_DialogProvider::qtOpenFileListsWhatTheFilterNames_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("pictures, any letter case")
        << "Pictures (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg"
        << QStringList{"a.bmp", "b.GIF", "c.Jpg", "d.JPG", "k.BmP"};
    QTest::newRow("sounds") << "Sounds *.wav|*.wav" << QStringList{"i.wav", "j.WAV"};
}

// The files the dialog lists in a folder: those its filter names, whatever their letter case,
// and nothing else (folders aside).
void tst_DialogProvider::qtOpenFileListsWhatTheFilterNames()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    // Near misses stand among the matches: jpeg for jpg, a file called jpg with no dot, and
    // l.jpg.txt, where the extension is not at the end. The differing first letters keep names
    // apart on file systems that ignore case.
    for (const char *name : {"a.bmp", "b.GIF", "c.Jpg", "d.JPG", "e.png", "f.jpeg", "g.txt", "h.PNG", "i.wav",
                             "j.WAV", "k.BmP", "jpg", "l.jpg.txt"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // A folder named like a picture, which no row expects among the files.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));

    QStringList shown;
    bool loaded = false;
    whenModal([&](QWidget *w) {
        if (auto *dlg = qobject_cast<QFileDialog *>(w)) {
            shown = listedFiles(dlg, dir.path(), &loaded);
            dlg->reject();
        }
    });
    QtDialogProvider provider;
    QCOMPARE(provider.openFile(nullptr, filter), QString());
    // Checked before the list, so a folder that was not read is reported as such and not as a
    // wrong filter result.
    QVERIFY(loaded);
    QCOMPARE(shown, listed);
}

void tst_DialogProvider::qtAskYesNo_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void tst_DialogProvider::qtAskYesNo()
{
    QFETCH(bool, yes);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Starts empty, and the comparison at the end is exact: a third button would fail as surely as
    // a missing one.
    QMessageBox::StandardButtons buttons;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        // A click on the real button closes the box, so the answer passes through the provider's
        // own mapping of buttons to bool.
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    QtDialogProvider provider;
    QCOMPARE(provider.askYesNo(nullptr, QStringLiteral("Reset Colors"), QStringLiteral("Sure?")), yes);
    QCOMPARE(title, QStringLiteral("Reset Colors"));
    QCOMPARE(text, QStringLiteral("Sure?"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
}

// A warning box with the title and text given and only an OK button; it returns once closed.
void tst_DialogProvider::qtShowWarning()
{
    bool isBox = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        isBox = box != nullptr;
        // Any other modal widget is closed so that showWarning can return; the test then fails at
        // the isBox check.
        if (!box) {
            w->close();
            return;
        }
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    QtDialogProvider provider;
    provider.showWarning(nullptr, QStringLiteral("Settings not saved"), QStringLiteral("No room."));
    QVERIFY(isBox);
    QCOMPARE(title, QStringLiteral("Settings not saved"));
    QCOMPARE(text, QStringLiteral("No room."));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

QTEST_MAIN(tst_DialogProvider)
#include "tst_dialogprovider.moc"
