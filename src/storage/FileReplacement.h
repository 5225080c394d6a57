#pragma once

#include "storage/SharedLock.h"

#include <QString>

// Held while a writer replaces one whole file of the shared program folder
// (an export, a PDF, the logo, an attached file): the file's SharedLock, so two
// copies never interleave their renames, and a symbolic link at the path
// removed first, so the new file is the folder's own and nothing the link
// pointed to outside the folder is overwritten.
class FileReplacement
{
public:
    explicit FileReplacement(const QString &path);

    // False when the lock could not be had or a link there could not be removed.
    bool mayWrite() const { return m_ready; }
    const SharedLock &lock() const { return m_lock; }

private:
    SharedLock m_lock;
    bool m_ready = false;
};
