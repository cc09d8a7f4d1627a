#include "programinfo.h"

#include <QCoreApplication>
#include <QDir>

namespace programinfo {

QString folder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString fileInFolder(const QString &fileName)
{
    return folder() + QDir::separator() + fileName;
}

} // namespace programinfo
