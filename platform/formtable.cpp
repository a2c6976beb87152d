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

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width), Twips::toPixels(height));
}

void build(QWidget* form, std::span<const ControlSpec> table, const TextLookup& text)
{
    for (const ControlSpec& spec : table) {
        QWidget* parent = form;
        if (spec.parent)
            if (auto* holder = form->findChild<QWidget*>(QLatin1String(spec.parent)))
                parent = holder;
        QString caption;
        if (spec.text.isSet() && text)
            caption = text(spec.text);
        else if (spec.fixedText)
            caption = QString::fromUtf8(spec.fixedText);

        QWidget* w = nullptr;
        switch (spec.kind) {
        case ControlKind::Label:
        case ControlKind::PictureBox: w = new QLabel(caption, parent); break;
        case ControlKind::TextBox: w = new QLineEdit(caption, parent); break;
        case ControlKind::CheckBox: w = new QCheckBox(caption, parent); break;
        case ControlKind::OptionButton: w = new QRadioButton(caption, parent); break;
        case ControlKind::CommandButton: w = new QPushButton(caption, parent); break;
        case ControlKind::ComboBox: w = new QComboBox(parent); break;
        case ControlKind::ListBox: w = new QListWidget(parent); break;
        case ControlKind::Frame: w = new QGroupBox(caption, parent); break;
        case ControlKind::ProgressBar: w = new QProgressBar(parent); break;
        }
        w->setObjectName(QLatin1String(spec.name));
        place(w, spec.left, spec.top, spec.width, spec.height);
    }
}

} // namespace FormTable
