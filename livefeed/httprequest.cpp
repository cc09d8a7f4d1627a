#include "livefeed/httprequest.h"

namespace {

HttpRequestHead invalid(int status, const char *reason)
{
    HttpRequestHead head;
    head.result = HttpRequestHead::Result::Invalid;
    head.status = status;
    head.reason = reason;
    return head;
}

// RFC 9110 token characters, the only ones a method or a field name may hold.
bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// Visible ASCII only: a request target carries no spaces, controls or raw 8-bit bytes.
bool isVisible(QByteArrayView text)
{
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F)
            return false;
    }
    return true;
}

bool hasControl(QByteArrayView text)
{
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7F)
            return true;
    }
    return false;
}

// Fills method, target, path and version from the request line: method SP target SP version.
// False, with the head made Invalid, when it is not one.
bool readRequestLine(QByteArrayView line, HttpRequestHead &head)
{
    const QList<QByteArray> parts = line.toByteArray().split(' ');
    if (parts.size() != 3 || !isToken(parts[0]) || parts[1].isEmpty() || !isVisible(parts[1])) {
        head = invalid(400, "This is not an HTTP request.");
        return false;
    }
    if (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0") {
        head = parts[2].startsWith("HTTP/") ? invalid(505, "The live feed speaks HTTP/1.1 and HTTP/1.0 only.")
                                            : invalid(400, "This is not an HTTP request.");
        return false;
    }
    head.method = parts[0];
    head.target = parts[1];
    head.version = parts[2];
    const qsizetype query = head.target.indexOf('?');
    head.path = query < 0 ? head.target : head.target.left(query);
    return true;
}

} // namespace

QByteArray HttpRequestHead::field(QByteArrayView lowerName) const
{
    for (const auto &f : fields) {
        if (f.first == lowerName)
            return f.second;
    }
    return {};
}

bool HttpRequestHead::fieldHasToken(QByteArrayView lowerName, QByteArrayView token) const
{
    for (const auto &f : fields) {
        if (f.first != lowerName)
            continue;
        for (const QByteArray &part : f.second.split(',')) {
            if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

HttpRequestHead parseRequestHead(QByteArrayView data, qsizetype maxSize)
{
    HttpRequestHead head;
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0 || end + 4 > maxSize) {
        if (data.size() > maxSize)
            return invalid(431, "The request is larger than the live feed accepts.");
        // Junk shows in the first line already: no need to wait for the rest of it.
        const qsizetype eol = data.indexOf("\r\n");
        const QByteArrayView line = eol < 0 ? data : data.first(eol);
        for (char c : line) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u >= 0x7F)
                return invalid(400, "This is not an HTTP request.");
        }
        if (eol >= 0 && !readRequestLine(line, head))
            return head;
        return {};
    }

    head.size = end + 4;
    // Every line with its CR LF; the split leaves an empty part after the last one.
    QList<QByteArray> lines = data.first(end + 2).toByteArray().split('\n');
    lines.removeLast();
    QByteArray requestLine = lines.first();
    if (!requestLine.endsWith('\r'))
        return invalid(400, "This is not an HTTP request.");
    requestLine.chop(1);
    if (!readRequestLine(requestLine, head))
        return head;

    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (!line.endsWith('\r'))
            return invalid(400, "Header lines must end in CR LF.");
        line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon)))
            return invalid(400, "A header line is malformed.");
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (hasControl(value))
            return invalid(400, "A header value holds control characters.");
        head.fields.append({line.left(colon).toLower(), value});
    }
    head.result = HttpRequestHead::Result::Complete;
    return head;
}
