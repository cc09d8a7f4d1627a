#include "platform/soundplayer.h"

#include <QByteArray>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

struct WaveShape
{
    quint16 formatTag = 1; // PCM
    quint16 channels = 1;
    quint32 rate = 8000;
    quint16 bits = 16;
    quint32 frames = 800;
    QByteArray chunkBefore;  // an extra chunk's body placed between fmt and data
    quint32 missingBytes = 0; // data bytes the header announces but the file lacks
};

void appendLe16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void appendLe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

QByteArray waveBytes(const WaveShape &w)
{
    const quint32 frameBytes = w.channels * (w.bits / 8);
    const quint32 dataBytes = w.frames * frameBytes;
    QByteArray body = "WAVE";
    body += "fmt ";
    appendLe32(body, 16);
    appendLe16(body, w.formatTag);
    appendLe16(body, w.channels);
    appendLe32(body, w.rate);
    appendLe32(body, w.rate * frameBytes);
    appendLe16(body, quint16(frameBytes));
    appendLe16(body, w.bits);
    if (!w.chunkBefore.isEmpty()) {
        body += "LIST";
        appendLe32(body, quint32(w.chunkBefore.size()));
        body += w.chunkBefore;
        if (w.chunkBefore.size() % 2)
            body += '\0';
    }
    body += "data";
    appendLe32(body, dataBytes + w.missingBytes);
    // A quiet square wave, so a decoder has real samples to read.
    for (quint32 i = 0; i < w.frames * w.channels; ++i) {
        const int v = (i / 20) % 2 ? 1000 : -1000;
        if (w.bits == 8)
            body += char(quint8(128 + v / 256));
        else
            appendLe16(body, quint16(qint16(v)));
    }
    QByteArray file = "RIFF";
    appendLe32(file, quint32(body.size()));
    return file + body;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Long enough for the fallback notice of any sound these tests play to have come and gone.
constexpr int QuietAfterDoneMs = 2500;

} // namespace

// These tests run with no audio device (see main below): the player must still report
// every Play, from its fallback where the device never says it has finished.
class tst_SoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void waveLength_data();
    void waveLength();

    void playFailsAtOnce_data();
    void playFailsAtOnce();
    void playCompletesWithoutAudioDevice();
    void commandEndingPlay_data();
    void commandEndingPlay();
    void rewindKeepsThePlayGoing();
    void destroyedWhilePlaying();

private:
    QString wave(const QString &name, const WaveShape &shape = {});
    std::unique_ptr<SoundPlayer> openedPlayer(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SoundPlayer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString tst_SoundPlayer::wave(const QString &name, const WaveShape &shape)
{
    const QString path = m_dir->filePath(name);
    if (!writeFile(path, waveBytes(shape)))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

std::unique_ptr<SoundPlayer> tst_SoundPlayer::openedPlayer(const QString &path)
{
    std::unique_ptr<SoundPlayer> player(createSoundPlayer());
    player->setProperty("FileName", path);
    player->setProperty("Command", QStringLiteral("Open"));
    return player;
}

void tst_SoundPlayer::waveLength_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("expected");

    auto row = [](const char *name, const WaveShape &w) {
        const qint64 frameBytes = w.channels * (w.bits / 8);
        QTest::newRow(name) << waveBytes(w) << qint64(w.frames) * frameBytes * 1000 / (w.rate * frameBytes);
    };
    row("mono 16-bit", WaveShape { 1, 1, 44100, 16, 22050, {}, 0 });
    row("stereo 8-bit", WaveShape { 1, 2, 8000, 8, 12000, {}, 0 });
    row("odd-sized chunk before the data", WaveShape { 1, 1, 8000, 16, 4000, "abc", 0 });
    {
        // The header promises a second more than the file holds: only what is there counts.
        const WaveShape w { 1, 1, 8000, 16, 2000, {}, 16000 };
        QTest::newRow("data cut short") << waveBytes(w) << qint64(w.frames) * 1000 / w.rate;
    }

    QByteArray noWave = waveBytes({});
    noWave.replace(8, 4, "AVI ");
    QTest::newRow("RIFF but not WAVE") << noWave << qint64(-1);
    QTest::newRow("text") << QByteArray("This is not a sound, only words.\n").repeated(40) << qint64(-1);
    QTest::newRow("shorter than a header") << QByteArray("RIFF\0\0\0\0", 8) << qint64(-1);
    QTest::newRow("empty") << QByteArray() << qint64(-1);
    QTest::newRow("no data chunk") << waveBytes({}).left(36) << qint64(-1);
    QByteArray dataFirst = waveBytes({});
    // Swap the tags so the data chunk comes before any format is known.
    dataFirst.replace(12, 4, "data");
    QTest::newRow("data before format") << dataFirst << qint64(-1);
}

void tst_SoundPlayer::waveLength()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, expected);
    const QString path = m_dir->filePath(QStringLiteral("t.wav"));
    QVERIFY(writeFile(path, bytes));
    QCOMPARE(waveFileDurationMs(path), expected);
}

void tst_SoundPlayer::playFailsAtOnce_data()
{
    QTest::addColumn<QString>("fileName"); // relative to the test folder; empty: none
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("open");

    const QByteArray good = waveBytes({});
    QByteArray compressed = good;
    compressed[20] = char(0x55); // an MP3 format tag, which the player cannot decode
    QTest::newRow("no file name") << QString() << QByteArray() << true;
    QTest::newRow("missing file") << "missing.wav" << QByteArray() << true;
    QTest::newRow("undecodable text") << "text.wav" << QByteArray("no sound here\n").repeated(100) << true;
    QTest::newRow("shorter than a header") << "short.wav" << QByteArray("RIFF\0\0\0\0", 8) << true;
    QTest::newRow("unsupported encoding") << "mp3.wav" << compressed << true;
    QTest::newRow("never opened") << "good.wav" << good << false;
}

void tst_SoundPlayer::playFailsAtOnce()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, open);

    QString path;
    if (!fileName.isEmpty()) {
        path = m_dir->filePath(fileName);
        if (!content.isEmpty())
            QVERIFY(writeFile(path, content));
    }
    std::unique_ptr<SoundPlayer> player(createSoundPlayer());
    player->setProperty("FileName", path);
    if (open)
        player->setProperty("Command", QStringLiteral("Open"));
    QSignalSpy done(player.get(), &SoundPlayer::Done);

    player->setProperty("Command", QStringLiteral("Play"));
    // Never from inside the command: the caller reacts to it with commands of its own.
    QCOMPARE(done.count(), 0);
    QVERIFY(done.wait());
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toInt(), int(SoundPlayer::NotifyFailure));
    QVERIFY(!done.wait(QuietAfterDoneMs));
}

void tst_SoundPlayer::playCompletesWithoutAudioDevice()
{
    auto player = openedPlayer(wave(QStringLiteral("short.wav")));
    QSignalSpy done(player.get(), &SoundPlayer::Done);

    // The first Play comes while the sound is still loading, the second once it is loaded.
    for (int round = 1; round <= 2; ++round) {
        player->setProperty("Command", QStringLiteral("Play"));
        QVERIFY(done.wait(10000));
        QCOMPARE(done.count(), round);
        QCOMPARE(done.last().at(0).toInt(), int(SoundPlayer::NotifySuccessful));
        QVERIFY(!done.wait(QuietAfterDoneMs));
        // What the board does on the notice.
        player->setProperty("Command", QStringLiteral("Stop"));
        player->setProperty("Command", QStringLiteral("Prev"));
    }
    QCOMPARE(done.count(), 2);
}

void tst_SoundPlayer::commandEndingPlay_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("codes");

    QTest::newRow("Stop") << "Stop" << QList<int> { SoundPlayer::NotifyAborted };
    QTest::newRow("Close") << "Close" << QList<int> { SoundPlayer::NotifyAborted };
    QTest::newRow("Open again") << "Open" << QList<int> { SoundPlayer::NotifyAborted };
    QTest::newRow("Play again")
        << "Play" << QList<int> { SoundPlayer::NotifySuperseded, SoundPlayer::NotifySuccessful };
}

void tst_SoundPlayer::commandEndingPlay()
{
    QFETCH(QString, command);
    QFETCH(QList<int>, codes);

    auto player = openedPlayer(wave(QStringLiteral("b.wav")));
    QSignalSpy done(player.get(), &SoundPlayer::Done);
    player->setProperty("Command", QStringLiteral("Play"));
    player->setProperty("Command", command);
    QCOMPARE(done.count(), 0);

    while (done.count() < codes.size())
        QVERIFY(done.wait(10000));
    QVERIFY(!done.wait(QuietAfterDoneMs));
    QList<int> got;
    for (const auto &args : done)
        got << args.at(0).toInt();
    QCOMPARE(got, codes);
}

void tst_SoundPlayer::rewindKeepsThePlayGoing()
{
    auto player = openedPlayer(wave(QStringLiteral("r.wav")));
    QSignalSpy done(player.get(), &SoundPlayer::Done);
    // A first round loads the sound, so the second Play really plays when Prev comes.
    player->setProperty("Command", QStringLiteral("Play"));
    QVERIFY(done.wait(10000));
    player->setProperty("Command", QStringLiteral("Play"));
    player->setProperty("Command", QStringLiteral("Prev"));
    QVERIFY(done.wait(10000));
    QCOMPARE(done.count(), 2);
    QCOMPARE(done.at(1).at(0).toInt(), int(SoundPlayer::NotifySuccessful));
    QVERIFY(!done.wait(QuietAfterDoneMs));
}

void tst_SoundPlayer::destroyedWhilePlaying()
{
    auto player = openedPlayer(wave(QStringLiteral("d.wav")));
    QSignalSpy done(player.get(), &SoundPlayer::Done);
    QSignalSpy destroyed(player.get(), &QObject::destroyed);
    player->setProperty("Command", QStringLiteral("Play"));
    player->setProperty("Command", QStringLiteral("Stop")); // its notice is still queued
    player.reset();
    QCOMPARE(destroyed.count(), 1);
    // The queued notice and the fallback die with the player.
    QVERIFY(!done.wait(QuietAfterDoneMs));
}

int main(int argc, char **argv)
{
    // No sound server: there is no audio device, whatever the machine has.
    qputenv("PULSE_SERVER", "unix:/nonexistent/zorvane-tst_soundplayer");
    QCoreApplication app(argc, argv);
    tst_SoundPlayer tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_soundplayer.moc"
