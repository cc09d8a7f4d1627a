#include "platform/soundplayer.h"
#include "scoreboard/frmscoreboard.h"
#include "support/fakeservices.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <memory>

namespace {

// How the recording is cut into sound and silence.
constexpr int WindowMs = 20;
constexpr double Threshold = 0.05; // RMS, of full scale; the sink is exactly silent otherwise
constexpr int MergeGapMs = 150;    // shorter quiet spells belong to the sound around them
constexpr int LengthToleranceMs = 150;

constexpr int RecordRate = 44100;
constexpr int RecordBytesPerMs = RecordRate * 2 / 1000; // s16le mono

struct Sound
{
    int rate = 0;
    QList<double> samples; // -1..1, channels mixed down
};

// Reads a 16-bit PCM wave file. The data chunk's size is not trusted, since a recorder that
// is stopped may not have written it.
bool readWave(const QString &path, Sound &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    if (all.size() < 12 || !all.startsWith("RIFF") || all.mid(8, 4) != "WAVE")
        return false;
    int channels = 0;
    int bits = 0;
    qsizetype pos = 12;
    while (pos + 8 <= all.size()) {
        const QByteArray id = all.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(all.constData() + pos + 4);
        const qsizetype body = pos + 8;
        if (id == "fmt " && body + 16 <= all.size()) {
            channels = qFromLittleEndian<quint16>(all.constData() + body + 2);
            out.rate = int(qFromLittleEndian<quint32>(all.constData() + body + 4));
            bits = qFromLittleEndian<quint16>(all.constData() + body + 14);
        } else if (id == "data") {
            if (channels < 1 || bits != 16 || out.rate <= 0)
                return false;
            const qsizetype frames = (all.size() - body) / (2 * channels);
            out.samples.reserve(frames);
            for (qsizetype i = 0; i < frames; ++i) {
                double sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += qFromLittleEndian<qint16>(all.constData() + body + 2 * (i * channels + c));
                out.samples << sum / channels / 32768.0;
            }
            return true;
        }
        pos = body + size + (size & 1);
    }
    return false;
}

struct Burst
{
    int startMs;
    int lengthMs;
};

QList<double> windowRms(const Sound &s)
{
    const int window = s.rate * WindowMs / 1000;
    QList<double> rms;
    for (qsizetype at = 0; at + window <= s.samples.size(); at += window) {
        double sum = 0;
        for (int i = 0; i < window; ++i)
            sum += s.samples[at + i] * s.samples[at + i];
        rms << std::sqrt(sum / window);
    }
    return rms;
}

QList<Burst> bursts(const Sound &s)
{
    QList<Burst> found;
    const QList<double> rms = windowRms(s);
    for (qsizetype w = 0; w < rms.size(); ++w) {
        if (rms[w] < Threshold)
            continue;
        const int startMs = int(w) * WindowMs;
        if (!found.isEmpty()) {
            Burst &last = found.last();
            if (startMs - (last.startMs + last.lengthMs) < MergeGapMs) {
                last.lengthMs = startMs + WindowMs - last.startMs;
                continue;
            }
        }
        found << Burst { startMs, WindowMs };
    }
    return found;
}

double loudest(const Sound &s)
{
    double top = 0;
    for (double r : windowRms(s))
        top = std::max(top, r);
    return top;
}

} // namespace

// Plays the built buzzer.wav through the board on a real sound server and listens to what
// came out of the sink: one buzzer press must give exactly one whole sound.
class tst_BuzzerSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buzzer_data();
    void buzzer();

private:
    void startRecording();
    void waitForRecorded(int ms);
    Sound stopRecording();

    QString m_sink;
    QString m_buzzerFile;
    int m_buzzerLengthMs = 0;
    double m_buzzerLoudness = 0;

    QTemporaryDir m_dir;
    QString m_recording;
    std::unique_ptr<QProcess> m_parec;

    FakeServices m_fakes;
    std::unique_ptr<frmScoreBoard> m_board;
};

void tst_BuzzerSound::initTestCase()
{
    m_sink = qEnvironmentVariable("ZORVANE_TEST_SINK");
    if (m_sink.isEmpty())
        QSKIP("needs a sound server with a test sink (ZORVANE_TEST_SINK); ./dev test provides one");

    m_buzzerFile = QCoreApplication::applicationDirPath() + QStringLiteral("/buzzer.wav");
    Sound buzzer;
    QVERIFY2(readWave(m_buzzerFile, buzzer), qPrintable(m_buzzerFile));
    const QList<Burst> own = bursts(buzzer);
    QCOMPARE(own.size(), 1);
    m_buzzerLengthMs = own.first().lengthMs;
    m_buzzerLoudness = loudest(buzzer);
    QVERIFY(m_dir.isValid());

    m_fakes.settings.BuzzerFile = m_buzzerFile;
    // The real player, on the sound server.
    m_fakes.services.makeSoundPlayer = [](QObject *parent) { return createSoundPlayer(parent); };
    m_fakes.services.programFolder = QCoreApplication::applicationDirPath();
}

void tst_BuzzerSound::init()
{
    m_board = std::make_unique<frmScoreBoard>(m_fakes.services);
    // The buzzer is pressed by the test only, never by the clock running out.
    m_board->clockTimer()->stop();
    QVERIFY(!m_board->soundPlayer()->fileName().isEmpty());
}

void tst_BuzzerSound::cleanup()
{
    if (m_parec && m_parec->state() != QProcess::NotRunning) {
        m_parec->kill();
        m_parec->waitForFinished();
    }
    m_parec.reset();
    m_board.reset();
}

void tst_BuzzerSound::startRecording()
{
    m_recording = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".wav");
    m_parec = std::make_unique<QProcess>();
    m_parec->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_parec->start(QStringLiteral("parec"),
                   { QStringLiteral("-d"), m_sink + QStringLiteral(".monitor"),
                     QStringLiteral("--file-format=wav"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--channels=1"), QStringLiteral("--rate=%1").arg(RecordRate),
                     QStringLiteral("--latency-msec=20"), m_recording });
    QVERIFY2(m_parec->waitForStarted(), "parec did not start");
    // The sink's silence is flowing into the file: anything played from now on is heard.
    waitForRecorded(100);
}

// Waits until the recorder has taken in another `ms` of sound, however long that takes.
void tst_BuzzerSound::waitForRecorded(int ms)
{
    const qint64 target = qMax<qint64>(QFileInfo(m_recording).size(), 44) + qint64(ms) * RecordBytesPerMs;
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_recording).size() >= target, 20000);
}

Sound tst_BuzzerSound::stopRecording()
{
    Sound recorded;
    m_parec->terminate();
    if (!m_parec->waitForFinished(10000))
        qWarning("parec did not stop");
    if (!readWave(m_recording, recorded))
        qWarning("cannot read the recording %s", qPrintable(m_recording));
    return recorded;
}

void tst_BuzzerSound::buzzer_data()
{
    QTest::addColumn<int>("pressesWhilePlaying");
    QTest::addColumn<bool>("pressAgainAfterEnd");

    QTest::newRow("one press") << 0 << false;
    QTest::newRow("presses while playing add nothing") << 3 << false;
    QTest::newRow("press after the end plays again") << 2 << true;
}

void tst_BuzzerSound::buzzer()
{
    QFETCH(int, pressesWhilePlaying);
    QFETCH(bool, pressAgainAfterEnd);

    startRecording();
    if (QTest::currentTestFailed())
        return;

    const int rounds = pressAgainAfterEnd ? 2 : 1;
    for (int round = 0; round < rounds; ++round) {
        m_board->Buzzer();
        QVERIFY(m_board->buzzerPlaying());
        for (int i = 0; i < pressesWhilePlaying; ++i) {
            // Spread over the sound, which restarting would stretch by as much.
            waitForRecorded(m_buzzerLengthMs / (pressesWhilePlaying + 1));
            m_board->Buzzer();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_board->buzzerPlaying(), 15000);
        // A quiet spell the analysis can see between two sounds, and the tail of the last.
        waitForRecorded(2 * MergeGapMs + 200);
    }

    const Sound recorded = stopRecording();
    QVERIFY(recorded.rate > 0);
    const QList<Burst> heard = bursts(recorded);
    QString seen;
    for (const Burst &b : heard)
        seen += QStringLiteral(" [%1 ms at %2 ms]").arg(b.lengthMs).arg(b.startMs);
    QVERIFY2(heard.size() == rounds, qPrintable(QStringLiteral("heard%1").arg(seen)));
    for (const Burst &b : heard)
        QVERIFY2(std::abs(b.lengthMs - m_buzzerLengthMs) <= LengthToleranceMs,
                 qPrintable(QStringLiteral("buzzer is %1 ms; heard%2").arg(m_buzzerLengthMs).arg(seen)));
    // Played at full volume, not merely audible.
    QVERIFY(loudest(recorded) >= 0.5 * m_buzzerLoudness);
}

QTEST_MAIN(tst_BuzzerSound)

#include "tst_buzzersound.moc"
