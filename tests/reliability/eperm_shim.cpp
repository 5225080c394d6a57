// Preloaded into a writer: creating a lock file exclusively where one exists
// fails with EPERM instead of EEXIST, as through some network clients for a
// name they have not cached.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <string.h>
#include <sys/stat.h>

using open_fn = int (*)(const char *, int, ...);

namespace {

int refused(const char *path, int flags)
{
    size_t n = strlen(path);
    struct stat st;
    if (!(flags & O_CREAT) || !(flags & O_EXCL) || n < 5 || strcmp(path + n - 5, ".lock") != 0)
        return 0;
    return lstat(path, &st) == 0;
}

int forward(const char *name, const char *path, int flags, mode_t mode)
{
    open_fn real = reinterpret_cast<open_fn>(dlsym(RTLD_NEXT, name));
    if (refused(path, flags)) {
        errno = EPERM;
        return -1;
    }
    return real(path, flags, mode);
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    return forward("open", path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    return forward("open64", path, flags, mode);
}

} // extern "C"
