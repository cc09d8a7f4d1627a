#pragma once

#include "forms/dialogprovider.h"

#include <QList>

#include <deque>
#include <optional>

// Answers from scripted queues and records every question it was asked. An empty queue
// answers as a cancelled dialog (and No for a question).
class FakeDialogProvider final : public DialogProvider
{
public:
    struct Call
    {
        enum Kind { Color, File, YesNo, Warning } kind;
        int initialColor = 0;
        QString filter;
        QString title;
        QString message;
    };

    // std::nullopt stands for a cancelled picker.
    std::deque<std::optional<int>> colors;
    // The empty text stands for a cancelled file dialog.
    std::deque<QString> files;
    std::deque<bool> answers;
    QList<Call> calls;

    int chooseColor(QWidget *parent, int initial) override;
    QString openFile(QWidget *parent, const QString &filter) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &message) override;
    void showWarning(QWidget *parent, const QString &title, const QString &message) override;
};
