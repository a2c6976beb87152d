#pragma once
// A list box or a combo box of a window, as the transfer routines fill and
// trim it: clear, add an item, count, read and write an item's text, remove
// an item. A default-constructed ListControl stands for "no list".

#include <QString>

class QComboBox;
class QListWidget;

class ListControl {
public:
    ListControl() = default;
    ListControl(QListWidget* list) : m_list(list) {}
    ListControl(QComboBox* combo) : m_combo(combo) {}

    bool isNull() const { return !m_list && !m_combo; }
    explicit operator bool() const { return !isNull(); }

    void clear();
    void addItem(const QString& text);
    int count() const;
    QString itemText(int index) const;
    void setItemText(int index, const QString& text);
    void removeItem(int index);

private:
    QListWidget* m_list = nullptr;
    QComboBox* m_combo = nullptr;
};
