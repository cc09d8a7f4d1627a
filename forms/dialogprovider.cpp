#include "forms/dialogprovider.h"

#include "core/olecolor.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

DialogProvider::~DialogProvider() = default;

QStringList DialogProvider::toQtFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        result << parts.at(i).trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                + QLatin1Char(')');
    }
    return result;
}

int QtDialogProvider::chooseColor(QWidget *parent, int initial)
{
    const QColor chosen = QColorDialog::getColor(oleToQColor(initial), parent);
    return chosen.isValid() ? qColorToOle(chosen) : initial;
}

QString QtDialogProvider::openFile(QWidget *parent, const QString &filter)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(toQtFilters(filter));
    // The caller's own text is what the list shows; the Qt pattern part is only for matching.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Qt's own dialog matches the patterns in any letter case on every platform; a native
    // one may not (GTK lists "*.jpg" but not "PHOTO.JPG").
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : QDir::toNativeSeparators(files.first());
}

bool QtDialogProvider::askYesNo(QWidget *parent, const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::Question, title, message, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogProvider::showWarning(QWidget *parent, const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box.exec();
}
