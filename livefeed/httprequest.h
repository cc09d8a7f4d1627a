#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

// The head of one HTTP/1.x request (request line and header fields), read from the bytes a
// client has sent so far. Only what the live feed needs: no body, no continuation lines.
struct HttpRequestHead
{
    enum class Result {
        Incomplete, // no empty line yet, and still within the size limit
        Complete,
        Invalid,    // see status and reason
    };

    Result result = Result::Incomplete;
    int status = 0;    // for Invalid: 400, 431 or 505
    QByteArray reason; // for Invalid: a sentence for the client
    qsizetype size = 0; // bytes of the head, the empty line included

    QByteArray method;
    QByteArray target; // as sent, query included
    QByteArray path;   // target up to "?"
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> fields; // names in lower case, values trimmed

    // The value of the first field of that name (lower case), or a null array.
    QByteArray field(QByteArrayView lowerName) const;
    // Whether a comma-separated field holds the token, without regard to case.
    bool fieldHasToken(QByteArrayView lowerName, QByteArrayView token) const;
};

// Reads a request head from data. A head that has not ended within maxSize bytes is Invalid
// with status 431; so is one whose single line is longer than that.
HttpRequestHead parseRequestHead(QByteArrayView data, qsizetype maxSize);
