#include "platform/soundplayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// With no audio device at all QSoundEffect "plays" and never says it has finished, so every
// Play is also reported this long after the sound's own length. A real device reports the
// end itself, some way behind the last sample (up to about 1.7 s on PulseAudio); the margin
// keeps the fallback behind that so it does not cut a sound that is still audible.
constexpr int FallbackMarginMs = 2000;
// Longer sounds are reported as ended after this; it only keeps the timer's int in range.
constexpr qint64 MaxLengthMs = 600000;

class QtSoundPlayer final : public SoundPlayer
{
    Q_OBJECT
public:
    explicit QtSoundPlayer(QObject *parent)
        : SoundPlayer(parent)
    {
        m_fallback.setSingleShot(true);
        connect(&m_fallback, &QTimer::timeout, this, &QtSoundPlayer::fallbackExpired);
    }

    ~QtSoundPlayer() override { releaseEffect(); }

protected:
    void open() override
    {
        endPlay(NotifyAborted);
        releaseEffect();
        const QString path = fileName();
        // A missing file, or one that is no wave file, leaves the player without a sound:
        // every Play then fails at once. The header is checked here because QSoundEffect
        // stays in Loading for good on a file shorter than a wave header.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return;
        m_lengthMs = waveFileDurationMs(path);
        if (m_lengthMs < 0)
            return;
        m_effect = new QSoundEffect(this);
        connect(m_effect, &QSoundEffect::statusChanged, this, &QtSoundPlayer::statusChanged);
        connect(m_effect, &QSoundEffect::playingChanged, this, &QtSoundPlayer::playingChanged);
        m_effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    }

    void play() override
    {
        endPlay(NotifySuperseded);
        m_awaitingDone = true;
        if (!m_effect || m_effect->status() == QSoundEffect::Error) {
            complete(NotifyFailure);
            return;
        }
        if (m_effect->status() == QSoundEffect::Ready) {
            startPlaying();
        } else {
            m_playWhenReady = true; // still loading: statusChanged starts it
            armFallback();
        }
    }

    void stop() override { endPlay(NotifyAborted); }

    void rewind() override
    {
        // QSoundEffect always starts from the beginning, so rewinding a sound that plays
        // means starting it over; a stopped one is already rewound.
        if (m_awaitingDone && m_effect && m_effect->isPlaying())
            startPlaying();
    }

    void close() override
    {
        endPlay(NotifyAborted);
        releaseEffect();
    }

private:
    void startPlaying()
    {
        m_playWhenReady = false;
        if (m_effect->isPlaying()) {
            // Starting over is not an end: the playingChanged this stop may raise is ignored.
            m_restarting = true;
            m_effect->stop();
            m_restarting = false;
        }
        m_effect->play();
        armFallback();
    }

    void armFallback()
    {
        m_fallback.start(int(qMin(m_lengthMs, MaxLengthMs)) + FallbackMarginMs);
    }

    void fallbackExpired()
    {
        // A sound that never finished loading was never heard.
        complete(m_playWhenReady ? NotifyFailure : NotifySuccessful);
    }

    void statusChanged()
    {
        const QSoundEffect::Status status = m_effect->status();
        if (status == QSoundEffect::Ready && m_playWhenReady)
            startPlaying();
        else if (status == QSoundEffect::Error && m_awaitingDone)
            complete(NotifyFailure);
    }

    void playingChanged()
    {
        // The state is read rather than trusted from the signal's order: a Play or Prev that
        // restarted the sound may already have made it play again.
        if (m_awaitingDone && !m_restarting && !m_playWhenReady && !m_effect->isPlaying())
            complete(NotifySuccessful);
    }

    // Ends the current Play, if any, before a command that replaces or stops it.
    void endPlay(int code)
    {
        complete(code); // first, so the stop below is not taken for the sound's end
        if (m_effect && m_effect->isPlaying())
            m_effect->stop();
    }

    // Sends the one Done of the current Play. It is queued so that a caller reacting to it
    // with new commands never runs inside a command of its own or inside QSoundEffect.
    void complete(int code)
    {
        if (!m_awaitingDone)
            return;
        m_awaitingDone = false;
        m_playWhenReady = false;
        m_fallback.stop();
        QMetaObject::invokeMethod(this, [this, code] { emit Done(code); }, Qt::QueuedConnection);
    }

    void releaseEffect()
    {
        if (!m_effect)
            return;
        // Disconnected first: stopping or destroying it must not call back into a player
        // that is closing or being destroyed.
        m_effect->disconnect(this);
        m_effect->stop();
        delete m_effect;
        m_effect = nullptr;
        m_lengthMs = -1;
    }

    QSoundEffect *m_effect = nullptr;
    QTimer m_fallback;
    qint64 m_lengthMs = -1;
    bool m_awaitingDone = false;  // a Play has not had its Done yet
    bool m_playWhenReady = false; // a Play came while the sound was loading
    bool m_restarting = false;
};

} // namespace

SoundPlayer *createSoundPlayer(QObject *parent)
{
    return new QtSoundPlayer(parent);
}

#include "qtsoundplayer.moc"
