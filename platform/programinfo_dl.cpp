/*
 * Asks the dynamic loader which module holds the address, then makes its path absolute.
 */
#include "platform/programinfo.h"

#include <QFileInfo>

#include <dlfcn.h>

QString programinfo::moduleContaining(const void *address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}
