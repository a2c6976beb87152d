#pragma once
// cmbLangue: the language list in a combo box. The box shows the languages'
// names; their numbers stay beside it at the same positions. The box is a
// drop-down list (the address dialog) or takes typed text (the configuration
// window), where a typed text selects no entry.

#include "statmanager/common/languagechoice.h"

class QComboBox;

class LanguageCombo {
public:
    explicit LanguageCombo(QComboBox* box);

    // FillLanguageList into the box: the names in number order, the current
    // language selected when it is listed, else no selection.
    void FillLanguageList(const QString& currentLanguage);

    // The selected position; -1 with no selection or a typed text.
    int selectedIndex() const;
    // SelectedLanguageNumber of the box: 0 without a selection.
    int SelectedLanguageNumber() const;

    const LanguageList& list() const { return m_list; }

private:
    QComboBox* m_box;
    LanguageList m_list;
};
