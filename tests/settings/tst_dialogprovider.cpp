/*
 * Checks how dialog filter strings become Qt name filters, and how the fake provider replays
 * scripted answers. Qt Test runs toQtFilters once per row of toQtFilters_data. The last test fills
 * the fake's answer lists, calls past their end, then reads its call log.
 */
#include "dialogprovider.h"

#include <QTest>

class tst_DialogProvider : public QObject
{
    Q_OBJECT

private slots:
    void toQtFilters_data();
    void toQtFilters();
    void fakeAnswersInOrderThenCancels();
};

void tst_DialogProvider::toQtFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("sounds") << "Sounds *.wav|*.wav" << QStringList{"Sounds *.wav (*.wav)"};
    // Text before the bar is kept whole, with its own bracketed list; the patterns after it are
    // added, so *.png shows only in the second brackets.
    QTest::newRow("pictures")
        << "Pictures (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg;*.png"
        << QStringList{"Pictures (*.bmp;*.gif;*.jpg) (*.bmp *.gif *.jpg *.png)"};
    QTest::newRow("two filters") << "Text|*.txt|All|*.*" << QStringList{"Text (*.txt)", "All (*.*)"};
    QTest::newRow("empty patterns dropped") << "Text|*.a;;*.b;" << QStringList{"Text (*.a *.b)"};
    QTest::newRow("text without patterns") << "Text" << QStringList{};
}

void tst_DialogProvider::toQtFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(DialogProvider::toQtFilters(filter), expected);
}

void tst_DialogProvider::fakeAnswersInOrderThenCancels()
{
    FakeDialogProvider fake;
    // The nullopt acts as a cancel: the second call returns its initial 7, and the third, with no
    // answers left, its initial 9.
    fake.colors = {0x123456, std::nullopt};
    fake.files = {QStringLiteral("/a.wav")};
    fake.answers = {true};

    QCOMPARE(fake.chooseColor(nullptr, 7), 0x123456);
    QCOMPARE(fake.chooseColor(nullptr, 7), 7);
    QCOMPARE(fake.chooseColor(nullptr, 9), 9);
    QCOMPARE(fake.openFile(nullptr, QStringLiteral("S|*.wav")), QStringLiteral("/a.wav"));
    QCOMPARE(fake.openFile(nullptr, QStringLiteral("S|*.wav")), QString());
    QVERIFY(fake.askYesNo(nullptr, QStringLiteral("T"), QStringLiteral("M")));
    QVERIFY(!fake.askYesNo(nullptr, QStringLiteral("T"), QStringLiteral("M")));

    QCOMPARE(fake.calls.size(), 7);
    // One log holds calls of all kinds in order, cancelled ones too: 0 to 2 colours, 3 and 4
    // files, 5 and 6 questions.
    QCOMPARE(fake.calls.at(2).initialColor, 9);
    QCOMPARE(fake.calls.at(3).filter, QStringLiteral("S|*.wav"));
    QCOMPARE(fake.calls.at(5).title, QStringLiteral("T"));
    QCOMPARE(fake.calls.at(5).message, QStringLiteral("M"));
}

QTEST_MAIN(tst_DialogProvider)
#include "tst_dialogprovider.moc"
