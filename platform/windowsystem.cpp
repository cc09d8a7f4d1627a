/*
 * Gathers the environment and command line in choosePlatform, lets preferredPlatform decide from
 * those values alone, and writes a non-empty answer back to the environment.
 */
#include "platform/windowsystem.h"

namespace windowsystem {

QByteArray preferredPlatform(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay,
                             const QByteArray &display, const QStringList &arguments)
{
    // qgetenv gives an empty array for an unset variable, so unset and set-but-empty count alike
    // here.
    if (!qpaPlatform.isEmpty() || waylandDisplay.isEmpty() || display.isEmpty())
        return {};
    // Qt takes "-platform NAME" and "--platform NAME" from the command line.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        // A flag in last place has no name after it and is not examined: with two arguments, i = 1
        // already ends the loop.
        if (arguments.at(i) == QLatin1String("-platform") || arguments.at(i) == QLatin1String("--platform"))
            return {};
    }
    return QByteArrayLiteral("xcb;wayland");
}

void choosePlatform(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QByteArray choice = preferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                                                qgetenv("DISPLAY"), arguments);
    // Writing an empty choice would overwrite a platform the user had set.
    if (!choice.isEmpty())
        qputenv("QT_QPA_PLATFORM", choice);
}

} // namespace windowsystem
