/*
 * Each question is logged in calls before its queue is looked at, so one that finds the queue
 * empty still leaves a record. Otherwise the front answer is removed and used, in the order the
 * test queued them.
 */
#include "support/fakedialogprovider.h"

int FakeDialogProvider::chooseColor(QWidget *, int initial)
{
    calls.append({Call::Color, initial, {}, {}, {}});
    if (colors.empty())
        return initial;
    const std::optional<int> answer = colors.front();
    colors.pop_front();
    // A queued nullopt also gives back initial, but unlike an empty queue it uses up an entry.
    return answer.value_or(initial);
}

QString FakeDialogProvider::openFile(QWidget *, const QString &filter)
{
    calls.append({Call::File, 0, filter, {}, {}});
    if (files.empty())
        return {};
    const QString answer = files.front();
    files.pop_front();
    return answer;
}

bool FakeDialogProvider::askYesNo(QWidget *, const QString &title, const QString &message)
{
    calls.append({Call::YesNo, 0, {}, title, message});
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void FakeDialogProvider::showWarning(QWidget *, const QString &title, const QString &message)
{
    calls.append({Call::Warning, 0, {}, title, message});
}
