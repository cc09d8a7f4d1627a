/*
 * Runs a whole score board against fakes for the clock, sound player, settings store, dialogs and
 * keyboard, then checks what it shows, plays and stores. init() builds a fresh fixture and board,
 * and cleanup() drops them. Most tests show the board, give a display the focus and type through
 * key() or keys(), which send to whatever widget holds the focus at that moment. Game time passes
 * when a test advances the fake clock, usually with tick(), so expected values are exact. Settings
 * are changed straight in the fixture, and a test then proves by which call or event the board
 * takes them up.
 */
#include "boardfixture.h"

#include "core/extender.h"
#include "forms/controls.h"
#include "forms/tickaligner.h"
#include "forms/windowplacer.h"
#include "leddisplay/numberled.h"
#include "options/frmoptions.h"
#include "platform/virtualkey.h"
#include "scoreboard/modcount.h"
#include "scoreboard/modgrabkeys.h"
#include "scoreboard/modshowdigits.h"
#include "support/paintcounter.h"
#include "tempiva/timekeeper.h"
#include "tempiva/timeled.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QRandomGenerator>
#include <QHash>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using tempiva::NumberLED;
using tempiva::TimeLED;

// Qt Test runs init() and cleanup() around each data row, not just around each test function. A
// row may therefore leave captions, settings and the running clock as they are, since the next row
// starts on a new board.
class TestScoreBoard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BoardFixture> fx;
    // Borrowed from fx->create(). Whoever replaces fx must fetch the board anew, as
    // missingBuzzerFileKeepsTheBoardSilent does, or this points at the board of the old fixture.
    frmScoreBoard *board = nullptr;

    NumberLED *led(const char *name) { return fx->child<NumberLED>(name); }
    // The clock is a TimeLED with NumberLED groups as children, so led() does not fit it. The
    // focus may rest on one of those children, which is why tests accept either the clock or a
    // descendant as "the clock has the focus".
    TimeLED *clockLed() { return board->clockDisplay(); }

    // Needed before typing or looking at the focus: QApplication::focusWidget() is null while no
    // window of the application is active, and key() would then return false. The wait covers
    // window systems that activate a window some time after the request.
    [[nodiscard]] bool showBoard()
    {
        board->show();
        QApplication::setActiveWindow(board);
        return QTest::qWaitForWindowActive(board);
    }

    // Gives the display the focus and types into whatever widget holds it, as a person would.
    void focus(QWidget *display)
    {
        display->setFocus(Qt::MouseFocusReason);
        // Lets work queued by the focus change finish, so that the first key does not meet a
        // half-updated board.
        QCoreApplication::processEvents();
    }
    // False when no widget has the focus to type into.
    [[nodiscard]] bool key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Looked up again for each key, because the key before may have moved the focus, as Tab
        // does, or opened a dialog.
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return false;
        QTest::keyClick(target, k, mods);
        return true;
    }
    // Types a short text: \r is Enter, a space is Space, + and - come from the keypad, and a point
    // is the main block's key. Anything else has to be a digit: '7' becomes Key_0 + 7, which is
    // Key_7. A letter has digitValue() -1 and would go out as the key before Key_0, so texts must
    // keep to these characters.
    [[nodiscard]] bool keys(const QString &text)
    {
        for (QChar c : text) {
            bool typed = false;
            if (c == QLatin1Char('\r'))
                typed = key(Qt::Key_Return);
            else if (c == QLatin1Char(' '))
                typed = key(Qt::Key_Space);
            else if (c == QLatin1Char('+'))
                typed = key(Qt::Key_Plus, Qt::KeypadModifier);
            else if (c == QLatin1Char('-'))
                typed = key(Qt::Key_Minus, Qt::KeypadModifier);
            else if (c == QLatin1Char('.'))
                typed = key(Qt::Key_Period);
            else
                typed = key(Qt::Key(Qt::Key_0 + c.digitValue()));
            // Stops at the first key that finds no focus. The keys before it have already been
            // delivered, so after false the board may hold part of an entry.
            if (!typed)
                return false;
        }
        return true;
    }
    // What the board shows and does, as far as a key can change it.
    struct BoardState
    {
        QList<int> scores; // home 1, home 2, period, visitor 1, visitor 2
        Currency time;
        bool running = false;
        bool clockTime = false;
        int plays = 0;
        // Compares all members at once, so a key that changes something besides its own effect
        // fails the test too.
        bool operator==(const BoardState &) const = default;
    };
    BoardState state()
    {
        BoardState s;
        // The order of these names fixes the indexes into scores. commandKeysWorkOnAPictureFrame
        // writes by index, for example scores[3] for nledVisitor1, so a change here has to be made
        // there as well.
        for (const char *name : {"nledHome1", "nledHome2", "nledPeriod", "nledVisitor1", "nledVisitor2"})
            s.scores << led(name)->caption();
        s.time = board->clockModel()->timeSec();
        s.running = board->clockModel()->running();
        s.clockTime = board->clockTime();
        s.plays = fx->player->plays;
        return s;
    }
    // Visibility and geometry are kept together because a band can be hidden without moving, or
    // moved while it stays visible; either one must count as a change.
    struct BandPlace
    {
        bool visible;
        QRect geometry;
        bool operator==(const BandPlace &) const = default;
    };
    BandPlace band() { auto *b = fx->child<Shape>("shpObjectSelected"); return {b->isVisible(), b->geometry()}; }

    // One timer tick after the clock has moved on by ms.
    void tick(qint64 ms = 50)
    {
        // The clock moves first, since RefreshTime() works from the time it finds. The other way
        // round, the display would lag one tick behind. The board's QTimer plays no part, and
        // tick(0) redraws without letting time pass.
        fx->clock.advance(ms);
        board->RefreshTime();
    }

private slots:
    void init()
    {
        // Both are reached without an object, so what they remember would outlive the fixture.
        // They are cleared before the board is built, or an entry left half typed by one test
        // could run on into the next.
        modShowDigits::reset();
        modCount::reset();
        fx = std::make_unique<BoardFixture>();
        board = fx->create();
    }
    void cleanup()
    {
        fx.reset();
        board = nullptr;
    }

    void startsAtTenMinutesWithDefaults()
    {
        QVERIFY(showBoard());
        QCOMPARE(clockLed()->groupDividers(), QStringLiteral("60,1"));
        QCOMPARE(clockLed()->caption(), 600.0f);
        QVERIFY(!board->clockModel()->running());
        QCOMPARE(board->presetTime(), Currency::fromSeconds(600));
        QCOMPARE(led("nledPeriod")->caption(), 1);
        for (const char *score : {"nledHome1", "nledHome2", "nledVisitor1", "nledVisitor2"})
            QCOMPARE(led(score)->caption(), 0);
        QCOMPARE(fx->child<Label>("lblTitle")->text(), QStringLiteral("Home"));
        QCOMPARE(fx->child<Label>("lblGameName2")->text(), QStringLiteral("Court 2"));
        QCOMPARE(fx->child<Label>("lblPeriod")->text(), QStringLiteral("Period"));
        // The first thing the player is asked is to open the buzzer file, which happens while the
        // board is being built. A test that needs another file from the start must therefore set
        // it before create().
        QCOMPARE(fx->player->log.first(), QStringLiteral("Open ") + fx->settings.BuzzerFile);

        // The focus starts on the clock and the band is drawn around it.
        QVERIFY(clockLed()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == clockLed());
        auto *band = fx->child<Shape>("shpObjectSelected");
        QVERIFY(band->isVisible());
        QCOMPARE(extender::left(band), extender::left(clockLed()));
        // This is the width 0 case of selectionBandFollowsFocus: no margin, hence the same left
        // edge, and a width 15 units larger, which is one pixel.
        QCOMPARE(extender::width(band), extender::width(clockLed()) + 15);
    }

    void controlOrderIsTheDesignOrder()
    {
        QStringList names;
        for (QObject *c : board->controls())
            names << c->objectName();
        // The comparison covers names, order and number, so a control added to the board needs its
        // entry here at the right place. Controls without a picture of their own count too, such
        // as the timer tmrClock1.
        const QStringList expected = {
            "lblTitle", "picHomePicContainer", "imgHomePic", "picVisitorPicContainer", "imgVisitorPic",
            "tledGame", "Shape1", "Shape3", "lblCreatedBy", "lblPeriod", "nledPeriod", "lblHome1",
            "nledHome1", "lblGameName1", "nledVisitor1", "lblVisitor1", "lblHome2", "nledHome2",
            "lblGameName2", "nledVisitor2", "lblVisitor2", "picBoardPicContainer", "imgBoardPic",
            "shpObjectSelected", "tkGame", "mmcBuzzer", "tmrClock1"};
        QCOMPARE(names, expected);
    }

    // tmrClock1 keeps its 50 ms; its ticks, and the restarts that bring them back in step
    // with the tenths, each draw the clock, and a stopped timer stays stopped.
    void clockTimerTicksInStepWithTheTenths()
    {
        QTimer *timer = fx->child<QTimer>("tmrClock1");
        QCOMPARE(timer, board->clockTimer());
        QCOMPARE(timer->interval(), 50);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        TickAligner *aligner = board->clockAligner();
        QVERIFY(aligner);
        board->clockModel()->setTimeSec(Currency::fromSeconds(30));
        board->clockModel()->setRunning(true);

        // 13:45:10.200 on the fake clock: a boundary, just before the moment in step.
        timer->start();
        fx->clock.advance(1000);
        // Called directly in place of a real timeout. It has to draw the clock itself, which the
        // caption shows: 30 s less 1000 ms is 29.0.
        aligner->timerTicked();
        QCOMPARE(clockLed()->caption(), 29.0f);
        // The fake clock stands exactly on a tenth here, so the moment in step lies Offset ms
        // ahead and a restart is due after that delay.
        QCOMPARE(aligner->pendingRestart(), TickAligner::Offset);
        fx->clock.advance(TickAligner::Offset + 100);
        aligner->restart();
        // 1100 ms and Offset have gone since 30 s, which leaves Offset ms less than 28.9 s. The
        // part of a tenth still counts, so 28.9 is shown and not 28.8.
        QCOMPARE(clockLed()->caption(), 28.9f);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 50);

        // Stopped (as the tests here do), a pending restart neither ticks nor starts it.
        fx->clock.advance(37);
        aligner->timerTicked();
        // 37 ms past the last step the ticks are out of step again, so a restart is pending.
        // Without this check the stop below would have nothing to cancel.
        QVERIFY(aligner->pendingRestart() > 0);
        timer->stop();
        fx->clock.advance(200);
        aligner->restart();
        QVERIFY(!timer->isActive());
        // Had restart() drawn the clock, the 200 ms passed since the last tick would have brought
        // the caption below 28.9. The old value proves that it did not tick.
        QCOMPARE(clockLed()->caption(), 28.9f);
    }

    void periodCaptionFollowsGamePeriod()
    {
        fx->settings.GamePeriod = 1;
        // The setting is changed behind the board's back, so the new caption has to come from this
        // call alone; the window is not even shown.
        board->UpdateLabels();
        QCOMPARE(fx->child<Label>("lblPeriod")->text(), QStringLiteral("Half"));
    }

    void commandKeysActWithAnyModifier_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("S") << int(Qt::Key_S) << int(Qt::NoModifier);
        QTest::newRow("Shift+S") << int(Qt::Key_S) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+S") << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::AltModifier);
    }
    void commandKeysActWithAnyModifier()
    {
        // This makes a local named key that hides the member function, hence this->key() below.
        // The same holds in the other tests with a column of that name.
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QVERIFY(showBoard());
        focus(led("nledHome1"));
        QVERIFY(this->key(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QVERIFY(board->clockModel()->running());
        // Auto-repeats count: every key-down toggles.
        QVERIFY(this->key(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QVERIFY(!board->clockModel()->running());
        // A command key is not also taken as digit entry.
        QCOMPARE(led("nledHome1")->caption(), 0);
    }

    void resetStopsAndRestoresPreset()
    {
        QVERIFY(showBoard());
        focus(clockLed());
        QVERIFY(key(Qt::Key_S));
        // 600 s less 12.3 s is 587.7 s. Above the tenths range a started second counts as whole,
        // so the display reads 588.
        tick(12300);
        QCOMPARE(clockLed()->caption(), 588.0f);
        QVERIFY(key(Qt::Key_R));
        QVERIFY(!board->clockModel()->running());
        // Read without a tick in between, so the reset itself has to redraw the clock.
        QCOMPARE(clockLed()->caption(), 600.0f);
        QCOMPARE(board->clockModel()->timeSec(), Currency::fromSeconds(600));
    }

    void clockSwitchShowsTimeOfDay_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("twelveHour");
        QTest::addColumn<float>("shown");
        // The time of day is shown as hours and minutes through the same "60,1" dividers, so the
        // caption is in minutes: 13:45 is 13 * 60 + 45 = 825. On a twelve-hour clock it is 1:45,
        // or 105, and ten past midnight is 12:10, or 730, while 24 hours give 0:10, or 10.
        QTest::newRow("24h afternoon") << QTime(13, 45) << false << 825.0f;
        QTest::newRow("12h afternoon") << QTime(13, 45) << true << 105.0f;
        QTest::newRow("12h just after midnight") << QTime(0, 10) << true << 730.0f;
        QTest::newRow("24h just after midnight") << QTime(0, 10) << false << 10.0f;
        QTest::newRow("12h noon") << QTime(12, 0) << true << 720.0f;
    }
    void clockSwitchShowsTimeOfDay()
    {
        QFETCH(QTime, time);
        QFETCH(bool, twelveHour);
        QFETCH(float, shown);
        fx->clock.set(QDateTime(QDate(2026, 3, 14), time));
        fx->clock.setTwelveHourFormat(twelveHour);
        QVERIFY(showBoard());
        focus(led("nledPeriod"));
        QVERIFY(key(Qt::Key_C));
        QVERIFY(board->clockTime());
        // Moves the clock on by 50 ms, which stays inside the minute of the row, so the expected
        // caption still holds.
        tick();
        QCOMPARE(clockLed()->groupDividers(), QStringLiteral("60,1"));
        QCOMPARE(clockLed()->caption(), shown);
        QVERIFY(key(Qt::Key_C));
        tick();
        // The game clock was never started, so switching back brings up its untouched ten minutes.
        QCOMPARE(clockLed()->caption(), 600.0f);
    }

    void displayFormatAndRounding_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("dividers");
        QTest::addColumn<float>("caption");
        // The caption is always in seconds; the dividers decide how it is split. "60,1" gives
        // minutes and seconds, so 62 reads 1:02, and "1,.1" gives seconds and tenths. In minutes
        // and seconds a started second counts as whole, so 61.2 becomes 62.
        QTest::newRow("started second counts") << 61.2 << "60,1" << 62.0f;
        QTest::newRow("whole minute") << 60.0 << "60,1" << 60.0f;
        // Lies below 60 and still keeps minutes and seconds: taken up to the next tenth it is
        // 60.0. The change of format therefore comes at 59.9, the next row, and not at the first
        // moment under a minute.
        QTest::newRow("just above tenths") << 59.95 << "60,1" << 60.0f;
        QTest::newRow("tenths from 59.9") << 59.9 << "1,.1" << 59.9f;
        QTest::newRow("half a second") << 0.5 << "1,.1" << 0.5f;
        QTest::newRow("full preset") << 600.0 << "60,1" << 600.0f;
        QTest::newRow("largest entry") << 5999.0 << "60,1" << 5999.0f;
    }
    void displayFormatAndRounding()
    {
        QFETCH(double, seconds);
        QFETCH(QString, dividers);
        QFETCH(float, caption);
        board->clockModel()->setTimeSec(Currency::fromDouble(seconds));
        board->RefreshTime();
        QCOMPARE(clockLed()->groupDividers(), dividers);
        QCOMPARE(clockLed()->caption(), caption);
    }

    void wholePeriodRunsDownAndBuzzesOnce()
    {
        QVERIFY(showBoard());
        focus(clockLed());
        QVERIFY(key(Qt::Key_S));
        bool sawTenths = false;
        // 600 s at 20 ticks of 50 ms a second are 12000 ticks. The other 40 add two seconds past
        // zero, in which a second buzzer or a clock that runs on would show up.
        for (int i = 0; i < 600 * 20 + 40; ++i) {
            tick();
            const QString dividers = clockLed()->groupDividers();
            // Once tenths have been seen they must stay until the end. This catches a display that
            // flickers between the two formats around one minute.
            if (dividers == QLatin1String("1,.1"))
                sawTenths = true;
            else
                QVERIFY2(!sawTenths, "minutes:seconds came back after tenths");
            if (fx->player->plays > 0 && board->clockModel()->timeSec() > Currency())
                QFAIL("buzzer sounded before zero");
        }
        QVERIFY(sawTenths);
        QCOMPARE(clockLed()->caption(), 0.0f);
        QVERIFY(!board->clockModel()->running());
        QVERIFY(board->buzzedAtZero());
        // The sound must be finished before the clock is started again. While it played, a further
        // buzzer would be swallowed anyway, as buzzerNeverOverlapsItself shows, and the unchanged
        // count would prove nothing.
        QCOMPARE(fx->player->plays, 1);

        // Started again at zero: the next tick stops it, without a second buzzer.
        fx->player->finish();
        QVERIFY(key(Qt::Key_S));
        tick();
        QVERIFY(!board->clockModel()->running());
        QCOMPARE(fx->player->plays, 1);

        // Reset re-arms the buzzer for the next expiry.
        QVERIFY(key(Qt::Key_R));
        tick();
        QVERIFY(!board->buzzedAtZero());
        // The reset has stopped the clock, so this covers a zero that was typed instead of run
        // down to. The next tick has to sound the buzzer for it just the same.
        QVERIFY(keys(QStringLiteral("0\r")));
        tick();
        QCOMPARE(fx->player->plays, 2);
    }

    void typedClockValueSetsClockAndPreset_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("seconds");
        // Before the point are minutes, after it seconds and then tenths: 53 is 53 * 60 = 3180 s,
        // 5.3 is 5:03 or 303 s, and 0.455 is 0:45.5. A single digit after the point counts as
        // whole seconds, not as tens.
        QTest::newRow("minutes") << "53\r" << 3180.0;
        QTest::newRow("minutes and seconds") << "5.3\r" << 303.0;
        QTest::newRow("tenths") << "0.455\r" << 45.5;
        QTest::newRow("nothing typed") << "\r" << 0.0;
        // 99:59.9 would be 5999.9 s, above the largest value of 5999. The entry is dropped whole
        // and the clock and preset keep 600 s; nothing is cut down to the limit.
        QTest::newRow("above the limit") << "99.599\r" << 600.0;
        // Space throws away the 12 typed so far, so Enter finds nothing typed and sets zero, as in
        // the row "nothing typed".
        QTest::newRow("space cancels") << "12 \r" << 0.0;
    }
    void typedClockValueSetsClockAndPreset()
    {
        QFETCH(QString, typed);
        QFETCH(double, seconds);
        QVERIFY(showBoard());
        focus(clockLed());
        QVERIFY(key(Qt::Key_S)); // a running clock runs on from the new value
        QVERIFY(keys(typed));
        // Exact although the clock is running, because the fake clock is not advanced while the
        // keys are typed. The same value must also become the preset that a later reset returns
        // to.
        QCOMPARE(board->clockModel()->timeSec(), Currency::fromDouble(seconds));
        QCOMPARE(board->presetTime(), Currency::fromDouble(seconds));
        // At zero either state passes. With any other value the entry must not have stopped the
        // clock.
        QVERIFY(board->clockModel()->running() || seconds == 0.0);
    }

    void scoreEntryThroughKeys_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::newRow("score typed") << "nledHome1" << 0 << "12\r" << 12;
        QTest::newRow("score above limit dropped") << "nledHome1" << 7 << "250\r" << 7;
        // A sign followed by a digit acts at once, without Enter: 10 + 3 is 13. A digit on the
        // period display does too, while a score typed plainly waits for Enter.
        QTest::newRow("relative plus") << "nledVisitor2" << 10 << "+3" << 13;
        // 1 - 2 is -1, the value of a blank display. A score may therefore be counted down past
        // zero into blank.
        QTest::newRow("relative minus to blank") << "nledHome2" << 1 << "-2" << -1;
        QTest::newRow("period single digit") << "nledPeriod" << 1 << "3" << 3;
        QTest::newRow("period plus at nine") << "nledPeriod" << 9 << "+1" << 9;
    }
    void scoreEntryThroughKeys()
    {
        QFETCH(QString, display);
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, result);
        QVERIFY(showBoard());
        NumberLED *target = led(display.toLatin1().constData());
        target->setCaption(start);
        focus(target);
        QVERIFY(keys(typed));
        QCOMPARE(target->caption(), result);
    }

    void clearKeyBlanksScoresButNotTheClock()
    {
        QVERIFY(showBoard());
        led("nledHome1")->setCaption(42);
        focus(led("nledHome1"));
        QVERIFY(key(Qt::Key_Backspace));
        // -1 stands for blank and differs from a shown 0. The clock has no such state and ignores
        // the clear key, as the check below proves.
        QCOMPARE(led("nledHome1")->caption(), -1);
        focus(clockLed());
        QVERIFY(key(Qt::Key_Backspace));
        QCOMPARE(board->clockModel()->timeSec(), Currency::fromSeconds(600));
    }

    void f11IsTheBoardsOwnKey_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("score") << "nledHome1";
        QTest::newRow("period") << "nledPeriod";
        QTest::newRow("clock") << "tledGame";
    }

    // F11 puts the board in full screen and Esc takes it out again, whichever display has
    // the focus; neither reaches the display's digit entry, nor a command that a store from
    // before still gives F11.
    void f11IsTheBoardsOwnKey()
    {
        QFETCH(QString, display);
        fx->settings.QScoreH1 = vk::F11;
        QVERIFY(showBoard());
        QWidget *target = display == QLatin1String("tledGame") ? static_cast<QWidget *>(clockLed())
                                                               : led(display.toLatin1().constData());
        focus(target);
        // The spies use the string form because target is a plain QWidget pointer, and both
        // display types declare these signals themselves. The names are looked up at run time in
        // the real class.
        QSignalSpy downs(target, SIGNAL(KeyDown(int,int)));
        QSignalSpy ups(target, SIGNAL(KeyUp(int,int)));
        // One ordinary key goes first. It is the single KeyDown and KeyUp counted below, which
        // proves that the spies listen and that F11 and Esc added nothing.
        QVERIFY(keys(QStringLiteral("1")));
        QVERIFY(key(Qt::Key_F11));
        QTRY_VERIFY(board->windowPlacer()->isFullScreen());
        QVERIFY(key(Qt::Key_Escape));
        QTRY_VERIFY(!board->windowPlacer()->isFullScreen());
        QCOMPARE(downs.size(), 1);
        QCOMPARE(downs.at(0).at(0).toInt(), int(vk::Key0 + 1));
        QCOMPARE(ups.size(), 1);
        // The 1 typed earlier was not confirmed with Enter, so even on this display the score is
        // still 0. Had F11 also run the command stored in QScoreH1, it would show a point.
        QCOMPARE(led("nledHome1")->caption(), 0);
        QVERIFY(target->hasFocus());
    }

    void quickKeysAddOneUpToNinetyNine_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("result");
        // A blank display counts as zero, so the first point gives 1; plain addition to -1 would
        // give 0.
        QTest::newRow("F5 blank") << int(Qt::Key_F5) << "nledHome1" << -1 << 1;
        QTest::newRow("F6 98") << int(Qt::Key_F6) << "nledVisitor1" << 98 << 99;
        QTest::newRow("F7 99") << int(Qt::Key_F7) << "nledHome2" << 99 << 99;
        // A score above 99 can come from typing. The quick key leaves it alone and does not pull
        // it down to 99.
        QTest::newRow("F8 150") << int(Qt::Key_F8) << "nledVisitor2" << 150 << 150;
    }
    void quickKeysAddOneUpToNinetyNine()
    {
        QFETCH(int, key);
        QFETCH(QString, display);
        QFETCH(int, start);
        QFETCH(int, result);
        QVERIFY(showBoard());
        NumberLED *target = led(display.toLatin1().constData());
        target->setCaption(start);
        // Typed from another display, with Ctrl held: only the quick key's score changes.
        focus(led("nledPeriod"));
        QVERIFY(this->key(Qt::Key(key), Qt::ControlModifier));
        QCOMPARE(target->caption(), result);
        QCOMPARE(led("nledPeriod")->caption(), 1);
    }

    void keyCodeToAsci_data()
    {
        QTest::addColumn<int>("clearKey");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("expected");
        // The inputs are virtual key codes and the results ASCII codes, with 0 for the clear key
        // and -1 for a key without meaning. Keypad digits lie 48 above the characters they stand
        // for: 103 - 48 = 55, the character 7.
        QTest::newRow("space") << 8 << 32 << 32;
        QTest::newRow("enter") << 8 << 13 << 13;
        QTest::newRow("clear key") << 8 << 8 << 0;
        QTest::newRow("digit 0") << 8 << 48 << 48;
        QTest::newRow("digit 9") << 8 << 57 << 57;
        QTest::newRow("keypad 0") << 8 << 96 << 48;
        QTest::newRow("keypad 7") << 8 << 103 << 55;
        QTest::newRow("keypad 9") << 8 << 105 << 57;
        QTest::newRow("keypad plus") << 8 << 107 << 43;
        QTest::newRow("equals key is plus") << 8 << 187 << 43;
        QTest::newRow("keypad minus") << 8 << 109 << 45;
        QTest::newRow("minus key") << 8 << 189 << 45;
        QTest::newRow("keypad point") << 8 << 110 << 46;
        QTest::newRow("point key") << 8 << 190 << 46;
        QTest::newRow("keypad times means nothing") << 8 << 106 << -1;
        QTest::newRow("letter means nothing") << 8 << 65 << -1;
        QTest::newRow("F1 means nothing") << 8 << 112 << -1;
        QTest::newRow("another clear key") << 46 << 46 << 0;
        QTest::newRow("backspace once the clear key moved") << 46 << 8 << -1;
        // Space and Enter are tested before the clear key, the clear key before the digits.
        QTest::newRow("space wins over the clear key") << 32 << 32 << 32;
        QTest::newRow("clear key wins over a digit") << 53 << 53 << 0;
        QTest::newRow("clear key wins over keypad plus") << 107 << 107 << 0;
    }
    void keyCodeToAsci()
    {
        QFETCH(int, clearKey);
        QFETCH(int, keyCode);
        QFETCH(int, expected);
        // Changed after the board was built, so KeyCodeToAsci() has to read the clear key from the
        // settings when it is called.
        fx->settings.ClearKey = qint16(clearKey);
        QCOMPARE(board->KeyCodeToAsci(keyCode), expected);
    }

    void ledTypeReachesEveryDisplay()
    {
        fx->settings.LEDType = 1;
        board->UpdateLabels();
        for (const char *name : {"nledHome1", "nledHome2", "nledPeriod", "nledVisitor1", "nledVisitor2"})
            QCOMPARE(extender::property(led(name), "LedType").toInt(), 1);
        QCOMPARE(extender::property(clockLed(), "LedType").toInt(), 1);
        // The clock draws through its own digit groups, so the style set on the clock must also
        // reach its children. The list is checked first, or an empty one would pass the loop
        // unnoticed.
        const QList<NumberLED *> groups = clockLed()->findChildren<NumberLED *>();
        QVERIFY(!groups.isEmpty());
        for (NumberLED *g : groups)
            QCOMPARE(g->ledType(), 1);

        // A resize re-applies the style from the settings.
        fx->settings.LEDType = 0;
        QVERIFY(showBoard());
        // The size has to differ from the present one, since Qt sends no resize event for an equal
        // size.
        board->resize(board->width() + 30, board->height());
        QTRY_COMPARE(led("nledVisitor2")->ledType(), 0);
        QCOMPARE(extender::property(clockLed(), "LedType").toInt(), 0);
    }

    // The policy acts on the release of NumLock wherever the focus is, picture frames included,
    // and on no other key; values other than 1 and 2 leave NumLock alone.
    void numLockPolicyOnRelease_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("focusOn");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("after");
        QTest::addColumn<int>("presses");
        // The last column counts the presses that the board synthesizes. A lock that is already
        // right must get none, because a press toggles it and would turn it wrong.
        QTest::newRow("keep on, was off") << 1 << false << "nledHome1" << int(Qt::Key_NumLock) << true << 1;
        QTest::newRow("keep on, already on") << 1 << true << "nledHome1" << int(Qt::Key_NumLock) << true << 0;
        QTest::newRow("keep off, was on") << 2 << true << "tledGame" << int(Qt::Key_NumLock) << false << 1;
        QTest::newRow("keep off, already off") << 2 << false << "tledGame" << int(Qt::Key_NumLock) << false << 0;
        QTest::newRow("on a picture frame") << 1 << false << "picBoardPicContainer" << int(Qt::Key_NumLock) << true << 1;
        QTest::newRow("normal") << 0 << false << "nledPeriod" << int(Qt::Key_NumLock) << false << 0;
        QTest::newRow("unknown policy 3") << 3 << false << "nledPeriod" << int(Qt::Key_NumLock) << false << 0;
        QTest::newRow("unknown policy -1") << -1 << true << "nledPeriod" << int(Qt::Key_NumLock) << true << 0;
        QTest::newRow("another key") << 1 << false << "nledHome1" << int(Qt::Key_5) << false << 0;
    }
    void numLockPolicyOnRelease()
    {
        QFETCH(int, policy);
        QFETCH(bool, before);
        QFETCH(QString, focusOn);
        QFETCH(int, key);
        QFETCH(bool, after);
        QFETCH(int, presses);
        fx->settings.NumLockForce = policy;
        fx->keyboard.numLock = before;
        QVERIFY(showBoard());
        focus(fx->child<QWidget>(focusOn.toLatin1().constData()));
        QCOMPARE(QApplication::focusWidget()->objectName(), focusOn);
        // A bare release, so the fake lock still has its "before" state when the policy looks at
        // it. On a real keyboard the press would have toggled it first.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(fx->keyboard.numLock, after);
        QCOMPARE(fx->keyboard.presses, presses);
    }

    // A click on a picture frame gives it the focus. Every command key still acts there, a
    // key that is no command does nothing, and the band stays around the display it was on.
    void commandKeysWorkOnAPictureFrame_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("effect");
        // The effect texts are matched word for word in the test below. A text it does not list
        // means that the board's state must stay unchanged, so a misspelt effect would turn into
        // that expectation.
        const struct
        {
            const char *name;
            Qt::Key key;
            const char *effect;
        } keys[] = {
            {"S", Qt::Key_S, "starts the clock"},
            {"R", Qt::Key_R, "resets the clock"},
            {"C", Qt::Key_C, "shows the time of day"},
            {"B", Qt::Key_B, "sounds the buzzer"},
            {"F1", Qt::Key_F1, "asks for help"},
            {"F2", Qt::Key_F2, "opens the options"},
            {"F5", Qt::Key_F5, "home 1 +1"},
            {"F6", Qt::Key_F6, "visitor 1 +1"},
            {"F7", Qt::Key_F7, "home 2 +1"},
            {"F8", Qt::Key_F8, "visitor 2 +1"},
            {"digit 5", Qt::Key_5, "nothing"},
            {"Enter", Qt::Key_Return, "nothing"},
            {"Space", Qt::Key_Space, "nothing"},
            {"Backspace (clear key)", Qt::Key_Backspace, "nothing"},
            {"plus", Qt::Key_Plus, "nothing"},
            {"X", Qt::Key_X, "nothing"},
        };
        for (const char *frame : {"picHomePicContainer", "picVisitorPicContainer", "picBoardPicContainer"}) {
            for (const auto &k : keys) {
                QTest::addRow("%s on %s", k.name, frame)
                    << QString::fromLatin1(frame) << int(k.key) << QString::fromLatin1(k.effect);
            }
        }
    }
    void commandKeysWorkOnAPictureFrame()
    {
        QFETCH(QString, frame);
        QFETCH(int, key);
        QFETCH(QString, effect);
        fx->settings.LEDSelectedWidth = 2;
        QVERIFY(showBoard());
        // A clock that every clock command visibly changes: stopped at 2:03.4, preset 10:00.
        board->clockModel()->setTimeSec(Currency::fromDouble(123.4));
        // Brings the new time onto the display without letting any pass, so that the state taken
        // below is settled.
        tick(0);
        focus(led("nledPeriod"));
        const BandPlace bandBefore = band();
        QVERIFY(bandBefore.visible);

        auto *picture = fx->child<PictureBox>(frame.toLatin1().constData());
        QTest::mouseClick(picture, Qt::LeftButton);
        // Without this the rest would test the period display, which had the focus until the
        // click.
        QCOMPARE(QApplication::focusWidget(), picture);
        QCOMPARE(band(), bandBefore);

        QSignalSpy help(board, &frmScoreBoard::helpRequested);
        // The state before the key is taken as the expectation, and then just the field the key
        // should change is altered. Side effects on the other scores, the time or the buzzer make
        // the comparison fail.
        BoardState expected = state();
        QVERIFY(this->key(Qt::Key(key)));

        if (effect == QLatin1String("starts the clock"))
            expected.running = true;
        else if (effect == QLatin1String("resets the clock"))
            expected.time = Currency::fromSeconds(600);
        else if (effect == QLatin1String("shows the time of day"))
            expected.clockTime = true;
        else if (effect == QLatin1String("sounds the buzzer"))
            expected.plays = 1;
        else if (effect == QLatin1String("home 1 +1"))
            expected.scores[0] = 1;
        else if (effect == QLatin1String("home 2 +1"))
            expected.scores[1] = 1;
        else if (effect == QLatin1String("visitor 1 +1"))
            expected.scores[3] = 1;
        else if (effect == QLatin1String("visitor 2 +1"))
            expected.scores[4] = 1;
        QCOMPARE(state(), expected);
        QCOMPARE(help.size(), effect == QLatin1String("asks for help") ? 1 : 0);

        QPointer<frmOptions> options = board->findChild<frmOptions *>();
        QCOMPARE(!options.isNull(), effect == QLatin1String("opens the options"));
        if (options) {
            QVERIFY(options->isVisible());
            options->reject();
            // The pointer turns null when the dialog is deleted, and not just hidden. Waiting for
            // that comes before the focus check, since the dialog held the keyboard until then.
            QTRY_VERIFY(options.isNull());
        }
        QCOMPARE(QApplication::focusWidget(), picture);
        QCOMPARE(band(), bandBefore);

        // Tab takes the keyboard back to a display, and the band follows it there.
        QVERIFY(this->key(Qt::Key_Tab));
        QWidget *display = QApplication::focusWidget();
        QVERIFY(display);
        // A focused child of the clock counts as the clock, because the band is drawn around the
        // whole display.
        if (clockLed()->isAncestorOf(display))
            display = clockLed();
        QVERIFY2(display == clockLed() || qobject_cast<NumberLED *>(display), qPrintable(display->objectName()));
        QVERIFY(band().visible);
        // LEDSelectedWidth is 2 in this test, and at 15 units a pixel the band starts 2 * 15 = 30
        // units to the left of the display.
        QCOMPARE(extender::left(fx->child<Shape>("shpObjectSelected")), extender::left(display) - 30);
    }

    // Where the keyboard state cannot be read (Wayland without XWayland) the policy is left
    // out: no synthesized press, and not a word in the log.
    void numLockPolicySkippedWhereUnreadable_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("before");
        QTest::newRow("keep on, reads off") << 1 << false;
        QTest::newRow("keep off, reads on") << 2 << true;
    }
    void numLockPolicySkippedWhereUnreadable()
    {
        QFETCH(int, policy);
        QFETCH(bool, before);
        // Set before the board is shown, so that a warning from any later step fails the test,
        // whatever its text.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        fx->settings.NumLockForce = policy;
        fx->keyboard.numLock = before;
        fx->keyboard.available = false;
        QVERIFY(showBoard());
        focus(led("nledHome1"));
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_NumLock);
        board->UpdateNumLock();
        // The third way to the lock, after the key release and the direct policy call. It asks for
        // the opposite state, so a press would be due if the state could be read.
        modGrabKeys::ForceNumLock(fx->keyboard, !before);
        QCOMPARE(fx->keyboard.presses, 0);
        QCOMPARE(fx->keyboard.numLock, before);
    }

    void buzzerNeverOverlapsItself()
    {
        QVERIFY(showBoard());
        focus(led("nledHome1"));
        QVERIFY(key(Qt::Key_B));
        QVERIFY(board->buzzerPlaying());
        QVERIFY(key(Qt::Key_B));
        QVERIFY(key(Qt::Key_B));
        board->clockModel()->setTimeSec(Currency());
        tick(); // expiry while the key's sound plays adds nothing
        QCOMPARE(fx->player->plays, 1);
        fx->player->finish();
        QVERIFY(!board->buzzerPlaying());
        // When the sound ends, the board sends Stop and then Prev. The log is checked from its end
        // because it also holds the opening and the first play.
        QCOMPARE(fx->player->log.mid(fx->player->log.size() - 2),
                 QStringList({QStringLiteral("Stop"), QStringLiteral("Prev")}));
        QVERIFY(key(Qt::Key_B));
        QCOMPARE(fx->player->plays, 2);
    }

    void missingBuzzerFileKeepsTheBoardSilent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("absent file") << "absent.wav";
        QTest::newRow("a folder, not a file") << "sounds.wav";
    }
    void missingBuzzerFileKeepsTheBoardSilent()
    {
        QFETCH(QString, path);
        // The board from init() opened its buzzer while being built, which is too late for this
        // test. The new fixture gets its file name before create(), and board is stale until that
        // call.
        fx = std::make_unique<BoardFixture>(false);
        // Made in each row, though one row uses it. A check that merely asks whether the path
        // exists would take this folder for a buzzer file.
        QVERIFY(QDir(fx->dir.path()).mkdir(QStringLiteral("sounds.wav")));
        fx->settings.BuzzerFile = fx->dir.filePath(path);
        board = fx->create();
        QVERIFY(showBoard());
        focus(led("nledHome1"));
        QVERIFY(key(Qt::Key_B));
        QVERIFY(!board->buzzerPlaying());
        // An empty log means that not even Open was tried, neither at the start nor on the key.
        QVERIFY(fx->player->log.isEmpty());
    }

    void selectionBandFollowsFocus_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("no band") << 0;
        QTest::newRow("three pixels") << 3;
    }
    void selectionBandFollowsFocus()
    {
        QFETCH(int, width);
        fx->settings.LEDSelectedWidth = qint16(width);
        QVERIFY(showBoard());
        NumberLED *home = led("nledHome2");
        focus(home);
        auto *band = fx->child<Shape>("shpObjectSelected");
        QVERIFY(band->isVisible());
        // Settings count in pixels and extender in units of 15 a pixel. With 3 pixels, m is 45:
        // the band starts 45 units further left and up, and is 2 * 45 + 15 = 105 units wider and
        // higher than the display.
        const double m = width * 15.0;
        QCOMPARE(extender::left(band), extender::left(home) - m);
        QCOMPARE(extender::top(band), extender::top(home) - m);
        QCOMPARE(extender::width(band), extender::width(home) + 2 * m + 15);
        QCOMPARE(extender::height(band), extender::height(home) + 2 * m + 15);

        // Any resize hides it until a display gains the focus again.
        board->resize(board->width() + 40, board->height() + 20);
        QVERIFY(!band->isVisible());
    }

    void tabWalksTheDisplaysInOrder()
    {
        QVERIFY(showBoard());
        focus(clockLed());
        const QStringList order = {"nledHome1", "nledHome2", "nledPeriod", "nledVisitor1", "nledVisitor2"};
        for (const QString &name : order) {
            QVERIFY(key(Qt::Key_Tab));
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        QVERIFY(key(Qt::Key_Tab));
        // The sixth Tab closes the circle back to the clock.
        QVERIFY(QApplication::focusWidget() == clockLed() || clockLed()->isAncestorOf(QApplication::focusWidget()));
    }

    void defaultColoursReachTheElements()
    {
        auto colorOf = [](QObject *o, const char *p) { return extender::property(o, p).toInt(); };
        QCOMPARE(colorOf(led("nledHome1"), "LitColor"), 0x0000FF);
        QCOMPARE(colorOf(led("nledPeriod"), "LitColor"), 0x00C000);
        QCOMPARE(colorOf(clockLed(), "LitColor"), 0x0080FF);
        QCOMPARE(colorOf(clockLed(), "SeparatorColor"), 0xFFFFFF);
        QCOMPARE(colorOf(led("nledHome1"), "BackColor"), 0);
        QCOMPARE(colorOf(fx->child<Label>("lblTitle"), "ForeColor"), 0xFFFFFF);
        QCOMPARE(colorOf(fx->child<PictureBox>("picBoardPicContainer"), "BackColor"), 0x404040);
        // The form's own background is read from its palette and must match the picture frame on
        // it, or the frame would stand out.
        QCOMPARE(board->palette().color(QPalette::Window), QColor(0x40, 0x40, 0x40));

        fx->settings.BorderColor = 0x00FFFF;
        fx->settings.HomeColor = 0x123456;
        // Spreads both changes over the elements. The border colour goes to the titles, the frame
        // line and the clock's separators, the home colour to the home labels; the visitor label
        // must keep its white.
        board->UpdateFormColors();
        for (const char *name : {"lblTitle", "lblGameName1", "lblGameName2", "lblPeriod", "lblCreatedBy"})
            QCOMPARE(colorOf(fx->child<Label>(name), "ForeColor"), 0x00FFFF);
        QCOMPARE(colorOf(fx->child<Label>("lblHome2"), "ForeColor"), 0x123456);
        QCOMPARE(colorOf(fx->child<Label>("lblVisitor1"), "ForeColor"), 0xFFFFFF);
        QCOMPARE(colorOf(fx->child<Shape>("Shape1"), "BorderColor"), 0x00FFFF);
        QCOMPARE(colorOf(clockLed(), "SeparatorColor"), 0x00FFFF);
    }

    // F2: the dialog is modal, the clock keeps running behind it, and after OK the board shows
    // the new texts, colours and buzzer file at once.
    void optionsFromF2ReachTheBoard()
    {
        QVERIFY(showBoard());
        focus(clockLed());
        QVERIFY(key(Qt::Key_S));
        const QString newBuzzer = fx->dir.filePath(QStringLiteral("horn.wav"));
        // The board opens no file that is missing, so the new name needs a real sound behind it.
        QVERIFY(QFile(fx->settings.BuzzerFile).copy(newBuzzer));
        // Queued in advance: this is the answer the fake dialog gives when cmdBorderC asks for a
        // colour.
        fx->dialogs.colors.push_back(0x00FFFF);
        QVERIFY(key(Qt::Key_F2));
        QPointer<frmOptions> dialog = qobject_cast<frmOptions *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->parentWidget(), board);

        // The board's timer keeps ticking while the dialog is up.
        board->clockTimer()->start();
        fx->clock.advance(2000);
        // Real time for the real 50 ms timer, enough for two ticks. The game time comes from the
        // fake clock alone: 600 s less the 2000 ms above is 598.
        QTest::qWait(120);
        board->clockTimer()->stop();
        QCOMPARE(clockLed()->caption(), 598.0f);

        dialog->findChild<QLineEdit *>(QStringLiteral("txtTitleText"))->setText(QStringLiteral("Finals"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdBorderC")), Qt::LeftButton);
        dialog->BuzzTemp = newBuzzer;
        // Start/stop moves from S to T.
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("lblKeyStartStopClock")), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        QTRY_VERIFY(!dialog);

        QCOMPARE(fx->child<Label>("lblTitle")->text(), QStringLiteral("Finals"));
        QCOMPARE(fx->child<Label>("lblTitle")->foreColor(), 0x00FFFF);
        QCOMPARE(clockLed()->separatorColor(), 0x00FFFF);
        // The default passed here is empty, so a title that was never written cannot pass for the
        // new one.
        QCOMPARE(fx->store.read(SettingsApp, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), {}),
                 QStringLiteral("Finals"));
        // The buzzer was re-opened on the new file and plays it at the very next press.
        QCOMPARE(fx->player->fileName(), newBuzzer);
        // Typing goes on into the display that had the focus before F2.
        QTRY_VERIFY(QApplication::focusWidget() == clockLed());
        QVERIFY(key(Qt::Key_B));
        QCOMPARE(fx->player->log.last(), QStringLiteral("Play"));
        QVERIFY(fx->player->log.contains(QStringLiteral("Open ") + newBuzzer));

        // The new key acts at once; the old one is an ordinary key again.
        QCOMPARE(fx->settings.StartStopClockKey, qint16(84));
        // Compared against the state before T, whichever it is: T must flip it, and S after it
        // must leave it flipped.
        const bool running = board->clockModel()->running();
        QVERIFY(key(Qt::Key_T));
        QCOMPARE(board->clockModel()->running(), !running);
        QVERIFY(key(Qt::Key_S));
        QCOMPARE(board->clockModel()->running(), !running);
    }

    // The store cannot keep the settings: the operator is told, and the board runs on the
    // new values all the same.
    void failedSaveStillReachesTheBoard()
    {
        // Armed before the dialog opens. The two texts are the file and the reason, which the
        // warning must join as "file: reason" so that the operator knows where to look.
        fx->store.failSyncs({QStringLiteral("/home/op/.config/Zorvane/Zorvane.conf"), QStringLiteral("Permission denied")});
        QVERIFY(showBoard());
        focus(led("nledHome1"));
        QVERIFY(key(Qt::Key_F2));
        QPointer<frmOptions> dialog = qobject_cast<frmOptions *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        dialog->findChild<QLineEdit *>(QStringLiteral("txtTitleText"))->setText(QStringLiteral("Finals"));
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("lblKeyStartStopClock")), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        QTRY_VERIFY(!dialog);

        // Exactly one message, so a failed save is reported once and not again for each setting.
        QCOMPARE(fx->dialogs.calls.size(), 1);
        QCOMPARE(fx->dialogs.calls.first().kind, FakeDialogProvider::Call::Warning);
        QVERIFY(fx->dialogs.calls.first().message.contains(QLatin1String("/home/op/.config/Zorvane/Zorvane.conf: Permission denied")));
        QCOMPARE(fx->child<Label>("lblTitle")->text(), QStringLiteral("Finals"));
        QTRY_VERIFY(QApplication::focusWidget() == led("nledHome1"));
        QCOMPARE(fx->settings.StartStopClockKey, qint16(84));
        QVERIFY(key(Qt::Key_T));
        QVERIFY(board->clockModel()->running());
    }

    void cancelledOptionsStillReapply()
    {
        QVERIFY(showBoard());
        const int writes = fx->store.writeCount();
        // The labels were drawn with the old title. The new text can appear only if the round
        // through the dialog reads the settings again, even when it is cancelled.
        fx->settings.TitleText = QStringLiteral("Changed behind the board");
        focus(led("nledHome1"));
        QVERIFY(key(Qt::Key_F2));
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
        QCOMPARE(fx->store.writeCount(), writes);
        QCOMPARE(fx->child<Label>("lblTitle")->text(), QStringLiteral("Changed behind the board"));
        // The player is closed and opened again after a cancel too, so the log ends with this
        // pair.
        QCOMPARE(fx->player->log.mid(fx->player->log.size() - 2),
                 QStringList({QStringLiteral("Close"), QStringLiteral("Open ") + fx->settings.BuzzerFile}));
    }

    // One dialog at a time: F2 again while it is open (the board takes no keys then, but a
    // call may still come) opens no second one.
    void secondF2OpensNoSecondDialog()
    {
        QVERIFY(showBoard());
        focus(clockLed());
        QVERIFY(key(Qt::Key_F2));
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        board->AllKeyCode(vk::F2);
        // Counts the board's children, hidden ones included, so a second dialog that was created
        // but not shown is found as well.
        QCOMPARE(board->findChildren<frmOptions *>().size(), 1);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
    }

    // Closing the board while the dialog is open closes the dialog too, and the sound the
    // board closed stays closed.
    void closingTheBoardWithTheDialogOpen()
    {
        QVERIFY(showBoard());
        focus(clockLed());
        QVERIFY(key(Qt::Key_F2));
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        board->close();
        // The dialog may be gone already or just hidden and awaiting deletion; both count as
        // closed.
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        // A dialog that closes normally ends with the buzzer being opened again, as
        // cancelledOptionsStillReapply shows. Here that must not happen after the board's own
        // Close.
        QCOMPARE(fx->player->log.last(), QStringLiteral("Close"));
        QVERIFY(!fx->player->isOpen);
    }

    // A tick repaints the clock's changed digit groups and nothing else of the window.
    void clockTickRepaintsOnlyTheDigits()
    {
        QVERIFY(showBoard());
        focus(clockLed());
        QVERIFY(key(Qt::Key_S));
        // The first tick and its painting are over before the counting starts, so the paints
        // caused by showing the window and starting the clock are left out.
        tick();
        QCoreApplication::processEvents();

        PaintCounter counter;
        QList<QWidget *> watched = {board, clockLed(), led("nledHome1"), led("nledPeriod"),
                                    fx->child<Label>("lblTitle"), fx->child<Shape>("Shape1")};
        const QList<NumberLED *> groups = clockLed()->findChildren<NumberLED *>();
        for (QWidget *w : watched)
            counter.watch(w);
        for (NumberLED *g : groups)
            counter.watch(g);

        // 40 ticks of 250 ms make ten seconds just under ten minutes. The format stays in minutes
        // and seconds, so no change of layout can excuse a repaint of the rest.
        for (int i = 0; i < 40; ++i) {
            tick(250);
            QCoreApplication::processEvents();
        }
        int groupPaints = 0;
        for (NumberLED *g : groups)
            groupPaints += counter.paints(g);
        // Guards the checks below: if no digit had been painted, zero paints elsewhere would mean
        // nothing.
        QVERIFY(groupPaints > 0);
        for (QWidget *w : watched)
            QVERIFY2(counter.paints(w) == 0, qPrintable(w->objectName()));
    }

    void closingTheBoardClosesEveryOtherWindow()
    {
        QVERIFY(showBoard());
        // A window without a parent, so it does not close merely by belonging to the board; the
        // board has to close it.
        QWidget help;
        help.setWindowTitle(QStringLiteral("Zorvane Help"));
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        board->close();
        QVERIFY(!help.isVisible());
        QCOMPARE(fx->player->log.last(), QStringLiteral("Close"));
    }

    // Thousands of random keys into every display: no crash, every value within its limits.
    void randomKeysKeepEveryValueInRange()
    {
        QVERIFY(showBoard());
        // F2 is left out because its modal dialog would take the keys that follow. Tab is in, so
        // the focus also wanders between the regular jumps below.
        const QList<Qt::Key> pool = {
            Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_5, Qt::Key_9, Qt::Key_Plus, Qt::Key_Minus,
            Qt::Key_Period, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Backspace,
            Qt::Key_S, Qt::Key_R, Qt::Key_C, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8,
            Qt::Key_Tab, Qt::Key_X, Qt::Key_Equal, Qt::Key_Comma, Qt::Key_Delete};
        // A fixed seed gives the same keys and pauses in each run, so a failure can be repeated.
        QRandomGenerator rng(20261217);
        const QList<QWidget *> displays = {clockLed(), led("nledHome1"), led("nledHome2"),
                                           led("nledPeriod"), led("nledVisitor1"), led("nledVisitor2")};
        QSet<int> scoresSeen;
        QSet<qint64> clockSeen;
        for (int i = 0; i < 20000; ++i) {
            // 37 keys on one display leave room for complete entries, and the tick below comes
            // every 11 keys. The two steps share no factor, so ticks fall at changing points after
            // a jump.
            if (i % 37 == 0)
                focus(displays.at(rng.bounded(int(displays.size()))));
            const Qt::Key k = pool.at(rng.bounded(int(pool.size())));
            const bool keypad = rng.bounded(3) == 0;
            QVERIFY(key(k, keypad ? Qt::KeypadModifier : Qt::NoModifier));
            if (i % 11 == 0)
                tick(rng.bounded(2000));
            for (const char *score : {"nledHome1", "nledHome2", "nledVisitor1", "nledVisitor2"}) {
                const int v = led(score)->caption();
                // From -1 for blank to 199, the highest score; the entry of 250 in
                // scoreEntryThroughKeys lies above it and is dropped.
                QVERIFY2(v >= -1 && v <= 199, score);
            }
            const int period = led("nledPeriod")->caption();
            QVERIFY(period >= -1 && period <= 9);
            const Currency t = board->clockModel()->timeSec();
            // From zero to 5999 s, which is 99:59.
            QVERIFY(t >= Currency() && t <= Currency::fromSeconds(5999));
            scoresSeen.insert(led("nledHome1")->caption());
            clockSeen.insert(t.ticks());
        }
        // The keys really reached the displays: many different values went by.
        QVERIFY(scoresSeen.size() > 20);
        QVERIFY(clockSeen.size() > 20);
    }
};

QTEST_MAIN(TestScoreBoard)
#include "tst_frmscoreboard.moc"
