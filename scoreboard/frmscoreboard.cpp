/*
 * Builds the scoreboard window and turns key presses into scores, period and clock changes. A key
 * goes from the focused display to AllKeyCode for commands and then through KeyCodeToAsci for
 * digit entry. The remaining time lives in a hidden clock model; an aligned timer calls
 * RefreshTime, which reads it, draws it or the time of day, and stops the clock and buzzes at
 * zero. Texts and colours come from the shared settings through UpdateLabels and UpdateFormColors,
 * at start and again when the options dialog closes. The controls must exist before load() runs,
 * and load() saves the design layout before a resize can stretch it.
 */
#include "scoreboard/frmscoreboard.h"

#include "core/extender.h"
#include "core/olecolor.h"
#include "forms/controls.h"
#include "forms/tickaligner.h"
#include "forms/windowplacer.h"
#include "leddisplay/numberled.h"
#include "platform/keyboardstate.h"
#include "platform/localclock.h"
#include "platform/soundplayer.h"
#include "platform/virtualkey.h"
#include "scoreboard/modcolor.h"
#include "scoreboard/modcount.h"
#include "scoreboard/modgrabkeys.h"
#include "scoreboard/modshowdigits.h"
#include "scoreboard/modstretch.h"
#include "settings/services.h"
#include "tempiva/classregistry.h"
#include "tempiva/propertybag.h"
#include "tempiva/timekeeper.h"
#include "tempiva/timeled.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

using tempiva::NumberLED;
using tempiva::PropertyBag;
using tempiva::TimeKeeper;
using tempiva::TimeLED;

namespace {

// The same numbers stand as literals in the makeLed calls (199 for the scores, 9 for the period),
// so a change here has to be made there too.
constexpr int ScoreHigh = 199;
constexpr int PeriodHigh = 9;
constexpr int QuickScoreHigh = 99;
// 99 * 60 + 59, that is 99:59 on the clock.
constexpr int ClockMaxSeconds = 5999;
// Half a tenth of a second, so two ticks fall into each tenth the clock can show.
constexpr int ClockIntervalMs = 50;
constexpr int FrameLineWidth = 3; // pixels at the design size
// Leaves 750 - 2 * 156 = 438 twips for the digit itself.
constexpr int PeriodPaddingH = 156; // twips: (750 - one digit of Size 70) / 2

// Whole seconds of a Currency value, the nearest one, a half going to the even neighbour.
qint64 roundHalfEven(Currency c)
{
    const qint64 t = c.ticks();
    qint64 q = t / Currency::Scale;
    qint64 r = t % Currency::Scale;
    // C++ division truncates toward zero, so a negative value is first moved to the floor with a
    // positive remainder. For -1.5 the quotient -1 and remainder -0.5 become -2 and 0.5; the tie
    // below then finds -2 even and keeps it.
    if (r < 0) {
        r += Currency::Scale;
        --q;
    }
    if (r * 2 > Currency::Scale || (r * 2 == Currency::Scale && (q & 1)))
        ++q;
    return q;
}

// A failing dispatch call is a wiring mistake of ours: debug builds stop on it rather than
// read 0 and sound the buzzer.
void expectSuccess(tempiva::HRESULT hr)
{
    // The call is evaluated as this function's argument, so it still runs in release builds, where
    // the assertion compiles to nothing. Putting the dispatch call inside the assertion itself
    // would drop it there.
    Q_ASSERT_X(tempiva::succeeded(hr), "frmScoreBoard", "a dispatch call to the clock failed");
    Q_UNUSED(hr);
}

// Position and size are in twips, the font size in points. The label is a child of the parent,
// which therefore deletes it.
Label *makeLabel(QWidget *parent, double l, double t, double w, double h, double points, bool bold)
{
    auto *label = new Label(parent);
    label->setFontSize(points);
    label->setFontBold(bold);
    extender::setGeometry(label, l, t, w, h);
    return label;
}

} // namespace

// The services are kept by reference and must outlive the board. Both factories are checked here
// because later code calls them without a test.
frmScoreBoard::frmScoreBoard(Services &services, QWidget *parent)
    : Form(parent)
    , m_services(services)
{
    Q_ASSERT(services.makeSoundPlayer);
    Q_ASSERT(services.makeOptionsDialog);
    setObjectName(QStringLiteral("frmScoreBoard"));
    setWindowTitle(QStringLiteral("Zorvane"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    // 9480 x 6795 twips is 632 x 453 pixels. The placer is given this size, so the resize comes
    // first. Qt holds back the resize event of a hidden window until it is shown, which is why
    // resizeEvent can count on the controls made below.
    resize(extender::toPixels(DesignWidth), extender::toPixels(DesignHeight));
    m_placer = new WindowPlacer(*this, services.placements, QStringLiteral("Board"), size());
    createControls();
    load();
}

frmScoreBoard::~frmScoreBoard()
{
    // The player is a child of the board and is deleted only after this body has run, so it can
    // still take the command here.
    if (m_mmcBuzzer)
        m_mmcBuzzer->setCommand(QStringLiteral("Close"));
}

void frmScoreBoard::createControls()
{
    m_lblTitle = addControl(makeLabel(this, 120, 0, 9255, 735, 30, false), "lblTitle");

    m_picHomePicContainer = addControl(new PictureBox(this), "picHomePicContainer");
    extender::setGeometry(m_picHomePicContainer, 600, 960, 1965, 1275);
    m_imgHomePic = addControl(new Image(m_picHomePicContainer), "imgHomePic");
    extender::setGeometry(m_imgHomePic, 0, 0, 735, 1095);

    m_picVisitorPicContainer = addControl(new PictureBox(this), "picVisitorPicContainer");
    extender::setGeometry(m_picVisitorPicContainer, 6960, 960, 1965, 1275);
    m_imgVisitorPic = addControl(new Image(m_picVisitorPicContainer), "imgVisitorPic");
    extender::setGeometry(m_imgVisitorPic, 0, 0, 735, 1095);

    // The class object is kept because the display's dividers, caption and separator colour are
    // later written through it rather than by direct calls.
    m_timeLedClass = tempiva::classObject(QString::fromLatin1(tempiva::TimeLEDClassName));
    m_tledGame = addControl(qobject_cast<TimeLED *>(tempiva::createControl(
                                QString::fromLatin1(tempiva::TimeLEDClassName), this)),
                            "tledGame");
    extender::setLeft(m_tledGame, 2813);
    extender::setTop(m_tledGame, 960);
    // The clock display's saved design, as a window keeps it: lower-case keys, only the
    // values that differ from the control's defaults.
    PropertyBag saved;
    saved.setValue(QStringLiteral("ppaddingh"), 150);
    saved.setValue(QStringLiteral("ppaddingi"), 175);
    saved.setValue(QStringLiteral("ppaddingd"), 180);
    saved.setValue(QStringLiteral("psize"), 80);
    saved.setValue(QStringLiteral("pcaption"), 600.0f);
    m_tledGame->ReadProperties(saved);

    m_shape1 = addControl(new Shape(this), "Shape1");
    extender::setGeometry(m_shape1, 2700, 840, 4095, 1605);
    m_shape1->setBorderWidth(FrameLineWidth);
    m_shape3 = addControl(new Shape(this), "Shape3");
    extender::setGeometry(m_shape3, 120, 840, 9255, 5865);
    m_shape3->setBorderWidth(FrameLineWidth);

    m_lblCreatedBy = addControl(makeLabel(this, 3233, 2640, 3015, 375, 11.25, true), "lblCreatedBy");
    m_lblCreatedBy->setText(QStringLiteral("Zorvane scoreboard"));
    m_lblPeriod = addControl(makeLabel(this, 4080, 3000, 1335, 375, 18, false), "lblPeriod");

    auto makeLed = [this](const char *name, double l, double t, int max, int size, int padH,
                          int padV, int padI, int lit) {
        // The game journal finds the score and period displays with findChild, by these names and
        // among the board's direct children. Renaming one or giving it another parent breaks
        // saving and restoring a game.
        auto *led = addControl(new NumberLED(this), name);
        led->setMax(max);
        led->setSize(size);
        led->setPaddingH(padH);
        led->setPaddingV(padV);
        led->setPaddingI(padI);
        led->setLitColor(lit);
        extender::setLeft(led, l);
        extender::setTop(led, t);
        return led;
    };

    // One digit of this control is slimmer than the design's, so the period display takes
    // wider side margins to fill its 750-twip box as the scores fill theirs.
    m_nledPeriod = makeLed("nledPeriod", 4395, 3480, 9, 70, PeriodPaddingH, 90, 90, 0x00C000);
    m_nledPeriod->setCaption(1);

    m_lblHome1 = addControl(makeLabel(this, 240, 2280, 2475, 615, 20.25, true), "lblHome1");
    m_nledHome1 = makeLed("nledHome1", 480, 2880, 199, 75, 160, 90, 180, 0x0000FF);
    m_lblGameName1 = addControl(makeLabel(this, 480, 4200, 2055, 495, 18, true), "lblGameName1");
    m_nledVisitor1 = makeLed("nledVisitor1", 480, 4680, 199, 75, 160, 90, 180, 0x0000FF);
    m_lblVisitor1 = addControl(makeLabel(this, 480, 6000, 2475, 615, 20.25, true), "lblVisitor1");
    m_lblHome2 = addControl(makeLabel(this, 6840, 2280, 2475, 615, 20.25, true), "lblHome2");
    m_nledHome2 = makeLed("nledHome2", 6960, 2880, 199, 75, 160, 90, 180, 0x0000FF);
    m_lblGameName2 = addControl(makeLabel(this, 6960, 4200, 2055, 495, 18, true), "lblGameName2");
    m_nledVisitor2 = makeLed("nledVisitor2", 6960, 4680, 199, 75, 160, 90, 180, 0x0000FF);
    m_lblVisitor2 = addControl(makeLabel(this, 6480, 6000, 2475, 615, 20.25, true), "lblVisitor2");

    // Captions from the settings: a long team name shrinks to fit rather than being cut.
    for (Label *typed : {m_lblTitle, m_lblPeriod, m_lblHome1, m_lblGameName1, m_lblVisitor1, m_lblHome2,
                         m_lblGameName2, m_lblVisitor2})
        typed->setShrinkToFit(true);

    m_picBoardPicContainer = addControl(new PictureBox(this), "picBoardPicContainer");
    extender::setGeometry(m_picBoardPicContainer, 3233, 4920, 3015, 1575);
    m_imgBoardPic = addControl(new Image(m_picBoardPicContainer), "imgBoardPic");
    extender::setGeometry(m_imgBoardPic, 0, 0, 735, 975);

    // A solid rectangle without outline, placed under the selected display and a little larger, so
    // that only its rim shows as the band. The geometry here is provisional; ObjectSelected sets
    // the real one before showing it.
    m_shpObjectSelected = addControl(new Shape(this), "shpObjectSelected");
    extender::setGeometry(m_shpObjectSelected, 5040, 5280, 255, 255);
    m_shpObjectSelected->setFilled(true);
    m_shpObjectSelected->setOutlined(false);
    m_shpObjectSelected->hide();

    m_timeKeeperClass = tempiva::classObject(QString::fromLatin1(tempiva::TimeKeeperClassName));
    m_tkGame = addControl(qobject_cast<TimeKeeper *>(tempiva::createControl(
                              QString::fromLatin1(tempiva::TimeKeeperClassName), this)),
                          "tkGame");
    // The model, the tick aligner and the time of day in RefreshTime share one clock source, so
    // they cannot drift apart.
    m_tkGame->setClock(&m_services.clock);
    extender::setGeometry(m_tkGame, 5640, 6480, 1095, 375);
    m_tkGame->hide();

    m_mmcBuzzer = addControl(m_services.makeSoundPlayer(this), "mmcBuzzer");
    // The playing flag is cleared nowhere else, so without this connection the buzzer would sound
    // once and then stay silent.
    connect(m_mmcBuzzer, &SoundPlayer::Done, this, &frmScoreBoard::buzzerDone);

    m_tmrClock1 = addControl(new QTimer(this), "tmrClock1");
    m_tmrClock1->setInterval(ClockIntervalMs);
    m_tmrClock1->setTimerType(Qt::PreciseTimer);
    // Ticks in step with the wall clock's tenths, so each new tenth is drawn as it begins.
    m_clockAligner = new TickAligner(m_tmrClock1, m_services.clock, this);
    // RefreshTime hangs on the aligner's tick, not on the timer itself. The journal connects to
    // the same signal later and Qt calls slots in the order of connection, so it records a tick
    // after the board has acted on it.
    connect(m_clockAligner, &TickAligner::tick, this, &frmScoreBoard::RefreshTime);
    // Starting before load() does no harm: timer events need the event loop, so no tick can arrive
    // until construction is over.
    m_tmrClock1->start();

    // Shapes belong to the window's background: beneath every display.
    m_shpObjectSelected->lower();
    // Each lower() goes beneath whatever was lowered before, so the stack from the bottom is
    // Shape3, Shape1, selection band, then the displays. In another order a frame could cover the
    // band.
    m_shape1->lower();
    m_shape3->lower();

    // Keys go to the focused display only; the window itself sees none of them first.
    for (NumberLED *score : {m_nledHome1, m_nledHome2, m_nledVisitor1, m_nledVisitor2}) {
        connect(score, &NumberLED::KeyDown, this,
                [this, score](int keyCode, int) { scoreKeyDown(score, keyCode, ScoreHigh); });
    }
    connect(m_nledPeriod, &NumberLED::KeyDown, this,
            [this](int keyCode, int) { scoreKeyDown(m_nledPeriod, keyCode, PeriodHigh); });
    connect(m_tledGame, &TimeLED::KeyDown, this, [this](int keyCode, int) { clockKeyDown(keyCode); });

    connect(m_tledGame, &TimeLED::KeyUp, this, &frmScoreBoard::AllKeyUp);
    // The band follows the keyboard focus: whichever display gets it, by Tab, click or code, moves
    // the band to itself.
    connect(m_tledGame, &TimeLED::GotFocus, this, [this] { ObjectSelected(m_tledGame); });
    for (NumberLED *led : {m_nledHome1, m_nledHome2, m_nledPeriod, m_nledVisitor1, m_nledVisitor2}) {
        connect(led, &NumberLED::KeyUp, this, &frmScoreBoard::AllKeyUp);
        connect(led, &NumberLED::GotFocus, this, [this, led] { ObjectSelected(led); });
    }
    // A clicked picture frame holds the focus; the commands must still work there. Digits
    // have nothing to go to, and the band stays where it was.
    for (PictureBox *frame : {m_picHomePicContainer, m_picVisitorPicContainer, m_picBoardPicContainer}) {
        connect(frame, &PictureBox::KeyDown, this, [this](int keyCode, int) { AllKeyCode(keyCode); });
        connect(frame, &PictureBox::KeyUp, this, &frmScoreBoard::AllKeyUp);
    }

    // Tab runs clock, home 1, home 2, period, visitor 1, visitor 2. Each call places its second
    // widget right behind the first, so the chain has to be built from front to back.
    QWidget::setTabOrder(m_tledGame, m_nledHome1);
    QWidget::setTabOrder(m_nledHome1, m_nledHome2);
    QWidget::setTabOrder(m_nledHome2, m_nledPeriod);
    QWidget::setTabOrder(m_nledPeriod, m_nledVisitor1);
    QWidget::setTabOrder(m_nledVisitor1, m_nledVisitor2);
}

void frmScoreBoard::load()
{
    // Taken while the controls still have their design positions; resizeEvent stretches the board
    // later.
    modStretch::SaveDesignLayout(*this);

    const QString buzzerFile = m_services.settings.BuzzerFile;
    // If the file is missing, the player's file name stays empty, and Buzzer() and closeEvent()
    // take that as having no sound.
    if (!buzzerFile.isEmpty() && QFileInfo(buzzerFile).isFile()) {
        m_mmcBuzzer->setFileName(buzzerFile);
        m_mmcBuzzer->setCommand(QStringLiteral("Open"));
    }

    m_presetTime = Currency::fromSeconds(600);
    // The time is written before the first refresh, because RefreshTime would buzz at once for a
    // clock standing at zero. The preset has the same 600 seconds, so a reset goes back to 10:00.
    writeTimeSec(Currency::fromSeconds(600));
    RefreshTime();
    UpdateLabels();
    UpdateFormColors();
}

void frmScoreBoard::ObjectSelected(QWidget *selectedObject)
{
    // The setting counts pixels at the design size, 15 twips each. With a width of 3, m is 45: a
    // display at left 480 gets a band starting at 435 and wider by 2 * 45 + 15 = 105 twips.
    const double m = m_services.settings.LEDSelectedWidth * 15.0;
    // Hidden first, so a null or unsuitable widget leaves no band behind.
    m_shpObjectSelected->hide();
    // Positions are relative to the parent, so a widget nested in another control would put the
    // band in the wrong place.
    if (!selectedObject || selectedObject->parentWidget() != this)
        return;
    extender::setGeometry(m_shpObjectSelected, extender::left(selectedObject) - m,
                          extender::top(selectedObject) - m,
                          extender::width(selectedObject) + 2 * m + 15,
                          extender::height(selectedObject) + 2 * m + 15);
    m_shpObjectSelected->show();
}

void frmScoreBoard::UpdateLabels()
{
    const BoardSettings &s = m_services.settings;
    m_lblTitle->setText(s.TitleText);
    m_lblGameName1->setText(s.GameName1);
    m_lblGameName2->setText(s.GameName2);
    m_lblHome1->setText(s.HomeText1);
    m_lblHome2->setText(s.HomeText2);
    m_lblVisitor1->setText(s.VisitorText1);
    m_lblVisitor2->setText(s.VisitorText2);

    // Any value other than Periods is shown as halves.
    m_lblPeriod->setText(s.GamePeriod == BoardSettings::Periods ? tr("Period") : tr("Half"));

    // Pictures are fitted to the present size of their frames, which is why resizeEvent calls this
    // method again after stretching.
    modGrabKeys::FitPicture(m_imgHomePic, m_picHomePicContainer, s.HomePic);
    modGrabKeys::FitPicture(m_imgVisitorPic, m_picVisitorPicContainer, s.VisitorPic);
    modGrabKeys::FitPicture(m_imgBoardPic, m_picBoardPicContainer, s.BoardPic);

    modStretch::SetLedTypes(*this, s.LEDType);
}

// The first match wins: a key bound to two commands runs the one tested earlier, and F1 or F2
// bound to a clock command no longer opens help or options. Nothing is reported back, so the
// caller still offers the same key to digit entry.
void frmScoreBoard::AllKeyCode(int keyCode)
{
    const BoardSettings &s = m_services.settings;
    if (keyCode == s.StartStopClockKey) {
        writeRunning(!readRunning());
    } else if (keyCode == s.ResetClockKey) {
        // Stopped first, then set back to the preset. The refresh then sees a time above zero and
        // clears m_buzzedAtZero, so the next expiry sounds again.
        writeRunning(false);
        writeTimeSec(m_presetTime);
        RefreshTime();
    } else if (keyCode == s.ClockSwitchKey) {
        // Only the flag changes here; the display follows at the next refresh.
        m_clockTime = !m_clockTime;
    } else if (keyCode == s.BuzzerKey) {
        Buzzer();
    } else if (keyCode == vk::F1) {
        emit helpRequested();
    } else if (keyCode == vk::F2) {
        showOptions();
    } else if (keyCode == s.QScoreH1) {
        // The quick-score keys name their display, so they work whichever control has the focus.
        modShowDigits::ApplyEntry(m_nledHome1, QStringLiteral("+1"), -1, QuickScoreHigh);
    } else if (keyCode == s.QScoreH2) {
        modShowDigits::ApplyEntry(m_nledHome2, QStringLiteral("+1"), -1, QuickScoreHigh);
    } else if (keyCode == s.QScoreV1) {
        modShowDigits::ApplyEntry(m_nledVisitor1, QStringLiteral("+1"), -1, QuickScoreHigh);
    } else if (keyCode == s.QScoreV2) {
        modShowDigits::ApplyEntry(m_nledVisitor2, QStringLiteral("+1"), -1, QuickScoreHigh);
    }
}

void frmScoreBoard::AllKeyUp(int keyCode, int)
{
    if (keyCode == vk::NumLock)
        UpdateNumLock();
}

// The order of tests matters: Space and Return keep their codes even when set as the clear key,
// while a digit set as the clear key yields 0 (clear) instead of typing itself.
int frmScoreBoard::KeyCodeToAsci(int keyCode) const
{
    if (keyCode == vk::Space)
        return 32;
    if (keyCode == vk::Return)
        return 13;
    if (keyCode == m_services.settings.ClearKey)
        return 0;
    // The virtual-key codes of the main-row digits equal their ASCII codes, so they pass
    // unchanged.
    if (keyCode >= vk::Key0 && keyCode <= vk::Key9)
        return keyCode;
    // Numpad digits are moved down to ASCII: for Numpad 7, 103 - 96 + 48 = 55, which is '7'.
    if (keyCode >= vk::Numpad0 && keyCode <= vk::Numpad9)
        return keyCode - vk::Numpad0 + '0';
    if (keyCode == vk::Add || keyCode == vk::OemPlus)
        return '+';
    if (keyCode == vk::Subtract || keyCode == vk::OemMinus)
        return '-';
    if (keyCode == vk::Decimal || keyCode == vk::OemPeriod)
        return '.';
    return -1;
}

void frmScoreBoard::UpdateNumLock()
{
    switch (m_services.settings.NumLockForce) {
    case BoardSettings::NumLockKeptOn:
        modGrabKeys::ForceNumLock(m_services.keyboard, true);
        break;
    case BoardSettings::NumLockKeptOff:
        modGrabKeys::ForceNumLock(m_services.keyboard, false);
        break;
    default:
        break;
    }
}

void frmScoreBoard::UpdateFormColors()
{
    const BoardSettings &s = m_services.settings;
    // Starts from the current palette so that only the window colour changes and the other roles
    // survive.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, oleToQColor(s.FormBack));
    setPalette(pal);

    modColor::ColorLED(s, m_tledGame, s.TimeColor);
    for (NumberLED *score : {m_nledHome1, m_nledHome2, m_nledVisitor1, m_nledVisitor2})
        modColor::ColorLED(s, score, s.ScoreColor);
    modColor::ColorLED(s, m_nledPeriod, s.PeriodColor);

    // The listed controls are the ones given their own colours below, so keep the two in step. The
    // individual colours come after this general pass so that they have the last word.
    modColor::ColorControls(s, *this,
                            {m_lblHome1, m_lblHome2, m_lblVisitor1, m_lblVisitor2, m_shape1, m_shape3,
                             m_picHomePicContainer, m_picVisitorPicContainer, m_picBoardPicContainer,
                             m_shpObjectSelected});

    m_lblHome1->setForeColor(s.HomeColor);
    m_lblHome2->setForeColor(s.HomeColor);
    m_lblVisitor1->setForeColor(s.VisitorColor);
    m_lblVisitor2->setForeColor(s.VisitorColor);
    m_shape1->setBorderColor(s.BorderColor);
    m_shape3->setBorderColor(s.BorderColor);
    m_picHomePicContainer->setBackColor(s.FormBack);
    m_picVisitorPicContainer->setBackColor(s.FormBack);
    m_picBoardPicContainer->setBackColor(s.FormBack);
    m_shpObjectSelected->setFillColor(s.LEDSelected);
    expectSuccess(m_timeLedClass->putProperty(m_tledGame, tempiva::dispid::timeled::SeparatorColor,
                                              qint32(s.BorderColor)));
}

void frmScoreBoard::Buzzer()
{
    if (m_mmcBuzzer->fileName().isEmpty() || m_buzzerPlaying)
        return;
    // Set before Play: should the player report Done during the call itself, buzzerDone clears the
    // flag afterwards. The other way round it would stay set and block the buzzer.
    m_buzzerPlaying = true;
    m_mmcBuzzer->setCommand(QStringLiteral("Play"));
}

// The flag falls last, so Buzzer() refuses a new start until the player has taken both commands.
void frmScoreBoard::buzzerDone()
{
    m_mmcBuzzer->setCommand(QStringLiteral("Stop"));
    m_mmcBuzzer->setCommand(QStringLiteral("Prev"));
    m_buzzerPlaying = false;
}

void frmScoreBoard::reopenBuzzer()
{
    m_mmcBuzzer->setCommand(QStringLiteral("Close"));
    m_mmcBuzzer->setFileName(m_services.settings.BuzzerFile);
    m_mmcBuzzer->setCommand(QStringLiteral("Open"));
}

void frmScoreBoard::RefreshTime()
{
    // Read even while the time of day is shown, because the end of the game clock is handled below
    // in either display mode.
    const Currency t = readTimeSec();

    if (m_clockTime) {
        const platform::SYSTEMTIME now = m_services.clock.now();
        const bool twelve = m_services.clock.twelveHourFormat();
        int hour = now.wHour;
        // In twelve-hour form hours 0 and 12 both show as 12, and 14 becomes 2.
        if (twelve)
            hour = hour % 12 == 0 ? 12 : hour % 12;
        // Hours and minutes reuse the clock's minutes:seconds layout: 14:05 gives 14 * 60 + 5 =
        // 845, drawn as 14:05, or 125 and 2:05 in twelve-hour form.
        showOnClock(QStringLiteral("60,1"), float(hour * 60 + now.wMinute));
    } else if (t > Currency::fromDouble(59.9)) {
        // Any started second counts as a full one: 61.2 shows 1:02, 59.95 shows 1:00.
        showOnClock(QStringLiteral("60,1"), float(roundHalfEven(t + Currency::fromTicks(4999))));
    } else {
        // From 59.9 down the clock shows seconds and tenths. The limit is the highest reading that
        // fits below a full minute, so 60.0 does not appear in this form.
        showOnClock(QStringLiteral("1,.1"), float(t.toDouble()));
    }

    // The flag limits the buzzer to once per expiry; without it each tick at zero would ask for it
    // again. Starting an expired clock is undone here at the next tick without a sound. The
    // journal sets the flag before its own refresh to keep a restored, expired clock silent.
    if (t > Currency()) {
        m_buzzedAtZero = false;
    } else {
        writeRunning(false);
        if (!m_buzzedAtZero) {
            m_buzzedAtZero = true;
            Buzzer();
        }
    }
}

void frmScoreBoard::showOptions()
{
    // The dialog deletes itself on closing and the QPointer then turns null, so this test alone
    // keeps a second dialog from opening.
    if (m_options)
        return;
    m_options = m_services.makeOptionsDialog(this);
    m_options->setAttribute(Qt::WA_DeleteOnClose);
    // Noted before the dialog opens and takes the focus. It is a QPointer too, so a widget deleted
    // meanwhile is simply skipped in optionsClosed.
    m_typingInto = QApplication::focusWidget();
    connect(m_options, &QDialog::finished, this, &frmScoreBoard::optionsClosed);
    // Modal: the board gets no keys meanwhile, but its clock timer keeps refreshing.
    m_options->open();
}

void frmScoreBoard::optionsClosed()
{
    if (m_closing)
        return;
    // The operator goes on typing where they were, also where no window manager hands the
    // activation back.
    activateWindow();
    if (m_typingInto)
        m_typingInto->setFocus(Qt::OtherFocusReason);

    // Whether OK or Cancel closed it, the board re-applies the settings record.
    UpdateLabels();
    UpdateFormColors();
    RefreshTime();
    reopenBuzzer();
}

// Both steps run for each key: a digit that is also bound to a command does both, while a key
// without a character reaches EnterDigit as -1.
void frmScoreBoard::scoreKeyDown(NumberLED *display, int keyCode, int high)
{
    AllKeyCode(keyCode);
    modShowDigits::EnterDigit(display, KeyCodeToAsci(keyCode), -1, high);
}

void frmScoreBoard::clockKeyDown(int keyCode)
{
    AllKeyCode(keyCode);
    const Currency v = modCount::EnterClockDigit(m_tledGame, KeyCodeToAsci(keyCode), ClockMaxSeconds);
    // A result of -1 means there is no new time to take over; clock and preset stay as they are.
    if (v == Currency::fromSeconds(-1))
        return;
    // A running clock runs on from the new value.
    const bool wasRunning = readRunning();
    // The running state is read before this write and restored after it. AllKeyCode has already
    // run, so a start or stop by the same key is taken into account.
    writeTimeSec(v);
    // A typed time also becomes the value the reset key returns to.
    m_presetTime = v;
    if (wasRunning)
        writeRunning(true);
    RefreshTime();
}

// The clock model and display are driven through their dispatch interfaces, as any
// container of the library's controls would.
Currency frmScoreBoard::readTimeSec()
{
    QVariant v;
    expectSuccess(m_timeKeeperClass->getProperty(m_tkGame, tempiva::dispid::timekeeper::TimeSec, &v));
    return v.value<Currency>();
}

bool frmScoreBoard::readRunning()
{
    QVariant v;
    expectSuccess(m_timeKeeperClass->getProperty(m_tkGame, tempiva::dispid::timekeeper::Running, &v));
    return v.toInt() != 0;
}

void frmScoreBoard::writeRunning(bool on)
{
    // Automation's Boolean is a 16-bit value with -1 for true and 0 for false; readRunning accepts
    // any nonzero value as true.
    expectSuccess(m_timeKeeperClass->putProperty(m_tkGame, tempiva::dispid::timekeeper::Running, qint16(on ? -1 : 0)));
}

void frmScoreBoard::writeTimeSec(Currency value)
{
    expectSuccess(m_timeKeeperClass->putProperty(m_tkGame, tempiva::dispid::timekeeper::TimeSec,
                                                 QVariant::fromValue(value)));
}

void frmScoreBoard::showOnClock(const QString &dividers, float caption)
{
    // The dividers say how the number is split: with "60,1" the value 62 shows as 1:02, with
    // "1,.1" it is split into seconds and tenths. They go first so that a new caption is not laid
    // out by the old split.
    expectSuccess(m_timeLedClass->putProperty(m_tledGame, tempiva::dispid::timeled::GroupDividers, dividers));
    expectSuccess(m_timeLedClass->putProperty(m_tledGame, tempiva::dispid::timeled::Caption, caption));
}

void frmScoreBoard::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // Stretching comes first because the pictures are then refitted to the new frame sizes. The
    // band is hidden in between, since its old place no longer matches; it returns when a display
    // next gets the focus.
    modStretch::StretchForm(*this);
    ObjectSelected(nullptr);
    UpdateLabels();
}

void frmScoreBoard::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. They are passed over, as is a window that already has a focused child, so the
    // operator's place is kept.
    if (!event->spontaneous() && !focusWidget())
        m_tledGame->setFocus(Qt::ActiveWindowFocusReason);
}

void frmScoreBoard::closeEvent(QCloseEvent *event)
{
    // An options dialog closed along with the board must not reopen the sound afterwards.
    m_closing = true;
    if (!m_mmcBuzzer->fileName().isEmpty())
        m_mmcBuzzer->setCommand(QStringLiteral("Close"));
    event->accept();
    // Closing the board ends the program, whatever other window is open.
    if (isWindow()) {
        // Only a board that is a window of its own closes the others and quits; one embedded in
        // another widget just closes.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != this && w->isVisible())
                w->close();
        }
        QCoreApplication::quit();
    }
}

void frmScoreBoard::keyPressEvent(QKeyEvent *event)
{
    // Qt passes a key here when the focused child leaves it unaccepted, and only commands are run.
    // A display that has acted on a key must therefore not let it through, or the command would
    // run twice.
    AllKeyCode(virtualKeyCode(event));
}

void frmScoreBoard::keyReleaseEvent(QKeyEvent *event)
{
    // A held key produces repeated release events; only the real release counts.
    if (!event->isAutoRepeat())
        AllKeyUp(virtualKeyCode(event), shiftState(event->modifiers()));
}
