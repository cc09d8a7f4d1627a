/*
 * Drives the options dialog through its real widgets, with clicks, key presses and page changes,
 * while the store, dialogs and keyboard behind it are fakes that record what reached them. A
 * typical test fills a Fixture with settings, opens the dialog on it, works the controls, and then
 * compares the controls, the settings record and the stored values. The controls and the dialog's
 * own temporary paths hold changes until OK copies them to the record and the store, so many tests
 * check both sides of that step. Answers for faked message, colour and file dialogs must be queued
 * before the click that asks for them, in the order of asking. Keys go to whichever widget has the
 * focus, so those tests need the dialog to be shown and active first.
 */
#include "forms/controls.h"
#include "leddisplay/facetled.h"
#include "options/frmoptions.h"
#include "options/keylabel.h"
#include "forms/dialogprovider.h"
#include "support/fakeservices.h"
#include "support/modaldialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using tempiva::FacetLED;

namespace {

// Colour numbers carry red in the lowest byte: 0x80FFFF is red 255, green 255 and blue 128, a pale
// yellow. Read as RRGGBB it would be a light cyan. A key label has this ground while it waits for
// a key, and White otherwise.
constexpr int Yellow = 0x80FFFF;
constexpr int White = 0xFFFFFF;

// Every field away from its default, so that a value the dialog drops or mixes up shows.
BoardSettings sampleSettings()
{
    // Tests that compare whole records rely on this one being the same at each call: they pass one
    // copy to the Fixture and build the expected record from another. A changed value here must
    // also be changed in the tables that spell the values out, such as those in
    // loadShowsSettingsAndFocusesOk and okWritesEveryKeyToTheStore.
    BoardSettings s;
    s.FormBack = 0x102030;
    s.TimeColor = 0x112233;
    s.ScoreColor = 0x223344;
    s.PeriodColor = 0x334455;
    s.LEDBack = 0x445566;
    s.LEDSelected = 0x556677;
    s.BorderColor = 0x667788;
    s.HomeColor = 0x778899;
    s.VisitorColor = 0x8899AA;
    // Must lie in the scroll bar's range of 0 to 5, or the bar would clamp it and OK would not
    // give the same record back.
    s.LEDSelectedWidth = 4;
    // Key codes are Windows virtual-key codes: a letter has its capital's ASCII code (T is 84),
    // and function keys count up from F1 at 112, so 114 is F3. The nine codes must all differ,
    // because isKeyInUse expects one holder for a code, and they must be codes that KeyCodeToStr
    // has a name for, because the label captions are checked too.
    s.StartStopClockKey = 84; // T
    s.ResetClockKey = 219;    // [
    s.ClockSwitchKey = 17;    // Ctrl
    s.ClearKey = 46;          // Delete
    s.BuzzerKey = 222;        // quote
    s.QScoreH1 = 114;         // F3
    s.QScoreH2 = 123;         // F12
    s.QScoreV1 = 65;          // A
    s.QScoreV2 = 36;          // Home
    // 2 is the "Keep Numlock Off" option; 0 is "Normal Mode" and 1 is "Keep Numlock On". With 2
    // here, pressing OK can also act on NumLock, not just save.
    s.NumLockForce = 2;
    s.TitleText = QStringLiteral("Lakeside Gym");
    s.GameName1 = QStringLiteral("North");
    s.GameName2 = QStringLiteral("South");
    s.HomeText1 = QStringLiteral("Eagles");
    s.HomeText2 = QStringLiteral("Hawks");
    s.VisitorText1 = QStringLiteral("Bears");
    s.VisitorText2 = QStringLiteral("Lions");
    s.BuzzerFile = QStringLiteral("/opt/sounds/horn.wav");
    s.HomePic = QStringLiteral("/opt/pics/home.png");
    s.VisitorPic = QStringLiteral("/opt/pics/visitor.png");
    s.BoardPic = QStringLiteral("/opt/pics/board.png");
    // 1 is the second entry of the digit type list, "Dots", and a GamePeriod of 1 is "Halves".
    // Both defaults are 0.
    s.LEDType = 1;
    s.GamePeriod = 1;
    return s;
}

// What the dialog works with, all fakes but the dialog itself.
struct Fixture : FakeServices
{
    // Stands in for the program's folder and is deleted with the Fixture. It starts empty, so
    // "Reset Settings" finds no buzzer.wav unless the test puts one there.
    QTemporaryDir folder;

    // Tests may still change f.settings after this, as long as they do so before the dialog is
    // opened, since the controls are filled from the record then. Declare the Fixture before the
    // dialog: locals are destroyed in reverse order, so the dialog goes first and never outlives
    // the services it was given.
    explicit Fixture(const BoardSettings &initial = BoardSettings())
    {
        settings = initial;
        // The folder member is already constructed when this body runs, so its path is valid here.
        services.programFolder = folder.path();
    }
};

// Uses show() and not exec(), so the test goes on running while the dialog is open and can still
// read result() after it has closed. The caller owns the dialog.
std::unique_ptr<frmOptions> openDialog(Fixture &f)
{
    auto dlg = std::make_unique<frmOptions>(f.services);
    dlg->show();
    // QApplication::focusWidget() is null while no window of the program is active, and many tests
    // send keys to it. A failed activation only warns, so the first focus check after it is where
    // such a test would fail.
    if (!QTest::qWaitForWindowActive(dlg.get()))
        qWarning("options dialog did not become active");
    return dlg;
}

// Looks through the whole tree below dlg, on hidden pages too. The class counts as well as the
// name: a control of the right name but another class gives null, with the same warning. A caller
// that does not check the result crashes on a renamed control.
template <class T = QWidget>
T *child(const QWidget *dlg, const QString &name)
{
    T *w = dlg->findChild<T *>(name);
    if (!w)
        qWarning("no control named %s", qPrintable(name));
    return w;
}

// False when the dialog has no control of that name.
[[nodiscard]] bool click(const QWidget *dlg, const QString &name)
{
    // Does not change the page, so it suits OK and Cancel, which sit outside the tab pages. Use
    // clickOnPage for a control on a page.
    QWidget *w = child(dlg, name);
    if (!w)
        return false;
    QTest::mouseClick(w, Qt::LeftButton);
    return true;
}

// Whether a label's four edges, grabbed with margin pixels of page around it, each differ
// clearly from the ground inside the label and from the page outside, at the middle of
// each side. why tells which side does not.
[[nodiscard]] bool edgesShow(const QImage &shot, QSize label, int margin, QString *why)
{
    // The grabbed image is in device pixels while the label's size and margin are in logical ones,
    // so all positions are scaled. At a ratio of 2 with margin 3 and a label 40 wide, left is 6
    // and right is (3 + 40) * 2 - 1 = 85, the last device pixel that belongs to the label.
    const double dpr = shot.devicePixelRatio();
    const int left = int(margin * dpr);
    const int top = int(margin * dpr);
    const int right = int((margin + label.width()) * dpr) - 1;
    const int bottom = int((margin + label.height()) * dpr) - 1;
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    const int inset = int(3 * dpr); // inside the label, clear of its caption at the sides' middles
    struct Side
    {
        const char *name;
        QPoint edge, inside, outside;
    };
    // The outside point is a single device pixel beyond the edge, and the inside point is the
    // inset away from it, so an edge line may be up to three logical pixels thick before the
    // inside point lands on it.
    const Side sides[] = {
        {"top", {midX, top}, {midX, top + inset}, {midX, top - 1}},
        {"bottom", {midX, bottom}, {midX, bottom - inset}, {midX, bottom + 1}},
        {"left", {left, midY}, {left + inset, midY}, {left - 1, midY}},
        {"right", {right, midY}, {right - inset, midY}, {right + 1, midY}},
    };
    for (const Side &s : sides) {
        const int edge = qGray(shot.pixel(s.edge));
        const int inside = qGray(shot.pixel(s.inside));
        const int outside = qGray(shot.pixel(s.outside));
        // Both differences must reach 40 of the 255 grey levels. An edge of grey 210 on a white
        // ground differs by 45 and passes there, but against a page of grey 240 it differs by only
        // 30 and fails. The first failing side ends the check, so the reason names one side; on
        // success it is left as it was.
        if (std::abs(edge - inside) < 40 || std::abs(edge - outside) < 40) {
            *why = QStringLiteral("%1 edge grey %2 between ground %3 and page %4")
                       .arg(QLatin1String(s.name)).arg(edge).arg(inside).arg(outside);
            return false;
        }
    }
    return true;
}

// Shows the page that holds w, as a person would before clicking it.
void showPageOf(const QWidget *dlg, const QWidget *w)
{
    // A control sits on at most one page, so at most one index matches. For a control outside the
    // pages none does, and the current page stays.
    auto *tabs = child<QTabWidget>(dlg, QStringLiteral("SSTab1"));
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(w))
            tabs->setCurrentIndex(i);
    }
}

// Shows the control's page first, as a person must. False when there is no such control.
[[nodiscard]] bool clickOnPage(const QWidget *dlg, const QString &name)
{
    // The page change comes before the click and is itself something the dialog can react to, for
    // example by moving the focus off the old page. Tests about focus or a waiting capture get
    // both effects from one call.
    QWidget *w = child(dlg, name);
    if (!w)
        return false;
    showPageOf(dlg, w);
    QTest::mouseClick(w, Qt::LeftButton);
    return true;
}

// The fallback text tells a key that was never written from one written as an empty string.
QString stored(const Fixture &f, const char *section, const char *key)
{
    return f.store.read(SettingsApp, QLatin1String(section), QLatin1String(key),
                        QStringLiteral("<missing>"));
}

// The suffix of the name picks the file format. The path comes back with the platform's
// separators, ready to be compared with a path the dialog holds. A failed write only warns, and
// the path is returned all the same.
QString makePicture(const QTemporaryDir &dir, const QString &name, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = dir.filePath(name);
    if (!image.save(path))
        qWarning("could not write %s", qPrintable(path));
    return QDir::toNativeSeparators(path);
}

// Only the file's existence and name matter to the tests that use it; its four bytes are neither a
// playable sound nor a picture. An existing file of that name is overwritten. The file is closed
// when the function returns, so its content is on disk by then.
QString makeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qWarning("could not write %s", qPrintable(path));
    file.write("RIFF");
    return path;
}

} // namespace

// Qt Test calls a slot once for each row that its _data partner adds, or once if it has none. A
// test that needs the dialog builds its own Fixture, so no settings, stored values or queued
// answers pass from one row to the next.
class tst_frmOptions : public QObject
{
    Q_OBJECT

private slots:
    void pagesAndControls_data();
    void pagesAndControls();
    void eachControlOnce_data();
    void eachControlOnce();
    void tabOrder_data();
    void tabOrder();
    void loadShowsSettingsAndFocusesOk();
    void okWithoutChangesCopiesEveryControl();
    void okWritesEveryKeyToTheStore();
    void okReportsAFailedSave_data();
    void okReportsAFailedSave();
    void closingWithoutOkSavesNothing_data();
    void closingWithoutOkSavesNothing();
    void resetKeys_data();
    void resetKeys();
    void capture_data();
    void capture();
    void clickingLabelsWhileWaiting_data();
    void clickingLabelsWhileWaiting();
    void doubleClickStartsOneCapture();
    void clickingElsewhereEndsCapture_data();
    void clickingElsewhereEndsCapture();
    void escWhileWaitingCancels_data();
    void escWhileWaitingCancels();
    void okWhileWaitingEndsCaptureAndSaves();
    void colorChangeButtons_data();
    void colorChangeButtons();
    void resetColors();
    void widthSpinDrivesLabel();
    void keyLabelsShowAllEdges();
    void pictureDialogListsWhatItsFilterNames();
    void buzzerCaption_data();
    void buzzerCaption();
    void changeBuzzerSound();
    void resetSettings_data();
    void resetSettings();
    void resetsTakeTheRecordDefaults_data();
    void resetsTakeTheRecordDefaults();
    void pictures_data();
    void pictures();
    void ledTypeDrivesPreview();
    void numLockOnOk_data();
    void numLockOnOk();
    void keyCodeToStr_data();
    void keyCodeToStr();
    void isKeyInUse_data();
    void isKeyInUse();
};

// The page is the tab index, with -1 for a control outside the tabs. The caption is either a
// button's own text or, after the prefix "frame:", the title of the group box around the control.
void tst_frmOptions::pagesAndControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");

    QTest::newRow("cmdOk") << "cmdOk" << -1 << "&Ok";
    QTest::newRow("cmdCancel") << "cmdCancel" << -1 << "&Cancel";
    QTest::newRow("optNormal") << "optNormal" << 0 << "Normal Mode";
    QTest::newRow("optKeepOn") << "optKeepOn" << 0 << "Keep Numlock On";
    QTest::newRow("optKeepOff") << "optKeepOff" << 0 << "Keep Numlock Off";
    QTest::newRow("cmdResetKeys") << "cmdResetKeys" << 0 << "Reset Keys";
    QTest::newRow("Command1") << "Command1" << 1 << "Reset Keys";
    QTest::newRow("cmdResetColors") << "cmdResetColors" << 2 << "Reset Colors";
    QTest::newRow("cmdTimeC") << "cmdTimeC" << 2 << "Change";
    QTest::newRow("cmdLedSelected") << "cmdLedSelected" << 2 << "Change";
    // A plain label is no button and this caption has no "frame:" prefix, so this row checks only
    // the page. The frame title of the same label has its own row below.
    QTest::newRow("lblLEDSelectedWidthValue") << "lblLEDSelectedWidthValue" << 2 << "";
    QTest::newRow("cmdChangeHomePic") << "cmdChangeHomePic" << 4 << "Change";
    QTest::newRow("cmdClearBoardPic") << "cmdClearBoardPic" << 4 << "Clear";
    QTest::newRow("otnGamePeriod") << "otnGamePeriod" << 5 << "Periods";
    QTest::newRow("otnGameHalf") << "otnGameHalf" << 5 << "Halves";
    QTest::newRow("cmdBuzzerSound") << "cmdBuzzerSound" << 5 << "Change Buzzer Sound...";
    QTest::newRow("cmdResetAdditSetttings") << "cmdResetAdditSetttings" << 5 << "Reset Settings";
    QTest::newRow("chkLiveFeedEnabled") << "chkLiveFeedEnabled" << 6 << "Enable live feed";
    QTest::newRow("optLiveFeedThisComputer") << "optLiveFeedThisComputer" << 6 << "This computer only";
    QTest::newRow("optLiveFeedNetwork") << "optLiveFeedNetwork" << 6 << "Local network";

    // The captions are the titles exactly as shown, so differences between them, such as a colon
    // after "Home Score +1" on one frame and none on the other, are part of what is checked.
    const struct { const char *caption; const char *name; int page; } frames[] = {
        {"Start/Stop clock:", "lblKeyStartStopClock", 0}, {"Reset clock:", "lblKeyResetClock", 0},
        {"Game/Clock switch:", "lblKeyClockSwitch", 0},   {"Clear Number:", "lblKeyClear", 0},
        {"Buzzer:", "lblKeyBuzzer", 0},                   {"Numlock Options:", "optKeepOn", 0},
        {"Home Score +1", "lblKeyHS1", 1},                {"Visitor Score +1", "lblKeyVS1", 1},
        {"Home Score +1:", "lblKeyHS2", 1},               {"Visitor Score +1", "lblKeyVS2", 1},
        {"Time Color:", "picTimeC", 2},                   {"Score Color:", "picScoreC", 2},
        {"Period Color:", "picPeriodC", 2},               {"LED Background:", "cmdLEDB", 2},
        {"Back Color:", "picBackC", 2},                   {"Border Color:", "picBorderC", 2},
        {"Home Color:", "picHomeC", 2},                   {"Visitor Color:", "picVisitorC", 2},
        {"LED Selected", "picLedSelected", 2},            {"LED Selected", "scrLEDSelectedWidth", 2},
        {"LED Selected", "lblLEDSelectedWidthValue", 2},  {"Board Name:", "txtTitleText", 3},
        {"Game or Court Name:", "txtGameName1", 3},       {"Home Name 1:", "txtHomeText1", 3},
        {"Visitor Name 1:", "txtVisitorText1", 3},        {"Game or Court Name:", "txtGameName2", 3},
        {"Home Name 2:", "txtHomeText2", 3},              {"Visitor Name 2:", "txtVisitorText2", 3},
        {"Game 1 Picture:", "picHomePicPreviewCon", 4},   {"Game 1 Picture:", "cmdClearHomePic", 4},
        {"Game 2 Picture:", "picVisitorPicPreviewCon", 4}, {"Game 2 Picture:", "cmdChangeVisitorPic", 4},
        {"Scoreboard Picture:", "picBoardPicPreviewCon", 4}, {"Scoreboard Picture:", "cmdChangeBoardPic", 4},
        {"Digit Type:", "cmbLedType", 4},                 {"Digit Type:", "pledPreview", 4},
        {"Game is divided into:", "otnGameHalf", 5},
        {"Listen on:", "optLiveFeedNetwork", 6},          {"Listen on:", "lblLiveFeedNetworkWarning", 6},
        {"Port:", "spnLiveFeedPort", 6},                  {"Pages:", "lblLiveFeedPages", 6},
        {"State:", "lblLiveFeedStatus", 6},
    };
    // A frame row names a control and the caption of the frame that holds it.
    for (const auto &fr : frames)
        QTest::addRow("frame of %s", fr.name) << QString::fromLatin1(fr.name) << fr.page
                                              << QString::fromLatin1("frame:") + fr.caption;
}

// Works on a dialog that is never shown, so the title, pages, frames and captions must all be in
// place once the constructor returns.
void tst_frmOptions::pagesAndControls()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    QFETCH(QString, caption);

    Fixture f;
    frmOptions dlg(f.services);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Options"));
    QVERIFY(dlg.isModal());

    auto *tabs = child<QTabWidget>(&dlg, QStringLiteral("SSTab1"));
    QVERIFY(tabs);
    const QStringList pages = {QStringLiteral("Keys"), QStringLiteral("Quick Keys"),
                               QStringLiteral("Colors"), QStringLiteral("Text"),
                               QStringLiteral("Pictures"), QStringLiteral("Other Settings"),
                               QStringLiteral("Live Feed")};
    // Comes before the loop so that a missing or extra page is reported as a wrong count, not as a
    // shifted title.
    QCOMPARE(tabs->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(tabs->tabText(i), pages.at(i));

    QWidget *w = child(&dlg, name);
    QVERIFY(w);
    if (page < 0)
        QVERIFY(!tabs->isAncestorOf(w));
    else
        QVERIFY2(tabs->widget(page)->isAncestorOf(w), qPrintable(name));

    if (caption.startsWith(QLatin1String("frame:"))) {
        // Climbs to the nearest group box, through any container between: the preview images and
        // key labels need not be direct children of their frame. If there is no group box up to
        // the dialog itself, holder ends as null and the next check fails.
        QWidget *holder = w->parentWidget();
        while (holder && !qobject_cast<QGroupBox *>(holder))
            holder = holder->parentWidget();
        auto *box = qobject_cast<QGroupBox *>(holder);
        QVERIFY2(box && tabs->isAncestorOf(box), qPrintable(name));
        // Six is the length of "frame:", so "frame:Port:" is compared as "Port:".
        QCOMPARE(box->title(), caption.mid(6));
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        QCOMPARE(button->text(), caption);
    }
}

void tst_frmOptions::eachControlOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");

    // Every control the program and the tests find by name, with its class.
    const char *controls[][2] = {
        {"SSTab1", "QTabWidget"},
        {"tabKeys", "QWidget"},
        {"fraStartStopClock", "QGroupBox"},   {"lblKeyStartStopClock", "KeyLabel"},
        {"fraResetClock", "QGroupBox"},       {"lblKeyResetClock", "KeyLabel"},
        {"fraClockSwitch", "QGroupBox"},      {"lblKeyClockSwitch", "KeyLabel"},
        {"fraClear", "QGroupBox"},            {"lblKeyClear", "KeyLabel"},
        {"fraBuzzer", "QGroupBox"},           {"lblKeyBuzzer", "KeyLabel"},
        {"fraNumlock", "QGroupBox"},          {"optNormal", "QRadioButton"},
        {"optKeepOn", "QRadioButton"},        {"optKeepOff", "QRadioButton"},
        {"cmdResetKeys", "QPushButton"},
        {"tabQuickKeys", "QWidget"},
        {"lblGame1", "QLabel"},               {"lblGame2", "QLabel"},
        {"fraHS1", "QGroupBox"},              {"lblKeyHS1", "KeyLabel"},
        {"fraVS1", "QGroupBox"},              {"lblKeyVS1", "KeyLabel"},
        {"fraHS2", "QGroupBox"},              {"lblKeyHS2", "KeyLabel"},
        {"fraVS2", "QGroupBox"},              {"lblKeyVS2", "KeyLabel"},
        {"linQuickKeys", "QFrame"},           {"Command1", "QPushButton"},
        {"tabColors", "QWidget"},
        {"fraTimeC", "QGroupBox"},            {"picTimeC", "PictureBox"},       {"cmdTimeC", "QPushButton"},
        {"fraHomeC", "QGroupBox"},            {"picHomeC", "PictureBox"},       {"cmdHomeC", "QPushButton"},
        {"fraVisitorC", "QGroupBox"},         {"picVisitorC", "PictureBox"},    {"cmdVisitorC", "QPushButton"},
        {"fraScoreC", "QGroupBox"},           {"picScoreC", "PictureBox"},      {"cmdScoreC", "QPushButton"},
        {"fraPeriodC", "QGroupBox"},          {"picPeriodC", "PictureBox"},     {"cmdPeriodC", "QPushButton"},
        {"fraLEDB", "QGroupBox"},             {"picLEDB", "PictureBox"},        {"cmdLEDB", "QPushButton"},
        {"fraBackC", "QGroupBox"},            {"picBackC", "PictureBox"},       {"cmdBackC", "QPushButton"},
        {"fraLedSelected", "QGroupBox"},      {"picLedSelected", "PictureBox"}, {"cmdLedSelected", "QPushButton"},
        {"fraBorderC", "QGroupBox"},          {"picBorderC", "PictureBox"},     {"cmdBorderC", "QPushButton"},
        {"lblLEDSelectedWidth", "QLabel"},    {"lblLEDSelectedWidthValue", "QLabel"},
        {"scrLEDSelectedWidth", "QScrollBar"}, {"cmdResetColors", "QPushButton"},
        {"tabText", "QWidget"},
        {"fraTitleText", "QGroupBox"},        {"txtTitleText", "QLineEdit"},
        {"fraGameName1", "QGroupBox"},        {"txtGameName1", "QLineEdit"},
        {"fraHomeText1", "QGroupBox"},        {"txtHomeText1", "QLineEdit"},
        {"fraVisitorText1", "QGroupBox"},     {"txtVisitorText1", "QLineEdit"},
        {"fraGameName2", "QGroupBox"},        {"txtGameName2", "QLineEdit"},
        {"fraHomeText2", "QGroupBox"},        {"txtHomeText2", "QLineEdit"},
        {"fraVisitorText2", "QGroupBox"},     {"txtVisitorText2", "QLineEdit"},
        {"linText", "QFrame"},
        {"tabPictures", "QWidget"},
        {"fraHomePic", "QGroupBox"},          {"picHomePicPreviewCon", "PictureBox"},
        {"imgHomePicPreview", "Image"},       {"cmdChangeHomePic", "QPushButton"},
        {"cmdClearHomePic", "QPushButton"},
        {"fraVisitorPic", "QGroupBox"},       {"picVisitorPicPreviewCon", "PictureBox"},
        {"imgVisitorPicPreview", "Image"},    {"cmdChangeVisitorPic", "QPushButton"},
        {"cmdClearVisitorPic", "QPushButton"},
        {"fraBoardPic", "QGroupBox"},         {"picBoardPicPreviewCon", "PictureBox"},
        {"imgBoardPicPreview", "Image"},      {"cmdChangeBoardPic", "QPushButton"},
        {"cmdClearBoardPic", "QPushButton"},
        {"fraLedType", "QGroupBox"},          {"cmbLedType", "QComboBox"},
        {"lblPreview", "QLabel"},             {"pledPreview", "tempiva::FacetLED"},
        {"tabOtherSettings", "QWidget"},
        {"fraGamePeriod", "QGroupBox"},       {"otnGamePeriod", "QRadioButton"},
        {"otnGameHalf", "QRadioButton"},      {"cmdBuzzerSound", "QPushButton"},
        {"lblBFile", "QLabel"},               {"cmdResetAdditSetttings", "QPushButton"},
        {"tabLiveFeed", "QWidget"},
        {"chkLiveFeedEnabled", "QCheckBox"},  {"fraLiveFeedAddress", "QGroupBox"},
        {"optLiveFeedThisComputer", "QRadioButton"}, {"optLiveFeedNetwork", "QRadioButton"},
        {"lblLiveFeedNetworkWarning", "QLabel"}, {"fraLiveFeedPort", "QGroupBox"},
        {"spnLiveFeedPort", "QSpinBox"},      {"fraLiveFeedPages", "QGroupBox"},
        {"lblLiveFeedPages", "QLabel"},       {"fraLiveFeedStatus", "QGroupBox"},
        {"lblLiveFeedStatus", "QLabel"},
        {"cmdOk", "QPushButton"},             {"cmdCancel", "QPushButton"},
        {"txtGetKey", "KeyCaptureBox"},
    };
    // The control's name is also the row's name, so a failure says which control is concerned.
    for (const auto &c : controls)
        QTest::newRow(c[0]) << QString::fromLatin1(c[0]) << QString::fromLatin1(c[1]);
}

void tst_frmOptions::eachControlOnce()
{
    QFETCH(QString, name);
    QFETCH(QString, type);

    Fixture f;
    frmOptions dlg(f.services);
    QCOMPARE(dlg.objectName(), QStringLiteral("frmOptions"));
    // Layouts and spacers carry names too; none may take a control's.
    const QList<QObject *> found = dlg.findChildren<QObject *>(name);
    QCOMPARE(found.size(), 1);
    // className() gives the object's own class, with its namespace, so a control replaced by a
    // subclass or a base class fails here, although child() would still find a subclass.
    QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), type);
    QVERIFY(found.first()->isWidgetType());
}

void tst_frmOptions::tabOrder_data()
{
    // A row lists one full round of the Tab key. It starts after OK, which has the focus when the
    // dialog opens, and ends on OK again.
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("stops"); // from OK round to OK; "SSTab1" stands for its tab bar

    const QString tabs = QStringLiteral("SSTab1");
    const QString ok = QStringLiteral("cmdOk");
    const QString cancel = QStringLiteral("cmdCancel");
    // An option group is one stop, at its chosen option.
    QTest::newRow("Keys") << 0 << QStringList{cancel, tabs, "optNormal", "cmdResetKeys", ok};
    // The key labels are missing from this list and the one above because Tab does not stop at
    // them; they are worked with the mouse.
    QTest::newRow("Quick Keys") << 1 << QStringList{cancel, tabs, "Command1", ok};
    QTest::newRow("Colors") << 2
                            << QStringList{cancel, tabs, "cmdTimeC", "cmdHomeC", "cmdVisitorC", "cmdScoreC",
                                           "cmdPeriodC", "cmdLEDB", "cmdBackC", "cmdLedSelected", "cmdBorderC",
                                           "cmdResetColors", ok};
    QTest::newRow("Text") << 3
                          << QStringList{cancel, tabs, "txtTitleText", "txtGameName1", "txtHomeText1",
                                         "txtVisitorText1", "txtGameName2", "txtHomeText2", "txtVisitorText2", ok};
    QTest::newRow("Pictures") << 4
                              << QStringList{cancel, tabs, "cmdChangeHomePic", "cmdClearHomePic",
                                             "cmdChangeVisitorPic", "cmdClearVisitorPic", "cmdChangeBoardPic",
                                             "cmdClearBoardPic", "cmbLedType", ok};
    QTest::newRow("Other Settings") << 5
                                    << QStringList{cancel, tabs, "otnGamePeriod", "cmdBuzzerSound",
                                                   "cmdResetAdditSetttings", ok};
}

void tst_frmOptions::tabOrder()
{
    QFETCH(int, page);
    QFETCH(QStringList, stops);

    Fixture f;
    auto dlg = openDialog(f);
    auto *tabs = child<QTabWidget>(dlg.get(), "SSTab1");
    tabs->setCurrentIndex(page);
    // Changing the page by code must leave the focus on OK, where the round starts. Otherwise all
    // the stops below would be shifted.
    QCOMPARE(QApplication::focusWidget(), child(dlg.get(), "cmdOk"));

    QStringList visited;
    // Presses Tab exactly as often as there are expected stops. On the Keys page that is five
    // times: Cancel, the tab bar, "Normal Mode", "Reset Keys", OK. A control too many pushes OK
    // off the end, and one too few brings Cancel round again, so both show in the comparison.
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget *w = QApplication::focusWidget();
        // The tab bar is an inner widget of the tab widget and does not carry the name SSTab1
        // itself, so it is recognised by its pointer.
        visited << (w == tabs->tabBar() ? QStringLiteral("SSTab1") : w->objectName());
    }
    QCOMPARE(visited, stops);
}

void tst_frmOptions::loadShowsSettingsAndFocusesOk()
{
    Fixture f(sampleSettings());
    auto dlg = openDialog(f);

    QCOMPARE(child<QTabWidget>(dlg.get(), "SSTab1")->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), child(dlg.get(), "cmdOk"));

    // The Tag property holds the key's code as text, and the caption is the name for that code.
    // Code 222 is the quote key, whose caption is the double quote character.
    const struct { const char *name; const char *tag; const char *caption; } keys[] = {
        {"lblKeyStartStopClock", "84", "T"}, {"lblKeyResetClock", "219", "["},
        {"lblKeyClockSwitch", "17", "Ctrl"}, {"lblKeyClear", "46", "Delete"},
        {"lblKeyBuzzer", "222", "\""},       {"lblKeyHS1", "114", "F3"},
        {"lblKeyHS2", "123", "F12"},         {"lblKeyVS1", "65", "A"},
        {"lblKeyVS2", "36", "Home"},
    };
    for (const auto &k : keys) {
        auto *label = child<KeyLabel>(dlg.get(), QLatin1String(k.name));
        QVERIFY(label);
        QCOMPARE(label->property("Tag").toString(), QLatin1String(k.tag));
        QCOMPARE(label->text(), QString::fromUtf8(k.caption));
        QCOMPARE(label->backColor(), White);
    }

    const struct { const char *name; int color; } colors[] = {
        {"picBackC", 0x102030},  {"picTimeC", 0x112233},   {"picScoreC", 0x223344},
        {"picPeriodC", 0x334455}, {"picLEDB", 0x445566},   {"picLedSelected", 0x556677},
        {"picBorderC", 0x667788}, {"picHomeC", 0x778899},  {"picVisitorC", 0x8899AA},
    };
    for (const auto &c : colors)
        QCOMPARE(child<PictureBox>(dlg.get(), QLatin1String(c.name))->backColor(), c.color);

    QCOMPARE(child<QScrollBar>(dlg.get(), "scrLEDSelectedWidth")->value(), 4);
    QCOMPARE(child<QLabel>(dlg.get(), "lblLEDSelectedWidthValue")->text(), QStringLiteral("4"));
    // The record's 2 for NumLock and 1 for the game period must each pick the matching option
    // button.
    QVERIFY(child<QRadioButton>(dlg.get(), "optKeepOff")->isChecked());
    QVERIFY(child<QRadioButton>(dlg.get(), "otnGameHalf")->isChecked());
    QCOMPARE(child<QComboBox>(dlg.get(), "cmbLedType")->currentIndex(), 1);
    QCOMPARE(child<QLineEdit>(dlg.get(), "txtTitleText")->text(), QStringLiteral("Lakeside Gym"));
    QCOMPARE(child<QLineEdit>(dlg.get(), "txtVisitorText2")->text(), QStringLiteral("Lions"));
    // File paths have no editable control, so the dialog keeps them in these members between
    // loading and OK.
    QCOMPARE(dlg->BuzzTemp, QStringLiteral("/opt/sounds/horn.wav"));
    QCOMPARE(dlg->HomePicTemp, QStringLiteral("/opt/pics/home.png"));
    QCOMPARE(dlg->VisitorPicTemp, QStringLiteral("/opt/pics/visitor.png"));
    QCOMPARE(dlg->BoardPicTemp, QStringLiteral("/opt/pics/board.png"));
    // This path has 20 characters, under the limit of 50, so it is shown whole even if there is no
    // such file.
    QCOMPARE(child<QLabel>(dlg.get(), "lblBFile")->text(), QStringLiteral("/opt/sounds/horn.wav"));
}

void tst_frmOptions::okWithoutChangesCopiesEveryControl()
{
    const BoardSettings sample = sampleSettings();
    Fixture f(sample);
    auto dlg = openDialog(f);

    // Blank the record behind the dialog's back: OK must rebuild every field from the controls.
    f.settings = BoardSettings();
    // Neither the sample's path nor one the dialog was ever shown. OK must therefore write
    // BuzzTemp back; a dialog that left this field alone would fail the comparison below.
    f.settings.BuzzerFile = QStringLiteral("elsewhere.wav");
    QVERIFY(click(dlg.get(), "cmdOk"));

    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(!dlg->isVisible());
    // Compares the whole record, so a field that OK forgets keeps its blank value and fails here.
    QCOMPARE(f.settings, sample);
}

void tst_frmOptions::okWritesEveryKeyToTheStore()
{
    Fixture f(sampleSettings());
    auto dlg = openDialog(f);
    QVERIFY(click(dlg.get(), "cmdOk"));

    // Numbers are stored as decimal text, so the colour 0x112233 appears as 1122867 (17 * 65536 +
    // 34 * 256 + 51). The four quick keys have a section of their own, while the buzzer's file is
    // kept with the keys. IsKeyCode is written along with the settings but has no field in the
    // sample.
    const struct { const char *section; const char *key; const char *text; } expected[] = {
        {"ColorSettings", "TimeColor", "1122867"},      {"ColorSettings", "LEDBack", "4478310"},
        {"ColorSettings", "LEDSelected", "5596791"},    {"ColorSettings", "ScoreColor", "2241348"},
        {"ColorSettings", "PeriodColor", "3359829"},    {"ColorSettings", "FormBack", "1056816"},
        {"ColorSettings", "BorderColor", "6715272"},    {"ColorSettings", "HomeColor", "7833753"},
        {"ColorSettings", "VisitorColor", "8952234"},   {"ColorSettings", "LEDSelectedWidth", "4"},
        {"KeySettings", "StartStopClockKey", "84"},     {"KeySettings", "ResetClockKey", "219"},
        {"KeySettings", "ClockSwitchKey", "17"},        {"KeySettings", "ClearKey", "46"},
        {"KeySettings", "BuzzerKey", "222"},            {"QuickKeySettings", "QScoreH1", "114"},
        {"QuickKeySettings", "QScoreH2", "123"},        {"QuickKeySettings", "QScoreV1", "65"},
        {"QuickKeySettings", "QScoreV2", "36"},         {"KeySettings", "BuzzerFile", "/opt/sounds/horn.wav"},
        {"KeySettings", "NumLockForce", "2"},           {"TextSettings", "TitleText", "Lakeside Gym"},
        {"TextSettings", "GameName1", "North"},         {"TextSettings", "GameName2", "South"},
        {"TextSettings", "HomeText1", "Eagles"},        {"TextSettings", "HomeText2", "Hawks"},
        {"TextSettings", "VisitorText1", "Bears"},      {"TextSettings", "VisitorText2", "Lions"},
        {"PicSettings", "HomePic", "/opt/pics/home.png"},
        {"PicSettings", "VisitorPic", "/opt/pics/visitor.png"},
        {"PicSettings", "BoardPic", "/opt/pics/board.png"},
        {"PicSettings", "LEDType", "1"},                {"AdditionalSettings", "GamePeriod", "1"},
        {"KeySettings", "IsKeyCode", "Yes"},
    };
    for (const auto &e : expected)
        QCOMPARE(stored(f, e.section, e.key), QLatin1String(e.text));
    // The loop proves that the listed keys are there; the count proves that nothing else was
    // written. A new setting saved by OK needs a row in the table above.
    QCOMPARE(f.store.values().size(), qsizetype(std::size(expected)));
}

void tst_frmOptions::okReportsAFailedSave_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    // An empty location and reason mean that the save works, so no message is expected.
    QTest::newRow("saved") << QString() << QString() << QString();
    QTest::newRow("permission denied")
        << QStringLiteral("/home/op/.config/Zorvane/Zorvane.conf") << QStringLiteral("Permission denied")
        << QStringLiteral("The settings could not be saved to /home/op/.config/Zorvane/Zorvane.conf: Permission "
                          "denied. They stay in effect until the program is closed.");
    QTest::newRow("disk full")
        << QStringLiteral("/media/stick/Zorvane.conf") << QStringLiteral("No space left on device")
        << QStringLiteral("The settings could not be saved to /media/stick/Zorvane.conf: No space left on "
                          "device. They stay in effect until the program is closed.");
}

// OK puts the new values into effect and closes whether or not the store keeps them; when
// it cannot, a warning names the file and the reason. A save that works says nothing.
void tst_frmOptions::okReportsAFailedSave()
{
    QFETCH(QString, location);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    Fixture f;
    // Must be set before OK is clicked, since that is when the store is synced.
    f.store.failSyncs({location, reason});
    auto dlg = openDialog(f);
    child<QLineEdit>(dlg.get(), QStringLiteral("txtTitleText"))->setText(QStringLiteral("Finals"));
    QVERIFY(click(dlg.get(), "cmdOk"));

    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(!dlg->isVisible());
    QCOMPARE(f.settings.TitleText, QStringLiteral("Finals"));
    // One sync for the whole save. A sync per key or section could show the same warning several
    // times.
    QCOMPARE(f.store.syncCount(), 1);
    QList<FakeDialogProvider::Call> warnings;
    // Picks out the warnings alone, since the fake lists all kinds of dialog calls together.
    for (const FakeDialogProvider::Call &call : std::as_const(f.dialogs.calls)) {
        if (call.kind == FakeDialogProvider::Call::Warning)
            warnings << call;
    }
    if (message.isEmpty()) {
        QVERIFY(warnings.isEmpty());
    } else {
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.first().title, QStringLiteral("Settings not saved"));
        QCOMPARE(warnings.first().message, message);
    }
}

void tst_frmOptions::closingWithoutOkSavesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "cmdCancel";
    // The first Esc row sends the key to the title box, which has the focus after the typing, so
    // the key must find its way from there to the dialog. The second sends it to the dialog
    // directly.
    QTest::newRow("Esc in the focused control") << "esc-focus";
    QTest::newRow("Esc to the dialog") << "esc-dialog";
    QTest::newRow("close box") << "close";
}

void tst_frmOptions::closingWithoutOkSavesNothing()
{
    QFETCH(QString, how);
    const BoardSettings sample = sampleSettings();
    Fixture f(sample);
    // Two Yes answers, for "Reset Keys" and then "Reset Colors", and one colour for the "Change"
    // button clicked after them.
    f.dialogs.answers = {true, true};
    f.dialogs.colors = {0x0A0B0C};
    auto dlg = openDialog(f);

    QVERIFY(clickOnPage(dlg.get(), "cmdResetKeys"));
    QVERIFY(clickOnPage(dlg.get(), "cmdResetColors"));
    QVERIFY(clickOnPage(dlg.get(), "cmdTimeC"));
    auto *title = child<QLineEdit>(dlg.get(), "txtTitleText");
    showPageOf(dlg.get(), title);
    QTest::mouseClick(title, Qt::LeftButton);
    QTest::keyClicks(title, QStringLiteral("xyz"));
    // Proves that the changes really happened before the dialog is closed: the sample's T has
    // become the default S. Without this, a reset that did nothing would let the test pass.
    QCOMPARE(child<KeyLabel>(dlg.get(), "lblKeyStartStopClock")->text(), QStringLiteral("S"));

    if (how == QLatin1String("esc-focus"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (how == QLatin1String("esc-dialog"))
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
    else if (how == QLatin1String("close"))
        dlg->close();
    else
        QVERIFY(click(dlg.get(), how));

    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    // The store must not be touched at all; writing the old values back would be a failure too.
    QCOMPARE(f.store.writeCount(), 0);
    QCOMPARE(f.settings, sample);
    // NumLock is only switched by OK, so leaving the dialog any other way sends no key press.
    QCOMPARE(f.keyboard.presses, 0);
}

// The same question belongs to two buttons, one on each key page, and either resets the keys of
// both pages and the NumLock option. Hence the rows share one table of expected keys.
void tst_frmOptions::resetKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Keys page, Yes") << "cmdResetKeys" << true;
    QTest::newRow("Quick Keys page, Yes") << "Command1" << true;
    QTest::newRow("Keys page, No") << "cmdResetKeys" << false;
}

void tst_frmOptions::resetKeys()
{
    QFETCH(QString, button);
    QFETCH(bool, yes);
    const BoardSettings sample = sampleSettings();
    Fixture f(sample);
    f.dialogs.answers = {yes};
    auto dlg = openDialog(f);

    QVERIFY(clickOnPage(dlg.get(), button));
    QCOMPARE(f.dialogs.calls.size(), 1);
    QCOMPARE(f.dialogs.calls.at(0).kind, FakeDialogProvider::Call::YesNo);
    QCOMPARE(f.dialogs.calls.at(0).title, QStringLiteral("Reset Keys"));
    QCOMPARE(f.dialogs.calls.at(0).message,
             QStringLiteral("Are you sure you want to reset Keys, Quick Keys, and Numlock option?"));

    // Ties a label to its default caption, to the record field it is saved in and to the default
    // code. The codes follow the function key count from 112: F5 is 116 and F8 is 119.
    const struct { const char *name; const char *caption; qint16 BoardSettings::*field; qint16 code; } keys[] = {
        {"lblKeyStartStopClock", "S", &BoardSettings::StartStopClockKey, 83},
        {"lblKeyResetClock", "R", &BoardSettings::ResetClockKey, 82},
        {"lblKeyClockSwitch", "C", &BoardSettings::ClockSwitchKey, 67},
        {"lblKeyClear", "Backspace", &BoardSettings::ClearKey, 8},
        {"lblKeyBuzzer", "B", &BoardSettings::BuzzerKey, 66},
        {"lblKeyHS1", "F5", &BoardSettings::QScoreH1, 116},
        {"lblKeyHS2", "F7", &BoardSettings::QScoreH2, 118},
        {"lblKeyVS1", "F6", &BoardSettings::QScoreV1, 117},
        {"lblKeyVS2", "F8", &BoardSettings::QScoreV2, 119},
    };
    // After Yes the labels show the defaults. After No they must still show the names of the
    // sample's codes, for example T for 84.
    for (const auto &k : keys) {
        auto *label = child<KeyLabel>(dlg.get(), QLatin1String(k.name));
        if (yes)
            QCOMPARE(label->text(), QLatin1String(k.caption));
        else
            QCOMPARE(label->text(), frmOptions::KeyCodeToStr(sample.*k.field));
    }
    // The sample chose "Keep Numlock Off", so "Normal Mode" is chosen only if the reset took
    // place.
    QCOMPARE(child<QRadioButton>(dlg.get(), "optNormal")->isChecked(), yes);
    // A reset changes the controls only. Nothing reaches the store or the record until OK is
    // clicked.
    QCOMPARE(f.store.writeCount(), 0);
    QCOMPARE(f.settings, sample);

    QVERIFY(click(dlg.get(), "cmdOk"));
    // Both outcomes go through OK: after No it must save the sample's keys again, not the
    // defaults.
    for (const auto &k : keys)
        QCOMPARE(f.settings.*k.field, yes ? k.code : sample.*k.field);
    QCOMPARE(f.settings.NumLockForce, yes ? 0 : 2);
    if (yes) {
        QCOMPARE(stored(f, "KeySettings", "StartStopClockKey"), QStringLiteral("83"));
        QCOMPARE(stored(f, "KeySettings", "ClearKey"), QStringLiteral("8"));
        QCOMPARE(stored(f, "QuickKeySettings", "QScoreH2"), QStringLiteral("118"));
        QCOMPARE(stored(f, "QuickKeySettings", "QScoreV1"), QStringLiteral("117"));
        QCOMPARE(stored(f, "KeySettings", "NumLockForce"), QStringLiteral("0"));
    }
}

// One key sent to the dialog during a capture. The key is a Qt::Key number, not the virtual-key
// code that the labels and the record hold, so Qt::Key_F5 here corresponds to 116 there.
struct KeyPress
{
    int key;
    Qt::KeyboardModifiers modifiers;
};
// Qt Test carries row values in QVariant, so a type used as a column must be known to the
// meta-type system. The declarations have to stand before the first addColumn or QFETCH that names
// the type.
Q_DECLARE_METATYPE(QList<KeyPress>)
Q_DECLARE_METATYPE(BoardSettings)

void tst_frmOptions::capture_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QList<KeyPress>>("keys");
    QTest::addColumn<QStringList>("captions"); // the label's caption after each key
    QTest::addColumn<QString>("tag");
    // Whether the label still waits for a key after the last one sent. A refused key leaves it
    // waiting, while an accepted one, or Tab, ends the capture.
    QTest::addColumn<bool>("waiting");

    const QString cs = QStringLiteral("Choose another");
    const QString ss = QStringLiteral("lblKeyStartStopClock");
    // F5 is 116, held by lblKeyHS1, so the label asks for another key and goes on waiting. T is
    // 84, held by no label, so it is taken and the capture ends.
    QTest::newRow("key of another command refused, then T accepted")
        << ss << QList<KeyPress>{{Qt::Key_F5, {}}, {Qt::Key_T, {}}} << QStringList{cs, "T"} << "84" << false;
    // S is 83, held by the start/stop label on the Keys page. The label here is on the Quick Keys
    // page and keeps its own 118, so the search for a holder must cover both pages.
    QTest::newRow("quick key refused on the other page's label")
        << "lblKeyHS2" << QList<KeyPress>{{Qt::Key_S, {}}} << QStringList{cs} << "118" << true;
    // The only holder of 83 is the label itself, which must not count as a clash.
    QTest::newRow("own key kept") << ss << QList<KeyPress>{{Qt::Key_S, {}}} << QStringList{"S"} << "83" << false;
    // Digits are what the operator types to enter a score or a time on the board, so neither the
    // main row nor the keypad may give one to a command.
    QTest::newRow("digit") << ss << QList<KeyPress>{{Qt::Key_7, {}}} << QStringList{cs} << "83" << true;
    QTest::newRow("keypad digit") << ss << QList<KeyPress>{{Qt::Key_7, Qt::KeypadModifier}} << QStringList{cs}
                                  << "83" << true;
    QTest::newRow("Space") << ss << QList<KeyPress>{{Qt::Key_Space, {}}} << QStringList{cs} << "83" << true;
    // Enter is also the key that would press a dialog's default button. Here it must be refused
    // like any other key, with the dialog still open.
    QTest::newRow("Enter") << ss << QList<KeyPress>{{Qt::Key_Return, {}}} << QStringList{cs} << "83" << true;
    QTest::newRow("Shift") << ss << QList<KeyPress>{{Qt::Key_Shift, {}}} << QStringList{cs} << "83" << true;
    QTest::newRow("Alt") << ss << QList<KeyPress>{{Qt::Key_Alt, {}}} << QStringList{cs} << "83" << true;
    QTest::newRow("F10") << ss << QList<KeyPress>{{Qt::Key_F10, {}}} << QStringList{cs} << "83" << true;
    QTest::newRow("F2") << ss << QList<KeyPress>{{Qt::Key_F2, {}}} << QStringList{cs} << "83" << true;
    // F11 is the board's full-screen key.
    QTest::newRow("F11") << "lblKeyHS1" << QList<KeyPress>{{Qt::Key_F11, {}}} << QStringList{cs} << "116" << true;
    QTest::newRow("Shift+F11, then F12")
        << ss << QList<KeyPress>{{Qt::Key_F11, Qt::ShiftModifier}, {Qt::Key_F12, {}}} << QStringList{cs, "F12"}
        << "123" << false;
    QTest::newRow("minus") << ss << QList<KeyPress>{{Qt::Key_Minus, {}}} << QStringList{cs} << "83" << true;
    // Space cannot be used at all, and B is 66, held by the buzzer. Two refusals in a row must not
    // end the capture, and F9 (120) is then accepted.
    QTest::newRow("refused twice, then F9")
        << "lblKeyClear" << QList<KeyPress>{{Qt::Key_Space, {}}, {Qt::Key_B, {}}, {Qt::Key_F9, {}}}
        << QStringList{cs, cs, "F9"} << "120" << false;
    QTest::newRow("Ctrl") << ss << QList<KeyPress>{{Qt::Key_Control, {}}} << QStringList{"Ctrl"} << "17" << false;
    QTest::newRow("quote key")
        << "lblKeyVS2" << QList<KeyPress>{{Qt::Key_Apostrophe, {}}} << QStringList{"\""} << "222" << false;
    // Tab keeps its normal meaning: the focus leaves the capture box, the label gets its old
    // caption back, and the Tab key is not assigned.
    QTest::newRow("Tab moves on and ends the capture")
        << ss << QList<KeyPress>{{Qt::Key_Tab, {}}} << QStringList{"S"} << "83" << false;
}

void tst_frmOptions::capture()
{
    QFETCH(QString, label);
    QFETCH(QList<KeyPress>, keys);
    QFETCH(QStringList, captions);
    QFETCH(QString, tag);
    QFETCH(bool, waiting);

    Fixture f;
    auto dlg = openDialog(f);
    auto *keyLabel = child<KeyLabel>(dlg.get(), label);
    QVERIFY(keyLabel);
    showPageOf(dlg.get(), keyLabel);
    QTest::mouseClick(keyLabel, Qt::LeftButton);

    // One click changes three things together: the label's look, the target that ReturnKeyToObj()
    // reports, and the focus, which goes to the txtGetKey box that receives the keys.
    QCOMPARE(keyLabel->text(), QStringLiteral("<Press any key>"));
    QCOMPARE(keyLabel->backColor(), Yellow);
    QCOMPARE(dlg->ReturnKeyToObj(), keyLabel);
    QCOMPARE(QApplication::focusWidget(), child(dlg.get(), "txtGetKey"));

    // Asks for the focus widget anew for each key, so a second key arrives only if the refusal of
    // the first left the focus in the capture box. In these rows an accepted key is the last one,
    // so no key goes astray to another control.
    for (int i = 0; i < keys.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(keys.at(i).key), keys.at(i).modifiers);
        QCOMPARE(keyLabel->text(), captions.at(i));
    }
    // Checks that Enter, Space and Tab did not press OK or Cancel on their way through.
    QVERIFY(dlg->isVisible());
    // A refused key changes the caption but not the Tag, so the old code is what OK would save.
    QCOMPARE(keyLabel->property("Tag").toString(), tag);
    QCOMPARE(dlg->ReturnKeyToObj() != nullptr, waiting);
    QCOMPARE(keyLabel->backColor(), waiting ? Yellow : White);
    if (waiting)
        QCOMPARE(QApplication::focusWidget(), child(dlg.get(), "txtGetKey"));
    // The box must not collect the characters typed into it, refused or accepted.
    QCOMPARE(child<QLineEdit>(dlg.get(), "txtGetKey")->text(), QString());

    // Whatever happened, no two commands share a key.
    QSet<QString> tags;
    for (KeyLabel *l : dlg->findChildren<KeyLabel *>())
        tags.insert(l->property("Tag").toString());
    // A set drops duplicates: if two of the nine labels held the same code, it would have eight
    // entries.
    QCOMPARE(tags.size(), 9);
}

void tst_frmOptions::clickingLabelsWhileWaiting_data()
{
    QTest::addColumn<QString>("second");
    QTest::newRow("another label switches the capture") << "lblKeyHS1";
    QTest::newRow("the same label cancels it") << "lblKeyStartStopClock";
}

void tst_frmOptions::clickingLabelsWhileWaiting()
{
    QFETCH(QString, second);
    Fixture f;
    auto dlg = openDialog(f);
    auto *first = child<KeyLabel>(dlg.get(), "lblKeyStartStopClock");
    auto *next = child<KeyLabel>(dlg.get(), second);
    // The second label is the first one again in one row, and the expected results below turn on
    // that: a click on a waiting label cancels its capture, a click on another one moves it there.
    const bool same = first == next;

    QTest::mouseClick(first, Qt::LeftButton);
    // A refused digit first, so that the caption to be undone is "Choose another" and not merely
    // the first prompt.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QCOMPARE(first->text(), QStringLiteral("Choose another"));
    // lblKeyHS1 is on the Quick Keys page, so that row also changes the page while a capture is
    // waiting.
    showPageOf(dlg.get(), next);
    QTest::mouseClick(next, Qt::LeftButton);

    QCOMPARE(first->text(), QStringLiteral("S"));
    QCOMPARE(first->backColor(), White);
    if (same) {
        QCOMPARE(dlg->ReturnKeyToObj(), nullptr);
    } else {
        QCOMPARE(dlg->ReturnKeyToObj(), next);
        QCOMPARE(next->text(), QStringLiteral("<Press any key>"));
        QCOMPARE(next->backColor(), Yellow);
    }

    // If the capture moved, this T goes to the second label, which takes 84. If it was cancelled,
    // nobody is waiting, and T must change neither the caption nor the Tag.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T);
    QCOMPARE(first->property("Tag").toString(), QStringLiteral("83"));
    QCOMPARE(next->property("Tag").toString(), same ? QStringLiteral("83") : QStringLiteral("84"));
    QCOMPARE(next->text(), same ? QStringLiteral("S") : QStringLiteral("T"));

    QVERIFY(click(dlg.get(), "cmdOk"));
    // The first label keeps its default S (83) in both rows. The quick key becomes T (84) only
    // where the capture moved to it; otherwise it keeps its default F5 (116).
    QCOMPARE(f.settings.StartStopClockKey, qint16(83));
    QCOMPARE(f.settings.QScoreH1, same ? qint16(116) : qint16(84));
}

void tst_frmOptions::doubleClickStartsOneCapture()
{
    Fixture f;
    auto dlg = openDialog(f);
    auto *label = child<KeyLabel>(dlg.get(), "lblKeyClockSwitch");
    // What a window system delivers for a double click: a click, then a press followed by
    // the double-click event, then the release. (QTest::mouseDClick sends the middle one only.)
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mousePress(label, Qt::LeftButton);
    QTest::mouseDClick(label, Qt::LeftButton);
    QTest::mouseRelease(label, Qt::LeftButton);
    // Two separate clicks on a label start a capture and cancel it again. The second half of a
    // double click must not count as such a click, or a quick double click would appear to do
    // nothing.
    QCOMPARE(dlg->ReturnKeyToObj(), label);
    QCOMPARE(label->text(), QStringLiteral("<Press any key>"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K);
    QCOMPARE(label->text(), QStringLiteral("K"));
}

void tst_frmOptions::clickingElsewhereEndsCapture_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("a tab") << "tab";
    QTest::newRow("a button") << "cmdResetKeys";
    QTest::newRow("an option button") << "optKeepOn";
    QTest::newRow("a text box") << "txtGameName2";
}

void tst_frmOptions::clickingElsewhereEndsCapture()
{
    QFETCH(QString, target);
    Fixture f;
    // The answer No is for the row that clicks "Reset Keys", so that the label's B comes from the
    // ended capture and not from a reset. The other rows never ask.
    f.dialogs.answers = {false};
    auto dlg = openDialog(f);
    auto *label = child<KeyLabel>(dlg.get(), "lblKeyBuzzer");
    QTest::mouseClick(label, Qt::LeftButton);
    // Space is refused, so the label shows "Choose another" and there is a changed caption to
    // restore.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(label->text(), QStringLiteral("Choose another"));

    if (target == QLatin1String("tab")) {
        // The tab bar takes the click at the middle of its third tab, "Colors". Clicking the tab
        // widget itself would land on the page.
        QTabBar *bar = child<QTabWidget>(dlg.get(), "SSTab1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QCOMPARE(bar->currentIndex(), 2);
    } else {
        // The two targets on the Keys page end the capture by the click alone. The text box is on
        // another page, so there the page changes first and the click follows.
        QVERIFY(clickOnPage(dlg.get(), target));
    }

    QCOMPARE(dlg->ReturnKeyToObj(), nullptr);
    QCOMPARE(label->text(), QStringLiteral("B"));
    QCOMPARE(label->backColor(), White);
    // If the focus stayed in the capture box, later keys would vanish into it, with no label to
    // take them.
    QVERIFY(QApplication::focusWidget() != child(dlg.get(), "txtGetKey"));

    // The key goes to whatever has the focus now; in the text box row it is simply typed. The
    // label must keep B, which is 66.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T);
    QCOMPARE(label->property("Tag").toString(), QStringLiteral("66"));
}

void tst_frmOptions::escWhileWaitingCancels_data()
{
    QTest::addColumn<bool>("afterRefusedKey");
    QTest::newRow("waiting") << false;
    QTest::newRow("after a refused key") << true;
}

void tst_frmOptions::escWhileWaitingCancels()
{
    QFETCH(bool, afterRefusedKey);
    Fixture f;
    f.dialogs.answers = {true};
    auto dlg = openDialog(f);
    // Answering Yes resets defaults to defaults here, so no value changes. The click also brings
    // up the Quick Keys page, on which the label clicked next is.
    QVERIFY(clickOnPage(dlg.get(), "Command1"));
    auto *label = child<KeyLabel>(dlg.get(), "lblKeyVS1");
    QTest::mouseClick(label, Qt::LeftButton);
    if (afterRefusedKey)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(dlg->ReturnKeyToObj(), label);

    // Esc does not just end the capture: it closes the dialog as Cancel does, even though the
    // capture box, which takes other keys as input, has the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QCOMPARE(f.store.writeCount(), 0);
    QCOMPARE(f.settings, BoardSettings());
}

void tst_frmOptions::okWhileWaitingEndsCaptureAndSaves()
{
    Fixture f(sampleSettings());
    auto dlg = openDialog(f);
    auto *label = child<KeyLabel>(dlg.get(), "lblKeyResetClock");
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3); // held by game 1's home quick key
    QCOMPARE(label->text(), QStringLiteral("Choose another"));

    // OK must end the capture before it saves. The label then shows "[" for its old 219 again, and
    // the record is the same as before, with neither the refused F3 nor the prompt in it.
    QVERIFY(click(dlg.get(), "cmdOk"));

    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(dlg->ReturnKeyToObj(), nullptr);
    QCOMPARE(label->text(), QStringLiteral("["));
    QCOMPARE(label->backColor(), White);
    QCOMPARE(f.settings, sampleSettings());
    QCOMPARE(stored(f, "KeySettings", "ResetClockKey"), QStringLiteral("219"));
}

void tst_frmOptions::colorChangeButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<int>("field"); // index into the colour fields below

    const char *rows[][2] = {
        {"cmdTimeC", "picTimeC"},     {"cmdScoreC", "picScoreC"},   {"cmdPeriodC", "picPeriodC"},
        {"cmdLEDB", "picLEDB"},       {"cmdBackC", "picBackC"},     {"cmdBorderC", "picBorderC"},
        {"cmdHomeC", "picHomeC"},     {"cmdVisitorC", "picVisitorC"}, {"cmdLedSelected", "picLedSelected"},
    };
    // The running number is the index into the fields array of colorChangeButtons, so the rows and
    // that array must keep the same order: row 3 is cmdLEDB, and fields[3] is LEDBack.
    int i = 0;
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]) << i++;
}

void tst_frmOptions::colorChangeButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, preview);
    QFETCH(int, field);
    int BoardSettings::*const fields[] = {
        &BoardSettings::TimeColor, &BoardSettings::ScoreColor, &BoardSettings::PeriodColor,
        &BoardSettings::LEDBack,   &BoardSettings::FormBack,   &BoardSettings::BorderColor,
        &BoardSettings::HomeColor, &BoardSettings::VisitorColor, &BoardSettings::LEDSelected,
    };
    const BoardSettings sample = sampleSettings();
    Fixture f(sample);
    constexpr int Chosen = 0x00ABCDEF;
    // The first colour dialog returns a colour, and the second, with no value, is cancelled. The
    // chosen colour is not among the sample's, so it cannot match by accident.
    f.dialogs.colors = {Chosen, std::nullopt};
    auto dlg = openDialog(f);
    auto *box = child<PictureBox>(dlg.get(), preview);

    QVERIFY(clickOnPage(dlg.get(), button));
    QCOMPARE(f.dialogs.calls.size(), 1);
    QCOMPARE(f.dialogs.calls.at(0).kind, FakeDialogProvider::Call::Color);
    // The colour dialog opens on the colour now in use.
    QCOMPARE(f.dialogs.calls.at(0).initialColor, sample.*fields[field]);
    QCOMPARE(box->backColor(), Chosen);

    QVERIFY(clickOnPage(dlg.get(), button)); // cancelled
    // The second dialog must start at the colour just chosen. The record still has the old one, so
    // the starting colour has to come from the preview box.
    QCOMPARE(f.dialogs.calls.at(1).initialColor, Chosen);
    QCOMPARE(box->backColor(), Chosen);

    QVERIFY(click(dlg.get(), "cmdOk"));
    // The sample with one field changed. A button wired to the wrong field fails twice, by the
    // field it changed and by the one it missed.
    BoardSettings expected = sample;
    expected.*fields[field] = Chosen;
    QCOMPARE(f.settings, expected);
}

void tst_frmOptions::resetColors()
{
    Fixture f(sampleSettings());
    // The first "Reset Colors" is answered No and the second Yes, so a single dialog shows both
    // outcomes.
    f.dialogs.answers = {false, true};
    auto dlg = openDialog(f);
    auto *spin = child<QScrollBar>(dlg.get(), "scrLEDSelectedWidth");
    auto *value = child<QLabel>(dlg.get(), "lblLEDSelectedWidthValue");

    QVERIFY(clickOnPage(dlg.get(), "cmdResetColors")); // No
    QCOMPARE(child<PictureBox>(dlg.get(), "picTimeC")->backColor(), 0x112233);
    QCOMPARE(spin->value(), 4);

    QVERIFY(clickOnPage(dlg.get(), "cmdResetColors")); // Yes
    QCOMPARE(f.dialogs.calls.at(1).title, QStringLiteral("Reset Colors"));
    QCOMPARE(f.dialogs.calls.at(1).message, QStringLiteral("Are you sure you want to reset the colors?"));
    // The width belongs to the colour reset as well. The scroll bar goes from 4 to 0, and the
    // label beside it must follow.
    QCOMPARE(spin->value(), 0);
    QCOMPARE(value->text(), QStringLiteral("0"));
    QCOMPARE(f.store.writeCount(), 0);

    QVERIFY(click(dlg.get(), "cmdOk"));
    // The defaults are written out as numbers here, while resetsTakeTheRecordDefaults takes them
    // from the record. Together the two tests notice both a changed default and a reset that no
    // longer uses the record's. Fields other than the colours and the width keep the sample's
    // values.
    BoardSettings expected = sampleSettings();
    expected.TimeColor = 0x0080FF;
    expected.LEDBack = 0;
    expected.ScoreColor = 0x0000FF;
    expected.PeriodColor = 0x00C000;
    expected.FormBack = 0x404040;
    expected.LEDSelected = 0x404040;
    expected.BorderColor = 0xFFFFFF;
    expected.HomeColor = 0xFFFFFF;
    expected.VisitorColor = 0xFFFFFF;
    expected.LEDSelectedWidth = 0;
    QCOMPARE(f.settings, expected);
}

void tst_frmOptions::widthSpinDrivesLabel()
{
    Fixture f;
    auto dlg = openDialog(f);
    auto *spin = child<QScrollBar>(dlg.get(), "scrLEDSelectedWidth");
    auto *value = child<QLabel>(dlg.get(), "lblLEDSelectedWidthValue");
    showPageOf(dlg.get(), spin);
    QCOMPARE(value->text(), QStringLiteral("0"));

    // Finds where the style draws a part of the scroll bar, so that the arrows can be clicked at
    // their real places. The option is filled by hand because the scroll bar's own initStyleOption
    // is protected. The part's rectangle is in the bar's own coordinates, as mouseClick needs.
    auto rectOf = [spin](QStyle::SubControl part) {
        QStyleOptionSlider opt;
        opt.initFrom(spin);
        opt.orientation = spin->orientation();
        opt.minimum = spin->minimum();
        opt.maximum = spin->maximum();
        opt.sliderPosition = spin->sliderPosition();
        opt.sliderValue = spin->value();
        opt.singleStep = spin->singleStep();
        opt.pageStep = spin->pageStep();
        opt.upsideDown = spin->invertedAppearance();
        opt.subControls = QStyle::SC_All;
        return spin->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, spin);
    };
    // Up means wider: the upper arrow counts up.
    const QRect up = rectOf(QStyle::SC_ScrollBarSubLine);
    const QRect down = rectOf(QStyle::SC_ScrollBarAddLine);
    // Some styles draw scroll bars without arrows. The rectangles would then be empty and the
    // clicks below would miss, so that is caught here.
    QVERIFY(!up.isEmpty() && !down.isEmpty());
    QVERIFY(up.center().y() < down.center().y());
    // Seven clicks from 0 on a range that ends at 5: the last two must have no effect.
    for (int i = 0; i < 7; ++i)
        QTest::mouseClick(spin, Qt::LeftButton, {}, up.center());
    QCOMPARE(spin->value(), 5); // the top of the range
    QCOMPARE(value->text(), QStringLiteral("5"));

    QTest::mouseClick(spin, Qt::LeftButton, {}, down.center());
    QCOMPARE(value->text(), QStringLiteral("4"));
    QTest::mouseClick(spin, Qt::LeftButton, {}, down.center());
    QCOMPARE(value->text(), QStringLiteral("3"));
    // The arrow keys agree with the arrows.
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(value->text(), QStringLiteral("4"));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(spin, Qt::LeftButton, {}, down.center());
    QCOMPARE(value->text(), QStringLiteral("1"));
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(value->text(), QStringLiteral("0"));
    QTest::mouseClick(spin, Qt::LeftButton, {}, down.center());
    QCOMPARE(value->text(), QStringLiteral("0")); // the bottom of the range
    // The steps from the top were 5, 4, 3 by clicks, 4 by the Up key, 1 after three clicks, 0 by
    // the Down key, and 0 again at the bottom. Two clicks up from there make 2, which is the value
    // OK must save.
    QTest::mouseClick(spin, Qt::LeftButton, {}, up.center());
    QTest::mouseClick(spin, Qt::LeftButton, {}, up.center());

    QVERIFY(click(dlg.get(), "cmdOk"));
    QCOMPARE(f.settings.LEDSelectedWidth, qint16(2));
}

// All four edges of a key label stand out from both its white ground and the page around
// it, at whatever scale factor the test runs (the suite also runs it at 200 %).
void tst_frmOptions::keyLabelsShowAllEdges()
{
    Fixture f;
    auto dlg = openDialog(f);
    const QList<KeyLabel *> labels = dlg->findChildren<KeyLabel *>();
    // Guards the loop: with no labels found it would pass without checking anything.
    QCOMPARE(labels.size(), 9);
    for (KeyLabel *label : labels) {
        showPageOf(dlg.get(), label);
        constexpr int Margin = 3;
        // Grabs from the parent and not from the label, because the pixels of the page around the
        // label are needed too. The geometry is already in the parent's coordinates, and the
        // margin widens it by three pixels on each side.
        const QImage shot = label->parentWidget()->grab(label->geometry().adjusted(-Margin, -Margin, Margin, Margin))
                                .toImage();
        QString why;
        QVERIFY2(edgesShow(shot, label->size(), Margin, &why),
                 qPrintable(label->objectName() + QStringLiteral(" at scale ")
                            + QString::number(shot.devicePixelRatio()) + QStringLiteral(": ") + why));
    }
}

// The three picture "Change" buttons open a real file dialog that lists the files the
// filter text names, in any letter case, and no others (no .png).
void tst_frmOptions::pictureDialogListsWhatItsFilterNames()
{
    Fixture f;
    QtDialogProvider qtDialogs;
    // The members are given by position, so their order must match that of Services. All are the
    // Fixture's own apart from the dialogs, which are real here.
    Services services{f.settings, f.store, f.services.placements, f.clock, f.keyboard, qtDialogs,
                      f.services.makeSoundPlayer,
                      f.services.makeOptionsDialog, f.services.programFolder};
    QTemporaryDir pictures;
    // Three patterns in mixed letter case, and names that come close without matching: photo.jpeg
    // is a JPEG picture by its suffix, but "*.jpg" does not name it.
    for (const char *name : {"court.bmp", "logo.GIF", "team.Jpg", "PHOTO.JPG", "scan.png", "scan2.PNG",
                             "photo.jpeg", "notes.txt"})
        QVERIFY(QFileInfo::exists(makeFile(pictures.filePath(QLatin1String(name)))));

    frmOptions dlg(services);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    for (const char *change : {"cmdChangeHomePic", "cmdChangeVisitorPic", "cmdChangeBoardPic"}) {
        QStringList shown;
        bool loaded = false;
        // Has to be set up before the click. The file dialog runs its own event loop, so
        // clickOnPage returns only after the callback has rejected the dialog.
        whenModal([&](QWidget *w) {
            if (auto *files = qobject_cast<QFileDialog *>(w)) {
                shown = listedFiles(files, pictures.path(), &loaded);
                files->reject();
            }
        });
        QVERIFY(clickOnPage(&dlg, QLatin1String(change)));
        // The list is only worth comparing if the file dialog had finished reading the folder.
        QVERIFY2(loaded, change);
        // The order is by character code, in which capitals come before small letters, so
        // PHOTO.JPG is ahead of court.bmp.
        QCOMPARE(shown, (QStringList{"PHOTO.JPG", "court.bmp", "logo.GIF", "team.Jpg"}));
    }
    QVERIFY(dlg.HomePicTemp.isEmpty() && dlg.VisitorPicTemp.isEmpty() && dlg.BoardPicTemp.isEmpty());
}

void tst_frmOptions::buzzerCaption_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("whole");
    // 50 characters is the longest path shown whole. The last two rows show that a missing file
    // changes only a caption that is shortened.
    QTest::newRow("50 characters shown whole") << 50 << true << true;
    QTest::newRow("51 characters shortened") << 51 << true << false;
    QTest::newRow("51 characters, file gone") << 51 << false << false;
    QTest::newRow("short path, file gone") << 30 << false << true;
}

void tst_frmOptions::buzzerCaption()
{
    QFETCH(int, length);
    QFETCH(bool, exists);
    QFETCH(bool, whole);

    // A short template keeps the folder's path small, because the whole path has to fit into 30
    // characters in one row.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zo-XXXXXX"));
    const QString folder = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    // Leaves room for at least one letter and ".wav", five characters in all. With less, the count
    // for the name below would fall to zero or under.
    QVERIFY2(folder.size() + 5 <= 30, "temporary folder too long for the test");
    // Pads the name so that the path has the exact length. With a folder of 15 characters, such as
    // /tmp/zo-abcdef/, a length of 50 gives 31 letters and ".wav", and 15 + 35 is 50.
    const QString name = QString(length - folder.size() - 4, QLatin1Char('b')) + QStringLiteral(".wav");
    const QString path = folder + name;
    QCOMPARE(path.size(), length);
    if (exists)
        makeFile(path);

    BoardSettings s;
    s.BuzzerFile = path;
    Fixture f(s);
    auto dlg = openDialog(f);
    // A long path is cut to its first ten characters, then " ...", a separator and the file's
    // name. For a folder /tmp/zo-abcdef/ it reads "/tmp/zo-ab .../" followed by the name. If the
    // file is gone, the name is left out and the caption ends with the separator.
    const QString expected = whole ? path
                                   : path.left(10) + QStringLiteral(" ...") + QDir::separator()
                                         + (exists ? name : QString());
    QCOMPARE(child<QLabel>(dlg.get(), "lblBFile")->text(), expected);
    QCOMPARE(frmOptions::buzzerCaption(path), expected);
}

void tst_frmOptions::changeBuzzerSound()
{
    Fixture f;
    f.settings.BuzzerFile.clear();
    const QString horn = makeFile(f.folder.filePath(QStringLiteral("horn.wav")));
    const QString picture = makePicture(f.folder, QStringLiteral("p.png"), 10, 10);
    // One queue serves both the sound and the picture dialogs, in the order of the clicks below:
    // cancelled, a missing file, the horn, the picture, cancelled. An empty string stands for a
    // cancelled dialog.
    f.dialogs.files = {QString(), f.folder.filePath(QStringLiteral("gone.wav")), horn, picture, QString()};
    auto dlg = openDialog(f);
    auto *caption = child<QLabel>(dlg.get(), "lblBFile");
    QCOMPARE(caption->text(), QStringLiteral("[No File Selected]"));

    QVERIFY(clickOnPage(dlg.get(), "cmdBuzzerSound")); // cancelled
    QVERIFY(clickOnPage(dlg.get(), "cmdBuzzerSound")); // a file that does not exist
    // Neither the cancelled dialog nor the missing file may change the path.
    QCOMPARE(dlg->BuzzTemp, QString());
    QCOMPARE(caption->text(), QStringLiteral("[No File Selected]"));

    QVERIFY(clickOnPage(dlg.get(), "cmdBuzzerSound"));
    QCOMPARE(dlg->BuzzTemp, horn);
    QCOMPARE(caption->text(), frmOptions::buzzerCaption(horn));
    QCOMPARE(f.dialogs.calls.at(0).filter, QStringLiteral("Sounds *.wav|*.wav"));

    // A picture chosen, then the sound dialog cancelled: the sound stays.
    QVERIFY(clickOnPage(dlg.get(), "cmdChangeHomePic"));
    QVERIFY(clickOnPage(dlg.get(), "cmdBuzzerSound"));
    // The sound must not become empty through the cancelled dialog, nor pick up the picture's path
    // left from the dialog before it.
    QCOMPARE(dlg->BuzzTemp, horn);
    QCOMPARE(dlg->HomePicTemp, picture);

    QVERIFY(click(dlg.get(), "cmdOk"));
    QCOMPARE(f.settings.BuzzerFile, horn);
    QCOMPARE(f.settings.HomePic, picture);
}

void tst_frmOptions::resetSettings_data()
{
    QTest::addColumn<bool>("buzzerInFolder");
    QTest::newRow("buzzer.wav in the program's folder") << true;
    QTest::newRow("no buzzer.wav") << false;
}

void tst_frmOptions::resetSettings()
{
    QFETCH(bool, buzzerInFolder);
    BoardSettings s;
    // With no sound to begin with, a path after the reset can only come from the program's folder.
    s.BuzzerFile.clear();
    s.GamePeriod = 1;
    Fixture f(s);
    const QString buzzer = QDir::toNativeSeparators(f.folder.filePath(QStringLiteral("buzzer.wav")));
    if (buzzerInFolder)
        makeFile(buzzer);
    f.dialogs.answers = {true};
    auto dlg = openDialog(f);

    QVERIFY(clickOnPage(dlg.get(), "cmdResetAdditSetttings"));
    QCOMPARE(f.dialogs.calls.at(0).title, QStringLiteral("Reset Settings?"));
    QCOMPARE(f.dialogs.calls.at(0).message, QStringLiteral("Are you sure you want to reset these settings?"));
    QVERIFY(child<QRadioButton>(dlg.get(), "otnGamePeriod")->isChecked());
    // The reset takes buzzer.wav from the program's folder if the file is there. Otherwise it
    // leaves the path as it was, which is empty in this test.
    QCOMPARE(dlg->BuzzTemp, buzzerInFolder ? buzzer : QString());
    QCOMPARE(child<QLabel>(dlg.get(), "lblBFile")->text(),
             buzzerInFolder ? frmOptions::buzzerCaption(buzzer) : QStringLiteral("[No File Selected]"));

    QVERIFY(click(dlg.get(), "cmdOk"));
    QCOMPARE(f.settings.GamePeriod, qint16(0));
    QCOMPARE(f.settings.BuzzerFile, buzzerInFolder ? buzzer : QString());
}

void tst_frmOptions::resetsTakeTheRecordDefaults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<BoardSettings>("expected");

    // What each reset button puts back, taken from the record's own defaults; every other
    // field keeps the sample's value.
    const BoardSettings d;
    BoardSettings colors = sampleSettings();
    // Goes through the fields by pointer to member, copying each default into the sample. A colour
    // added to the reset has to be added to this list, and a key to the one below.
    for (int BoardSettings::*field : {&BoardSettings::FormBack, &BoardSettings::TimeColor, &BoardSettings::ScoreColor,
                                      &BoardSettings::PeriodColor, &BoardSettings::LEDBack, &BoardSettings::LEDSelected,
                                      &BoardSettings::BorderColor, &BoardSettings::HomeColor, &BoardSettings::VisitorColor})
        colors.*field = d.*field;
    colors.LEDSelectedWidth = d.LEDSelectedWidth;

    BoardSettings keys = sampleSettings();
    for (qint16 BoardSettings::*field : {&BoardSettings::StartStopClockKey, &BoardSettings::ResetClockKey,
                                         &BoardSettings::ClockSwitchKey, &BoardSettings::ClearKey,
                                         &BoardSettings::BuzzerKey, &BoardSettings::QScoreH1, &BoardSettings::QScoreH2,
                                         &BoardSettings::QScoreV1, &BoardSettings::QScoreV2})
        keys.*field = d.*field;
    keys.NumLockForce = d.NumLockForce;

    // No buzzer.wav beside the program here, so the buzzer stays.
    BoardSettings other = sampleSettings();
    other.GamePeriod = d.GamePeriod;

    QTest::newRow("Reset Colors") << "cmdResetColors" << colors;
    QTest::newRow("Reset Keys on the Keys page") << "cmdResetKeys" << keys;
    QTest::newRow("Reset Keys on the Quick Keys page") << "Command1" << keys;
    QTest::newRow("Reset Settings") << "cmdResetAdditSetttings" << other;
}

void tst_frmOptions::resetsTakeTheRecordDefaults()
{
    QFETCH(QString, button);
    QFETCH(BoardSettings, expected);
    QVERIFY(expected != sampleSettings()); // the sample differs from the defaults where this button resets

    Fixture f(sampleSettings());
    f.dialogs.answers = {true};
    auto dlg = openDialog(f);
    QVERIFY(clickOnPage(dlg.get(), button));
    QVERIFY(click(dlg.get(), "cmdOk"));

    // One question per reset, and OK asks nothing more.
    QCOMPARE(f.dialogs.calls.size(), 1);
    QCOMPARE(f.settings, expected);
}

void tst_frmOptions::pictures_data()
{
    // The control names are put together from the prefix, as in "cmdChange" + "HomePic". The
    // number picks the matching entry in both arrays of the test.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("which");
    QTest::newRow("Game 1 Picture") << "HomePic" << 0;
    QTest::newRow("Game 2 Picture") << "VisitorPic" << 1;
    QTest::newRow("Scoreboard Picture") << "BoardPic" << 2;
}

void tst_frmOptions::pictures()
{
    QFETCH(QString, prefix);
    QFETCH(int, which);
    // These pointers and the property names below go in the same order, which is also that of the
    // rows' numbers.
    QString BoardSettings::*const fields[] = {&BoardSettings::HomePic, &BoardSettings::VisitorPic,
                                              &BoardSettings::BoardPic};
    const char *temps[] = {"HomePicTemp", "VisitorPicTemp", "BoardPicTemp"};

    Fixture f;
    const QString first = makePicture(f.folder, QStringLiteral("wide.png"), 40, 20);
    const QString tall = makePicture(f.folder, QStringLiteral("tall.png"), 10, 40);
    f.settings.*fields[which] = first;
    // Three file dialogs: the tall picture, then a cancelled one, then a path where no file
    // exists. The last two must both leave the tall picture in place.
    f.dialogs.files = {tall, QString(), f.folder.filePath(QStringLiteral("missing.png"))};
    auto dlg = openDialog(f);
    auto *image = child<Image>(dlg.get(), QStringLiteral("img") + prefix + QStringLiteral("Preview"));
    auto *container = child<QWidget>(dlg.get(), QStringLiteral("pic") + prefix + QStringLiteral("PreviewCon"));
    QVERIFY(image && container);
    QCOMPARE(image->parentWidget(), container);
    // The positions below are worked out from one side length, so they hold only for a square
    // container.
    QCOMPARE(container->width(), container->height());

    // Loaded and fitted: width-bound, centred vertically.
    const int cw = container->width();
    QVERIFY(!image->picture().isNull());
    // The 40 by 20 picture takes the full width and half the height. In a container of 160 that is
    // 160 by 80, with (160 - 80) / 2 = 40 above it, a quarter of the side.
    QCOMPARE(image->geometry(), QRect(0, cw / 4, cw, cw / 2));

    const QString change = QStringLiteral("cmdChange") + prefix;
    QVERIFY(clickOnPage(dlg.get(), change));
    // The patterns are the ones the text names, no more.
    QCOMPARE(f.dialogs.calls.at(0).filter, QStringLiteral("Pictures (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg"));
    QCOMPARE(dlg->property(temps[which]).toString(), tall);
    // The 10 by 40 picture takes the full height and a quarter of the width. In a container of 160
    // that is 40 wide with (160 - 40) / 2 = 60 to its left, three eighths of the side.
    QCOMPARE(image->geometry(), QRect(cw * 3 / 8, 0, cw / 4, cw)); // height-bound now

    QVERIFY(clickOnPage(dlg.get(), change)); // cancelled
    QVERIFY(clickOnPage(dlg.get(), change)); // a file that no longer exists
    QCOMPARE(dlg->property(temps[which]).toString(), tall);
    QVERIFY(!image->picture().isNull());
    QCOMPARE(image->geometry(), QRect(cw * 3 / 8, 0, cw / 4, cw));

    // The other two frames are untouched.
    for (int i = 0; i < 3; ++i) {
        // The Fixture set only the picture under test, so a path in one of the others would mean
        // that a button wrote to the wrong frame.
        if (i != which)
            QCOMPARE(dlg->property(temps[i]).toString(), QString());
    }

    QVERIFY(click(dlg.get(), "cmdOk"));
    QCOMPARE(f.settings.*fields[which], tall);
}

void tst_frmOptions::ledTypeDrivesPreview()
{
    BoardSettings s;
    s.HomePic = QStringLiteral("/opt/pics/home.png");
    Fixture f(s);
    f.settings.LEDType = 1;
    auto dlg = openDialog(f);
    auto *combo = child<QComboBox>(dlg.get(), "cmbLedType");
    auto *preview = child<FacetLED>(dlg.get(), "pledPreview");
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Lines"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Dots"));
    QCOMPARE(preview->property("LedType").toInt(), 1);
    // An 8 lights all the segments of a digit, so the preview shows the digit type in full.
    QCOMPARE(preview->property("Caption").toInt(), 8);

    combo->setCurrentIndex(0);
    // The preview follows the list at once, before OK, and the record is checked only after OK.
    QCOMPARE(preview->property("LedType").toInt(), 0);

    // Clearing a picture empties the path and the preview.
    QVERIFY(clickOnPage(dlg.get(), "cmdClearHomePic"));
    QCOMPARE(dlg->HomePicTemp, QString());

    QVERIFY(click(dlg.get(), "cmdOk"));
    QCOMPARE(f.settings.LEDType, qint16(0));
    QCOMPARE(f.settings.HomePic, QString());
}

void tst_frmOptions::numLockOnOk_data()
{
    // The number in the record when the dialog opens: 0 for normal, 1 for keep on, 2 for keep off.
    // The "saved" column uses the same numbers, and "presses" counts how often NumLock was pressed
    // by the time OK is done.
    QTest::addColumn<int>("force");
    QTest::addColumn<bool>("numLockBefore");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("saved");

    QTest::newRow("Keep on, NumLock off: switched on") << 0 << false << "optKeepOn" << 1 << 1;
    QTest::newRow("Keep on, NumLock on: left alone") << 0 << true << "optKeepOn" << 0 << 1;
    QTest::newRow("Keep off, NumLock on: switched off") << 1 << true << "optKeepOff" << 1 << 2;
    QTest::newRow("Keep off, NumLock off: left alone") << 1 << false << "optKeepOff" << 0 << 2;
    QTest::newRow("Normal: never touched") << 2 << false << "optNormal" << 0 << 0;
    // An empty option name means that no button is clicked. OK must act on the loaded choice too,
    // so NumLock, which is on, is switched off by one press.
    QTest::newRow("Keep off loaded and kept") << 2 << true << "" << 1 << 2;
    // A record value no option stands for leaves all three unchosen: OK keeps it as it is.
    QTest::newRow("no option chosen: value kept") << 7 << true << "" << 0 << 7;
}

void tst_frmOptions::numLockOnOk()
{
    QFETCH(int, force);
    QFETCH(bool, numLockBefore);
    QFETCH(QString, option);
    QFETCH(int, presses);
    QFETCH(int, saved);

    BoardSettings s;
    s.NumLockForce = force;
    Fixture f(s);
    f.keyboard.numLock = numLockBefore;
    auto dlg = openDialog(f);
    if (!option.isEmpty()) {
        auto *button = child<QRadioButton>(dlg.get(), option);
        // Clicks near the left end, on the round indicator. A radio button reacts only over its
        // indicator and text, and the middle of a wide one can lie beyond its caption.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QVERIFY(button->isChecked());
    }
    // Choosing an option does nothing to NumLock yet; the key is pressed only when OK is clicked.
    QCOMPARE(f.keyboard.presses, 0);

    QVERIFY(click(dlg.get(), "cmdOk"));
    QCOMPARE(f.keyboard.presses, presses);
    // A press toggles NumLock, so the number of presses alone does not tell its state. For the two
    // "keep" options the final state is checked as well.
    if (saved == 1)
        QVERIFY(f.keyboard.numLock);
    if (saved == 2)
        QVERIFY(!f.keyboard.numLock);
    QCOMPARE(f.settings.NumLockForce, saved);
    QCOMPARE(stored(f, "KeySettings", "NumLockForce"), QString::number(saved));
}

void tst_frmOptions::keyCodeToStr_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");

    const struct { int code; const char *name; } named[] = {
        {8, "Backspace"}, {17, "Ctrl"},     {19, "Pause/Break"}, {33, "Page Up"}, {34, "Page Down"},
        {35, "End"},      {36, "Home"},     {45, "Insert"},      {46, "Delete"},  {65, "A"},
        {77, "M"},        {90, "Z"},        {106, "Numpad *"},   {111, "Numpad /"}, {114, "F3"},
        {117, "F6"},      {120, "F9"},      {122, "F11"},        {123, "F12"},    {186, ";"},
        {188, ","},       {191, "/"},       {192, "`"},          {219, "["},      {220, "\\"},
        {221, "]"},       {222, "\""},
    };
    for (const auto &n : named)
        QTest::addRow("%d", n.code) << n.code << QString::fromLatin1(n.name);

    // These codes must give an empty name. Among them are the keys that capture refuses, such as
    // 48 and 57 for digits, 13 for Enter, 32 for Space and 121 for F10, and the neighbours of the
    // letters, 64 and 91. A name does not by itself make a key usable, though: F11 is named above,
    // yet capture refuses it.
    const int unnamed[] = {-1, 0, 9, 13, 16, 18, 20, 27, 32, 37, 38, 39, 40, 48, 57, 64, 91, 96, 105,
                           107, 109, 110, 112, 113, 121, 124, 144, 187, 189, 190, 223, 255, 256};
    for (int code : unnamed)
        QTest::addRow("%d unnamed", code) << code << QString();
}

void tst_frmOptions::keyCodeToStr()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(frmOptions::KeyCodeToStr(qint16(code)), name);
}

void tst_frmOptions::isKeyInUse_data()
{
    QTest::addColumn<int>("code");
    // The object name of the label that holds the code, or "None" as text, not an empty string.
    QTest::addColumn<QString>("holder");
    // Codes as sampleSettings() gives them to the labels.
    QTest::newRow("command key") << 84 << "lblKeyStartStopClock";
    QTest::newRow("named key on the Keys page") << 46 << "lblKeyClear";
    QTest::newRow("quick key, game 1") << 114 << "lblKeyHS1";
    QTest::newRow("quick key, game 2") << 123 << "lblKeyHS2";
    QTest::newRow("last label") << 36 << "lblKeyVS2";
    // 83 is the default start/stop key, but the sample moved that command to 84. The search must
    // go by what the labels hold now, not by the defaults.
    QTest::newRow("a default no label holds now") << 83 << "None";
    QTest::newRow("unnamed key") << 13 << "None";
    QTest::newRow("lost focus") << -1 << "None";
}

void tst_frmOptions::isKeyInUse()
{
    QFETCH(int, code);
    QFETCH(QString, holder);
    Fixture f(sampleSettings());
    // The dialog is not shown here, so the codes must be in place as soon as the constructor
    // returns.
    frmOptions dlg(f.services);
    QCOMPARE(dlg.IsKeyInUse(qint16(code)), holder);
}

// Supplies a main() with a QApplication, which widgets need. The moc file is included below
// because a class with Q_OBJECT that is defined in a .cpp file needs its generated code in the
// same translation unit.
QTEST_MAIN(tst_frmOptions)
#include "tst_frmoptions.moc"
