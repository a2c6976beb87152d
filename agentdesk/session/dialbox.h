#pragma once
// The main bar's dial box and the directory list under it. The agent types a
// number (digits and "+() -.") and dials it with the dial button or Enter;
// or types a name, which is looked up in the switch's directory one second
// after the typing stops (or at once on Enter); the results drop down under
// the box, and Enter (or a double click) on one dials its number.
//
// Plain class: the window binds its text box, dial button, list and timer to
// it, passes their events in and paints what it holds.

#include <QList>
#include <QString>

#include <functional>

class Desk;

class DialBox {
public:
    // desk: the directory search and the outgoing call go through its
    // web-service slot and its control.
    explicit DialBox(Desk& desk)
        : m_desk(desk)
    {
    }

    // The characters that may stand in a number besides the digits.
    static inline const QString kCaracteresNumero = QStringLiteral("+() -.");
    // Left of the results list once a search has filled it, in twips.
    static constexpr int kLeftResultats = 6270;
    // The typing pause before a name is searched, in ms.
    static constexpr int kDelaiSaisie = 1000;
    // The dial box's length.
    static constexpr int kLongueurMax = 15;

    // True when text is made of digits and "+() -." alone (a number to dial);
    // any other character makes it a name.
    static bool estNumero(const QString& text);
    // The number to dial of a directory number text: when it holds " ("
    // exactly once, the part behind it without its ")", else the whole text.
    static QString numeroAComposer(const QString& numero);

    // One directory result: the name, the number text, the small icon
    // ("tel1", "tel2" or "tel3" after the number's kind).
    struct Resultat {
        QString nom;
        QString numero;
        QString icone;
        bool operator==(const Resultat&) const = default;
    };

    enum class Focus { Box, List };
    // What becomes of a key pressed on the results list.
    enum class SuiteTouche {
        Prise,        // handled here: the list does nothing more with it
        PourLaListe,  // the list moves its selection itself
        PourLaBoite,  // the focus went back to the box, which takes the key
    };

    // --- What the window shows ---
    QString text;                  // txtMakeCall
    int picCall = 0;               // picCallSrc look: 0 empty, 1 typed, 2 over the dial button
    bool imgCallEnabled = false;   // the dial button
    bool tmrSaisieActif = false;   // tmrSaisie runs
    QString derniereRecherche;     // the text at the last search or when the box got the focus
    bool noChange = false;         // the box is being filled from the list
    QList<Resultat> lstResults;
    int resultatsVersion = 0;      // changes each time the list is filled
    bool lstResultsVisible = false;
    int lstResultsLeft = 7635;     // twips
    int selection = -1;            // the row selected, -1 for none
    Focus focus = Focus::Box;

    // --- What the window does for it (each may stay empty in a test) ---
    // (Re)starts (true) or stops the 1000 ms typing timer.
    std::function<void(bool run)> tmrSaisie;
    // Gives the window's focus to the box or the list (the focus handlers
    // have run already; the window's own focus events may run them again).
    std::function<void(Focus)> focusTo;
    // Writes the box's text; the window's change event then runs
    // txtMakeCall_Change. Empty: the change is made here.
    std::function<void(const QString&)> setText;
    // The hourglass pointer (true) or the normal one.
    std::function<void(bool busy)> sablier;
    // Something shown changed.
    std::function<void()> changed;

    // --- Handlers ---
    void txtMakeCall_Change(const QString& newText);
    void txtMakeCall_GotFocus();
    void txtMakeCall_LostFocus();
    // Returns true when the key was taken (Enter, Up, Down, Escape).
    bool txtMakeCall_KeyDown(int key);
    void tmrSaisie_Timer();
    void imgCall_Click();
    void imgCall_MouseMove();
    // The directory search of the box's text.
    void refreshLst();
    SuiteTouche lstResults_KeyDown(int key);
    void lstResults_DblClick();
    void lstResults_GotFocus();
    // The list's selection moved (by the list itself).
    void lstResults_Select(int row);

private:
    Desk& m_desk;

    void demarreSaisie(bool run);
    void donneFocus(Focus target);
    void paint();
};
