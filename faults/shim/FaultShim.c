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

/* Sets the plan from inside the program (for faults injected in the test process itself). */
void qor_fault_plan(int newKind, long call)
{
    kind = newKind;
    target = call;
    calls = 0;
    hit = 0;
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

#define NEXT(name) static __typeof__(name)* real_##name; if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

static int changing(int flags)
{
    return (flags & (O_CREAT | O_TRUNC)) != 0;
}

int open(const char* path, int flags, ...)
{
    NEXT(open);
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (changing(flags) && strike(ENOSPC)) {
        return -1;
    }
    return real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    NEXT(open64);
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (changing(flags) && strike(ENOSPC)) {
        return -1;
    }
    return real_open64(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...)
{
    NEXT(openat);
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (changing(flags) && strike(ENOSPC)) {
        return -1;
    }
    return real_openat(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...)
{
    NEXT(openat64);
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (changing(flags) && strike(ENOSPC)) {
        return -1;
    }
    return real_openat64(dir, path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size)
{
    NEXT(write);
    if (regular(fd) && strike(ENOSPC)) {
        return -1;
    }
    return real_write(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    NEXT(pwrite);
    if (regular(fd) && strike(ENOSPC)) {
        return -1;
    }
    return real_pwrite(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset)
{
    NEXT(pwrite64);
    if (regular(fd) && strike(ENOSPC)) {
        return -1;
    }
    return real_pwrite64(fd, data, size, offset);
}

ssize_t writev(int fd, const struct iovec* parts, int count)
{
    NEXT(writev);
    if (regular(fd) && strike(ENOSPC)) {
        return -1;
    }
    return real_writev(fd, parts, count);
}

int ftruncate(int fd, off_t size)
{
    NEXT(ftruncate);
    if (regular(fd) && strike(ENOSPC)) {
        return -1;
    }
    return real_ftruncate(fd, size);
}

int ftruncate64(int fd, off64_t size)
{
    NEXT(ftruncate64);
    if (regular(fd) && strike(ENOSPC)) {
        return -1;
    }
    return real_ftruncate64(fd, size);
}

int fsync(int fd)
{
    NEXT(fsync);
    if (strike(ENOSPC)) {
        return -1;
    }
    return real_fsync(fd);
}

int fdatasync(int fd)
{
    NEXT(fdatasync);
    if (strike(ENOSPC)) {
        return -1;
    }
    return real_fdatasync(fd);
}

int rename(const char* from, const char* to)
{
    NEXT(rename);
    if (strike(ENOSPC)) {
        return -1;
    }
    return real_rename(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    NEXT(renameat);
    if (strike(ENOSPC)) {
        return -1;
    }
    return real_renameat(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    NEXT(renameat2);
    if (strike(ENOSPC)) {
        return -1;
    }
    return real_renameat2(fromDir, from, toDir, to, flags);
}

int unlink(const char* path)
{
    NEXT(unlink);
    if (strike(EIO)) {
        return -1;
    }
    return real_unlink(path);
}

int unlinkat(int dir, const char* path, int flags)
{
    NEXT(unlinkat);
    if (strike(EIO)) {
        return -1;
    }
    return real_unlinkat(dir, path, flags);
}

int mkdir(const char* path, mode_t mode)
{
    NEXT(mkdir);
    if (strike(ENOSPC)) {
        return -1;
    }
    return real_mkdir(path, mode);
}

int fchmod(int fd, mode_t mode)
{
    NEXT(fchmod);
    if (strike(EIO)) {
        return -1;
    }
    return real_fchmod(fd, mode);
}

int chmod(const char* path, mode_t mode)
{
    NEXT(chmod);
    if (strike(EIO)) {
        return -1;
    }
    return real_chmod(path, mode);
}

int fchown(int fd, uid_t owner, gid_t group)
{
    NEXT(fchown);
    if (strike(EIO)) {
        return -1;
    }
    return real_fchown(fd, owner, group);
}
