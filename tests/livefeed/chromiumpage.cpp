/*
 * Starts a browser process and drives its page through two channels: stderr, which names the
 * debugging port, and a WebSocket carrying JSON requests and answers. start() has to succeed
 * first, since it finds the port, asks for the target list over HTTP and opens the page's socket.
 * navigate(), evaluate() and waitFor() then all go through call(), which finds its answer by id in
 * m_answers, filled by the socket's handler while the event loop runs.
 */
#include "chromiumpage.h"

#include "feedtesttools.h"

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStandardPaths>

ChromiumPage::ChromiumPage()
{
    // The text is appended, not replaced, because the line start() looks for may arrive in pieces.
    connect(&m_browser, &QProcess::readyReadStandardError, this,
            [this] { m_stderr += m_browser.readAllStandardError(); });
    connect(&m_devtools, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        // Protocol events carry no id and are dropped here; only answers to requests are kept for
        // call().
        if (message.contains(QStringLiteral("id")))
            m_answers.insert(message.value(QStringLiteral("id")).toInt(), message);
    });
}

ChromiumPage::~ChromiumPage()
{
    m_devtools.close();
    // The process has to be gone before the profile is removed, as a running browser keeps writing
    // there. It gets 10 seconds to quit by itself before it is killed.
    if (m_browser.state() != QProcess::NotRunning) {
        m_browser.terminate();
        if (!m_browser.waitForFinished(10000)) {
            m_browser.kill();
            m_browser.waitForFinished(5000);
        }
    }
    if (!removeProfile(m_profile))
        qWarning("the browser's profile stays in %s", qPrintable(m_profile.path()));
}

bool ChromiumPage::removeProfile(QTemporaryDir &profile)
{
    const QString path = profile.path();
    // A removal that fails because a file appeared meanwhile is tried again for up to 10 seconds.
    return QTest::qWaitFor([&path] { return QDir(path).removeRecursively(); }, 10000) && profile.remove();
}

QString ChromiumPage::executable()
{
    for (const char *name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QStringList ChromiumPage::baseArguments(const QString &profile)
{
    return {QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
            QStringLiteral("--no-first-run"), QStringLiteral("--disable-extensions"),
            QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-sync"),
            QStringLiteral("--disable-component-update"), QStringLiteral("--user-data-dir=") + profile};
}

bool ChromiumPage::start(const QUrl &url, const QSize &window, int timeoutMs)
{
    QStringList args = baseArguments(m_profile.path());
    // Port 0 makes the browser pick a free port, so it must be read back from stderr below.
    args << QStringLiteral("--remote-debugging-port=0") << QStringLiteral("--remote-allow-origins=*")
         << QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height()) << url.toString();
    m_browser.start(executable(), args);
    if (!m_browser.waitForStarted(timeoutMs)) {
        m_errors = m_browser.errorString();
        return false;
    }
    // "DevTools listening on ws://127.0.0.1:PORT/devtools/browser/..."
    static const QRegularExpression listening(QStringLiteral("DevTools listening on ws://127\\.0\\.0\\.1:(\\d+)/"));
    QRegularExpressionMatch match;
    // The wait also ends when the browser exits, so an early crash does not use up the timeout;
    // hence the second look at the match.
    if (!QTest::qWaitFor([&] {
            match = listening.match(QString::fromUtf8(m_stderr));
            return match.hasMatch() || m_browser.state() == QProcess::NotRunning;
        }, timeoutMs) || !match.hasMatch()) {
        m_errors = QString::fromUtf8(m_stderr);
        return false;
    }
    const QString port = match.captured(1);

    // The page's own DevTools socket, from the browser's list of targets.
    QNetworkAccessManager network;
    QString pageSocket;
    const bool found = QTest::qWaitFor([&] {
        int status = 0;
        QByteArray body;
        // httpGet() is true for any finished reply, even a failed one. A body without a JSON array
        // gives no targets, and the list is asked for again.
        if (!httpGet(network, QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port)), &status, &body))
            return false;
        for (const QJsonValue &t : QJsonDocument::fromJson(body).array()) {
            const QJsonObject target = t.toObject();
            if (target.value(QStringLiteral("type")).toString() == QLatin1String("page")) {
                pageSocket = target.value(QStringLiteral("webSocketDebuggerUrl")).toString();
                return true;
            }
        }
        return false;
    }, timeoutMs);
    if (!found) {
        m_errors = QStringLiteral("no page among the browser's targets");
        return false;
    }
    // Opening is asynchronous, so the state is polled. Each of the four waits in start() has its
    // own timeoutMs: with 60000 they can add up to about four minutes.
    m_devtools.open(QUrl(pageSocket));
    return QTest::qWaitFor([this] { return m_devtools.state() == QAbstractSocket::ConnectedState; }, timeoutMs);
}

bool ChromiumPage::call(const QString &method, const QJsonObject &params, QJsonObject *result, int timeoutMs)
{
    // An id is never reused, so an answer that comes after its call timed out cannot be taken for
    // a later one's.
    const int id = m_nextId++;
    const QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method},
                              {QStringLiteral("params"), params}};
    m_devtools.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    if (!QTest::qWaitFor([&] { return m_answers.contains(id); }, timeoutMs)) {
        m_errors = QStringLiteral("no answer to ") + method;
        return false;
    }
    const QJsonObject answer = m_answers.take(id);
    if (answer.contains(QStringLiteral("error"))) {
        m_errors = QString::fromUtf8(QJsonDocument(answer).toJson());
        return false;
    }
    *result = answer.value(QStringLiteral("result")).toObject();
    return true;
}

bool ChromiumPage::navigate(const QUrl &url, int timeoutMs)
{
    QJsonObject result;
    if (!call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url.toString()}}, &result, timeoutMs))
        return false;
    return waitFor(QStringLiteral("location.href"), url.toString(), timeoutMs);
}

bool ChromiumPage::evaluate(const QString &expression, QJsonValue *value, int timeoutMs)
{
    QJsonObject result;
    if (!call(QStringLiteral("Runtime.evaluate"),
              {{QStringLiteral("expression"), expression}, {QStringLiteral("returnByValue"), true}}, &result,
              timeoutMs)) {
        return false;
    }
    // A script that throws still gets a regular answer, without the "error" that call() checks
    // for.
    if (result.contains(QStringLiteral("exceptionDetails"))) {
        m_errors = QString::fromUtf8(QJsonDocument(result).toJson());
        return false;
    }
    *value = result.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
    return true;
}

bool ChromiumPage::waitFor(const QString &expression, const QJsonValue &expected, int timeoutMs)
{
    QJsonValue last;
    const bool ok = QTest::qWaitFor([&] {
        // A page still loading has no answer yet: ask again.
        if (!evaluate(expression, &last, 5000))
            return false;
        // The type counts too: the number 3 does not equal the text "3".
        return last == expected;
    }, timeoutMs);
    if (!ok) {
        // A JSON document holds only an array or object, so single values are wrapped: "n is [1],
        // not [2]".
        m_errors = QStringLiteral("%1 is %2, not %3")
                       .arg(expression, QString::fromUtf8(QJsonDocument(QJsonArray{last}).toJson(QJsonDocument::Compact)),
                            QString::fromUtf8(QJsonDocument(QJsonArray{expected}).toJson(QJsonDocument::Compact)));
    }
    return ok;
}
