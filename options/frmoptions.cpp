#include "options/frmoptions.h"

#include "core/olecolor.h"
#include "forms/controls.h"
#include "forms/dialogprovider.h"
#include "leddisplay/facetled.h"
#include "options/keycapturebox.h"
#include "options/keylabel.h"
#include "scoreboard/modgrabkeys.h"
#include "settings/boardsettings.h"
#include "settings/services.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int White = 0xFFFFFF;
constexpr int Waiting = 0x80FFFF;
constexpr qsizetype BuzzerCaptionMax = 50;

const QString SoundFilter = QStringLiteral("Sounds *.wav|*.wav");
// The three formats the filter names, and PNG, which the picture loader reads as well.
const QString PictureFilter =
    QStringLiteral("Pictures (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg;*.png");

template <class W, class... Args>
W *named(const char *name, Args &&...args)
{
    W *w = new W(std::forward<Args>(args)...);
    w->setObjectName(QLatin1String(name));
    return w;
}

QGroupBox *frame(const QString &caption, const char *name)
{
    return named<QGroupBox>(name, caption);
}

QFrame *verticalLine(const char *name)
{
    QFrame *line = named<QFrame>(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The reset buttons sit at the bottom right of their page.
QHBoxLayout *bottomRight(QWidget *button)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button);
    return row;
}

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

frmOptions::frmOptions(Services &services, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_tabs = named<QTabWidget>("SSTab1");
    // A click on a tab takes the focus, as on any other control, so it ends a key capture.
    m_tabs->tabBar()->setFocusPolicy(Qt::StrongFocus);
    const struct {
        const char *name;
        const char *caption;
        void (frmOptions::*build)(QWidget *);
    } pages[] = {
        {"tabKeys", "Keys", &frmOptions::buildKeysPage},
        {"tabQuickKeys", "Quick Keys", &frmOptions::buildQuickKeysPage},
        {"tabColors", "Colors", &frmOptions::buildColorsPage},
        {"tabText", "Text", &frmOptions::buildTextPage},
        {"tabPictures", "Pictures", &frmOptions::buildPicturesPage},
        {"tabOtherSettings", "Other Settings", &frmOptions::buildOtherPage},
    };
    for (const auto &p : pages) {
        QWidget *page = named<QWidget>(p.name);
        (this->*p.build)(page);
        m_tabs->addTab(page, QString::fromLatin1(p.caption));
    }

    m_ok = named<QPushButton>("cmdOk", QStringLiteral("&Ok"));
    m_cancel = named<QPushButton>("cmdCancel", QStringLiteral("&Cancel"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // The focus has already left the capture box; this only makes sure.
        KeyChosen(-1);
        saveToSettings();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_tabs);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);

    // The capture box belongs to the dialog itself, not to a page, so that it can take the
    // focus whichever page shows the label; it lies outside the visible area.
    m_getKey = named<KeyCaptureBox>("txtGetKey", this);
    m_getKey->setGeometry(-100, -100, 1, 1);
    connect(m_getKey, &KeyCaptureBox::keyDown, this, &frmOptions::KeyChosen);
    connect(m_getKey, &KeyCaptureBox::focusLost, this, [this] { KeyChosen(-1); });

    loadFromSettings();
}

frmOptions::~frmOptions() = default;

QWidget *frmOptions::keyFrame(const QString &caption, const char *frameName, const char *labelName,
                              qint16 BoardSettings::*field)
{
    QGroupBox *box = frame(caption, frameName);
    KeyLabel *label = named<KeyLabel>(labelName);
    label->setMinimumSize(110, 26);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(label);
    m_keys.append({label, field});
    connect(label, &KeyLabel::clicked, this, [this, label] { ChooseKey(label); });
    return box;
}

void frmOptions::buildKeysPage(QWidget *page)
{
    auto *grid = new QGridLayout;
    grid->addWidget(keyFrame(QStringLiteral("Start/Stop clock:"), "fraStartStopClock",
                             "lblKeyStartStopClock", &BoardSettings::StartStopClockKey), 0, 0);
    grid->addWidget(keyFrame(QStringLiteral("Reset clock:"), "fraResetClock", "lblKeyResetClock",
                             &BoardSettings::ResetClockKey), 0, 1);
    grid->addWidget(keyFrame(QStringLiteral("Game/Clock switch:"), "fraClockSwitch",
                             "lblKeyClockSwitch", &BoardSettings::ClockSwitchKey), 0, 2);
    grid->addWidget(keyFrame(QStringLiteral("Clear Number:"), "fraClear", "lblKeyClear",
                             &BoardSettings::ClearKey), 1, 0, Qt::AlignTop);
    grid->addWidget(keyFrame(QStringLiteral("Buzzer:"), "fraBuzzer", "lblKeyBuzzer",
                             &BoardSettings::BuzzerKey), 1, 1, Qt::AlignTop);

    QGroupBox *numLock = frame(QStringLiteral("Numlock Options:"), "fraNumlock");
    m_normal = named<QRadioButton>("optNormal", QStringLiteral("Normal Mode"));
    m_keepOn = named<QRadioButton>("optKeepOn", QStringLiteral("Keep Numlock On"));
    m_keepOff = named<QRadioButton>("optKeepOff", QStringLiteral("Keep Numlock Off"));
    auto *numLockLayout = new QVBoxLayout(numLock);
    for (QRadioButton *b : {m_normal, m_keepOn, m_keepOff})
        numLockLayout->addWidget(b);
    grid->addWidget(numLock, 1, 2);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);

    QPushButton *reset = named<QPushButton>("cmdResetKeys", QStringLiteral("Reset Keys"));
    connect(reset, &QPushButton::clicked, this, &frmOptions::resetKeys);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(bottomRight(reset));
}

void frmOptions::buildQuickKeysPage(QWidget *page)
{
    auto column = [](const QString &heading, const char *headingName, QWidget *home, QWidget *visitor) {
        QLabel *label = named<QLabel>(headingName, heading);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        auto *col = new QVBoxLayout;
        col->addWidget(label);
        col->addWidget(home);
        col->addWidget(visitor);
        col->addStretch(1);
        return col;
    };

    auto *columns = new QHBoxLayout;
    columns->addLayout(column(QStringLiteral("Game 1:"), "lblGame1",
                              keyFrame(QStringLiteral("Home Score +1"), "fraHS1", "lblKeyHS1",
                                       &BoardSettings::QScoreH1),
                              keyFrame(QStringLiteral("Visitor Score +1"), "fraVS1", "lblKeyVS1",
                                       &BoardSettings::QScoreV1)),
                       1);
    columns->addWidget(verticalLine("linQuickKeys"));
    columns->addLayout(column(QStringLiteral("Game 2:"), "lblGame2",
                              keyFrame(QStringLiteral("Home Score +1:"), "fraHS2", "lblKeyHS2",
                                       &BoardSettings::QScoreH2),
                              keyFrame(QStringLiteral("Visitor Score +1"), "fraVS2", "lblKeyVS2",
                                       &BoardSettings::QScoreV2)),
                       1);

    QPushButton *reset = named<QPushButton>("Command1", QStringLiteral("Reset Keys"));
    connect(reset, &QPushButton::clicked, this, &frmOptions::resetKeys);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(columns, 1);
    layout->addLayout(bottomRight(reset));
}

void frmOptions::buildColorsPage(QWidget *page)
{
    const struct {
        const char *caption;
        const char *frameName;
        const char *preview;
        const char *button;
        int BoardSettings::*field;
    } rows[] = {
        {"Time Color:", "fraTimeC", "picTimeC", "cmdTimeC", &BoardSettings::TimeColor},
        {"Home Color:", "fraHomeC", "picHomeC", "cmdHomeC", &BoardSettings::HomeColor},
        {"Visitor Color:", "fraVisitorC", "picVisitorC", "cmdVisitorC", &BoardSettings::VisitorColor},
        {"Score Color:", "fraScoreC", "picScoreC", "cmdScoreC", &BoardSettings::ScoreColor},
        {"Period Color:", "fraPeriodC", "picPeriodC", "cmdPeriodC", &BoardSettings::PeriodColor},
        {"LED Background:", "fraLEDB", "picLEDB", "cmdLEDB", &BoardSettings::LEDBack},
        {"Back Color:", "fraBackC", "picBackC", "cmdBackC", &BoardSettings::FormBack},
        {"LED Selected", "fraLedSelected", "picLedSelected", "cmdLedSelected", &BoardSettings::LEDSelected},
        {"Border Color:", "fraBorderC", "picBorderC", "cmdBorderC", &BoardSettings::BorderColor},
    };

    auto *grid = new QGridLayout;
    int i = 0;
    for (const auto &r : rows) {
        QGroupBox *box = frame(QString::fromLatin1(r.caption), r.frameName);
        // A thin outline, so that a preview as light as the page still shows.
        QFrame *outline = new QFrame;
        outline->setFrameStyle(QFrame::Box | QFrame::Plain);
        outline->setLineWidth(1);
        PictureBox *preview = named<PictureBox>(r.preview);
        preview->setFixedSize(44, 26);
        auto *outlineLayout = new QVBoxLayout(outline);
        outlineLayout->setContentsMargins(1, 1, 1, 1);
        outlineLayout->addWidget(preview);
        QPushButton *button = named<QPushButton>(r.button, QStringLiteral("Change"));
        auto *row = new QHBoxLayout;
        row->addWidget(outline);
        row->addWidget(button);
        row->addStretch(1);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->addLayout(row);

        if (r.field == &BoardSettings::LEDSelected) {
            auto *width = new QHBoxLayout;
            width->addWidget(named<QLabel>("lblLEDSelectedWidth", QStringLiteral("Width:")));
            m_widthValue = named<QLabel>("lblLEDSelectedWidthValue", QStringLiteral("0"));
            m_widthValue->setAlignment(Qt::AlignCenter);
            m_widthValue->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            m_widthValue->setAutoFillBackground(true);
            QPalette pal = m_widthValue->palette();
            pal.setColor(QPalette::Window, Qt::white);
            pal.setColor(QPalette::WindowText, Qt::black);
            m_widthValue->setPalette(pal);
            m_widthValue->setFixedSize(30, 24);
            m_widthSpin = named<QScrollBar>("scrLEDSelectedWidth", Qt::Vertical);
            m_widthSpin->setRange(0, 5);
            m_widthSpin->setSingleStep(1);
            m_widthSpin->setPageStep(1);
            // As a spin control: the lower arrow counts up, the upper one down.
            m_widthSpin->setFixedSize(16, 36);
            connect(m_widthSpin, &QScrollBar::valueChanged, this,
                    [this](int value) { m_widthValue->setText(QString::number(value)); });
            width->addWidget(m_widthValue);
            width->addWidget(m_widthSpin);
            width->addStretch(1);
            boxLayout->addLayout(width);
        }

        ColorRow colorRow{preview, button, r.field};
        m_colors.append(colorRow);
        connect(button, &QPushButton::clicked, this, [this, colorRow] { changeColor(colorRow); });
        grid->addWidget(box, i / 3, i % 3, Qt::AlignTop);
        ++i;
    }

    QPushButton *reset = named<QPushButton>("cmdResetColors", QStringLiteral("Reset Colors"));
    connect(reset, &QPushButton::clicked, this, &frmOptions::resetColors);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(bottomRight(reset));
}

void frmOptions::buildTextPage(QWidget *page)
{
    auto textFrame = [this](const QString &caption, const char *frameName, const char *boxName,
                            QString BoardSettings::*field) {
        QGroupBox *box = frame(caption, frameName);
        QLineEdit *edit = named<QLineEdit>(boxName);
        auto *layout = new QVBoxLayout(box);
        layout->addWidget(edit);
        m_texts.append({edit, field});
        return box;
    };

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(textFrame(QStringLiteral("Board Name:"), "fraTitleText", "txtTitleText",
                                &BoardSettings::TitleText));

    auto *game1 = new QVBoxLayout;
    game1->addWidget(textFrame(QStringLiteral("Game or Court Name:"), "fraGameName1", "txtGameName1",
                               &BoardSettings::GameName1));
    game1->addWidget(textFrame(QStringLiteral("Home Name 1:"), "fraHomeText1", "txtHomeText1",
                               &BoardSettings::HomeText1));
    game1->addWidget(textFrame(QStringLiteral("Visitor Name 1:"), "fraVisitorText1", "txtVisitorText1",
                               &BoardSettings::VisitorText1));
    auto *game2 = new QVBoxLayout;
    game2->addWidget(textFrame(QStringLiteral("Game or Court Name:"), "fraGameName2", "txtGameName2",
                               &BoardSettings::GameName2));
    game2->addWidget(textFrame(QStringLiteral("Home Name 2:"), "fraHomeText2", "txtHomeText2",
                               &BoardSettings::HomeText2));
    game2->addWidget(textFrame(QStringLiteral("Visitor Name 2:"), "fraVisitorText2", "txtVisitorText2",
                               &BoardSettings::VisitorText2));

    auto *columns = new QHBoxLayout;
    columns->addLayout(game1, 1);
    columns->addWidget(verticalLine("linText"));
    columns->addLayout(game2, 1);
    layout->addLayout(columns);
    layout->addStretch(1);
}

void frmOptions::buildPicturesPage(QWidget *page)
{
    const struct {
        const char *caption;
        const char *frameName;
        const char *container;
        const char *image;
        const char *change;
        const char *clear;
        QString frmOptions::*temp;
    } frames[] = {
        {"Game 1 Picture:", "fraHomePic", "picHomePicPreviewCon", "imgHomePicPreview",
         "cmdChangeHomePic", "cmdClearHomePic", &frmOptions::HomePicTemp},
        {"Game 2 Picture:", "fraVisitorPic", "picVisitorPicPreviewCon", "imgVisitorPicPreview",
         "cmdChangeVisitorPic", "cmdClearVisitorPic", &frmOptions::VisitorPicTemp},
        {"Scoreboard Picture:", "fraBoardPic", "picBoardPicPreviewCon", "imgBoardPicPreview",
         "cmdChangeBoardPic", "cmdClearBoardPic", &frmOptions::BoardPicTemp},
    };

    auto *grid = new QGridLayout;
    int i = 0;
    for (const auto &f : frames) {
        QGroupBox *box = frame(QString::fromLatin1(f.caption), f.frameName);
        PictureBox *container = named<PictureBox>(f.container);
        container->setFixedSize(96, 96);
        container->setBackColor(qColorToOle(palette().color(QPalette::Dark)));
        Image *image = named<Image>(f.image, container);
        QPushButton *change = named<QPushButton>(f.change, QStringLiteral("Change"));
        QPushButton *clear = named<QPushButton>(f.clear, QStringLiteral("Clear"));
        auto *buttons = new QVBoxLayout;
        buttons->addWidget(change);
        buttons->addWidget(clear);
        buttons->addStretch(1);
        auto *row = new QHBoxLayout(box);
        row->addWidget(container, 0, Qt::AlignTop);
        row->addLayout(buttons);

        PictureFrame pf{container, image, f.temp};
        m_pictures.append(pf);
        connect(change, &QPushButton::clicked, this, [this, pf] { changePicture(pf); });
        connect(clear, &QPushButton::clicked, this, [this, pf] { clearPicture(pf); });
        grid->addWidget(box, i / 2, i % 2);
        ++i;
    }

    QGroupBox *digit = frame(QStringLiteral("Digit Type:"), "fraLedType");
    m_ledType = named<QComboBox>("cmbLedType");
    m_ledType->addItems({QStringLiteral("Lines"), QStringLiteral("Dots")});
    QLabel *previewLabel = named<QLabel>("lblPreview", QStringLiteral("Preview:"));
    previewLabel->setAlignment(Qt::AlignCenter);
    m_preview = named<FacetLED>("pledPreview");
    m_preview->setSize(65);
    m_preview->setCaption(8);
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->setFixedSize(m_preview->sizeHint());
    connect(m_ledType, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_preview->setLedType(index); });
    auto *digitLayout = new QVBoxLayout(digit);
    digitLayout->addWidget(m_ledType);
    digitLayout->addWidget(previewLabel);
    digitLayout->addWidget(m_preview, 0, Qt::AlignHCenter);
    digitLayout->addStretch(1);
    grid->addWidget(digit, 1, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch(1);
}

void frmOptions::buildOtherPage(QWidget *page)
{
    QGroupBox *period = frame(QStringLiteral("Game is divided into:"), "fraGamePeriod");
    m_periods = named<QRadioButton>("otnGamePeriod", QStringLiteral("Periods"));
    m_halves = named<QRadioButton>("otnGameHalf", QStringLiteral("Halves"));
    auto *periodLayout = new QVBoxLayout(period);
    periodLayout->addWidget(m_periods);
    periodLayout->addWidget(m_halves);

    QPushButton *buzzer = named<QPushButton>("cmdBuzzerSound", QStringLiteral("Change Buzzer Sound..."));
    connect(buzzer, &QPushButton::clicked, this, &frmOptions::changeBuzzerSound);
    m_buzzerFile = named<QLabel>("lblBFile");
    QFont arial(QStringLiteral("Arial"));
    arial.setStyleHint(QFont::SansSerif);
    arial.setPointSizeF(font().pointSizeF());
    m_buzzerFile->setFont(arial);
    m_buzzerFile->setTextFormat(Qt::PlainText);
    m_buzzerFile->setTextInteractionFlags(Qt::NoTextInteraction);

    QPushButton *reset = named<QPushButton>("cmdResetAdditSetttings", QStringLiteral("Reset Settings"));
    connect(reset, &QPushButton::clicked, this, &frmOptions::resetAdditionalSettings);

    auto *top = new QHBoxLayout;
    top->addWidget(period);
    top->addStretch(1);
    auto *buzzerRow = new QHBoxLayout;
    buzzerRow->addWidget(buzzer);
    buzzerRow->addStretch(1);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(buzzerRow);
    layout->addWidget(m_buzzerFile);
    layout->addStretch(1);
    layout->addLayout(bottomRight(reset));
}

void frmOptions::loadFromSettings()
{
    const BoardSettings &s = m_services.settings;

    m_tabs->setCurrentIndex(0);

    for (const KeyRow &k : std::as_const(m_keys))
        k.label->setTag(QString::number(s.*k.field));
    SetKeyTextFromTags();

    for (const ColorRow &c : std::as_const(m_colors))
        c.preview->setBackColor(s.*c.field);

    m_widthSpin->setValue(s.LEDSelectedWidth);
    m_widthValue->setText(QString::number(m_widthSpin->value()));

    showNumLockForce(s.NumLockForce);

    BuzzTemp = s.BuzzerFile;
    HomePicTemp = s.HomePic;
    VisitorPicTemp = s.VisitorPic;
    BoardPicTemp = s.BoardPic;
    for (const PictureFrame &p : std::as_const(m_pictures))
        modGrabKeys::FitPicture(p.image, p.container, this->*p.temp);

    m_ledType->setCurrentIndex(s.LEDType >= 0 && s.LEDType < m_ledType->count() ? s.LEDType : 0);
    m_preview->setLedType(m_ledType->currentIndex());

    for (const auto &t : std::as_const(m_texts))
        t.first->setText(s.*t.second);

    showGamePeriod(s.GamePeriod);

    m_buzzerFile->setText(BuzzTemp.isEmpty() ? QStringLiteral("[No File Selected]")
                                             : buzzerCaption(BuzzTemp));
}

void frmOptions::saveToSettings()
{
    BoardSettings &s = m_services.settings;

    for (const ColorRow &c : std::as_const(m_colors))
        s.*c.field = c.preview->backColor();
    s.LEDSelectedWidth = qint16(m_widthValue->text().toInt());

    for (const KeyRow &k : std::as_const(m_keys))
        s.*k.field = tagCode(k.label->tag());

    s.BuzzerFile = BuzzTemp;

    if (m_normal->isChecked()) {
        s.NumLockForce = BoardSettings::NumLockLeftAlone;
    } else if (m_keepOn->isChecked()) {
        s.NumLockForce = BoardSettings::NumLockKeptOn;
        modGrabKeys::ForceNumLock(m_services.keyboard, true);
    } else if (m_keepOff->isChecked()) {
        s.NumLockForce = BoardSettings::NumLockKeptOff;
        modGrabKeys::ForceNumLock(m_services.keyboard, false);
    }

    for (const auto &t : std::as_const(m_texts))
        s.*t.second = t.first->text();

    s.HomePic = HomePicTemp;
    s.VisitorPic = VisitorPicTemp;
    s.BoardPic = BoardPicTemp;
    s.LEDType = qint16(m_ledType->currentIndex());

    s.GamePeriod = m_periods->isChecked() ? BoardSettings::Periods : BoardSettings::Halves;

    SaveBoardSettings(m_services.store, s);
}

void frmOptions::showNumLockForce(int force)
{
    // A value outside 0-2 (never written by this dialog) leaves no option chosen.
    if (force == BoardSettings::NumLockLeftAlone)
        m_normal->setChecked(true);
    else if (force == BoardSettings::NumLockKeptOn)
        m_keepOn->setChecked(true);
    else if (force == BoardSettings::NumLockKeptOff)
        m_keepOff->setChecked(true);
}

void frmOptions::showGamePeriod(int period)
{
    if (period == BoardSettings::Periods)
        m_periods->setChecked(true);
    else if (period == BoardSettings::Halves)
        m_halves->setChecked(true);
}

void frmOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_ok->setFocus(Qt::ActiveWindowFocusReason);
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
    switch (keyCode) {
    case 8: return QStringLiteral("Backspace");
    case 17: return QStringLiteral("Ctrl");
    case 19: return QStringLiteral("Pause/Break");
    case 33: return QStringLiteral("Page Up");
    case 34: return QStringLiteral("Page Down");
    case 35: return QStringLiteral("End");
    case 36: return QStringLiteral("Home");
    case 45: return QStringLiteral("Insert");
    case 46: return QStringLiteral("Delete");
    case 106: return QStringLiteral("Numpad *");
    case 111: return QStringLiteral("Numpad /");
    case 122:
    case 123: return QStringLiteral("F") + QString::number(keyCode - 111);
    case 186: return QStringLiteral(";");
    case 188: return QStringLiteral(",");
    case 191: return QStringLiteral("/");
    case 192: return QStringLiteral("`");
    case 219: return QStringLiteral("[");
    case 220: return QStringLiteral("\\");
    case 221: return QStringLiteral("]");
    case 222: return QStringLiteral("\"");
    default: break;
    }
    if (keyCode >= 65 && keyCode <= 90)
        return QString(QChar(keyCode));
    // F1, F2 and F10 belong to the board (help, options, the window menu) and stay unnamed.
    if (keyCode >= 114 && keyCode <= 120)
        return QStringLiteral("F") + QString::number(keyCode - 111);
    return {};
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
        m_getKey->setFocus(Qt::OtherFocusReason);
        returnKeyTo->setBackColor(Waiting);
        returnKeyTo->setText(QStringLiteral("<Press any key>"));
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
        label->setText(QStringLiteral("Choose another"));
    }
}

void frmOptions::changeColor(const ColorRow &row)
{
    row.preview->setBackColor(m_services.dialogs.chooseColor(this, row.preview->backColor()));
}

void frmOptions::changePicture(const PictureFrame &frame)
{
    const QString path = m_services.dialogs.openFile(this, PictureFilter);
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
    const QString path = m_services.dialogs.openFile(this, SoundFilter);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    BuzzTemp = path;
    m_buzzerFile->setText(buzzerCaption(BuzzTemp));
}

void frmOptions::resetColors()
{
    if (!m_services.dialogs.askYesNo(this, QStringLiteral("Reset Colors"),
                            QStringLiteral("Are you sure you want to reset the colors?")))
        return;
    const BoardSettings defaults;
    for (const ColorRow &c : std::as_const(m_colors))
        c.preview->setBackColor(defaults.*c.field);
    m_widthSpin->setValue(defaults.LEDSelectedWidth);
}

void frmOptions::resetKeys()
{
    if (!m_services.dialogs.askYesNo(this, QStringLiteral("Reset Keys"),
                            QStringLiteral("Are you sure you want to reset Keys, Quick Keys, and Numlock option?")))
        return;
    const BoardSettings defaults;
    for (const KeyRow &k : std::as_const(m_keys))
        k.label->setTag(QString::number(defaults.*k.field));
    showNumLockForce(defaults.NumLockForce);
    SetKeyTextFromTags();
}

void frmOptions::resetAdditionalSettings()
{
    if (!m_services.dialogs.askYesNo(this, QStringLiteral("Reset Settings?"),
                            QStringLiteral("Are you sure you want to reset these settings?")))
        return;
    showGamePeriod(BoardSettings().GamePeriod);
    // The record's default buzzer is empty; the file beside the program stands for it, when there.
    const QString buzzer = defaultBuzzerFile(m_services.programFolder);
    if (QFileInfo(buzzer).isFile()) {
        BuzzTemp = buzzer;
        m_buzzerFile->setText(buzzerCaption(BuzzTemp));
    }
}
