/*
 * Builds forms from control tables. Each spec becomes a Qt widget, parented to the form or to a
 * named earlier holder. It is captioned from the language lookup or a fixed text, given its name,
 * and placed after its twips rectangle is turned into pixels.
 */
#include "formtable.h"

#include "twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace FormTable {

QFont bold(const QFont& base, int points)
{
    QFont f = base;
    f.setBold(true);
    // Points of zero or below keep the base font's size.
    if (points > 0)
        f.setPointSize(points);
    return f;
}

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width), Twips::toPixels(height));
}

void build(QWidget* form, std::span<const ControlSpec> table, const TextLookup& text)
{
    for (const ControlSpec& control : table) {
        QWidget* parent = form;
        // findChild searches all descendants, so a holder inside another frame is found; a name
        // not built yet leaves the control on the form itself.
        if (control.parent)
            if (auto* holder = form->findChild<QWidget*>(QLatin1String(control.parent)))
                parent = holder;
        QString caption;
        // A language text wins over fixedText, and only when a lookup was passed; with neither,
        // the caption stays empty.
        if (control.text.isSet() && text)
            caption = text(control.text);
        else if (control.fixedText)
            caption = QString::fromUtf8(control.fixedText);

        QWidget* w = nullptr;
        switch (control.kind) {
        case ControlKind::Label:
        case ControlKind::PictureBox: w = new QLabel(caption, parent); break;
        case ControlKind::TextBox: w = new QLineEdit(caption, parent); break;
        case ControlKind::CheckBox: w = new QCheckBox(caption, parent); break;
        case ControlKind::OptionButton: w = new QRadioButton(caption, parent); break;
        case ControlKind::CommandButton: w = new QPushButton(caption, parent); break;
        // These kinds get no caption even when the table gives one.
        case ControlKind::ComboBox: w = new QComboBox(parent); break;
        case ControlKind::ListBox: w = new QListWidget(parent); break;
        case ControlKind::Frame: w = new QGroupBox(caption, parent); break;
        case ControlKind::ProgressBar: w = new QProgressBar(parent); break;
        }
        // The name is what control() and findChild look the widget up by.
        w->setObjectName(QLatin1String(control.name));
        place(w, control.left, control.top, control.width, control.height);
    }
}

} // namespace FormTable
