/*
 * Builds and runs the automatic-print window, one per Kind: agents or groups. A ControlTable grown
 * at run time lays out a general page of job rows and print options and a profile page of screen
 * check boxes; a tab bar switches between the two pages. Form_Load fills the shared
 * AutoPrintTables and then the fields; readForm gathers the fields back into an AutoPrintForm,
 * which Apply hands to applyAutoPrintSettings. Field rules run in eventFilter on focus changes,
 * using the value saved in m_tables.focusValue on focus-in. Profile check boxes write straight
 * into the tables' flags for the current profile.
 */
#include "fimpauto.h"

#include "statmanager/common/managersettings.h"
#include "statmanager/common/passscrambler.h"

#include "support/mcustomicon.h"
#include "support/mdlftp.h"
#include "support/procedur.h"

#include "platform/formtable.h"
#include "platform/helplauncher.h"
#include "platform/messagebox.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>

#include <deque>
#include <vector>

using namespace AutoPrint;

namespace {

QString uiText(const LanguageFile& language, const TextRef& ref)
{
    // Every GetUiText call in this window passes "*" as its last argument, and so does this one.
    return GetUiText(language, QLatin1String(ref.section), QLatin1String(ref.key), QStringLiteral("*"));
}

QString indexed(const char* family, int index)
{
    // indexed("SSgroup", 17) gives "SSgroup(17)", the names the controls are built and looked up
    // under.
    return QLatin1String(family) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// A table of controls whose names are made as it grows (the indexed sets).
class ControlTable {
public:
    // A spec stores const char* names and texts, so each string is first copied into m_strings by
    // keep.
    void add(const QString& name, ControlKind kind, int left, int top, int width, int height, TextRef text = {},
             const QString& fixedText = QString(), const QString& parent = QString())
    {
        ControlSpec spec{keep(name), kind, left, top, width, height, text};
        // A null fixedText leaves the spec's own default, while an empty but non-null one is still
        // stored.
        if (!fixedText.isNull())
            spec.fixedText = keep(fixedText);
        // An empty parent puts the control directly on the form.
        if (!parent.isEmpty())
            spec.parent = keep(parent);
        m_specs.push_back(spec);
    }
    void build(QWidget* form, const LanguageFile& language) const
    {
        // Each TextRef is turned into the window's text in the given language as the controls are
        // built.
        FormTable::build(form, m_specs, [&language](const TextRef& ref) { return uiText(language, ref); });
    }

private:
    // A deque's push_back never moves its existing elements, so the pointers already handed out
    // stay valid as the table grows.
    const char* keep(const QString& text)
    {
        m_strings.push_back(text.toUtf8());
        return m_strings.back().constData();
    }
    std::deque<QByteArray> m_strings;
    std::vector<ControlSpec> m_specs;
};

// The job rows' columns, in twips from the left of their frames.
constexpr int kRowNumberLeft = 60, kRowNumberWidth = 300;
// Row r's fields sit at top 120 + 330*r and group box k at left 3960 + 330*k; row 2, group 3 is at
// top 780, left 4950.
constexpr int kHourLeft = 420, kHourWidth = 780;
constexpr int kRefLeft = 1260, kRefWidth = 2640;
constexpr int kGroupLeft = 3960, kGroupStep = 330, kGroupWidth = 300;
constexpr int kProfilLeft = 6630, kProfilWidth = 720;
constexpr int kAgentLeft = 7440, kAgentWidth = 900;
constexpr int kRowTop = 120, kRowStep = 330, kFieldHeight = 300;

// The screen boxes: the frames of a kind, their column and their boxes.
struct ScreenFrame {
    // Frame name, used both to build the frame and as the parent of its boxes.
    const char* name;
    TextRef caption;
    // Column 0 to 2, an index into kColumnLeft and columnTop in buildControls.
    int column;
    // Box numbers: each indexes screenTexts and names the box SSProf(n).
    std::vector<int> boxes;
};

const std::vector<ScreenFrame>& screenFrames(Kind kind)
{
    // The agents' frames hold each box 0 to 30 once, the 31 texts of screenTexts for agents.
    static const std::vector<ScreenFrame> agents = {
        {"cadre1", ihmText("Stat-A", "L0"), 0, {0, 1, 24, 25, 26}},
        {"cadre2", ihmText("Stat-A", "L28"), 0, {2, 3, 4, 5, 6, 7, 8, 9}},
        {"cadre3", ihmText("Stat", "L16"), 1, {10, 11, 12, 13, 14, 15, 27, 28, 29, 30}},
        {"cadre4", ihmText("Stat-A", "L16"), 2, {16, 17, 18}},
        {"cadre5", ihmText("Stat-A", "L18"), 2, {19, 20, 21, 22, 23}},
    };
    // The groups' frames hold each box 0 to 24 once, the 25 texts for groups.
    static const std::vector<ScreenFrame> groups = {
        {"cadre1", ihmText("Stat-A", "L0"), 0, {0, 1, 2}},
        {"cadre2", ihmText("Stat-A", "L1"), 0, {3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"cadre3", ihmText("Stat", "L16"), 1, {12, 13, 14, 15}},
        {"cadre4", ihmText("Stat-A", "L2"), 2, {16, 17, 18, 19, 20, 21}},
        {"cadre5", ihmText("Stat-A", "L3"), 2, {22, 23, 24}},
    };
    return kind == Kind::Agents ? agents : groups;
}

// The text of screen box n.
const std::vector<TextRef>& screenTexts(Kind kind)
{
    static const std::vector<TextRef> agents = {
        ihmText("Stat", "T0"),       ihmText("Stat", "T2"),       ihmText("Stat_agt", "E0"),  ihmText("Stat_agt", "E1"),
        ihmText("Stat_agt", "E2"),   ihmText("Stat_agt", "E3"),   ihmText("Stat_agt", "E4"),  ihmText("Stat_agt", "E5"),
        ihmText("Stat_agt", "E6"),   ihmText("Stat_agt", "E7"),   ihmText("Stat-A", "L14"),   ihmText("Stat-A", "L15"),
        ihmText("Stat-A", "L18"),    ihmText("Stat-A", "L19"),    ihmText("Stat-A", "L16"),   ihmText("Stat-A", "L17"),
        ihmText("Stat-A", "L20"),    ihmText("Stat-A", "L21"),    ihmText("Stat-A", "L22"),   ihmText("Stat-A", "L23"),
        ihmText("Stat-A", "L24"),    ihmText("Stat-A", "L25"),    ihmText("Stat-A", "L26"),   ihmText("Stat-A", "L27"),
        ihmText("Stat-A", "L30"),    ihmText("Stat-A", "L31"),    ihmText("Stat-A", "L32"),   ihmText("Stat-A", "L33"),
        ihmText("Stat-A", "L34"),    ihmText("Stat-A", "L35"),    ihmText("Stat-A", "L36"),
    };
    static const std::vector<TextRef> groups = {
        ihmText("Stat", "T0"),       ihmText("Stat", "T1"),       ihmText("Stat", "T2"),
        ihmText("Stat_line", "L0"),  ihmText("Stat_line", "L1"),  ihmText("Stat_line", "L2"),
        ihmText("Stat_line", "L3"),  ihmText("Stat_line", "L4"),  ihmText("Stat_line", "L5"),
        ihmText("Stat_line", "L6"),  ihmText("Stat_line", "L7"),  ihmText("Stat_line", "L8"),
        ihmText("Stat-A", "L10"),    ihmText("Stat-A", "L11"),    ihmText("Stat-A", "L12"),
        ihmText("Stat-A", "L13"),    ihmText("Stat-A", "L4"),     ihmText("Stat-A", "L5"),
        ihmText("Stat-A", "L6"),     ihmText("Stat-A", "L7"),     ihmText("Stat-A", "L8"),
        ihmText("Stat-A", "L9"),     ihmText("Stat_line", "L15"), ihmText("Stat_line", "L16"),
        ihmText("Stat_line", "L17"),
    };
    return kind == Kind::Agents ? agents : groups;
}

// The value of a masked field: its digits, without the separator and the
// prompt characters.
QString maskedValue(const QLineEdit* field)
{
    QString digits;
    // Only digits survive: "12:3_" gives "123", and an empty mask gives "".
    for (QChar c : field->text())
        if (c.isDigit())
            digits += c;
    return digits;
}

void setHourField(QLineEdit* field, const QString& hour)
{
    // "0930" is shown as "09:30"; an empty hour clears the field.
    field->setText(hour.isEmpty() ? QString() : hour.left(2) + QLatin1Char(':') + hour.mid(2));
}

// SelectWholeField, once the click that gave the focus has placed the caret.
void SelectWholeField(QLineEdit* field)
{
    // The zero-delay timer runs after the current event, so the caret placed by the click does not
    // undo the selection; 999 is beyond any field's length.
    QTimer::singleShot(0, field, [field] { field->setSelection(0, 999); });
}

} // namespace

int FImpAuto::helpContext(Kind kind)
{
    // Agents and groups open different help topics.
    return kind == Kind::Agents ? 260 : 240;
}

FImpAuto::FImpAuto(Kind kind, ManagerSettings& settings, AutoPrintTables& tables, QWidget* submenu)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
    , m_kind(kind)
    , m_settings(settings)
    , m_tables(tables)
    , m_submenu(submenu)
{
    setObjectName(kind == Kind::Agents ? QStringLiteral("FImpAutoAgt") : QStringLiteral("FImpAutoGrp"));
    // The window deletes itself once closed, so no pointer to it may be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing it goes back to the submenu; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    buildControls();
    // Form_Load needs every control, so it runs only after buildControls.
    Form_Load();
}

void FImpAuto::buildControls()
{
    const bool agents = m_kind == Kind::Agents;
    ControlTable t;
    // Both pages take the same rectangle; TabStripProf_Click shows one and hides the other.
    t.add(QStringLiteral("cadre_par"), ControlKind::Frame, 120, 480, 9360, 5880);
    t.add(QStringLiteral("Cadre_profil"), ControlKind::Frame, 120, 480, 9360, 5880);
    // The bottom strip spans the window's width and holds the four buttons.
    t.add(QStringLiteral("Picture2"), ControlKind::PictureBox, 0, 6480, kWidth, 615);

    // The general page.
    const QString page = QStringLiteral("cadre_par");
    t.add(QStringLiteral("Label4"), ControlKind::Label, 120, 120, 5400, 255, ihmText("Stat", "T8"), {}, page);
    t.add(QStringLiteral("SSauto"), ControlKind::CheckBox, 5640, 120, 3600, 255, ihmText("Stat", "T10"), {}, page);
    t.add(QStringLiteral("SSFrame3"), ControlKind::Frame, 120, 420, 9120, 540, {}, {}, page);
    const QString heads = QStringLiteral("SSFrame3");
    t.add(QStringLiteral("Label1(3)"), ControlKind::Label, kHourLeft, 60, kHourWidth, 255, ihmText("Commun", "Heure"), {}, heads);
    // The reference heading is Label1(4) beside the agent column, Label1(0)
    // where there is none.
    t.add(agents ? QStringLiteral("Label1(4)") : QStringLiteral("Label1(0)"), ControlKind::Label, kRefLeft, 60, kRefWidth,
          255, ihmText("Stat", "T44"), {}, heads);
    // The groups heading spans eight group columns.
    t.add(QStringLiteral("Label1(1)"), ControlKind::Label, kGroupLeft, 40, 8 * kGroupStep, 255, ihmText("Stat", "L0"), {}, heads);
    // The group column headings are numbered from 1.
    for (int k = 0; k < GroupCount; ++k)
        t.add(indexed("Label5", k), ControlKind::Label, kGroupLeft + k * kGroupStep, 300, kGroupWidth, 210, {},
              QString::number(k + 1), heads);
    t.add(QStringLiteral("Label1(2)"), ControlKind::Label, kProfilLeft, 60, kProfilWidth, 255, ihmText("Stat", "T7"), {}, heads);
    if (agents)
        t.add(QStringLiteral("Label1(0)"), ControlKind::Label, kAgentLeft, 60, kAgentWidth, 255,
              ihmText("Stat_agt", "L3"), {}, heads);

    t.add(QStringLiteral("SSFrame2"), ControlKind::Frame, 120, 1020, 9120, 2760, {}, {}, page);
    const QString rows = QStringLiteral("SSFrame2");
    // Each of the SlotCount rows gets a number label, hour, reference, group boxes, profile and,
    // for agents, an agent field.
    for (int r = 0; r < SlotCount; ++r) {
        const int top = kRowTop + r * kRowStep;
        // Row labels start at Label2(1); Label2(0) is the heading of the profile page.
        t.add(indexed("Label2", r + 1), ControlKind::Label, kRowNumberLeft, top + 30, kRowNumberWidth, 255, {},
              QString::number(r + 1), rows);
        t.add(indexed("Maskheure", r), ControlKind::TextBox, kHourLeft, top, kHourWidth, kFieldHeight, {}, {}, rows);
        t.add(indexed("Ref", r), ControlKind::TextBox, kRefLeft, top, kRefWidth, kFieldHeight, {}, {}, rows);
        for (int k = 0; k < GroupCount; ++k)
            t.add(indexed("SSgroup", 8 * r + k), ControlKind::CheckBox, kGroupLeft + k * kGroupStep, top,
                  kGroupWidth, kFieldHeight, {}, {}, rows);
        t.add(indexed("MaskProf", r), ControlKind::TextBox, kProfilLeft, top, 360, kFieldHeight, {}, {}, rows);
        // Without an agent column, m_agent stays null for groups, and every use checks for that.
        if (agents)
            t.add(indexed("MaskAgt", r), ControlKind::TextBox, kAgentLeft, top, 480, kFieldHeight, {}, {}, rows);
    }

    t.add(QStringLiteral("SSFrame1"), ControlKind::Frame, 120, 3900, 3480, 1320, ihmText("Stat", "L5"), {}, page);
    const QString hours = QStringLiteral("SSFrame1");
    t.add(QStringLiteral("Opt_periode(0)"), ControlKind::OptionButton, 120, 300, 3240, 255, ihmText("Stat", "L6"), {}, hours);
    t.add(QStringLiteral("Opt_periode(1)"), ControlKind::OptionButton, 120, 660, 1560, 255, ihmText("Stat", "T5"), {}, hours);
    t.add(QStringLiteral("Plage_Hor(0)"), ControlKind::TextBox, 1740, 630, 420, kFieldHeight, {}, {}, hours);
    t.add(QStringLiteral("Label3"), ControlKind::Label, 2220, 660, 360, 255, ihmText("Stat", "T6"), {}, hours);
    t.add(QStringLiteral("Plage_Hor(1)"), ControlKind::TextBox, 2640, 630, 420, kFieldHeight, {}, {}, hours);
    t.add(QStringLiteral("Cadre_stat(1)"), ControlKind::Frame, 3720, 3900, 1920, 1320, ihmText("Stat", "L2"), {}, page);
    t.add(QStringLiteral("Opt_heure(0)"), ControlKind::OptionButton, 120, 300, 1680, 255, ihmText("Stat", "L4"), {},
          QStringLiteral("Cadre_stat(1)"));
    t.add(QStringLiteral("Opt_heure(1)"), ControlKind::OptionButton, 120, 660, 1680, 255, ihmText("Stat", "L3"), {},
          QStringLiteral("Cadre_stat(1)"));
    t.add(QStringLiteral("Cadre_stat(0)"), ControlKind::Frame, 5760, 3900, 1560, 1320, ihmText("Stat", "T3"), {}, page);
    t.add(QStringLiteral("Opt_graph(0)"), ControlKind::OptionButton, 120, 300, 1320, 255, {}, QStringLiteral("2D"),
          QStringLiteral("Cadre_stat(0)"));
    t.add(QStringLiteral("Opt_graph(1)"), ControlKind::OptionButton, 120, 660, 1320, 255, {}, QStringLiteral("3D"),
          QStringLiteral("Cadre_stat(0)"));
    t.add(QStringLiteral("Cadre_color"), ControlKind::Frame, 7440, 3900, 1800, 1320, {}, {}, page);
    t.add(QStringLiteral("Opt_col(0)"), ControlKind::OptionButton, 120, 300, 1560, 255, ihmText("Stat", "L17"), {},
          QStringLiteral("Cadre_color"));
    t.add(QStringLiteral("Opt_col(1)"), ControlKind::OptionButton, 120, 660, 1560, 255, ihmText("Stat", "L8"), {},
          QStringLiteral("Cadre_color"));

    // The profile page: the screen boxes in three columns of frames.
    const QString profile = QStringLiteral("Cadre_profil");
    t.add(QStringLiteral("Labelsel"), ControlKind::Label, 120, 120, 9120, 255, {}, {}, profile);
    t.add(QStringLiteral("Label2(0)"), ControlKind::Label, 120, 420, 9120, 255, ihmText("FPargenHVO_4", "LL1"), {}, profile);
    constexpr int kColumnLeft[] = {120, 3150, 6180};
    constexpr int kColumnWidth = 2940, kBoxStep = 285, kFrameGap = 120;
    int columnTop[] = {780, 780, 780};
    const std::vector<TextRef>& texts = screenTexts(m_kind);
    for (const ScreenFrame& frame : screenFrames(m_kind)) {
        // A frame's height is a 300-twip top, 285 per box and a 120 margin; the agents' cadre2
        // with 8 boxes is 2700 high.
        const int height = 300 + int(frame.boxes.size()) * kBoxStep + 120;
        t.add(QLatin1String(frame.name), ControlKind::Frame, kColumnLeft[frame.column], columnTop[frame.column],
              kColumnWidth, height, frame.caption, {}, profile);
        for (size_t i = 0; i < frame.boxes.size(); ++i) {
            const int n = frame.boxes[i];
            t.add(indexed("SSProf", n), ControlKind::CheckBox, 120, 300 + int(i) * kBoxStep, kColumnWidth - 240, 255,
                  texts[n], {}, QLatin1String(frame.name));
        }
        // The next frame in the same column starts 120 twips below; for agents, cadre1 takes 780
        // to 2625, so cadre2 starts at 2745.
        columnTop[frame.column] += height + kFrameGap;
    }

    constexpr TextRef kButtonTexts[] = {ihmText("Bouton", "OK"), ihmText("Bouton", "Annuler"),
                                        ihmText("Bouton", "Appliquer"), ihmText("Bouton", "Aide")};
    // OK, Cancel, Apply and Help sit 1260 twips apart along the bottom strip.
    for (int i = 0; i < 4; ++i)
        t.add(indexed("Boutons", i), ControlKind::CommandButton, 4560 + i * 1260, 120, 1140, 375, kButtonTexts[i], {},
              QStringLiteral("Picture2"));
    t.build(this, m_settings.texts);

    // The tab bar sits above the pages: tab 0 is the general page, tabs 1 to 4 the profiles;
    // setTexts fills their texts.
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStripProf"));
    FormTable::place(m_tabs, 120, 120, 9360, 360);
    m_tabs->setExpanding(false);
    for (int i = 0; i < 5; ++i)
        m_tabs->addTab(QString());

    auto lineEdit = [this](const QString& name) { return findChild<QLineEdit*>(name); };
    auto radio = [this](const char* family, int i) { return findChild<QRadioButton*>(indexed(family, i)); };
    m_general = findChild<QWidget*>(QStringLiteral("cadre_par"));
    m_profile = findChild<QWidget*>(QStringLiteral("Cadre_profil"));
    m_labelsel = findChild<QLabel*>(QStringLiteral("Labelsel"));
    m_auto = findChild<QCheckBox*>(QStringLiteral("SSauto"));
    for (int r = 0; r < SlotCount; ++r) {
        m_hour[r] = lineEdit(indexed("Maskheure", r));
        // Two digits, a colon, two digits, with '_' for blanks; maskedValue reads back the digits
        // only.
        m_hour[r]->setInputMask(QStringLiteral("00:00;_"));
        m_ref[r] = lineEdit(indexed("Ref", r));
        m_profil[r] = lineEdit(indexed("MaskProf", r));
        m_profil[r]->setInputMask(QStringLiteral("0;_"));
        if (agents) {
            m_agent[r] = lineEdit(indexed("MaskAgt", r));
            m_agent[r]->setInputMask(QStringLiteral("00;_"));
        }
        for (int k = 0; k < GroupCount; ++k)
            m_group[8 * r + k] = findChild<QCheckBox*>(indexed("SSgroup", 8 * r + k));
    }
    for (int i = 0; i < 2; ++i) {
        m_range[i] = lineEdit(indexed("Plage_Hor", i));
        m_range[i]->setInputMask(QStringLiteral("00;_"));
        m_periode[i] = radio("Opt_periode", i);
        m_heure[i] = radio("Opt_heure", i);
        m_graph[i] = radio("Opt_graph", i);
        m_col[i] = radio("Opt_col", i);
    }
    for (qsizetype n = 0; n < screenKeys(m_kind).size(); ++n)
        m_screens << findChild<QCheckBox*>(indexed("SSProf", int(n)));
    for (int i = 0; i < 4; ++i)
        m_buttons[i] = findChild<QAbstractButton*>(indexed("Boutons", i));

    // The field rules run when a field loses the focus; the reference
    // changes "[" as it is typed or pasted.
    for (int r = 0; r < SlotCount; ++r) {
        // The hour, profile and agent fields run their rules through eventFilter; the null agent
        // fields of the groups window are skipped.
        for (QLineEdit* field : {m_hour[r], m_profil[r], m_agent[r]})
            if (field)
                field->installEventFilter(this);
        QLineEdit* ref = m_ref[r];
        // textEdited fires only on user edits and pastes, not on setText, so showForm's filling
        // does not run this.
        connect(ref, &QLineEdit::textEdited, this, [ref](const QString& text) {
            if (!text.contains(QLatin1Char('[')))
                return;
            // The cursor is restored after the whole text is replaced.
            const int cursor = ref->cursorPosition();
            ref->setText(refText(text));
            ref->setCursorPosition(cursor);
        });
    }
    for (QLineEdit* field : m_range)
        field->installEventFilter(this);

    // toggled also reports unchecking, so choosing the whole day disables the range boxes.
    connect(m_periode[1], &QRadioButton::toggled, this, [this](bool on) { Opt_periode_Click(on); });
    // Tabs are passed numbered from 1, as TabStripProf_Click expects.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { TabStripProf_Click(index + 1); });
    for (qsizetype n = 0; n < m_screens.size(); ++n)
        connect(m_screens[n], &QCheckBox::clicked, this, [this, n](bool ticked) {
            // A tick goes into the current profile's flags at once, before Apply and even if the
            // window is then cancelled.
            m_tables.profileFlags(m_kind, m_tables.currentProfile)[n] = ticked;
        });
    connect(m_buttons[0], &QAbstractButton::clicked, this, [this] { okClicked(); });
    // Cancel only closes; closeEvent brings the submenu back, and edits made in the fields are
    // dropped.
    connect(m_buttons[1], &QAbstractButton::clicked, this, [this] { close(); });
    connect(m_buttons[2], &QAbstractButton::clicked, this, [this] { applyClicked(); });
    connect(m_buttons[3], &QAbstractButton::clicked, this,
            [this] { HelpLauncher::open(m_settings.helpFile, helpContext(m_kind)); });
}

void FImpAuto::Form_Load()
{
    // The wait cursor covers the whole load and is restored at its end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FSupVis")) {
            CustomizationSetFrmIcon(this, w);
            break;
        }
    // Without help the Help button is hidden.
    m_buttons[3]->setVisible(m_settings.helpAvailable != 0);
    setTexts();

    // The tables are filled before showForm reads them: screen keys, profile section names, job
    // names, then print profiles.
    if (m_kind == Kind::Agents)
        fillAgentScreenKeys(m_tables);
    else
        fillGroupScreenKeys(m_tables);
    fillProfileSectionNames(m_tables);
    fillJobNames(m_tables);
    loadPrintProfiles(m_kind, m_tables);
    showForm();

    // The fresh tab bar is already at index 0 and emits no currentChanged, so the general page is
    // shown by a direct call.
    m_tabs->setCurrentIndex(0);
    TabStripProf_Click(1);
    QApplication::restoreOverrideCursor();
}

void FImpAuto::setTexts()
{
    if (m_kind == Kind::Agents)
        setWindowTitle(GetUiText(m_settings.texts, QStringLiteral("Stat-A"), QStringLiteral("F1"), QStringLiteral("*")));
    else
        setWindowTitle(GetUiText(m_settings.texts, QStringLiteral("Stat-A"), QStringLiteral("F0"), QStringLiteral("*")));
    const QString general = GetUiText(m_settings.texts, QStringLiteral("Stat"), QStringLiteral("T9"), QStringLiteral("*"));
    m_tabs->setTabText(0, general);
    m_tabs->setTabToolTip(0, general);
    // The profile tabs reuse Label1(2)'s text, already in the window's language: "<word> -1" to
    // "<word> -4".
    const QString profileWord = findChild<QLabel*>(QStringLiteral("Label1(2)"))->text();
    const QString profileTip = GetUiText(m_settings.texts, QStringLiteral("FPargenHVO_4"), QStringLiteral("Form"), QStringLiteral("*"));
    for (int i = 1; i < 5; ++i) {
        m_tabs->setTabText(i, profileWord + QStringLiteral(" -") + QString::number(i));
        m_tabs->setTabToolTip(i, profileTip);
    }
}

void FImpAuto::showForm()
{
    const GeneralOptions general = loadGeneralSettings(m_kind);
    m_auto->setChecked(general.printingAllowed);
    // In each pair, a true option checks the first button and a false one the second.
    m_heure[general.oneHour ? 0 : 1]->setChecked(true);
    m_graph[general.flatCharts ? 0 : 1]->setChecked(true);
    m_periode[general.wholeDay ? 0 : 1]->setChecked(true);
    m_range[0]->setText(general.firstHour);
    m_range[1]->setText(general.lastHour);
    m_col[general.monochrome ? 0 : 1]->setChecked(true);
    // The range boxes are usable only with the hour range chosen.
    Opt_periode_Click(!general.wholeDay);

    const std::array<JobRow, SlotCount> jobs = loadPrintJobs(m_kind, m_tables, m_settings.serverSection);
    for (int r = 0; r < SlotCount; ++r) {
        setHourField(m_hour[r], jobs[r].hour);
        // The stored reference passes through refText, just as typed text does.
        m_ref[r]->setText(refText(jobs[r].ref));
        m_profil[r]->setText(jobs[r].profil);
        if (m_agent[r])
            m_agent[r]->setText(jobs[r].agent);
        for (int k = 0; k < GroupCount; ++k)
            m_group[8 * r + k]->setChecked(jobs[r].groups[k]);
    }
}

AutoPrintForm FImpAuto::readForm() const
{
    // The reverse of showForm: options from the first button of each pair, masked fields as
    // digits, the reference as it stands.
    AutoPrintForm form;
    GeneralOptions& general = form.general;
    general.printingAllowed = m_auto->isChecked();
    general.oneHour = m_heure[0]->isChecked();
    general.flatCharts = m_graph[0]->isChecked();
    general.wholeDay = m_periode[0]->isChecked();
    general.monochrome = m_col[0]->isChecked();
    general.firstHour = maskedValue(m_range[0]);
    general.lastHour = maskedValue(m_range[1]);
    for (int r = 0; r < SlotCount; ++r) {
        JobRow& row = form.jobs[r];
        row.hour = maskedValue(m_hour[r]);
        row.ref = m_ref[r]->text();
        row.profil = maskedValue(m_profil[r]);
        if (m_agent[r])
            row.agent = maskedValue(m_agent[r]);
        for (int k = 0; k < GroupCount; ++k)
            row.groups[k] = m_group[8 * r + k]->isChecked();
    }
    return form;
}

bool FImpAuto::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    // Only focus changes of line edits run field rules; everything else passes straight on.
    if (!field || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return QWidget::eventFilter(watched, event);
    // Another window taking or giving back the focus is no edit of the field.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus that leaves or returns with another window or a popup is no edit, so no rule runs and
    // no value is saved.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return QWidget::eventFilter(watched, event);
    const bool isHour = std::find(m_hour.begin(), m_hour.end(), field) != m_hour.end();
    const bool isAgent = std::find(m_agent.begin(), m_agent.end(), field) != m_agent.end();
    const bool isRange = std::find(m_range.begin(), m_range.end(), field) != m_range.end();
    if (event->type() == QEvent::FocusIn) {
        SelectWholeField(field);
        // The value on entry is kept for hour and agent fields only; their rules get it on
        // focus-out as the previous value.
        if (isHour || isAgent)
            m_tables.focusValue = maskedValue(field);
        return QWidget::eventFilter(watched, event);
    }
    const QString value = maskedValue(field);
    if (isHour) {
        // hourFieldLeft gives the value to show and whether to beep; m_beep replaces the system
        // beep when set.
        const HourCheck checked = hourFieldLeft(value, m_tables.focusValue);
        if (checked.beep)
            m_beep ? m_beep() : QApplication::beep();
        setHourField(field, checked.value);
    } else if (isAgent) {
        field->setText(agentFieldLeft(value, m_tables.focusValue));
    } else if (isRange) {
        field->setText(rangeFieldLeft(value));
    } else {
        field->setText(profileFieldLeft(value));
    }
    // Every event still reaches the base class, so the field gains or loses its focus as usual.
    return QWidget::eventFilter(watched, event);
}

void FImpAuto::Opt_periode_Click(bool rangeChosen)
{
    for (QLineEdit* field : m_range)
        field->setEnabled(rangeChosen);
}

void FImpAuto::TabStripProf_Click(int tab)
{
    // Tab 1 is the general page; tabs 2 to 5 are profiles 0 to 3, so tab 3 shows "N2 : " plus the
    // profile tooltip and makes profile 1 current.
    if (tab >= 2) {
        m_labelsel->setText(QStringLiteral("N") + QString::number(tab - 1) + QStringLiteral(" : ")
                            + m_tabs->tabToolTip(1));
        m_tables.currentProfile = tab - 2;
        showProfileChecks();
        m_general->hide();
        m_profile->show();
        // raise keeps the visible page above the other one, which shares its rectangle.
        m_profile->raise();
    } else {
        m_profile->hide();
        m_general->show();
        m_general->raise();
    }
}

void FImpAuto::showProfileChecks()
{
    // as_const picks the read-only flags; setChecked does not emit clicked, so showing them writes
    // nothing back.
    const std::span<const bool> flags = std::as_const(m_tables).profileFlags(m_kind, m_tables.currentProfile);
    for (qsizetype n = 0; n < m_screens.size(); ++n)
        m_screens[n]->setChecked(flags[n]);
}

void FImpAuto::applyClicked()
{
    AutoPrintForm form = readForm();
    const ApplyResult result = applyAutoPrintSettings(m_kind, m_tables, form, m_settings.serverSection,
                                                      m_settings.transfer->TransferSettings, m_settings.httpPort,
                                                      AutoPrint::ScramblerKey(m_settings.configFile));
    // The range boxes show the values as applyAutoPrintSettings left them in form.
    m_range[0]->setText(form.general.firstHour);
    m_range[1]->setText(form.general.lastHour);
    // A password that was not scrambled brings a warning; the settings are applied all the same.
    if (result.passwordNotScrambled)
        MsgBox(GetUiText(m_settings.texts, QStringLiteral("Stat-A"), QStringLiteral("P0"), QStringLiteral("*")), Msg::vbExclamation,
               windowTitle());
}

void FImpAuto::okClicked()
{
    // The warning from Apply, if any, is answered before the window closes.
    applyClicked();
    close();
}

void FImpAuto::closeEvent(QCloseEvent* event)
{
    // Every way of closing brings the submenu back; accepting lets WA_DeleteOnClose delete the
    // window.
    if (m_submenu)
        m_submenu->show();
    event->accept();
}

namespace AutoPrintWindows {

FImpAuto* openAutoPrintWindow(Kind kind, ManagerSettings& settings, AutoPrintTables& tables, QWidget* submenu,
                              const Opener& opener)
{
    // An installed opener replaces creating the window, and nothing is returned to the caller.
    if (opener) {
        opener(kind, submenu);
        return nullptr;
    }
    auto* window = new FImpAuto(kind, settings, tables, submenu);
    // The submenu is hidden while the window is open; the returned pointer is valid only until the
    // window closes, since it deletes itself.
    if (submenu)
        submenu->hide();
    window->show();
    return window;
}

} // namespace AutoPrintWindows
