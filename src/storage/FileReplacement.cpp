/*
 * Locks the path, then removes any symbolic link there.
 */
#include "storage/FileReplacement.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

FileReplacement::FileReplacement(const QString &path)
    : m_lock(path)
{
    if (!m_lock.mayWrite())
        return;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {
    };
    // lstat inspects the link itself; a link already gone (ENOENT) still allows writing.
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        m_ready = ::unlink(native.constData()) == 0 || errno == ENOENT;
    else
        m_ready = true;
}
