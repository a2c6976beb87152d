#pragma once
// The generator's random numbers: splitmix64, written out here so that one
// seed gives the same numbers on every machine and with every library (the
// standard distributions are not the same everywhere).

#include <QtGlobal>

class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed) {}

    // Seeds derived from one seed and a few values (a day, a purpose).
    static quint64 mix(quint64 seed, quint64 value)
    {
        Rng r(seed ^ (value * 0x9E3779B97F4A7C15ULL));
        r.next();
        return r.next();
    }

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // 0 to n − 1 (0 when n ≤ 0).
    int below(int n) { return n <= 0 ? 0 : int((next() >> 11) % quint64(n)); }
    // from to to, both included.
    int between(int from, int to) { return from + below(to - from + 1); }
    // True with the chance of percent in 100.
    bool percent(int percent) { return below(100) < percent; }

private:
    quint64 m_state;
};
