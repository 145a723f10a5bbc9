/* Preloaded into a program under test: counts the calls that change files (create, write, truncate,
 * flush to disk, rename, remove, change of permissions) while the program has armed it, and makes the
 * chosen one fail with ENOSPC or EIO, or kills the program there with SIGKILL.
 *
 *   QOR_FAULT=<kind>:<call>   kind: count, enospc, eio or kill; call: the armed call to hit, from 1.
 *
 * Only regular files count (never the terminal, pipes or sockets). The program arms and disarms it with
 * qor_fault_arm() and reads the count with qor_fault_calls(), both found with dlsym(): a program that runs
 * without the shim finds neither and runs unharmed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum { Count, NoSpace, Failing, Kill };

static int armed;
static int kind = Count;
static long target;
static long calls;
static int hit;
/* The file a struck removal left in place: the program could not remove it, so it is not a leftover of
 * the program's own making. */
static char struckRemoval[4096];

__attribute__((constructor)) static void readPlan(void)
{
    const char* plan = getenv("QOR_FAULT");
    if (plan == NULL) {
        return;
    }
    if (strncmp(plan, "enospc:", 7) == 0) {
        kind = NoSpace;
    } else if (strncmp(plan, "eio:", 4) == 0) {
        kind = Failing;
    } else if (strncmp(plan, "kill:", 5) == 0) {
        kind = Kill;
    }
    const char* colon = strchr(plan, ':');
    target = colon != NULL ? atol(colon + 1) : 0;
}

void qor_fault_arm(int on)
{
    armed = on;
}

long qor_fault_calls(void)
{
    return calls;
}

int qor_fault_hit(void)
{
    return hit;
}

const char* qor_fault_struck_removal(void)
{
    return struckRemoval;
}

/* Sets the plan from inside the program (for faults injected in the test process itself). */
void qor_fault_plan(int newKind, long call)
{
    kind = newKind;
    target = call;
    calls = 0;
    hit = 0;
    struckRemoval[0] = '\0';
}

/* Nonzero when this call is to fail; errno is then set. */
static int strike(int noSpaceErrno)
{
    if (!armed) {
        return 0;
    }
    ++calls;
    if (kind == Count || calls != target) {
        return 0;
    }
    hit = 1;
    if (kind == Kill) {
        raise(SIGKILL);
    }
    errno = kind == NoSpace ? noSpaceErrno : EIO;
    return 1;
}

static int regular(int fd)
{
    struct stat info;
    return fd > 2 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

#define COMMA ,
#define NEXT(name) static __typeof__(name)* real_##name; if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

static int changing(int flags)
{
    return (flags & (O_CREAT | O_TRUNC)) != 0;
}

/* The opens that create or truncate a file; the mode is there only with O_CREAT or O_TMPFILE. */
#define OPENING(name, leading, passed)                                                                  \
    int name(leading const char* path, int flags, ...)                                                  \
    {                                                                                                   \
        NEXT(name);                                                                                     \
        mode_t mode = 0;                                                                                \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                            \
            va_list args;                                                                               \
            va_start(args, flags);                                                                      \
            mode = va_arg(args, mode_t);                                                                \
            va_end(args);                                                                               \
        }                                                                                               \
        if (changing(flags) && strike(ENOSPC)) {                                                        \
            return -1;                                                                                  \
        }                                                                                               \
        return real_##name(passed path, flags, mode);                                                   \
    }

#define NOTHING
OPENING(open, NOTHING, NOTHING)
OPENING(open64, NOTHING, NOTHING)
OPENING(openat, int dir COMMA, dir COMMA)
OPENING(openat64, int dir COMMA, dir COMMA)

/* A call that changes a file, struck with `failure` when a full disk would fail it, EIO otherwise. */
#define CHANGING(type, name, parameters, arguments, counted, failure)                                   \
    type name parameters                                                                                \
    {                                                                                                   \
        NEXT(name);                                                                                     \
        if ((counted) && strike(failure)) {                                                             \
            return -1;                                                                                  \
        }                                                                                               \
        return real_##name arguments;                                                                   \
    }

CHANGING(ssize_t, write, (int fd, const void* data, size_t size), (fd, data, size), regular(fd), ENOSPC)
CHANGING(ssize_t, pwrite, (int fd, const void* data, size_t size, off_t at), (fd, data, size, at), regular(fd),
         ENOSPC)
CHANGING(ssize_t, pwrite64, (int fd, const void* data, size_t size, off64_t at), (fd, data, size, at),
         regular(fd), ENOSPC)
CHANGING(ssize_t, writev, (int fd, const struct iovec* parts, int count), (fd, parts, count), regular(fd),
         ENOSPC)
CHANGING(int, ftruncate, (int fd, off_t size), (fd, size), regular(fd), ENOSPC)
CHANGING(int, ftruncate64, (int fd, off64_t size), (fd, size), regular(fd), ENOSPC)
CHANGING(int, fsync, (int fd), (fd), 1, ENOSPC)
CHANGING(int, fdatasync, (int fd), (fd), 1, ENOSPC)
CHANGING(int, rename, (const char* from, const char* to), (from, to), 1, ENOSPC)
CHANGING(int, renameat, (int fromDir, const char* from, int toDir, const char* to), (fromDir, from, toDir, to),
         1, ENOSPC)
CHANGING(int, renameat2, (int fromDir, const char* from, int toDir, const char* to, unsigned int how),
         (fromDir, from, toDir, to, how), 1, ENOSPC)
/* Keeps the absolute name of a file whose removal was struck; `dir` as for unlinkat(). */
static void rememberRemoval(int dir, const char* path)
{
    char folder[sizeof struckRemoval];
    folder[0] = '\0';
    if (path[0] != '/') {
        char link[32];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dir);
        const ssize_t size = dir == AT_FDCWD ? (getcwd(folder, sizeof folder) ? (ssize_t)strlen(folder) : -1)
                                             : readlink(link, folder, sizeof folder - 1);
        folder[size > 0 ? size : 0] = '\0';
    }
    snprintf(struckRemoval, sizeof struckRemoval, "%s%s%s", folder, folder[0] != '\0' ? "/" : "", path);
}

int unlink(const char* path)
{
    NEXT(unlink);
    if (strike(EIO)) {
        rememberRemoval(AT_FDCWD, path);
        return -1;
    }
    return real_unlink(path);
}

int unlinkat(int dir, const char* path, int how)
{
    NEXT(unlinkat);
    if (strike(EIO)) {
        rememberRemoval(dir, path);
        return -1;
    }
    return real_unlinkat(dir, path, how);
}
CHANGING(int, mkdir, (const char* path, mode_t mode), (path, mode), 1, ENOSPC)
CHANGING(int, fchmod, (int fd, mode_t mode), (fd, mode), 1, EIO)
CHANGING(int, chmod, (const char* path, mode_t mode), (path, mode), 1, EIO)
CHANGING(int, fchown, (int fd, uid_t owner, gid_t group), (fd, owner, group), 1, EIO)
