#include "boardfixture.h"

#include "core/extender.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "leddisplay/numberled.h"
#include "scoreboard/modgrabkeys.h"
#include "scoreboard/modstretch.h"
#include "tempiva/timekeeper.h"
#include "tempiva/timeled.h"

#include <QDir>
#include <QImage>
#include <QFontMetrics>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>

using tempiva::NumberLED;
using tempiva::TimeLED;

// An LED control with dot diameter and dot spacing, of the kind the scaling walk knows by its
// type name; the board has none, so the test brings its own.
class LEDDisplay : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double LightDiameter MEMBER m_lightDiameter)
    Q_PROPERTY(double LightSpacing MEMBER m_lightSpacing)

public:
    using QWidget::QWidget;
    double m_lightDiameter = 0;
    double m_lightSpacing = 0;
};

namespace {

// A form with one control of each kind the scaling walk knows, for checks without the board.
class TestForm : public Form
{
public:
    TestForm()
    {
        resize(100, 60); // 1500 x 900 twips
        label = addControl(new Label(this), "lblSmall");
        extender::setGeometry(label, 150, 300, 600, 150);
        label->setFontSize(0); // a design font size of 0 is never touched
        frame = addControl(new PictureBox(this), "picFrame");
        extender::setGeometry(frame, 750, 150, 450, 300);
        image = addControl(new Image(frame), "imgInFrame");
        extender::setGeometry(image, 30, 45, 150, 90);
        shape = addControl(new Shape(this), "shpLine");
        extender::setGeometry(shape, 15, 15, 1200, 600);
        shape->setBorderWidth(0);
        led = addControl(new NumberLED(this), "nledOne");
        extender::setLeft(led, 300);
        extender::setTop(led, 600);
        timer = addControl(new QObject(this), "tmrNothing");
    }
    void addExtra(QWidget *control) { addControl(control, control->objectName().toLatin1().constData()); }

    Label *label;
    PictureBox *frame;
    Image *image;
    Shape *shape;
    NumberLED *led;
    QObject *timer;
};

// The displays of the board and their design boxes (twips), as the layout table gives them.
struct DesignBox
{
    const char *name;
    QRectF twips;
};
constexpr DesignBox DisplayBoxes[] = {
    {"tledGame", {2813, 960, 3855, 1365}},
    {"nledPeriod", {4395, 3480, 750, 1215}},
    {"nledHome1", {480, 2880, 2085, 1305}},
    {"nledVisitor1", {480, 4680, 2085, 1305}},
    {"nledHome2", {6960, 2880, 2085, 1305}},
    {"nledVisitor2", {6960, 4680, 2085, 1305}},
};

// A design box in the window's pixels once the board is scaled into a window of that size:
// one factor for both axes, the spare room split evenly on the other axis.
QRectF scaledBox(const QRectF &twips, QSize window)
{
    const double innerW = window.width() * 15.0;
    const double innerH = window.height() * 15.0;
    const double s = std::min(innerW / frmScoreBoard::DesignWidth, innerH / frmScoreBoard::DesignHeight);
    const double ox = std::nearbyint((innerW - frmScoreBoard::DesignWidth * s) / 2);
    const double oy = std::nearbyint((innerH - frmScoreBoard::DesignHeight * s) / 2);
    return {(twips.left() * s + ox) / 15, (twips.top() * s + oy) / 15, twips.width() * s / 15,
            twips.height() * s / 15};
}

// The bounding box, within region, of the pixels for which drawn() holds; empty if none.
template<typename Pred>
QRect extentOf(const QImage &image, const QRect &region, Pred drawn)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    const QRect r = region & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!drawn(image.pixel(x, y)))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// How far each edge of a drawn extent lies from the box's, as shares of the box's size.
struct EdgeMisses
{
    double left, right, top, bottom;
    double worst() const { return std::max({left, right, top, bottom}); }
};

EdgeMisses edgeMisses(const QRect &drawn, const QRectF &box)
{
    // A pixel row or column covers [x, x + 1).
    return {std::abs(drawn.left() - box.left()) / box.width(),
            std::abs(drawn.right() + 1 - box.right()) / box.width(),
            std::abs(drawn.top() - box.top()) / box.height(),
            std::abs(drawn.bottom() + 1 - box.bottom()) / box.height()};
}

QString describe(const char *name, const QRect &drawn, const QRectF &box)
{
    return QStringLiteral("%1 drawn at %2,%3 %4x%5 in a box at %6,%7 %8x%9")
        .arg(QLatin1String(name))
        .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
        .arg(box.x(), 0, 'f', 1).arg(box.y(), 0, 'f', 1).arg(box.width(), 0, 'f', 1).arg(box.height(), 0, 'f', 1);
}

QString writePicture(const QTemporaryDir &dir, const char *name, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const QString path = dir.filePath(QLatin1String(name));
    img.save(path);
    return path;
}

} // namespace

class TestBoardLayout : public QObject
{
    Q_OBJECT

private slots:
    void recordsOnlyKnownKinds()
    {
        TestForm form;
        modStretch::SaveDesignLayout(form);
        QCOMPARE(modStretch::DesignScaleWidth(), qint16(1500));
        QCOMPARE(modStretch::DesignScaleHeight(), qint16(900));
        const auto &layout = modStretch::DesignLayout();
        QCOMPARE(layout.size(), 5); // the plain QObject is not kept
        QCOMPARE(layout.at(0).Ctl.data(), form.label);
        QCOMPARE(layout.at(0).FontSize, qint16(0));
        QCOMPARE(layout.at(2).Ctl.data(), form.image);
        QCOMPARE(layout.at(2).Left, qint16(30));
        QCOMPARE(layout.at(4).Size, qint16(45));
        QCOMPARE(layout.at(4).Width, qint16(0)); // LED displays size themselves
    }

    void scalesAndCentres_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("offsetX");
        QTest::addColumn<double>("offsetY");
        QTest::newRow("same shape, twice") << QSize(200, 120) << 2.0 << 0.0 << 0.0;
        QTest::newRow("wider: by height, centred across") << QSize(300, 120) << 2.0 << 750.0 << 0.0;
        QTest::newRow("taller: by width, centred down") << QSize(200, 200) << 2.0 << 0.0 << 600.0;
    }
    void scalesAndCentres()
    {
        QFETCH(QSize, window);
        QFETCH(double, scale);
        QFETCH(double, offsetX);
        QFETCH(double, offsetY);
        TestForm form;
        modStretch::SaveDesignLayout(form);
        form.resize(window);
        modStretch::StretchForm(form);
        QCOMPARE(extender::left(form.label), 150 * scale + offsetX);
        QCOMPARE(extender::top(form.label), 300 * scale + offsetY);
        QCOMPARE(extender::width(form.label), 600 * scale);
        QCOMPARE(form.label->fontSize(), 0.0);
        QCOMPARE(form.shape->borderWidth(), 0.0);
        // Inside a frame: relative to it, no centring offset.
        QCOMPARE(extender::left(form.image), 30 * scale);
        QCOMPARE(extender::left(form.frame), 750 * scale + offsetX);
        QCOMPARE(form.led->size(), int(45 * scale));
        QCOMPARE(form.led->paddingH(), int(90 * scale));

        // Back to the design size: nothing accumulated.
        form.resize(100, 60);
        modStretch::StretchForm(form);
        QCOMPARE(extender::left(form.label), 150.0);
        QCOMPARE(form.led->size(), 45);
    }

    // The spacing is kept plus 15 so that 0 stays apart from "not recorded"; the sum is what
    // gets rounded, a half to the even neighbour.
    void dotSpacingRecordedPlusFifteen_data()
    {
        QTest::addColumn<double>("spacing");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<double>("scaledTwice");
        QTest::newRow("0 becomes 1 x s") << 0.0 << 15 << 2.0;
        QTest::newRow("whole") << 4.0 << 19 << 8.0;
        QTest::newRow("half, even sum below") << 2.5 << 18 << 6.0;
        QTest::newRow("half, even sum above") << 3.5 << 18 << 6.0;
        QTest::newRow("half of one") << 0.5 << 16 << 2.0;
    }
    void dotSpacingRecordedPlusFifteen()
    {
        QFETCH(double, spacing);
        QFETCH(int, recorded);
        QFETCH(double, scaledTwice);
        TestForm form;
        auto *dots = new LEDDisplay(&form);
        dots->setObjectName(QStringLiteral("ledDots"));
        dots->m_lightDiameter = 45.5;
        dots->m_lightSpacing = spacing;
        form.addExtra(dots);
        modStretch::SaveDesignLayout(form);
        const modStretch::ControlLayout &e = modStretch::DesignLayout().last();
        QCOMPARE(e.Ctl.data(), dots);
        QCOMPARE(e.LightSpacing, qint16(recorded));
        QCOMPARE(e.LightDiameter, qint16(46));

        form.resize(200, 120);
        modStretch::StretchForm(form);
        QCOMPARE(dots->m_lightSpacing, scaledTwice);
        QCOMPARE(dots->m_lightDiameter, 92.0);
    }

    void tinyWindowKeepsSizesAtLeastOne()
    {
        TestForm form;
        modStretch::SaveDesignLayout(form);
        form.resize(2, 1);
        modStretch::StretchForm(form);
        QVERIFY(extender::width(form.label) >= 1);
        QVERIFY(extender::height(form.image) >= 1);
        QCOMPARE(form.led->size(), 1);
    }

    void fitsPictures_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QRectF>("fitted");
        // 15 twips to a pixel; the frame is 1965 x 1275 twips.
        QTest::newRow("wide picture") << QSize(400, 200) << QRectF(0, 146.25, 1965, 982.5);
        QTest::newRow("tall picture") << QSize(100, 300) << QRectF(770, 0, 425, 1275);
    }
    void fitsPictures()
    {
        QFETCH(QSize, pixels);
        QFETCH(QRectF, fitted);
        QTemporaryDir dir;
        PictureBox frame;
        extender::setGeometry(&frame, 0, 0, 1965, 1275);
        Image image(&frame);
        const QString path = writePicture(dir, "pic.png", pixels.width(), pixels.height());
        modGrabKeys::FitPicture(&image, &frame, path);
        QVERIFY(!image.picture().isNull());
        QVERIFY(image.stretch());
        QCOMPARE(extender::left(&image), fitted.left());
        QCOMPARE(extender::top(&image), fitted.top());
        QCOMPARE(extender::width(&image), fitted.width());
        QCOMPARE(extender::height(&image), fitted.height());
    }

    void badPicturesShowNothingAndNeverFail()
    {
        QTemporaryDir dir;
        PictureBox frame;
        extender::setGeometry(&frame, 0, 0, 1965, 1275);
        Image image(&frame);
        const QString good = writePicture(dir, "good.bmp", 40, 40);
        modGrabKeys::FitPicture(&image, &frame, good);
        QVERIFY(!image.picture().isNull());

        // A file that went missing keeps what was shown.
        modGrabKeys::FitPicture(&image, &frame, dir.filePath(QStringLiteral("gone.jpg")));
        QVERIFY(!image.picture().isNull());
        // So does a folder: it names no file.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
        modGrabKeys::FitPicture(&image, &frame, dir.filePath(QStringLiteral("folder.png")));
        QVERIFY(!image.picture().isNull());

        // Not a picture at all, or one taller than the 16-bit twips limit: nothing shown.
        QFile junk(dir.filePath(QStringLiteral("junk.gif")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is not a picture");
        junk.close();
        modGrabKeys::FitPicture(&image, &frame, junk.fileName());
        QVERIFY(image.picture().isNull());

        modGrabKeys::FitPicture(&image, &frame, good);
        modGrabKeys::FitPicture(&image, &frame, writePicture(dir, "tall.png", 10, 2200));
        QVERIFY(image.picture().isNull());

        // An empty path clears.
        modGrabKeys::FitPicture(&image, &frame, good);
        modGrabKeys::FitPicture(&image, &frame, QString());
        QVERIFY(image.picture().isNull());
        QVERIFY(image.isVisibleTo(&frame));
    }

    // The displays size themselves; at the design size they fill their design boxes.
    void displaysFitTheirDesignBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSizeF>("box");
        QTest::newRow("clock") << "tledGame" << QSizeF(3855, 1365);
        QTest::newRow("score") << "nledHome1" << QSizeF(2085, 1305);
        QTest::newRow("period") << "nledPeriod" << QSizeF(750, 1215);
    }
    void displaysFitTheirDesignBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QSizeF, box);
        BoardFixture fx;
        fx.create();
        auto *display = fx.board->findChild<QWidget *>(name);
        QVERIFY(display);
        const double w = extender::width(display);
        const double h = extender::height(display);
        QVERIFY2(std::abs(w - box.width()) <= box.width() * 0.02, qPrintable(QString::number(w)));
        QVERIFY2(std::abs(h - box.height()) <= box.height() * 0.02, qPrintable(QString::number(h)));
    }

    // What the hall sees: each LED face (its background and digits) covers its scaled design
    // box, and its digits sit centred in it, at any window size, in both digit styles and in
    // every format the clock shows. Measured on the drawn pixels, not on the widgets.
    void displaysFillTheirScaledBoxes_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("ledType");
        QTest::addColumn<int>("format");
        const QSize sizes[] = {{640, 480}, {1280, 720}, {1920, 1080}, {700, 1000}, {2000, 600}, {3840, 2160}};
        const char *formats[] = {"minutes:seconds", "seconds.tenths", "time of day"};
        for (QSize size : sizes) {
            for (int ledType : {0, 1}) {
                for (int format = 0; format < 3; ++format) {
                    QTest::addRow("%dx%d %s %s", size.width(), size.height(), ledType ? "dots" : "lines",
                                  formats[format])
                        << size << ledType << format;
                }
            }
        }
    }
    void displaysFillTheirScaledBoxes()
    {
        QFETCH(QSize, window);
        QFETCH(int, ledType);
        QFETCH(int, format);
        BoardFixture fx;
        // Captions and frames in the window's colour, so that only the LED faces show: black
        // grounds with coloured digits on a grey window.
        fx.settings.FormBack = 0x404040;
        fx.settings.BorderColor = fx.settings.FormBack;
        fx.settings.HomeColor = fx.settings.FormBack;
        fx.settings.VisitorColor = fx.settings.FormBack;
        fx.settings.LEDBack = 0;
        fx.settings.LEDType = ledType;
        frmScoreBoard *board = fx.create();
        board->show();
        board->resize(window);
        QVERIFY(QTest::qWaitFor([&] { return board->size() == window; }));
        QCoreApplication::processEvents();
        if (format == 1)
            board->clockModel()->setTimeSec(Currency::fromDouble(9.5));
        board->setClockTime(format == 2);
        board->RefreshTime();
        board->ObjectSelected(nullptr); // the band is not part of a display
        const QImage shot = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), window);

        const QRgb windowBack = qRgb(0x40, 0x40, 0x40);
        const QRgb ledBack = qRgb(0, 0, 0);
        for (const DesignBox &d : DisplayBoxes) {
            const QRectF box = scaledBox(d.twips, window);
            // Room to see a display that overreaches its box.
            const QRect region = box.adjusted(-0.03 * box.width(), -0.03 * box.height(),
                                              0.03 * box.width(), 0.03 * box.height()).toAlignedRect();
            const QRect face = extentOf(shot, region, [&](QRgb c) { return c != windowBack; });
            const QRect digits = extentOf(shot, region, [&](QRgb c) { return c != windowBack && c != ledBack; });
            QVERIFY2(!face.isEmpty() && !digits.isEmpty(), d.name);
            const EdgeMisses miss = edgeMisses(face, box);
            QVERIFY2(miss.worst() <= 0.02, qPrintable(describe(d.name, face, box)));
            // The digits fill the face evenly: as much room on the left as on the right.
            const double leftRoom = digits.left() - face.left();
            const double rightRoom = face.right() - digits.right();
            QVERIFY2(std::abs(leftRoom - rightRoom) <= 0.02 * box.width(),
                     qPrintable(describe(d.name, digits, box) + QStringLiteral(", face %1 to %2")
                                    .arg(face.left()).arg(face.right())));
        }
    }

    // Captions from the settings fit their labels at any window size: a long one is drawn
    // smaller, never cut; a short one keeps the scaled design font exactly.
    void captionsFitTheirLabels_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("longNames");
        const QSize sizes[] = {{640, 480}, {1280, 720}, {1920, 1080}, {700, 1000}, {3840, 2160}};
        for (QSize size : sizes) {
            QTest::addRow("%dx%d long names", size.width(), size.height()) << size << true;
            QTest::addRow("%dx%d short names", size.width(), size.height()) << size << false;
        }
    }
    void captionsFitTheirLabels()
    {
        QFETCH(QSize, window);
        QFETCH(bool, longNames);
        BoardFixture fx;
        if (longNames) {
            fx.settings.TitleText = QStringLiteral("Springfield Regional Basketball Championship Finals");
            fx.settings.GameName1 = QStringLiteral("Springfield Wildcats Court");
            fx.settings.GameName2 = QStringLiteral("Hillcrest Academy Juniors");
            fx.settings.HomeText1 = QStringLiteral("Springfield Wildcats");
            fx.settings.HomeText2 = QStringLiteral("Hillcrest Academy Juniors");
            fx.settings.VisitorText1 = QStringLiteral("Hillcrest Academy Juniors");
            fx.settings.VisitorText2 = QStringLiteral("Riverside Community College Eagles");
        }
        fx.settings.GamePeriod = BoardSettings::Halves;
        frmScoreBoard *board = fx.create();
        board->show();
        board->resize(window);
        QVERIFY(QTest::qWaitFor([&] { return board->size() == window; }));
        QCoreApplication::processEvents();

        const char *typed[] = {"lblTitle", "lblGameName1", "lblGameName2", "lblHome1", "lblHome2",
                               "lblVisitor1", "lblVisitor2", "lblPeriod"};
        for (const char *name : typed) {
            auto *label = fx.child<Label>(name);
            QVERIFY2(label && label->shrinkToFit(), name);
            QVERIFY(!label->text().isEmpty());
            const QFont used = label->usedFont();
            const QFontMetrics fm(used);
            const int room = label->contentsRect().width();
            QVERIFY2(fm.horizontalAdvance(label->text()) <= room,
                     qPrintable(QStringLiteral("%1: %2 px of text in %3 px").arg(QLatin1String(name))
                                    .arg(fm.horizontalAdvance(label->text())).arg(room)));
            const int scaled = std::max(1, int(std::lround(label->fontSize() * 20.0 / 15.0)));
            QVERIFY(used.pixelSize() <= scaled);
            const bool fitsAtScale = QFontMetrics(label->font()).boundingRect(label->text()).width() <= room
                && QFontMetrics(label->font()).horizontalAdvance(label->text()) <= room;
            if (fitsAtScale)
                QCOMPARE(used, label->font());
        }
        if (!longNames) {
            // The default captions all fit: every one is drawn exactly as before.
            for (const char *name : typed)
                QCOMPARE(fx.child<Label>(name)->usedFont().pixelSize(), fx.child<Label>(name)->font().pixelSize());
        } else {
            QVERIFY(fx.child<Label>("lblHome2")->usedFont().pixelSize() < fx.child<Label>("lblHome2")->font().pixelSize());
        }
    }

    void boardScalesToAMaximisedWindow()
    {
        BoardFixture fx;
        frmScoreBoard *board = fx.create();
        board->show();
        board->resize(1920, 1080);
        QVERIFY(QTest::qWaitFor([board] { return board->width() == 1920; }));
        QCoreApplication::processEvents();
        // 1080 pixels high against 453 at design: scaled by the height, centred across.
        const double s = 1080.0 * 15 / frmScoreBoard::DesignHeight;
        const double ox = std::nearbyint((1920.0 * 15 - frmScoreBoard::DesignWidth * s) / 2);
        auto *title = fx.child<Label>("lblTitle");
        QCOMPARE(extender::left(title), 120 * s + ox);
        QCOMPARE(fx.child<NumberLED>("nledHome1")->size(), int(std::nearbyint(75 * s)));
        QCOMPARE(fx.child<TimeLED>("tledGame")->size(), int(std::nearbyint(80 * s)));
        QVERIFY(qAbs(title->fontSize() - 30 * s) < 1e-9);
        // The whole board stays inside the window.
        for (QObject *o : board->controls()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->parentWidget() != board || !w->isVisibleTo(board))
                continue;
            QVERIFY2(board->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
    }

    void minimisedBoardIsLeftAlone()
    {
        BoardFixture fx;
        frmScoreBoard *board = fx.create();
        board->show();
        auto *title = fx.child<Label>("lblTitle");
        const double before = extender::left(title);
        board->showMinimized();
        board->resize(1600, 900);
        modStretch::StretchForm(*board);
        if (board->isMinimized())
            QCOMPARE(extender::left(title), before);
    }
};

QTEST_MAIN(TestBoardLayout)
#include "tst_boardlayout.moc"
