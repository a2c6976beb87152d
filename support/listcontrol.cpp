/*
 * Forwards each list operation to the list widget when one is set, otherwise to the combo box. A
 * null ListControl does nothing, counts 0 and reads empty texts.
 */
#include "listcontrol.h"

#include <QComboBox>
#include <QListWidget>

void ListControl::clear()
{
    if (m_list)
        m_list->clear();
    else if (m_combo)
        m_combo->clear();
}

void ListControl::addItem(const QString& text)
{
    if (m_list)
        m_list->addItem(text);
    else if (m_combo)
        m_combo->addItem(text);
}

int ListControl::count() const
{
    if (m_list)
        return m_list->count();
    if (m_combo)
        return m_combo->count();
    return 0;
}

QString ListControl::itemText(int index) const
{
    if (m_list) {
        const QListWidgetItem* item = m_list->item(index);
        // An index outside the list gives no item, and so the empty text.
        return item ? item->text() : QString();
    }
    return m_combo ? m_combo->itemText(index) : QString();
}

void ListControl::setItemText(int index, const QString& text)
{
    if (m_list) {
        if (QListWidgetItem* item = m_list->item(index))
            item->setText(text);
    } else if (m_combo) {
        m_combo->setItemText(index, text);
    }
}

void ListControl::removeItem(int index)
{
    // takeItem hands the item over to the caller, so it is deleted here.
    if (m_list)
        delete m_list->takeItem(index);
    else if (m_combo)
        m_combo->removeItem(index);
}
