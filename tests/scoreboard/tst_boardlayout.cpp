#include "boardfixture.h"

#include "core/extender.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "leddisplay/numberled.h"
#include "scoreboard/modgrabkeys.h"
#include "scoreboard/modstretch.h"
#include "tempiva/timeled.h"

#include <QDir>
#include <QImage>
#include <QTest>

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
        QVERIFY2(w <= box.width() * 1.01 && w >= box.width() * 0.8, qPrintable(QString::number(w)));
        QVERIFY2(std::abs(h - box.height()) <= box.height() * 0.02, qPrintable(QString::number(h)));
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
