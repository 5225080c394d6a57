#pragma once

#include <QFile>
#include <QString>

#include <functional>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Permission cases run for real under root: the action runs in a child process
// that has dropped to the user "nobody", whose rights the permissions bind.
namespace Unprivileged {

inline bool root()
{
    return ::geteuid() == 0;
}

// Gives path to "nobody" when running as root, so the child can reach and use it.
inline bool handOver(const QString &path)
{
    if (!root())
        return true;
    const passwd *nobody = ::getpwnam("nobody");
    return nobody && ::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

// The action's result (0 to 99), or -1 when the child could not run it
// unprivileged or did not end normally.
inline int run(const std::function<int()> &action)
{
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (root()) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody)
            return -1;
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (root() && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(100);
        if (::geteuid() == 0)
            ::_exit(101);
        ::_exit(action());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) >= 100)
        return -1;
    return WEXITSTATUS(status);
}

} // namespace Unprivileged
