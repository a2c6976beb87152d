#pragma once
// The host's stored form of a control's properties. A host implements it over
// whatever it keeps its settings in; the control reads its properties from it
// when a stored instance is loaded and writes them when the host saves.

#include "acdcontrol/quorvane_global.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class QUORVANE_EXPORT PropertyBag {
public:
    virtual ~PropertyBag();
    // The stored value, or nothing when the key is not stored.
    virtual std::optional<QVariant> readValue(const QString& key) const = 0;
    virtual void writeValue(const QString& key, const QVariant& value) = 0;
    // Makes the key not stored.
    virtual void removeValue(const QString& key) = 0;
};

// A bag in memory: keys compared without case, kept in the order written.
class QUORVANE_EXPORT MemoryPropertyBag : public PropertyBag {
public:
    std::optional<QVariant> readValue(const QString& key) const override;
    void writeValue(const QString& key, const QVariant& value) override;
    void removeValue(const QString& key) override;

    QStringList keys() const;

private:
    QList<std::pair<QString, QVariant>> m_entries;
};
