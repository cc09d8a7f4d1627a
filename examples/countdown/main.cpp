// A window with a TimeLED counting down from a TimeKeeper: minutes and seconds above a
// minute, seconds and tenths below, holding at zero.
//   countdown [seconds] [--quit-after <milliseconds>]

#include <tempiva/timekeeper.h>
#include <tempiva/timeled.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("countdown"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Counts down on an LED time display."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("seconds"), QStringLiteral("Where to start (default 90)."),
                                 QStringLiteral("[seconds]"));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                       QStringLiteral("Quit after <milliseconds>."),
                                       QStringLiteral("milliseconds"));
    parser.addOption(quitAfter);
    parser.process(app);

    double start = 90;
    if (!parser.positionalArguments().isEmpty()) {
        bool ok = false;
        start = parser.positionalArguments().constFirst().toDouble(&ok);
        if (!ok || start < 0 || start > 5999) {
            std::fprintf(stderr, "countdown: seconds must be a number from 0 to 5999\n");
            return 2;
        }
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Countdown"));
    window.setStyleSheet(QStringLiteral("background: black"));

    // The clock model has no timer: the display's timer reads it.
    auto *clock = new tempiva::TimeKeeper(&window);
    clock->hide();
    auto *display = new tempiva::TimeLED(&window);
    display->setSize(80);
    display->move(24, 24);

    const auto show = [&] {
        const double left = clock->timeSecSeconds();
        const QString dividers = left >= 60 ? QStringLiteral("60,1") : QStringLiteral("1,.1");
        if (display->groupDividers() != dividers)
            display->setGroupDividers(dividers);
        // Counting down, a started second shows until it is over: 59.9 s is still 1:00.
        display->setCaption(float(left >= 60 ? std::ceil(left) : left));
        // TimeLED::size() is its digit Size; the widget size is width() by height().
        window.setFixedSize(display->width() + 48, display->height() + 48);
    };

    clock->setTimeSecSeconds(start);
    clock->setRunning(true);
    show();

    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &window, [&] {
        show();
        if (clock->timeSecSeconds() <= 0)
            tick.stop();
    });
    tick.start(50);

    window.show();
    if (parser.isSet(quitAfter)) {
        bool ok = false;
        const int ms = parser.value(quitAfter).toInt(&ok);
        if (!ok || ms < 0) {
            std::fprintf(stderr, "countdown: --quit-after takes a number of milliseconds\n");
            return 2;
        }
        QTimer::singleShot(ms, &app, [&] {
            std::printf("countdown: %s on the display after %d ms\n",
                        qPrintable(QString::number(display->caption())), ms);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
