#pragma once

#include <sys/resource.h>

#include <csignal>

namespace bombo_test
{
// While it lives, the process may write no file past `bytes`, as on a disk that fills up: writes beyond
// fail instead of raising SIGXFSZ. `active()` says whether the limit could be set.
class DiskLimit
{
public:
    explicit DiskLimit(rlim_t bytes) : previousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        if (getrlimit(RLIMIT_FSIZE, &previous) != 0)
            return;
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        limitSet = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }

    ~DiskLimit()
    {
        if (limitSet)
            setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

    bool active() const { return limitSet; }

    DiskLimit(const DiskLimit&) = delete;
    DiskLimit& operator=(const DiskLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int);
    bool limitSet = false;
};
} // namespace bombo_test
