/*
 * Builds and fills the floating group window. Rows of picture, name and membership box are created
 * on demand, numbered k from 1, and cut back to row 1 before each opening. afficheAgtsForGrp
 * collects the agents whose group list holds the group and asks ToolLayout for each row's places
 * and the window's size, all in twips and converted to pixels only when placed. It then puts the
 * window beside the pointer. A box click becomes a membership request to the console's actions;
 * the console later calls envoyerAppartenance, registered in the constructor and cleared in the
 * destructor, which rewrites that agent's lists.
 */
#include "frmtoolgroupe.h"

#include "console/changedialog.h"
#include "console/changerules.h"
#include "console/statemappings.h"
#include "console/suvelo.h"
#include "console/toolgroupelayout.h"

#include "platform/cursorposition.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// Window background; paintEvent draws the white outline over it.
const QColor kFond(0xe8, 0xec, 0xf2);
// Name label and box sizes are in twips, like every size here until Twips::toPixels converts it.
constexpr int kNomLargeur = 1000;
constexpr int kNomHauteur = 255;
constexpr int kCaseCote = 195;

// A state picture drawn in the colour of its family.
QPixmap imageEtat(qint32 image)
{
    // One colour per state family; familleEtat's result is masked with & 3, so any family value
    // picks one of these four entries.
    static const QColor couleurs[] = {QColor(0x9a, 0x9a, 0x9a), QColor(0x2e, 0x9e, 0x4f), QColor(0x3b, 0x6f, 0xc4),
                                      QColor(0xe0, 0x8e, 0x1b)};
    const int cote = Twips::toPixels(ToolLayout::kPicture);
    QPixmap pix(cote, cote);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(couleurs[familleEtat(image) & 3]);
    p.setPen(Qt::NoPen);
    // A 4-pixel inset on each side leaves a white ring around the disc; the picture's number is
    // then written in white at its centre.
    p.drawEllipse(QRectF(4, 4, cote - 8, cote - 8));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, cote, cote), Qt::AlignCenter, QString::number(image));
    return pix;
}

} // namespace

frmToolGroupe::frmToolGroupe(Suvelo& console, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_console(console)
{
    setObjectName(QStringLiteral("frmToolGroupe"));
    // Default picture source; assigning the public picEtat replaces it for later openings.
    picEtat = imageEtat;
    lblTitre = new QLabel(this);
    lblTitre->setObjectName(QStringLiteral("lblTitre"));
    QPalette blanc = lblTitre->palette();
    blanc.setColor(QPalette::WindowText, Qt::white);
    lblTitre->setPalette(blanc);
    lblTitre->setIndent(Twips::toPixels(120));
    // The filter lets a double click on the title hide the window too (see eventFilter).
    lblTitre->installEventFilter(this);
    // Row 1 is created once and kept for the window's life; its widgets start hidden and are shown
    // or set up only when a group is displayed.
    ajouterLigne();
    imgAgent.first()->hide();
    lblAgent.first()->hide();
    chkAppartenance.first()->hide();
    resize(Twips::toPixels(ToolLayout::kWidth), Twips::toPixels(ToolLayout::kHeight));

    // The console's actions call back here when a membership order runs; the destructor clears
    // this so no call reaches a destroyed window.
    m_console.actions.setMembershipOrder(
        [this](qint32 agent, qint32 groupe, bool membre) { envoyerAppartenance(agent, groupe, membre); });
}

frmToolGroupe::~frmToolGroupe()
{
    m_console.actions.setMembershipOrder({});
}

void frmToolGroupe::ajouterLigne()
{
    // k is the new row's number from 1, used in the object names and captured by the click
    // handler; with three rows already, the new one is k = 4.
    const int k = int(imgAgent.size()) + 1;
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("imgAgent%1").arg(k));
    image->setFrameShape(QFrame::Box);
    image->setScaledContents(true);
    image->resize(Twips::toPixels(ToolLayout::kPicture), Twips::toPixels(ToolLayout::kPicture));
    image->installEventFilter(this);
    auto* nom = new QLabel(this);
    nom->setObjectName(QStringLiteral("lblAgent%1").arg(k));
    nom->resize(Twips::toPixels(kNomLargeur), Twips::toPixels(kNomHauteur));
    nom->installEventFilter(this);
    auto* boite = new QCheckBox(this);
    boite->setObjectName(QStringLiteral("chkAppartenance%1").arg(k));
    boite->resize(Twips::toPixels(kCaseCote), Twips::toPixels(kCaseCote));
    // Only a click sends: a box ticked by the code does not.
    connect(boite, &QCheckBox::clicked, this, [this, k] { chkAppartenance_Click(k); });
    imgAgent << image;
    lblAgent << nom;
    chkAppartenance << boite;
}

void frmToolGroupe::retirerLignes()
{
    // Index 0 (row 1) is never removed, so nbLignes() stays at least 1 and the first row's widgets
    // stay valid.
    while (imgAgent.size() > 1) {
        delete imgAgent.takeLast();
        delete lblAgent.takeLast();
        delete chkAppartenance.takeLast();
    }
}

void frmToolGroupe::afficheAgtsForGrp(qint32 NumGrp, const QString& titreGrp)
{
    // A showing window is not refilled; a second request is ignored until cacheF hides it.
    if (isVisible())
        return;
    // Rows from the previous group go first, so the loop below only adds rows after the first.
    retirerLignes();
    m_numGroupeAffiche = NumGrp;
    lblTitre->setText(m_console.files.getTexte(QStringLiteral("lblAgents"), QStringLiteral("SUVELO_8"))
                      + QStringLiteral(" <") + titreGrp + QLatin1Char('>'));

    // Collects, in table order, each agent whose group list contains NumGrp.
    QList<const AgentConsole*> agents;
    for (const AgentConsole& a : std::as_const(m_console.tables.tabAgt)) {
        if (idDansListe(a.lstGroupes, NumGrp))
            agents << &a;
    }
    // The layout gives, in twips, each row's picture, name and box positions and the window's
    // size.
    const ToolLayout::Layout d = ToolLayout::layout(int(agents.size()));
    const bool modif = m_console.state.boolModifAgtGrp;
    for (qsizetype k = 0; k < d.rows.size(); ++k) {
        // Row 1 already exists; each later row is added here, so after the loop there is one row
        // per layout row.
        if (k > 0)
            ajouterLigne();
        const AgentConsole& a = *agents.at(k);
        const ToolLayout::Row& l = d.rows.at(k);
        QLabel* image = imgAgent.at(k);
        image->setCursor(modif ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The agent id rides on the picture as a text property; the click and double-click
        // handlers read it back by row.
        image->setProperty("tag", QString::number(a.id));
        image->setPixmap(picEtat(a.image));
        image->move(Twips::toPixels(l.picture.x()), Twips::toPixels(l.picture.y()));
        QLabel* nom = lblAgent.at(k);
        nom->setText(a.libAgent);
        nom->move(Twips::toPixels(l.name.x()), Twips::toPixels(l.name.y()));
        QCheckBox* boite = chkAppartenance.at(k);
        // Every listed agent is a member, so each box starts ticked; setChecked does not emit
        // clicked, so nothing is sent.
        boite->setChecked(true);
        boite->setVisible(modif);
        boite->move(Twips::toPixels(l.box.x()), Twips::toPixels(l.box.y()));
        image->show();
        nom->show();
    }
    resize(Twips::toPixels(d.window.width()), Twips::toPixels(d.window.height()));

    // With no agent the window stays hidden and the showing flag is cleared.
    if (agents.isEmpty()) {
        cacheF();
        return;
    }
    // Set only when the window is actually shown; cacheF clears it.
    m_console.state.boolToolGroupe = true;
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // The position is computed in twips from the pointer, the window size and the screen size;
    // 1024 x 768 is used when there is no primary screen.
    const QPoint place =
        ToolLayout::position(CursorPosition::pos(), d.window, ecran ? ecran->size() : QSize(1024, 768));
    move(Twips::toPixels(place.x()), Twips::toPixels(place.y()));
    show();
}

void frmToolGroupe::cacheF()
{
    m_console.state.boolToolGroupe = false;
    hide();
}

void frmToolGroupe::chkAppartenance_Click(int k)
{
    // A click counts only while changes are allowed and k is a row from 1 to nbLignes().
    if (!m_console.state.boolModifAgtGrp || k < 1 || k > nbLignes())
        return;
    const qint32 agent = imgAgent.at(k - 1)->property("tag").toString().toInt();
    // The request carries the box's state after the click (ticked means joining) and the group
    // shown; the agent's lists are rewritten by envoyerAppartenance when the order runs.
    m_console.actions.membershipBox(agent, m_numGroupeAffiche, chkAppartenance.at(k - 1)->isChecked());
}

void frmToolGroupe::envoyerAppartenance(qint32 agent, qint32 groupe, bool membre)
{
    // The first agent with that id is changed; an unknown id changes nothing.
    for (AgentConsole& a : m_console.tables.tabAgt) {
        if (a.id != agent)
            continue;
        // Group and rank lists come back together and are stored together, so they stay paired.
        const AgentLists listes = changeMembership(a.lstGroupes, a.lstRangs, groupe, membre);
        a.lstGroupes = listes.groups;
        a.lstRangs = listes.ranks;
        m_console.refresh.changerEtatAgent(a.id, familleEtat(a.image), listes.groups, listes.ranks);
        return;
    }
}

void frmToolGroupe::imgAgent_DblClick(int k)
{
    if (!m_console.state.boolModifAgtGrp || k < 1 || k > nbLignes())
        return;
    const qint32 agent = imgAgent.at(k - 1)->property("tag").toString().toInt();
    // The refresh timer stops and this window hides before the change dialog; the lambda reads
    // boolModifAgtGrp when called, so a later change of the setting is seen.
    m_console.tablesLink.stopRefreshTimer();
    cacheF();
    const ConsoleState& state = m_console.state;
    m_console.actions.changeCell(QStringLiteral("AGT"), agent, [&state] { return state.boolModifAgtGrp; });
}

void frmToolGroupe::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the window's own background hides it.
    cacheF();
    QWidget::mouseDoubleClickEvent(event);
}

bool frmToolGroupe::eventFilter(QObject* watched, QEvent* event)
{
    // Double clicks on filtered children are consumed: a picture opens its row's change (index 0
    // is row 1), while the title or a name hides the window.
    if (event->type() == QEvent::MouseButtonDblClick) {
        const int image = int(imgAgent.indexOf(qobject_cast<QLabel*>(watched)));
        if (image >= 0)
            imgAgent_DblClick(image + 1);
        else
            cacheF();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmToolGroupe::paintEvent(QPaintEvent*)
{
    // The outline (shpContour, white) takes the window's size.
    peindreFenetre(this, kFond, Qt::white);
}

void frmToolGroupe::resizeEvent(QResizeEvent* event)
{
    // The title band spans the full width at kBandeauTitre height and follows each resize.
    lblTitre->setGeometry(0, 0, width(), Twips::toPixels(kBandeauTitre));
    QWidget::resizeEvent(event);
}
