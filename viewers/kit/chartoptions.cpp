/*
 * Saves a viewer's chart option groups to the statistics settings and reads them back, one key per
 * control named by a word and the control's index. Option buttons are stored as "True" or "False"
 * and check boxes as a number. On reading, each true option is chosen through selectFromCode so
 * the window's click handler still runs. A fallback covers a group left with no choice.
 */
#include "viewers/kit/chartoptions.h"

#include "viewers/kit/codeselection.h"
#include "viewers/kit/hourrange.h"
#include "viewers/kit/settingstext.h"

#include "platform/registrysettings.h"

#include <QCheckBox>

namespace ViewerKit {

namespace {

// For example, keyOf("graph", 3) gives "graph3", and index 10 gives "graph10"; keys carry no
// separator or padding.
QString keyOf(const QString& word, int index)
{
    return word + QString::number(index);
}

// A check box's value as the settings hold it: 0 clear, 1 ticked, 2 greyed.
int checkValue(Qt::CheckState state)
{
    return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

} // namespace

void saveOptionGroup(const QString& section, const QString& word, const QList<QAbstractButton*>& buttons)
{
    // A null button is saved as "False", so the group still writes a key for every index.
    for (int i = 0; i < buttons.size(); ++i)
        SettingsStore::SaveSetting(statisticsSettings, section, keyOf(word, i),
                                   buttons[i] && buttons[i]->isChecked() ? QStringLiteral("True")
                                                                         : QStringLiteral("False"));
}

void saveCheckGroup(const QString& section, const QString& word, const QList<QCheckBox*>& boxes)
{
    // A null box is saved as "0", keeping one key per index as the option groups do.
    for (int i = 0; i < boxes.size(); ++i)
        SettingsStore::SaveSetting(statisticsSettings, section, keyOf(word, i),
                                   QString::number(boxes[i] ? checkValue(boxes[i]->checkState()) : 0));
}

void readOptionGroup(const QString& section, const QString& word, const QList<QAbstractButton*>& buttons,
                     const std::function<void(int)>& click, int fallback)
{
    // QList::value gives a null button for an index past the list's end, so a fallback beyond the
    // group passes null to selectFromCode.
    auto choose = [&](int index) {
        selectFromCode(buttons.value(index), [&click, index] {
            if (click)
                click(index);
        });
    };
    for (int i = 0; i < buttons.size(); ++i)
        if (truthValue(SettingsStore::GetSetting(statisticsSettings, section, keyOf(word, i), QStringLiteral("False"))))
            choose(i);
    // Any checked button counts here, not only one chosen above, so a button already checked
    // before reading keeps the fallback from being applied.
    for (QAbstractButton* button : buttons)
        if (button && button->isChecked())
            return;
    // A negative fallback leaves the group with nothing chosen when no key read true.
    if (fallback >= 0)
        choose(fallback);
}

void readCheckGroup(const QString& section, const QString& word, const QList<QCheckBox*>& boxes)
{
    for (int i = 0; i < boxes.size(); ++i) {
        if (!boxes[i])
            continue;
        // A number other than 1 or 2 clears the box.
        const int value = wholeNumber(SettingsStore::GetSetting(statisticsSettings, section, keyOf(word, i),
                                                                QStringLiteral("0")));
        // Only value 2 turns tristate on, so the box can take the greyed state; a box that is
        // already tristate keeps that property for 0 or 1.
        if (value == 2)
            boxes[i]->setTristate(true);
        boxes[i]->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
}

} // namespace ViewerKit
