#pragma once
// A limit on the size of the files the process writes, while it lives: a
// write beyond it fails, as on a full disk, whoever runs the test.

#include <csignal>

#include <sys/resource.h>

// Files written while it lives stop at a size (the write fails beyond it).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_earlier);
        rlimit limit = m_earlier;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_earlier);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_earlier{};
    void (*m_signal)(int) = nullptr;
};
