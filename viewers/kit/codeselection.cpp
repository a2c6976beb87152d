#include "viewers/kit/codeselection.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace ViewerKit {

namespace {

bool ran(const Handler& handler)
{
    if (handler)
        handler();
    return true;
}

} // namespace

bool selectFromCode(QAbstractButton* button, const Handler& handler)
{
    return setCheckedFromCode(button, true, handler);
}

bool setCheckedFromCode(QAbstractButton* button, bool checked, const Handler& handler)
{
    if (!button || button->isChecked() == checked)
        return false;
    button->setChecked(checked);
    if (button->isChecked() != checked)
        return false;
    return ran(handler);
}

bool selectFromCode(QComboBox* list, int index, const Handler& handler)
{
    if (!list || index < -1 || index >= list->count() || list->currentIndex() == index)
        return false;
    {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(index);
    }
    return ran(handler);
}

bool selectFromCode(QListWidget* list, int index, const Handler& handler)
{
    if (!list || index < -1 || index >= list->count() || list->currentRow() == index)
        return false;
    {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(index);
    }
    return ran(handler);
}

} // namespace ViewerKit
