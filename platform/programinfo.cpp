/*
 * Returns the executable's folder, written with the platform's own separators.
 */
#include "platform/programinfo.h"

#include <QCoreApplication>
#include <QDir>

QString programinfo::folder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}
