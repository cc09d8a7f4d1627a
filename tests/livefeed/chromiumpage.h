#pragma once

#include <QJsonValue>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebSocket>

#include <QHash>

// Headless Chromium with one page, driven over its DevTools protocol: load a URL, evaluate
// script in the page, read the answer. Every call waits in the event loop, so a server on
// the test's own thread goes on serving meanwhile.
class ChromiumPage : public QObject
{
public:
    ChromiumPage();
    ~ChromiumPage() override;

    // The browser, or an empty text when none is installed.
    static QString executable();
    // The arguments every run takes: headless, as root, without a GPU, in its own profile.
    static QStringList baseArguments(const QString &profile);
    // Removes a profile folder once the browser's helper processes, which outlive it for a
    // moment, have stopped writing there.
    [[nodiscard]] static bool removeProfile(QTemporaryDir &profile);

    // Starts the browser on url and connects to its page.
    [[nodiscard]] bool start(const QUrl &url, const QSize &window, int timeoutMs = 60000);
    [[nodiscard]] bool navigate(const QUrl &url, int timeoutMs = 30000);
    // The value of a script expression, by value.
    [[nodiscard]] bool evaluate(const QString &expression, QJsonValue *value, int timeoutMs = 30000);
    // Evaluates until the expression gives expected.
    [[nodiscard]] bool waitFor(const QString &expression, const QJsonValue &expected, int timeoutMs = 30000);

    QString errors() const { return m_errors; }

private:
    [[nodiscard]] bool call(const QString &method, const QJsonObject &params, QJsonObject *result, int timeoutMs);

    QTemporaryDir m_profile;
    QProcess m_browser;
    QWebSocket m_devtools;
    QByteArray m_stderr;
    QHash<int, QJsonObject> m_answers;
    int m_nextId = 1;
    QString m_errors;
};
