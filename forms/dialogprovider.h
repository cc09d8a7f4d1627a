#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QWidget;

// The common dialogs the options dialog opens: a colour picker, a file-open dialog, a
// Yes/No question and a warning. Injected so that tests can answer them without a person.
class DialogProvider
{
public:
    DialogProvider() = default;
    virtual ~DialogProvider();
    Q_DISABLE_COPY_MOVE(DialogProvider)

    // A colour picker starting at initial (0x00BBGGRR); a cancelled picker gives initial back.
    virtual int chooseColor(QWidget *parent, int initial) = 0;
    // Picks an existing file. filter is "Text|*.ext;*.ext"; the dialog lists only the files
    // the patterns name, in any letter case. Cancelled gives the empty text.
    virtual QString openFile(QWidget *parent, const QString &filter) = 0;
    // A Yes/No question with a question icon; true for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &message) = 0;
    // A message with a warning icon and an OK button; returns once it is closed.
    virtual void showWarning(QWidget *parent, const QString &title, const QString &message) = 0;

    // "Text|*.a;*.b" in Qt's name-filter form "Text (*.a *.b)". Several filters may follow
    // one another ("Text|*.a|Other|*.b"); they become separate Qt filters.
    static QStringList toQtFilters(const QString &filter);
};

// QColorDialog, QFileDialog and QMessageBox.
class QtDialogProvider final : public DialogProvider
{
public:
    int chooseColor(QWidget *parent, int initial) override;
    QString openFile(QWidget *parent, const QString &filter) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &message) override;
    void showWarning(QWidget *parent, const QString &title, const QString &message) override;
};
