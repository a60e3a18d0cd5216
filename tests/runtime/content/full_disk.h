#pragma once

// A disk with room for files of up to `bytes` only: the process's file-size limit, so writes fail
// midway the way a full disk makes them fail (with "File too large"), whoever runs the tests.

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

class FullDisk {
public:
    explicit FullDisk(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = _old;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct rlimit _old {};
    void (*_oldHandler)(int) = nullptr;
};
