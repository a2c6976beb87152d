/*
 * Gives PropertyBag its out-of-line destructor and keeps MemoryPropertyBag's entries in a list
 * searched in order, with keys matched without case.
 */
#include "propertybag.h"

PropertyBag::~PropertyBag() = default;

std::optional<QVariant> MemoryPropertyBag::readValue(const QString& key) const
{
    for (const auto& [k, v] : m_entries)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

void MemoryPropertyBag::writeValue(const QString& key, const QVariant& value)
{
    for (auto& [k, v] : m_entries) {
        // A key written again in another case keeps its first spelling and its place; only the
        // value changes.
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    m_entries.append({key, value});
}

void MemoryPropertyBag::removeValue(const QString& key)
{
    m_entries.removeIf([&](const auto& e) { return e.first.compare(key, Qt::CaseInsensitive) == 0; });
}

QStringList MemoryPropertyBag::keys() const
{
    QStringList out;
    for (const auto& e : m_entries)
        out << e.first;
    return out;
}
