#pragma once
// A fixed array that hosts index from 1, as the control's records number
// their groups and agents (group 1 to 8, agent 1 to 32).

#include <QtGlobal>

#include <array>
#include <cstddef>

template <typename T, std::size_t N>
struct OneBasedArray {
    static constexpr qsizetype Lower = 1;
    static constexpr qsizetype Upper = static_cast<qsizetype>(N);

    std::array<T, N> items{};

    T& operator[](qsizetype i)
    {
        Q_ASSERT(i >= Lower && i <= Upper);
        return items[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](qsizetype i) const
    {
        Q_ASSERT(i >= Lower && i <= Upper);
        return items[static_cast<std::size_t>(i - 1)];
    }
    static constexpr qsizetype size() { return static_cast<qsizetype>(N); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    bool operator==(const OneBasedArray&) const = default;
};
