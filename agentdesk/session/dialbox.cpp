/*
 * Keeps the dial box and its directory list as plain state that the window paints. A text change
 * sets the button's look and restarts the typing timer for names. The timer's tick, or Enter, runs
 * the directory search on the desk's web-service slot. Enter on a result writes its number into
 * the box and replays Enter there, so that it is dialled. Each visible change ends in paint, which
 * calls the window's changed hook.
 */
#include "dialbox.h"

#include "agentdesk/session/desk.h"
#include "mdlmain.h"
#include "outgoingcall.h"
#include "sessionvalues.h"

#include "agentdesk/records/recordswindows.h"

#include <Qt>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

bool DialBox::estNumero(const QString& text)
{
    return texteAutorise(text, kCaracteresNumero);
}

QString DialBox::numeroAComposer(const QString& numero)
{
    const QString open = QStringLiteral(" (");
    // Example: "Dupont (01 23 45)" gives "01 23 45"; a text with no " (" or with two is returned
    // whole.
    if (numero.count(open) != 1)
        return numero;
    QString part = numero.mid(numero.indexOf(open) + open.size());
    part.remove(QLatin1Char(')'));
    return part;
}

void DialBox::paint()
{
    if (changed)
        changed();
}

void DialBox::demarreSaisie(bool run)
{
    tmrSaisieActif = run;
    if (tmrSaisie)
        tmrSaisie(run);
}

void DialBox::donneFocus(Focus target)
{
    // The focus events run here at once, whether or not the window system
    // delivers its own (which only repeat them).
    if (target != focus) {
        if (focus == Focus::Box)
            txtMakeCall_LostFocus();
        if (target == Focus::Box)
            txtMakeCall_GotFocus();
        else
            lstResults_GotFocus();
    }
    if (focusTo)
        focusTo(target);
}

// ---------------------------------------------------------------------------
// The box

void DialBox::txtMakeCall_Change(const QString& newText)
{
    text = newText;
    // 1. The frame and the dial button.
    if (!text.isEmpty()) {
        picCall = 1;
        imgCallEnabled = true;
    } else {
        picCall = 0;
        imgCallEnabled = false;
    }
    // 2. Filled from the list: nothing more.
    if (!noChange) {
        // 3. Too short to search.
        if (text.size() < 2)
            lstResultsVisible = false;
        // 4. A name is searched once the typing pauses.
        demarreSaisie(false);
        if (!estNumero(text))
            demarreSaisie(true);
    }
    paint();
    m_desk.files.logErreur(QStringLiteral("frmMain.txtMakeCall_Change"));
}

void DialBox::txtMakeCall_GotFocus()
{
    focus = Focus::Box;
    derniereRecherche = text;
}

void DialBox::txtMakeCall_LostFocus()
{
    demarreSaisie(false);
}

bool DialBox::txtMakeCall_KeyDown(int key)
{
    if (isEnter(key)) {
        // Enter on a blank box is still taken, so the window does nothing more with it.
        if (text.trimmed().isEmpty())
            return true;
        // A name, or text whose dial button is disabled, is searched at once instead.
        if (imgCallEnabled && estNumero(text)) {
            imgCall_Click();
            lstResultsVisible = false;
            paint();
        } else {
            demarreSaisie(false);
            refreshLst();
        }
        return true;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        if (lstResultsVisible && !lstResults.isEmpty()) {
            // Down selects the first result and Up the last, then the focus moves to the list.
            selection = key == Qt::Key_Down ? 0 : static_cast<int>(lstResults.size()) - 1;
            paint();
            donneFocus(Focus::List);
        }
        return true;
    }
    if (key == Qt::Key_Escape) {
        lstResultsVisible = false;
        paint();
        return true;
    }
    return false;
}

void DialBox::tmrSaisie_Timer()
{
    // Searches only when the text has changed since the last search and has at least two
    // characters.
    if (text != derniereRecherche && text.size() > 1) {
        // The switch is still busy with another request of the desktop: the
        // search waits for the next tick.
        if (m_desk.records.frmWS().occupe())
            return;
        demarreSaisie(false);
        refreshLst();
        derniereRecherche = text;
    }
}

// ---------------------------------------------------------------------------
// The dial button

void DialBox::imgCall_Click()
{
    if (!text.trimmed().isEmpty() && estNumero(text)) {
        const QString numero = text; // the box keeps what was typed
        lanceAppel(m_desk, numero);
    }
    m_desk.files.logErreur(QStringLiteral("frmMain.imgCall_Click"));
}

void DialBox::imgCall_MouseMove()
{
    // Redraws only on the change to the hover look, not on every move.
    if (m_desk.session.boolWSActif && picCall != 2) {
        picCall = 2;
        paint();
    }
}

// ---------------------------------------------------------------------------
// The directory

void DialBox::refreshLst()
{
    if (sablier)
        sablier(true);
    lstResults.clear();
    selection = -1;

    // Element k of the search's result is entry k - 1; a failed or empty
    // search gives one empty entry, hence an empty list.
    const QStringList entries = m_desk.records.frmWS().getListeNoms(text);
    for (const QString& entry : entries) {
        if (entry.isEmpty())
            continue;
        const QStringList parts = entry.split(QLatin1Char('|'));
        // Example: "Dupont|01 23 (45)|2" gives the name "Dupont", the number "01 23 (45)" and the
        // icon "tel2"; missing fields become empty.
        lstResults.append({parts.value(0), parts.value(1), QStringLiteral("tel") + parts.value(2)});
    }
    ++resultatsVersion;

    lstResultsVisible = true;
    lstResultsLeft = kLeftResultats;
    // The box keeps or gets the focus, so the agent can go on typing while the results show.
    donneFocus(Focus::Box);
    if (!lstResults.isEmpty())
        selection = 0;
    paint();
    if (sablier)
        sablier(false);
    m_desk.files.logErreur(QStringLiteral("frmMain.refreshLst"));
}

DialBox::SuiteTouche DialBox::lstResults_KeyDown(int key)
{
    const bool hasSelection = selection >= 0 && selection < lstResults.size();
    if (isEnter(key)) {
        if (!hasSelection)
            return SuiteTouche::Prise;
        // Cut to the box's 15-character length.
        const QString numero = numeroAComposer(lstResults.at(selection).numero).left(kLongueurMax);
        // noChange keeps the change handler from starting a name search for text that came from
        // the list.
        noChange = true;
        if (setText)
            setText(numero);
        else
            txtMakeCall_Change(numero);
        noChange = false;
        // Replays Enter in the box: a number is dialled, anything else is searched.
        txtMakeCall_KeyDown(Qt::Key_Return);
        return SuiteTouche::Prise;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        if (!hasSelection)
            return SuiteTouche::Prise;
        // At the last row with Down, or at the first with Up, the focus goes back to the box
        // instead of moving.
        const bool atEnd = key == Qt::Key_Down ? selection == lstResults.size() - 1 : selection == 0;
        if (!atEnd)
            return SuiteTouche::PourLaListe;
        donneFocus(Focus::Box);
        return SuiteTouche::Prise;
    }
    if (key == Qt::Key_Escape) {
        lstResultsVisible = false;
        paint();
        return SuiteTouche::Prise;
    }
    // Any other key sends the focus back to the box, which then receives the key itself.
    donneFocus(Focus::Box);
    return SuiteTouche::PourLaBoite;
}

void DialBox::lstResults_DblClick()
{
    lstResults_KeyDown(Qt::Key_Return);
}

void DialBox::lstResults_GotFocus()
{
    focus = Focus::List;
}

void DialBox::lstResults_Select(int row)
{
    selection = row >= 0 && row < lstResults.size() ? row : -1;
}
