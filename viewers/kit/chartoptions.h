#pragma once
// The option groups of a viewer's chart-options panel, saved one key per
// control under a word and the control's index digit ("graph0" to "graph4")
// in the viewer's section of the statistics settings, and read back when the
// window loads. Each viewer saves its groups in its own order.

#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QCheckBox;

namespace ViewerKit {

// Option buttons: "True" or "False" each.
void saveOptionGroup(const QString& section, const QString& word, const QList<QAbstractButton*>& buttons);
// Check boxes: their value as a number, "0" clear, "1" ticked, "2" greyed.
void saveCheckGroup(const QString& section, const QString& word, const QList<QCheckBox*>& boxes);

// Reads option buttons back in index order: each key that reads true chooses
// its button from code, which runs click(index) when that changes it; so the
// last true key of the group stays chosen. When no button of the group is
// chosen after that, fallback (when not -1) is chosen the same way.
void readOptionGroup(const QString& section, const QString& word, const QList<QAbstractButton*>& buttons,
                     const std::function<void(int)>& click, int fallback);
// Reads check boxes back: each takes the number its key holds (missing "0").
void readCheckGroup(const QString& section, const QString& word, const QList<QCheckBox*>& boxes);

} // namespace ViewerKit
