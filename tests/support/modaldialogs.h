#pragma once

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs answer on the modal dialog once it is up, from inside its own event loop.
inline void whenModal(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

// The files a Qt file dialog lists, enabled, once it has read folder (folders left out), in
// name order. loaded tells whether it read the folder at all; a dialog that opened in folder
// (file dialogs start where the last one ended) may have read it already, which counts once
// it lists something there.
inline QStringList listedFiles(QFileDialog *dialog, const QString &folder, bool *loaded)
{
    *loaded = false;
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (!model)
        return {};
    bool read = false;
    const QMetaObject::Connection c = QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog,
                                                       [&](const QString &path) { read = read || QDir(path) == QDir(folder); });
    dialog->setDirectory(folder);
    *loaded = QTest::qWaitFor([&] {
        return read
            || (QDir(model->rootPath()) == QDir(folder) && model->rowCount(model->index(folder)) > 0);
    });
    QObject::disconnect(c);
    QStringList files;
    const QModelIndex root = model->index(folder);
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex i = model->index(row, 0, root);
        if (!model->isDir(i) && (model->flags(i) & Qt::ItemIsEnabled))
            files << i.data().toString();
    }
    files.sort();
    return files;
}
