#pragma once

#include "core/currency.h"
#include "forms/form.h"

#include <QPointer>

class Image;
class Label;
class PictureBox;
class QDialog;
class QTimer;
class Shape;
class SoundPlayer;
class TickAligner;
class WindowPlacer;
struct Services;
namespace tempiva {
class ClassObject;
class NumberLED;
class TimeKeeper;
class TimeLED;
}

// The board: two games side by side, one shared period and game clock, driven from the
// keyboard alone. Every element is a child named as in the design, positioned in twips
// (15 to a pixel at the design size 9480 x 6795), and the whole board is rescaled in
// proportion whenever the window changes size.
class frmScoreBoard : public Form
{
    Q_OBJECT
    Q_PROPERTY(bool ClockTime READ clockTime WRITE setClockTime)
    Q_PROPERTY(bool BuzzerPlaying READ buzzerPlaying)
    Q_PROPERTY(double PresetTime READ presetTimeSeconds)

public:
    static constexpr int DesignWidth = 9480;  // twips
    static constexpr int DesignHeight = 6795; // twips

    explicit frmScoreBoard(Services &services, QWidget *parent = nullptr);
    ~frmScoreBoard() override;

    // Places the selection band around a display, or hides it (nullptr).
    void ObjectSelected(QWidget *selectedObject);
    // Texts, pictures and digit style from the settings; leaves values alone.
    void UpdateLabels();
    // Key-down command dispatch: the configurable commands, F1 and F2.
    void AllKeyCode(int keyCode);
    // Key-up: applies the NumLock policy on the NumLock key.
    void AllKeyUp(int keyCode, int shift);
    // Character code for digit entry, -1 for keys that mean nothing to it.
    int KeyCodeToAsci(int keyCode) const;
    void UpdateNumLock();
    void UpdateFormColors();
    // Sounds the buzzer unless it is already sounding.
    void Buzzer();
    // One clock reading: draws the clock or the time of day, stops and buzzes at zero.
    void RefreshTime();

    bool clockTime() const { return m_clockTime; }
    void setClockTime(bool on) { m_clockTime = on; }
    bool buzzerPlaying() const { return m_buzzerPlaying; }
    Currency presetTime() const { return m_presetTime; }
    double presetTimeSeconds() const { return m_presetTime.toDouble(); }
    bool buzzedAtZero() const { return m_buzzedAtZero; }
    // For a game taken over from a journal (see GameJournal).
    void setPresetTime(Currency value) { m_presetTime = value; }
    void setBuzzedAtZero(bool on) { m_buzzedAtZero = on; }

    tempiva::TimeKeeper *clockModel() const { return m_tkGame; }
    tempiva::TimeLED *clockDisplay() const { return m_tledGame; }
    SoundPlayer *soundPlayer() const { return m_mmcBuzzer; }
    QTimer *clockTimer() const { return m_tmrClock1; }
    // Shows the board where it was last closed and handles F11 (full screen).
    WindowPlacer *windowPlacer() const { return m_placer; }
    TickAligner *clockAligner() const { return m_clockAligner; }

signals:
    // F1: the help window is opened by whoever owns it.
    void helpRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void createControls();
    void load();
    void showOptions();
    void optionsClosed();
    void reopenBuzzer();
    void buzzerDone();
    void scoreKeyDown(tempiva::NumberLED *display, int keyCode, int high);
    void clockKeyDown(int keyCode);
    Currency readTimeSec();
    bool readRunning();
    void writeRunning(bool on);
    void writeTimeSec(Currency value);
    void showOnClock(const QString &dividers, float caption);

    Services &m_services;
    tempiva::ClassObject *m_timeKeeperClass = nullptr;
    tempiva::ClassObject *m_timeLedClass = nullptr;

    Label *m_lblTitle = nullptr;
    PictureBox *m_picHomePicContainer = nullptr;
    Image *m_imgHomePic = nullptr;
    PictureBox *m_picVisitorPicContainer = nullptr;
    Image *m_imgVisitorPic = nullptr;
    tempiva::TimeLED *m_tledGame = nullptr;
    Shape *m_shape1 = nullptr;
    Shape *m_shape3 = nullptr;
    Label *m_lblCreatedBy = nullptr;
    Label *m_lblPeriod = nullptr;
    tempiva::NumberLED *m_nledPeriod = nullptr;
    Label *m_lblHome1 = nullptr;
    tempiva::NumberLED *m_nledHome1 = nullptr;
    Label *m_lblGameName1 = nullptr;
    tempiva::NumberLED *m_nledVisitor1 = nullptr;
    Label *m_lblVisitor1 = nullptr;
    Label *m_lblHome2 = nullptr;
    tempiva::NumberLED *m_nledHome2 = nullptr;
    Label *m_lblGameName2 = nullptr;
    tempiva::NumberLED *m_nledVisitor2 = nullptr;
    Label *m_lblVisitor2 = nullptr;
    PictureBox *m_picBoardPicContainer = nullptr;
    Image *m_imgBoardPic = nullptr;
    Shape *m_shpObjectSelected = nullptr;
    tempiva::TimeKeeper *m_tkGame = nullptr;
    SoundPlayer *m_mmcBuzzer = nullptr;
    QTimer *m_tmrClock1 = nullptr;
    TickAligner *m_clockAligner = nullptr;

    Currency m_presetTime;
    bool m_clockTime = false;
    bool m_buzzerPlaying = false;
    bool m_buzzedAtZero = false;
    QPointer<QDialog> m_options;
    QPointer<QWidget> m_typingInto; // had the focus when the options dialog opened
    WindowPlacer *m_placer = nullptr;
    bool m_closing = false;
};
