/*
 * Qt widget helpers that apply the text and twips rules of mdlmain: a case-blind search in combo
 * and list widgets, colouring a tree row by a column rule, checking a typed hour against the last
 * valid one kept in the box's "tag" property, and testing whether the cursor lies on a widget.
 * Given a null widget, each returns at once, with -1 or false where it has a result.
 */
#include "mdlfenetres.h"

#include "mdlmain.h"

#include "platform/twips.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QWidget>

int chercheListe(const QComboBox* list, const QString& text)
{
    if (!list)
        return -1;
    // Both sides are upper-cased, so "abc" finds an entry "ABC"; with repeated names the first
    // match wins.
    const QString wanted = text.toUpper();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).toUpper() == wanted)
            return i;
    return -1;
}

int chercheListe(const QListWidget* list, const QString& text)
{
    if (!list)
        return -1;
    const QString wanted = text.toUpper();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().toUpper() == wanted)
            return i;
    return -1;
}

void coloreLigne(QTreeWidget* list, int row, const QColor& colour, bool bold, int column)
{
    // Rows are numbered from 1, as the list's items are. Column 0 colours the
    // whole row (bold on every column but the first), column 1 only the first
    // column, column c the c-th column alone.
    if (!list || row < 1 || row > list->topLevelItemCount())
        return;
    // topLevelItem counts from 0, so row 1 is item 0.
    QTreeWidgetItem* item = list->topLevelItem(row - 1);
    auto paint = [&](int col, bool makeBold) {
        // A column past the view's column count is skipped: column 5 on a three-column view
        // changes nothing.
        if (col < 0 || col >= list->columnCount())
            return;
        item->setForeground(col, colour);
        if (makeBold) {
            QFont font = item->font(col);
            font.setBold(true);
            item->setFont(col, font);
        }
    };
    if (column == 0) {
        paint(0, false);
        for (int c = 1; c < list->columnCount(); ++c)
            paint(c, bold);
    } else if (column == 1) {
        // The bold flag is not used here, so the first column never turns bold.
        paint(0, false);
    } else if (column >= 2) {
        // Column c is index c - 1, so column 3 colours index 2; a negative column matches no
        // branch and changes nothing.
        paint(column - 1, bold);
    }
}

void verifHeure(QLineEdit* box, const QColor& warning)
{
    if (!box)
        return;
    // A valid entry is written back normalised, as "9h5" becoming "09:50", and becomes the new
    // fallback.
    const QString hour = normaliseSaisieHeure(box->text());
    if (!hour.isEmpty()) {
        box->setText(hour);
        box->setProperty("tag", hour);
        return;
    }
    // An invalid entry turns the text to the warning colour and puts back the last valid value;
    // with no tag yet, the box is emptied.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, warning);
    box->setPalette(palette);
    box->setText(box->property("tag").toString());
}

bool sourisSurObjet(const QWidget* control, const QWidget* window)
{
    if (!control || !window)
        return false;
    const QRect g = control->geometry();
    // The geometry is in pixels and relative to the parent; it is turned to twips and tested with
    // the window's position as offset.
    const QRect twips(Twips::fromPixels(g.x()), Twips::fromPixels(g.y()), Twips::fromPixels(g.width()),
                      Twips::fromPixels(g.height()));
    const QPoint windowTwips(Twips::fromPixels(window->x()), Twips::fromPixels(window->y()));
    return sourisSurObjet(QCursor::pos(), twips, windowTwips);
}
