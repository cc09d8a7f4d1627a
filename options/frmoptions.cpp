#include "options/frmoptions.h"
#include "ui_frmoptions.h"

#include "core/olecolor.h"
#include "forms/controls.h"
#include "forms/dialogprovider.h"
#include "leddisplay/facetled.h"
#include "livefeed/livefeed.h"
#include "options/keycapturebox.h"
#include "options/keylabel.h"
#include "options/livefeedpage.h"
#include "platform/settingsstore.h"
#include "platform/virtualkey.h"
#include "scoreboard/modgrabkeys.h"
#include "settings/boardsettings.h"
#include "settings/keynames.h"
#include "settings/livefeedsettings.h"
#include "settings/services.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <cmath>

using tempiva::FacetLED;

namespace {

constexpr int White = 0xFFFFFF;
constexpr int Waiting = 0x80FFFF;
constexpr qsizetype BuzzerCaptionMax = 50;

// A key label's tag as the 16-bit code it stands for; the dialog only ever writes numbers.
qint16 tagCode(const QString &tag)
{
    bool ok = false;
    const double value = tag.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    return qint16(std::clamp<long>(std::lround(value), -32768, 32767));
}

} // namespace

frmOptions::frmOptions(Services &services, QWidget *parent, LiveFeed *liveFeed)
    : QDialog(parent)
    , m_services(services)
    , m_ui(std::make_unique<Ui::frmOptions>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // A click on a tab takes the focus, as on any other control, so it ends a key capture.
    m_ui->SSTab1->tabBar()->setFocusPolicy(Qt::StrongFocus);

    // In this order IsKeyInUse names the first holder of a key.
    m_keys = {
        {m_ui->lblKeyStartStopClock, &BoardSettings::StartStopClockKey},
        {m_ui->lblKeyResetClock, &BoardSettings::ResetClockKey},
        {m_ui->lblKeyClockSwitch, &BoardSettings::ClockSwitchKey},
        {m_ui->lblKeyClear, &BoardSettings::ClearKey},
        {m_ui->lblKeyBuzzer, &BoardSettings::BuzzerKey},
        {m_ui->lblKeyHS1, &BoardSettings::QScoreH1},
        {m_ui->lblKeyVS1, &BoardSettings::QScoreV1},
        {m_ui->lblKeyHS2, &BoardSettings::QScoreH2},
        {m_ui->lblKeyVS2, &BoardSettings::QScoreV2},
    };
    m_colors = {
        {m_ui->picTimeC, m_ui->cmdTimeC, &BoardSettings::TimeColor},
        {m_ui->picHomeC, m_ui->cmdHomeC, &BoardSettings::HomeColor},
        {m_ui->picVisitorC, m_ui->cmdVisitorC, &BoardSettings::VisitorColor},
        {m_ui->picScoreC, m_ui->cmdScoreC, &BoardSettings::ScoreColor},
        {m_ui->picPeriodC, m_ui->cmdPeriodC, &BoardSettings::PeriodColor},
        {m_ui->picLEDB, m_ui->cmdLEDB, &BoardSettings::LEDBack},
        {m_ui->picBackC, m_ui->cmdBackC, &BoardSettings::FormBack},
        {m_ui->picLedSelected, m_ui->cmdLedSelected, &BoardSettings::LEDSelected},
        {m_ui->picBorderC, m_ui->cmdBorderC, &BoardSettings::BorderColor},
    };
    m_texts = {
        {m_ui->txtTitleText, &BoardSettings::TitleText},
        {m_ui->txtGameName1, &BoardSettings::GameName1},
        {m_ui->txtHomeText1, &BoardSettings::HomeText1},
        {m_ui->txtVisitorText1, &BoardSettings::VisitorText1},
        {m_ui->txtGameName2, &BoardSettings::GameName2},
        {m_ui->txtHomeText2, &BoardSettings::HomeText2},
        {m_ui->txtVisitorText2, &BoardSettings::VisitorText2},
    };
    m_pictures = {
        {m_ui->picHomePicPreviewCon, m_ui->imgHomePicPreview, m_ui->cmdChangeHomePic, m_ui->cmdClearHomePic,
         &frmOptions::HomePicTemp},
        {m_ui->picVisitorPicPreviewCon, m_ui->imgVisitorPicPreview, m_ui->cmdChangeVisitorPic,
         m_ui->cmdClearVisitorPic, &frmOptions::VisitorPicTemp},
        {m_ui->picBoardPicPreviewCon, m_ui->imgBoardPicPreview, m_ui->cmdChangeBoardPic, m_ui->cmdClearBoardPic,
         &frmOptions::BoardPicTemp},
    };

    for (const KeyRow &k : std::as_const(m_keys))
        connect(k.label, &KeyLabel::clicked, this, [this, label = k.label] { ChooseKey(label); });
    connect(m_ui->cmdResetKeys, &QPushButton::clicked, this, &frmOptions::resetKeys);
    connect(m_ui->Command1, &QPushButton::clicked, this, &frmOptions::resetKeys);

    for (const ColorRow &c : std::as_const(m_colors))
        connect(c.button, &QPushButton::clicked, this, [this, c] { changeColor(c); });
    // The scroll bar stands in for a spin control, so up means wider: its handle rises with
    // the value, the Up key and the wheel count up, and the arrows and the trough are turned
    // round (spinWidthAction).
    QScrollBar *spin = m_ui->scrLEDSelectedWidth;
    spin->setInvertedAppearance(true);
    spin->setInvertedControls(false);
    spin->installEventFilter(this);
    connect(spin, &QScrollBar::actionTriggered, this, &frmOptions::spinWidthAction);
    connect(spin, &QScrollBar::valueChanged, this,
            [this](int value) { m_ui->lblLEDSelectedWidthValue->setText(QString::number(value)); });
    connect(m_ui->cmdResetColors, &QPushButton::clicked, this, &frmOptions::resetColors);

    for (const PictureFrame &p : std::as_const(m_pictures)) {
        // An empty frame shows the style's dark shade.
        p.container->setBackColor(qColorToOle(palette().color(QPalette::Dark)));
        connect(p.change, &QPushButton::clicked, this, [this, p] { changePicture(p); });
        connect(p.clear, &QPushButton::clicked, this, [this, p] { clearPicture(p); });
    }
    connect(m_ui->cmbLedType, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_ui->pledPreview->setLedType(FacetLED::LedType(index)); });

    // A form's font cannot carry a style hint; this one keeps a sans-serif face where Arial
    // is missing.
    QFont buzzerFont = m_ui->lblBFile->font();
    buzzerFont.setStyleHint(QFont::SansSerif);
    m_ui->lblBFile->setFont(buzzerFont);
    connect(m_ui->cmdBuzzerSound, &QPushButton::clicked, this, &frmOptions::changeBuzzerSound);
    connect(m_ui->cmdResetAdditSetttings, &QPushButton::clicked, this, &frmOptions::resetAdditionalSettings);

    connect(m_ui->cmdOk, &QPushButton::clicked, this, [this] {
        // The focus has already left the capture box; this only makes sure.
        KeyChosen(-1);
        saveToSettings();
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The capture box belongs to the dialog itself, not to a page, so that it can take the
    // focus whichever page shows the label; it lies outside the visible area.
    connect(m_ui->txtGetKey, &KeyCaptureBox::keyDown, this, &frmOptions::KeyChosen);
    connect(m_ui->txtGetKey, &KeyCaptureBox::focusLost, this, [this] { KeyChosen(-1); });

    m_liveFeedPage = new LiveFeedPage({m_ui->chkLiveFeedEnabled, m_ui->optLiveFeedThisComputer,
                                       m_ui->optLiveFeedNetwork, m_ui->lblLiveFeedNetworkWarning,
                                       m_ui->spnLiveFeedPort, m_ui->lblLiveFeedPages, m_ui->lblLiveFeedStatus},
                                      liveFeed, this);

    loadFromSettings();
}

frmOptions::~frmOptions() = default;

void frmOptions::loadFromSettings()
{
    const BoardSettings &s = m_services.settings;

    m_ui->SSTab1->setCurrentIndex(0);

    for (const KeyRow &k : std::as_const(m_keys))
        k.label->setTag(QString::number(s.*k.field));
    SetKeyTextFromTags();

    for (const ColorRow &c : std::as_const(m_colors))
        c.preview->setBackColor(s.*c.field);

    m_ui->scrLEDSelectedWidth->setValue(s.LEDSelectedWidth);
    m_ui->lblLEDSelectedWidthValue->setText(QString::number(m_ui->scrLEDSelectedWidth->value()));

    showNumLockForce(s.NumLockForce);

    BuzzTemp = s.BuzzerFile;
    HomePicTemp = s.HomePic;
    VisitorPicTemp = s.VisitorPic;
    BoardPicTemp = s.BoardPic;
    for (const PictureFrame &p : std::as_const(m_pictures))
        modGrabKeys::FitPicture(p.image, p.container, this->*p.temp);

    QComboBox *ledType = m_ui->cmbLedType;
    ledType->setCurrentIndex(s.LEDType >= 0 && s.LEDType < ledType->count() ? s.LEDType : 0);
    m_ui->pledPreview->setLedType(FacetLED::LedType(ledType->currentIndex()));

    for (const TextRow &t : std::as_const(m_texts))
        t.edit->setText(s.*t.field);

    showGamePeriod(s.GamePeriod);
    showBuzzerFile();
}

void frmOptions::saveToSettings()
{
    BoardSettings &s = m_services.settings;

    for (const ColorRow &c : std::as_const(m_colors))
        s.*c.field = c.preview->backColor();
    s.LEDSelectedWidth = qint16(m_ui->lblLEDSelectedWidthValue->text().toInt());

    for (const KeyRow &k : std::as_const(m_keys))
        s.*k.field = tagCode(k.label->tag());

    s.BuzzerFile = BuzzTemp;

    if (m_ui->optNormal->isChecked()) {
        s.NumLockForce = BoardSettings::NumLockLeftAlone;
    } else if (m_ui->optKeepOn->isChecked()) {
        s.NumLockForce = BoardSettings::NumLockKeptOn;
        modGrabKeys::ForceNumLock(m_services.keyboard, true);
    } else if (m_ui->optKeepOff->isChecked()) {
        s.NumLockForce = BoardSettings::NumLockKeptOff;
        modGrabKeys::ForceNumLock(m_services.keyboard, false);
    }

    for (const TextRow &t : std::as_const(m_texts))
        s.*t.field = t.edit->text();

    s.HomePic = HomePicTemp;
    s.VisitorPic = VisitorPicTemp;
    s.BoardPic = BoardPicTemp;
    s.LEDType = qint16(m_ui->cmbLedType->currentIndex());

    s.GamePeriod = m_ui->otnGamePeriod->isChecked() ? BoardSettings::Periods : BoardSettings::Halves;

    // The new values are in the record already, so they hold for this run whatever the store
    // does; the operator must know they will not come back at the next start.
    bool saved = SaveBoardSettings(m_services.store, s);

    // The feed's own section, after the board's keys; the feed then moves to its new settings.
    if (LiveFeed *feed = m_liveFeedPage->feed()) {
        const LiveFeedSettings live = m_liveFeedPage->settings();
        saved = SaveLiveFeedSettings(m_services.store, live) && saved;
        feed->setSettings(live);
    }
    if (!saved) {
        const SettingsStore::SyncError error = m_services.store.syncError();
        m_services.dialogs.showWarning(
            this, tr("Settings not saved"),
            tr("The settings could not be saved to %1: %2. They stay in effect until the program is closed.")
                .arg(QDir::toNativeSeparators(error.location), error.reason));
    }
}

void frmOptions::showNumLockForce(int force)
{
    // A value outside 0-2 (never written by this dialog) leaves no option chosen.
    if (force == BoardSettings::NumLockLeftAlone)
        m_ui->optNormal->setChecked(true);
    else if (force == BoardSettings::NumLockKeptOn)
        m_ui->optKeepOn->setChecked(true);
    else if (force == BoardSettings::NumLockKeptOff)
        m_ui->optKeepOff->setChecked(true);
}

void frmOptions::showGamePeriod(int period)
{
    if (period == BoardSettings::Periods)
        m_ui->otnGamePeriod->setChecked(true);
    else if (period == BoardSettings::Halves)
        m_ui->otnGameHalf->setChecked(true);
}

void frmOptions::showBuzzerFile()
{
    m_ui->lblBFile->setText(BuzzTemp.isEmpty() ? tr("[No File Selected]") : buzzerCaption(BuzzTemp));
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->scrLEDSelectedWidth) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_spinPressed = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_spinPressed = false;
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions::spinWidthAction(int action)
{
    // A scroll bar's upper arrow and the trough above the handle step down; on this one they
    // step up, as the handle has risen with the value. Keys and the wheel are already right.
    if (!m_spinPressed)
        return;
    QScrollBar *spin = m_ui->scrLEDSelectedWidth;
    int step = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: step = spin->singleStep(); break;
    case QAbstractSlider::SliderSingleStepAdd: step = -spin->singleStep(); break;
    case QAbstractSlider::SliderPageStepSub: step = spin->pageStep(); break;
    case QAbstractSlider::SliderPageStepAdd: step = -spin->pageStep(); break;
    default: return;
    }
    spin->setSliderPosition(std::clamp(spin->value() + step, spin->minimum(), spin->maximum()));
}

void frmOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_ui->cmdOk->setFocus(Qt::ActiveWindowFocusReason);
}

QString frmOptions::buzzerCaption(const QString &path)
{
    if (path.size() <= BuzzerCaptionMax)
        return path;
    const QFileInfo file(path);
    const QString name = file.isFile() ? file.fileName() : QString();
    return path.left(10) + QStringLiteral(" ...") + QDir::separator() + name;
}

QString frmOptions::KeyCodeToStr(qint16 keyCode)
{
    return keynames::name(keyCode);
}

QString frmOptions::IsKeyInUse(qint16 keyCode) const
{
    for (const KeyRow &k : m_keys) {
        if (tagCode(k.label->tag()) == keyCode)
            return k.label->objectName();
    }
    return QStringLiteral("None");
}

void frmOptions::SetKeyTextFromTags()
{
    for (const KeyRow &k : std::as_const(m_keys))
        k.label->setText(KeyCodeToStr(tagCode(k.label->tag())));
}

void frmOptions::ChooseKey(KeyLabel *returnKeyTo)
{
    KeyLabel *waiting = m_returnKeyToObj;
    if (waiting) {
        waiting->setBackColor(White);
        waiting->setText(KeyCodeToStr(tagCode(waiting->tag())));
    }
    if (!waiting || waiting->objectName() != returnKeyTo->objectName()) {
        m_returnKeyToObj = returnKeyTo;
        m_ui->txtGetKey->setFocus(Qt::OtherFocusReason);
        returnKeyTo->setBackColor(Waiting);
        returnKeyTo->setText(tr("<Press any key>"));
    } else {
        m_returnKeyToObj = nullptr;
    }
}

void frmOptions::KeyChosen(int keyCode)
{
    KeyLabel *label = m_returnKeyToObj;
    if (!label)
        return;
    // Codes outside 16 bits name no key; they must not wrap onto one that does.
    const bool inRange = keyCode >= -32768 && keyCode <= 32767;
    const qint16 code = inRange ? qint16(keyCode) : qint16(0);
    QString name = inRange ? KeyCodeToStr(code) : QString();
    // F11 keeps its name for a key saved before it became the board's full-screen key, but
    // the board takes it before any command could.
    if (!keynames::assignable(code))
        name.clear();
    const QString holder = IsKeyInUse(code);
    if (holder != QLatin1String("None") && holder != label->objectName())
        name.clear();
    if (!name.isEmpty())
        label->setTag(QString::number(code));
    if (!name.isEmpty() || keyCode == -1) {
        label->setText(KeyCodeToStr(tagCode(label->tag())));
        label->setBackColor(White);
        m_returnKeyToObj = nullptr;
    } else {
        label->setText(tr("Choose another"));
    }
}

void frmOptions::changeColor(const ColorRow &row)
{
    row.preview->setBackColor(m_services.dialogs.chooseColor(this, row.preview->backColor()));
}

void frmOptions::changePicture(const PictureFrame &frame)
{
    //: A file filter: the name shown, then after | the patterns, which stay as they are.
    const QString filter = tr("Pictures (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg");
    const QString path = m_services.dialogs.openFile(this, filter);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    this->*frame.temp = path;
    modGrabKeys::FitPicture(frame.image, frame.container, path);
}

void frmOptions::clearPicture(const PictureFrame &frame)
{
    frame.image->clearPicture();
    this->*frame.temp = QString();
}

void frmOptions::changeBuzzerSound()
{
    //: A file filter: the name shown, then after | the pattern, which stays as it is.
    const QString path = m_services.dialogs.openFile(this, tr("Sounds *.wav|*.wav"));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    BuzzTemp = path;
    showBuzzerFile();
}

void frmOptions::resetColors()
{
    if (!m_services.dialogs.askYesNo(this, tr("Reset Colors"), tr("Are you sure you want to reset the colors?")))
        return;
    const BoardSettings defaults;
    for (const ColorRow &c : std::as_const(m_colors))
        c.preview->setBackColor(defaults.*c.field);
    m_ui->scrLEDSelectedWidth->setValue(defaults.LEDSelectedWidth);
}

void frmOptions::resetKeys()
{
    if (!m_services.dialogs.askYesNo(this, tr("Reset Keys"),
                                     tr("Are you sure you want to reset Keys, Quick Keys, and Numlock option?")))
        return;
    const BoardSettings defaults;
    for (const KeyRow &k : std::as_const(m_keys))
        k.label->setTag(QString::number(defaults.*k.field));
    showNumLockForce(defaults.NumLockForce);
    SetKeyTextFromTags();
}

void frmOptions::resetAdditionalSettings()
{
    if (!m_services.dialogs.askYesNo(this, tr("Reset Settings?"), tr("Are you sure you want to reset these settings?")))
        return;
    showGamePeriod(BoardSettings().GamePeriod);
    // The record's default buzzer is empty; the file beside the program stands for it, when there.
    const QString buzzer = defaultBuzzerFile(m_services.programFolder);
    if (QFileInfo(buzzer).isFile()) {
        BuzzTemp = buzzer;
        showBuzzerFile();
    }
}
