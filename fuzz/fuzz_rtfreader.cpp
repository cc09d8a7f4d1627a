// Feeds arbitrary bytes to rtf::read. Besides crashes and sanitizer findings, it aborts
// when the document holds more characters than the input had bytes, or text that
// QTextDocument would misread: control characters, object markers or lone surrogates.
#include "rtf/rtfreader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextBlock>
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

namespace {

bool saneText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c) || (c < 0x20 && c != u'\t') || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    rtf::read(bytes, &document);
    if (document.characterCount() > qsizetype(size) + 1) {
        std::fprintf(stderr, "%d characters from %zu bytes\n", document.characterCount(), size);
        std::abort();
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!saneText(block.text())) {
            std::fprintf(stderr, "block %d holds characters that do not belong in text\n", block.blockNumber());
            std::abort();
        }
    }
    return 0;
}
