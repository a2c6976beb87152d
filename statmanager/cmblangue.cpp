/*
 * Wraps a combo box so that it shows the language list and reports the chosen language.
 * FillLanguageList must run first, because selectedIndex checks the box's index against the list
 * that call stored.
 */
#include "cmblangue.h"

#include <QComboBox>

LanguageCombo::LanguageCombo(QComboBox* box)
    : m_box(box)
{
    // A typed text stays a text: it never becomes an entry of the list.
    m_box->setInsertPolicy(QComboBox::NoInsert);
}

void LanguageCombo::FillLanguageList(const QString& currentLanguage)
{
    m_box->clear();
    m_list = ::FillLanguageList(currentLanguage);
    m_box->addItems(m_list.names);
    m_box->setCurrentIndex(m_list.selected);
}

int LanguageCombo::selectedIndex() const
{
    // An index outside the stored names gives -1, as does an editable box whose typed text differs
    // from the item at that index.
    const int index = m_box->currentIndex();
    if (index < 0 || index >= m_list.names.size())
        return -1;
    if (m_box->isEditable() && m_box->currentText() != m_box->itemText(index))
        return -1;
    return index;
}

int LanguageCombo::SelectedLanguageNumber() const
{
    return ::SelectedLanguageNumber(m_list, selectedIndex());
}
