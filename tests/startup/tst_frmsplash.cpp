#include "core/extender.h"
#include "options/frmoptions.h"
#include "scoreboard/frmscoreboard.h"
#include "startup/frmhelp.h"
#include "startup/frmsplash.h"
#include "startup/version.h"
#include "startupfixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Counts the times a window of the given name is shown, so a test can tell that a
// window was never on screen, not only that it is gone now.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(const QString &name)
        : m_name(name)
    {
        qApp->installEventFilter(this);
    }
    ~ShowCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == m_name)
            ++count;
        return false;
    }

private:
    QString m_name;
};

class tst_frmSplash : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StartupFixture> fx;

    // Starts the program without arguments: the splash is on screen.
    [[nodiscard]] bool startSplash()
    {
        fx->program->start({});
        frmSplash *splash = fx->program->splash();
        return splash && QTest::qWaitForWindowExposed(splash);
    }

    template<typename T = QWidget>
    T *splashChild(const char *name)
    {
        return fx->program->splash()->findChild<T *>(QLatin1String(name));
    }

    int openHelpWindows() const
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->objectName() == QLatin1String("frmHelp") && w->isVisible();
        return n;
    }

private slots:
    void init() { fx = std::make_unique<StartupFixture>(); }
    void cleanup()
    {
        fx.reset();
        // Windows closed during a test are deleted later; do not carry them over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void startsOnTheSplashOrTheBoard_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("straightToBoard");
        QTest::newRow("no argument") << QStringList{} << false;
        QTest::newRow("bypass") << QStringList{QStringLiteral("bypass")} << true;
        QTest::newRow("other case") << QStringList{QStringLiteral("Bypass")} << false;
        QTest::newRow("upper case") << QStringList{QStringLiteral("BYPASS")} << false;
        QTest::newRow("extra word") << QStringList{QStringLiteral("bypass"), QStringLiteral("now")} << false;
        QTest::newRow("word before") << QStringList{QStringLiteral("now"), QStringLiteral("bypass")} << false;
        QTest::newRow("trailing blank") << QStringList{QStringLiteral("bypass ")} << false;
        QTest::newRow("as an option") << QStringList{QStringLiteral("--bypass")} << false;
        QTest::newRow("empty argument") << QStringList{QString()} << false;
    }

    // Settings are loaded in either case; only the exact single argument skips the splash,
    // and then the splash is never on screen.
    void startsOnTheSplashOrTheBoard()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, straightToBoard);
        fx->store.write(SettingsApp, QStringLiteral("TextSettings"), QStringLiteral("TitleText"),
                        QStringLiteral("County Cup"));
        ShowCounter splashShown(QStringLiteral("frmSplash"));

        fx->program->start(arguments);
        QCOMPARE(fx->settings.TitleText, QStringLiteral("County Cup"));
        if (straightToBoard) {
            QVERIFY(fx->program->board());
            QVERIFY(fx->program->board()->isVisible());
            QCOMPARE(fx->program->board()->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
                     QStringLiteral("County Cup"));
            QCOMPARE(splashShown.count, 0);
            QTRY_VERIFY(!fx->program->splash());
        } else {
            QVERIFY(!fx->program->board());
            QVERIFY(fx->program->splash()->isVisible());
            QCOMPARE(splashShown.count, 1);
        }
    }

    void elementsAreWhereTheDesignPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("lblName") << "lblName" << "Zorvane" << QRect(120, 240, 5775, 735);
        QTest::newRow("lblVersion") << "lblVersion" << "Version 1.0.0" << QRect(3600, 1080, 2175, 375);
        QTest::newRow("lblClick") << "lblClick" << "Click to continue." << QRect(2520, 1080, 1335, 255);
        QTest::newRow("Label1") << "Label1" << "Press ' F1 ' to view Help from the scoreboard."
                                << QRect(2640, 1680, 3255, 255);
        QTest::newRow("Label2") << "Label2" << "Press ' F2 ' to set Options from the scoreboard."
                                << QRect(2640, 1920, 3255, 375);
        QTest::newRow("picLogo") << "picLogo" << QString() << QRect(240, 960, 1890, 1890);
        QTest::newRow("cmdHelp") << "cmdHelp" << "&Help" << QRect(3120, 2520, 1215, 375);
        QTest::newRow("cmdOptions") << "cmdOptions" << "&Options" << QRect(4560, 2520, 1215, 375);
        QTest::newRow("frameSplash") << "frameSplash" << QString() << QRect(120, 0, 6000, 3120);
    }

    void elementsAreWhereTheDesignPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, twips);
        QVERIFY(startSplash());
        QWidget *w = splashChild(name.toLatin1().constData());
        QVERIFY(w);
        if (auto *label = qobject_cast<QLabel *>(w))
            QCOMPARE(label->text(), text);
        if (auto *button = qobject_cast<QPushButton *>(w))
            QCOMPARE(button->text(), text);
        // Inside the frame, positions are the frame's.
        QCOMPARE(QRect(int(extender::left(w)), int(extender::top(w)), int(extender::width(w)),
                       int(extender::height(w))),
                 twips);
        if (name != QLatin1String("frameSplash"))
            QCOMPARE(w->parentWidget(), splashChild("frameSplash"));
    }

    // The version text comes from the build's numbers; the window sits centred across
    // and 1320 twips above the centre, borderless, with its two title fonts.
    void loadPlacesTheWindowAndWritesTheVersion()
    {
        QVERIFY(startSplash());
        frmSplash *splash = fx->program->splash();
        QCOMPARE(splashChild<QLabel>("lblVersion")->text(),
                 QStringLiteral("Version %1").arg(QLatin1String(version::Text)));
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(extender::height(splash), 3240.0);
        QCOMPARE(extender::width(splash), 6240.0);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(splash->y(), extender::toPixels((screen.height() * 15.0 - 5880) / 2));
        QCOMPARE(splash->x(), extender::toPixels((screen.width() * 15.0 - 6240) / 2));
        QCOMPARE(extender::height(splashChild("frameSplash")), 3120.0);

        const QFont name = splashChild<QLabel>("lblName")->font();
        QCOMPARE(name.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(name.pointSizeF(), 21.75);
        QCOMPARE(splashChild<QLabel>("lblVersion")->font().pointSizeF(), 15.75);
        QVERIFY(splashChild<QLabel>("lblVersion")->alignment() & Qt::AlignRight);
        QVERIFY(splashChild<QLabel>("lblName")->alignment() & Qt::AlignHCenter);
    }

    // Help comes before Options in the tab order; both answer their access keys.
    void buttonsTakeTabOrderAndAccessKeys()
    {
        QVERIFY(startSplash());
        frmSplash *splash = fx->program->splash();
        auto *help = splashChild<QPushButton>("cmdHelp");
        auto *options = splashChild<QPushButton>("cmdOptions");
        QCOMPARE(help->nextInFocusChain(), options);
        QVERIFY(QTest::qWaitForWindowActive(splash));

        // An access key clicks its button after the button's short press animation.
        QTest::keyClick(splash, Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(openHelpWindows(), 1);
        fx->program->help()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        bool sawOptions = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto *dialog = qobject_cast<frmOptions *>(QApplication::activeModalWidget())) {
                sawOptions = true;
                dialog->reject();
            }
        });
        poll.start(10);
        QApplication::setActiveWindow(splash);
        QTest::keyClick(splash, Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(sawOptions);
        QVERIFY(!fx->program->board());
    }

    // Besides the access keys, the splash answers Tab and Shift+Tab, which move between the
    // two buttons (Help has the keyboard first), and Space, which presses the button that
    // has it. Enter, Esc, letters and function keys do nothing.
    void keysWorkOnlyTheButtons()
    {
        QVERIFY(startSplash());
        frmSplash *splash = fx->program->splash();
        QApplication::setActiveWindow(splash);
        QVERIFY(QTest::qWaitForWindowActive(splash));
        auto *help = splashChild<QPushButton>("cmdHelp");
        auto *options = splashChild<QPushButton>("cmdOptions");
        QCOMPARE(QApplication::focusWidget(), help);

        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_S, Qt::Key_F1, Qt::Key_F2}) {
            QTest::keyClick(QApplication::focusWidget(), k);
            QTest::keyClick(options, k);
        }
        QCoreApplication::processEvents();
        QVERIFY(splash->isVisible());
        QVERIFY(!fx->program->board());
        QCOMPARE(openHelpWindows(), 0);
        QVERIFY(!QApplication::activeModalWidget());

        QTest::keyClick(help, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), options);
        QTest::keyClick(options, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), help);

        QTest::keyClick(help, Qt::Key_Space);
        QTRY_COMPARE(openHelpWindows(), 1);
        fx->program->help()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QApplication::setActiveWindow(splash);
        QVERIFY(QTest::qWaitForWindowActive(splash));
        options->setFocus(Qt::TabFocusReason);
        QTest::keyClick(options, Qt::Key_Space);
        QPointer<frmOptions> dialog = qobject_cast<frmOptions *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->reject();
        QTRY_VERIFY(!dialog);
        QVERIFY(!fx->program->board());
    }

    void aClickOpensTheBoard_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opensBoard");
        for (const char *name : {"frmSplash", "frameSplash", "lblName", "lblVersion", "lblClick", "Label1",
                                 "Label2", "picLogo"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        QTest::newRow("cmdHelp") << QStringLiteral("cmdHelp") << false;
    }

    // Anything but the two buttons hands over to the board, and the splash is gone.
    void aClickOpensTheBoard()
    {
        QFETCH(QString, target);
        QFETCH(bool, opensBoard);
        QVERIFY(startSplash());
        frmSplash *splash = fx->program->splash();
        QWidget *w = target == QLatin1String("frmSplash") ? splash : splashChild(target.toLatin1().constData());
        // The bare window: its left margin, outside the frame.
        const QPoint at = w == splash ? QPoint(3, splash->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        if (opensBoard) {
            QVERIFY(fx->program->board());
            QVERIFY(fx->program->board()->isVisible());
            QTRY_VERIFY(!fx->program->splash());
        } else {
            QVERIFY(!fx->program->board());
            QVERIFY(splash->isVisible());
        }
    }

    // A right click, or a press that leaves the window before it is let go, is no click.
    void onlyALeftClickCounts()
    {
        QVERIFY(startSplash());
        frmSplash *splash = fx->program->splash();
        QTest::mouseClick(splash, Qt::RightButton, {}, QPoint(3, 50));
        QTest::mousePress(splash, Qt::LeftButton, {}, QPoint(3, 50));
        QTest::mouseRelease(splash, Qt::LeftButton, {}, QPoint(-20, 50));
        QVERIFY(!fx->program->board());
        QVERIFY(splash->isVisible());
    }

    void optionsFromTheSplashReachTheBoard_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    // The options dialog is modal over the splash; OK changes the settings the board then
    // starts from, Cancel leaves the loaded ones. Either way the splash stays.
    void optionsFromTheSplashReachTheBoard()
    {
        QFETCH(bool, ok);
        fx->store.write(SettingsApp, QStringLiteral("TextSettings"), QStringLiteral("TitleText"),
                        QStringLiteral("Loaded"));
        QVERIFY(startSplash());
        frmSplash *splash = fx->program->splash();
        QTest::mouseClick(splashChild("cmdOptions"), Qt::LeftButton);
        QPointer<frmOptions> dialog = qobject_cast<frmOptions *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->parentWidget(), splash);
        dialog->findChild<QLineEdit *>(QStringLiteral("txtTitleText"))->setText(QStringLiteral("Edited"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(ok ? QStringLiteral("cmdOk") : QStringLiteral("cmdCancel")),
                          Qt::LeftButton);
        // Closed and deleted; the splash stays.
        QTRY_VERIFY(!dialog);
        QVERIFY(splash->isVisible());
        QVERIFY(!fx->program->board());
        const QString expected = ok ? QStringLiteral("Edited") : QStringLiteral("Loaded");
        QCOMPARE(fx->settings.TitleText, expected);
        QCOMPARE(fx->store.read(SettingsApp, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), {}),
                 expected);

        QTest::mouseClick(splashChild("lblClick"), Qt::LeftButton);
        QVERIFY(fx->program->board());
        QCOMPARE(fx->program->board()->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), expected);
    }

    // The help window is not modal, stays when the board opens, and F1 on the board brings
    // the same window forward instead of opening a second.
    void helpStaysOpenAndIsOnlyOnce()
    {
        QVERIFY(startSplash());
        frmSplash *splash = fx->program->splash();
        QTest::mouseClick(splashChild("cmdHelp"), Qt::LeftButton);
        frmHelp *help = fx->program->help();
        QVERIFY(help);
        QVERIFY(!help->isModal());
        QVERIFY(splash->isVisible());
        QTest::mouseClick(splashChild("cmdHelp"), Qt::LeftButton);
        QCOMPARE(fx->program->help(), help);
        QCOMPARE(openHelpWindows(), 1);

        QTest::mouseClick(splashChild("lblName"), Qt::LeftButton);
        frmScoreBoard *board = fx->program->board();
        QVERIFY(board);
        QVERIFY(help->isVisible());
        QTest::keyClick(board, Qt::Key_F1);
        QTest::keyClick(board, Qt::Key_F1);
        QCOMPARE(fx->program->help(), help);
        QCOMPARE(openHelpWindows(), 1);
    }

    // F1 reopens a closed help window as a new one, which reads the help file anew.
    void helpReopenedReadsTheFileAnew()
    {
        fx->program->start({QStringLiteral("bypass")});
        frmScoreBoard *board = fx->program->board();
        QTest::keyClick(board, Qt::Key_F1);
        QPointer<frmHelp> first = fx->program->help();
        QVERIFY(first);
        QCOMPARE(first->viewer()->toPlainText(), frmHelp::missingFileText());
        first->close();
        QTRY_VERIFY(!first);

        QVERIFY(fx->writeHelpFile("{\\rtf1\\ansi {\\b Quick keys}\\par}"));
        QTest::keyClick(board, Qt::Key_F1);
        QVERIFY(fx->program->help());
        QCOMPARE(fx->program->help()->viewer()->toPlainText().trimmed(), QStringLiteral("Quick keys"));
        QCOMPARE(openHelpWindows(), 1);
    }

    // F1 on a minimised help window restores it.
    void helpForwardFromMinimised()
    {
        fx->program->start({QStringLiteral("bypass")});
        frmHelp *help = fx->program->showHelp();
        help->showMinimized();
        QTRY_VERIFY(help->isMinimized());
        QTest::keyClick(fx->program->board(), Qt::Key_F1);
        QVERIFY(!help->isMinimized());
        QVERIFY(help->isVisible());
    }

    void programEndsWhenNoWindowIsLeft_data()
    {
        QTest::addColumn<bool>("helpOpen");
        QTest::newRow("splash alone") << false;
        QTest::newRow("help still open") << true;
    }

    // Closing the splash without a click opens no board; the program ends at once, or when
    // the help window that is still open closes.
    void programEndsWhenNoWindowIsLeft()
    {
        QFETCH(bool, helpOpen);
        QSignalSpy finished(fx->program.get(), &Program::finished);
        QVERIFY(startSplash());
        frmSplash *splash = fx->program->splash();
        if (helpOpen)
            QTest::mouseClick(splashChild("cmdHelp"), Qt::LeftButton);
        splash->close();
        QTRY_VERIFY(!fx->program->splash());
        QVERIFY(!fx->program->board());
        if (helpOpen) {
            QCoreApplication::processEvents();
            QCOMPARE(finished.count(), 0);
            fx->program->help()->close();
        }
        QTRY_COMPARE(finished.count(), 1);
    }

    // Handing over to the board closes the splash but the program goes on, also when the
    // help window closes afterwards.
    void programGoesOnWithTheBoard()
    {
        QSignalSpy finished(fx->program.get(), &Program::finished);
        QVERIFY(startSplash());
        QTest::mouseClick(splashChild("cmdHelp"), Qt::LeftButton);
        QTest::mouseClick(splashChild("Label1"), Qt::LeftButton);
        QTRY_VERIFY(!fx->program->splash());
        fx->program->help()->close();
        QTRY_VERIFY(!fx->program->help());
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        QVERIFY(fx->program->board()->isVisible());
    }

    // The logo: a round ball on the panel, drawn at the picture box's size and as sharp on
    // a screen at twice the scale.
    void logoIsDrawnSharpAtAnyScale()
    {
        QVERIFY(startSplash());
        QWidget *logo = splashChild("picLogo");
        QCOMPARE(logo->size(), QSize(126, 126));
        for (qreal scale : {1.0, 2.0}) {
            QImage image(logo->size() * scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::transparent);
            logo->render(&image);
            const QColor centreLeft = image.pixelColor(int(30 * scale), int(40 * scale));
            QVERIFY2(centreLeft.red() > 150 && centreLeft.blue() < 120, "no orange ball");
            QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
            // A seam crosses the middle: dark pixels on the vertical centre line.
            const QColor seam = image.pixelColor(int(63 * scale), int(20 * scale));
            QVERIFY2(seam.red() < 90, "no seam");
        }
    }
};

QTEST_MAIN(tst_frmSplash)
#include "tst_frmsplash.moc"
