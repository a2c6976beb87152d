#pragma once
// A one-dimensional array as a host dimensions it: its elements and the index
// of its first element. Requests that take such an array read it by index, so
// an array that starts at 1 keeps that numbering here.

#include <QList>

template <typename T>
struct VbArray {
    VbArray() = default;
    // An array indexed from lowerBound (0 unless given).
    VbArray(QList<T> values, qsizetype lower = 0)
        : lowerBound(lower)
        , elements(std::move(values))
    {
    }

    qsizetype lowerBound = 0;
    QList<T> elements;

    qsizetype upperBound() const { return lowerBound + elements.size() - 1; }
    // The element at index, or nullptr when the array has none there.
    const T* at(qsizetype index) const
    {
        const qsizetype i = index - lowerBound;
        return i >= 0 && i < elements.size() ? &elements[i] : nullptr;
    }
};
