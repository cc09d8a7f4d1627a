// ledgallery: every look of the LED controls in one window, for judging them by eye.
//   ledgallery [--grab FILE.png]   with --grab, saves a picture of the window and quits
#include "core/extender.h"
#include "leddisplay/facetled.h"
#include "leddisplay/numberled.h"
#include "tempiva/timeled.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

using tempiva::FacetLED;
using tempiva::NumberLED;
using tempiva::TimeLED;

namespace {

// 0x00BBGGRR, as the controls take them.
constexpr int Red = 0x0000FF;
constexpr int Green = 0x00C000;
// Red sits in the low byte: 0x0080FF is red 0xFF, green 0x80 and blue 0.
constexpr int Orange = 0x0080FF;
constexpr int White = 0xFFFFFF;
constexpr int Black = 0x000000;

// The label starts without a parent; the layout in row() gives it one.
QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: #d0d0d0;"));
    return label;
}

// Makes one NumberLED with the settings the rows vary, on a black background. The caller gets it
// without a parent and must put it in a layout, which row() does. Settings not covered here, such
// as the number mode, are changed by the caller afterwards.
NumberLED *number(int value, int max, int size, int ledType, int lit, const QString &name)
{
    auto *led = new NumberLED;
    led->setObjectName(name);
    led->setMax(max);
    led->setSize(size);
    led->setLedType(NumberLED::LedType(ledType));
    led->setLitColor(lit);
    led->setBackColor(Black);
    led->setCaption(value);
    return led;
}

// A labelled row of controls.
QWidget *row(const QString &title, const QList<QWidget *> &items)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption(title));
    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    // Aligning at the bottom puts digits of different sizes on one line and keeps the layout from
    // stretching a small control to the height of a tall one.
    for (QWidget *w : items)
        line->addWidget(w, 0, Qt::AlignBottom);
    // Takes up the spare width, so the controls stay together at the left.
    line->addStretch();
    layout->addLayout(line);
    return box;
}

// All clocks share one look and differ in dividers and time: "60,1" shows 65 seconds as 1:05,
// "1,.1" shows 9.5 as seconds and tenths.
TimeLED *clock(const QString &dividers, float seconds, const QString &name)
{
    // The board's game clock settings.
    auto *t = new TimeLED;
    t->setObjectName(name);
    t->setGroupLengths(QStringLiteral("2,2"));
    t->setPaddingH(150);
    t->setPaddingI(175);
    t->setPaddingD(180);
    t->setSize(80);
    t->setBackColor(Black);
    t->setLitColor(Orange);
    t->setSeparatorColor(White);
    t->setGroupDividers(dividers);
    t->setCaption(seconds);
    // QWidget:: is needed because TimeLED's own size() is the digit Size, 80 here. This comes last
    // so that it fixes the size reached with the dividers and caption above.
    t->setFixedSize(t->QWidget::size()); // it sizes itself; the layout must not resize it
    return t;
}

} // namespace

// Fills a page row by row, prints the clock sizes and shows the page in a scroll area. The page
// must be complete before the window is sized, since that size comes from the page's layout.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the LED controls in every style."));
    parser.addHelpOption();
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Save a picture of the window to <file> and quit."),
                                  QStringLiteral("file"));
    parser.addOption(grab);
    parser.process(app);

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("frmLedGallery"));
    // The selector names the page alone; a bare background rule would also reach the controls
    // inside it.
    page->setStyleSheet(QStringLiteral("#frmLedGallery { background: #404040; }"));
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(10);

    const int sizes[] = {9, 20, 45, 80, 150};
    // The index doubles as the LedType number in the loops below, so the order here must match the
    // enumeration.
    const char *styles[] = {"Lines", "Dots"};
    for (int type = 0; type < 2; ++type) {
        QList<QWidget *> items;
        // The captions are 129, 140, 165 and 200, then 188 for Size 150, where the sum would have
        // been 270.
        for (int size : sizes)
            items << number(size == 150 ? 188 : 120 + size, 199, size, type, Red,
                            QStringLiteral("nled%1Size%2").arg(QLatin1String(styles[type])).arg(size));
        layout->addWidget(row(QStringLiteral("%1, Size 9, 20, 45, 80, 150").arg(QLatin1String(styles[type])), items));
    }

    const struct { const char *name; int ole; } colours[] = {{"Red", Red}, {"Green", Green}, {"Orange", Orange}, {"White", White}};
    for (int type = 0; type < 2; ++type) {
        QList<QWidget *> items;
        // Stepping through 1, 3, 5, 7 gives varied digits: 1234, 3702, 6170 and 8638 leave 234,
        // 702, 170 and 638 after the remainder.
        int value = 1;
        for (const auto &c : colours) {
            items << number(value * 1234 % 1000, 999, 45, type, c.ole,
                            QStringLiteral("nled%1%2").arg(QLatin1String(styles[type]), QLatin1String(c.name)));
            value += 2;
        }
        layout->addWidget(row(QStringLiteral("%1 in red, green, orange, white").arg(QLatin1String(styles[type])), items));
    }

    {
        QList<QWidget *> items;
        // Max 999 gives three places, so 7 has two empty ones for the leading zeros to fill.
        NumberLED *zeros = number(7, 999, 45, NumberLED::Lines, Green, QStringLiteral("nledLeadingZeros"));
        zeros->setLeadingZeros(true);
        items << zeros;
        items << number(-1, 199, 45, NumberLED::Lines, Red, QStringLiteral("nledBlank"));
        items << number(1234, 199, 45, NumberLED::Lines, Red, QStringLiteral("nledOverflow"));
        items << number(1234, 199, 45, NumberLED::Dots, Red, QStringLiteral("nledOverflowDots"));
        // 0.96 rounded to tenths is 10 tenths, one more than the Max of 9: the case where rounding
        // carries past the single digit.
        NumberLED *tenths = number(10, 9, 45, NumberLED::Lines, Orange, QStringLiteral("nledRoundedTenths"));
        tenths->setNumberMode(NumberLED::FractionDigits);
        items << tenths;
        // The caption counts hundredths once two decimal places are set, so 5 stands for 0.05.
        NumberLED *hundredths = number(5, 99, 45, NumberLED::Lines, Orange, QStringLiteral("nledHundredths"));
        hundredths->setNumberMode(NumberLED::FractionDigits);
        hundredths->setDecimalPlaces(2);
        items << hundredths;
        layout->addWidget(row(QStringLiteral("007, blank, 1234 in 3 places (both styles), tenths of 0.96, 0.05 in hundredths"), items));
    }

    {
        QList<QWidget *> items;
        for (int type = 0; type < 2; ++type) {
            auto *facet = new FacetLED;
            facet->setObjectName(QStringLiteral("pledPreview%1").arg(QLatin1String(styles[type])));
            facet->setSize(65);
            facet->setCaption(8);
            facet->setLedType(FacetLED::LedType(type));
            items << facet;
        }
        layout->addWidget(row(QStringLiteral("FacetLED previews (Size 65, 8)"), items));
    }

    // Kept as TimeLED pointers in a list of their own, because their sizes are printed further
    // down. row() takes a list of QWidget pointers, so they are handed over one by one.
    QList<TimeLED *> clocks{clock(QStringLiteral("60,1"), 600, QStringLiteral("tledTenMinutes")),
                            clock(QStringLiteral("60,1"), 65, QStringLiteral("tledOneFive")),
                            clock(QStringLiteral("1,.1"), 9.5f, QStringLiteral("tledNineFive"))};
    layout->addWidget(row(QStringLiteral("TimeLED: 10:00, 1:05, 9.5"), {clocks[0], clocks[1], clocks[2]}));
    layout->addStretch();

    QTextStream out(stdout);
    // Sizes are printed in twips, 15 to a pixel: a clock 200 pixels wide with no other twips kept
    // on it gives 3000.
    for (TimeLED *t : clocks)
        out << t->objectName() << ": " << extender::width(t) << " x " << extender::height(t) << " twips\n";
    // The stream lives until main() ends, so without the flush the text could stay in its buffer
    // for as long as the window is open.
    out.flush();

    QScrollArea window;
    window.setWindowTitle(QStringLiteral("LED gallery"));
    // The scroll area takes ownership of the page and deletes it with its rows and controls, which
    // is why the page is created with new while the window is a local.
    window.setWidget(page);
    window.setWidgetResizable(true);
    // The page's wish is capped first and then 4 pixels are added each way: 2000 x 900 becomes
    // 1900 x 900 and the window 1904 x 904. Whatever does not fit is reached by scrolling.
    window.resize(page->sizeHint().boundedTo(QSize(1900, 1060)) + QSize(4, 4));
    window.show();

    if (parser.isSet(grab)) {
        const QString file = parser.value(grab);
        QTimer::singleShot(300, &app, [&] {
            const bool ok = page->grab().save(file);
            QTextStream(stderr) << (ok ? "saved " : "could not save ") << file << '\n';
            QApplication::exit(ok ? 0 : 1);
        });
    }
    return app.exec();
}
