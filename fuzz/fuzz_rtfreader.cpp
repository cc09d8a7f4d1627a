// Feeds arbitrary bytes to rtf::read. Besides crashes and sanitizer findings, it aborts
// when the document holds more characters than the input had bytes.
#include "rtfreader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtfreader";
    static char *argv[] = {name, nullptr};
    // Fonts and formats want a GUI application; it lives as long as the process.
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    rtf::read(bytes, &document);
    if (document.characterCount() > qsizetype(size) + 1) {
        std::fprintf(stderr, "%d characters from %zu bytes\n", document.characterCount(), size);
        std::abort();
    }
    return 0;
}
