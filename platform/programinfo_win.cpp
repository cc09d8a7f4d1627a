/*
 * Finds the module holding an address, then its file path; either failure gives an empty string.
 */
#include "platform/programinfo.h"

#include <QFileInfo>

#include <iterator>

#include <windows.h>

QString programinfo::moduleContaining(const void *address)
{
    HMODULE module = nullptr;
    // The reference count stays unchanged, so no FreeLibrary is needed.
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!GetModuleHandleExW(flags, static_cast<LPCWSTR>(address), &module))
        return {};
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(module, path, DWORD(std::size(path)));
    // A truncated path returns the full buffer size.
    if (length == 0 || length >= std::size(path))
        return {};
    return QFileInfo(QString::fromWCharArray(path, int(length))).absoluteFilePath();
}
