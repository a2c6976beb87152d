/*
 * Builds and runs the modal configuration dialog. The constructor builds the controls from
 * kControls and adds a folder tree over a file system model. Form_Load then fills the texts, the
 * language lists and the source in force. The three option buttons decide which controls of the
 * lower panel show. Apply records the chosen source in m_applied and rewrites the source line,
 * testing a server at once. OK compares that line with the one captured at load and stores the
 * source only when they differ; showConfig reads the resulting m_result.
 */
#include "fconfig.h"

#include "support/mcustomicon.h"
#include "support/mdlftp.h"
#include "support/procedur.h"

#include "platform/formtable.h"
#include "platform/helplauncher.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTreeView>

#include <cmath>

namespace {

using ConfigSource::Kind;

// The source line and language on top; the three sources in a row under
// them with the drive list or the share's instructions and box on the left,
// the tree or the server box on the right and Apply at the bottom; one row of
// buttons under the panels: Version, OK, Cancel, Help.
const ControlSpec kControls[] = {
    {"SSPanel2", ControlKind::Frame, 120, 120, 6360, 1020},
    {"Label2_0", ControlKind::Label, 120, 195, 1560, 255, ihmText("Stat_cfg", "path"), nullptr, "SSPanel2"},
    {"Label1", ControlKind::Label, 1680, 195, 4560, 255, {}, nullptr, "SSPanel2"},
    {"Label2_1", ControlKind::Label, 120, 615, 1560, 255, ihmText("Stat_cfg", "langue"), nullptr, "SSPanel2"},
    {"cmbLangue_0", ControlKind::ComboBox, 1680, 570, 2640, 315, {}, nullptr, "SSPanel2"},
    {"cmbLangue_1", ControlKind::ComboBox, 4440, 570, 1200, 315, {}, nullptr, "SSPanel2"},
    {"SSPanel1", ControlKind::Frame, 120, 1260, 6360, 3240},
    {"Option2_0", ControlKind::OptionButton, 120, 165, 1980, 315, ihmText("Stat_cfg", "option1"), nullptr, "SSPanel1"},
    {"Option2_1", ControlKind::OptionButton, 2220, 165, 1980, 315, ihmText("Stat_cfg", "option2"), nullptr, "SSPanel1"},
    {"Option2_2", ControlKind::OptionButton, 4320, 165, 1920, 315, ihmText("Stat_cfg", "option3"), nullptr, "SSPanel1"},
    {"Drive1", ControlKind::ComboBox, 120, 645, 2400, 315, {}, nullptr, "SSPanel1"},
    {"MessageW", ControlKind::Label, 120, 645, 2400, 1455, ihmText("Stat_cfg", "MessageW"), nullptr, "SSPanel1"},
    {"OrdinateurW", ControlKind::TextBox, 120, 2220, 2400, 285, {}, nullptr, "SSPanel1"},
    {"Label3", ControlKind::Label, 2640, 645, 3600, 255, ihmText("Stat_cfg", "Ipadresse"), nullptr, "SSPanel1"},
    {"Text1", ControlKind::TextBox, 2640, 945, 3600, 285, {}, nullptr, "SSPanel1"},
    {"Bouton_2", ControlKind::CommandButton, 4680, 2700, 1560, 375, ihmText("Bouton", "valider"), nullptr, "SSPanel1"},
    {"Bouton_3", ControlKind::CommandButton, 120, 4650, 1440, 375, ihmText("Bouton", "Version")},
    {"Bouton_0", ControlKind::CommandButton, 1740, 4650, 1440, 375, ihmText("Bouton", "OK")},
    {"Bouton_1", ControlKind::CommandButton, 3360, 4650, 1440, 375, ihmText("Bouton", "Annuler")},
    {"Bouton_4", ControlKind::CommandButton, 4980, 4650, 1440, 375, ihmText("Bouton", "Aide")},
};

// The folder tree's place in the lower panel.
constexpr int kTreeLeft = 2640, kTreeTop = 645, kTreeWidth = 3600, kTreeHeight = 1935;

// The tree's backgrounds: the window colour when it can be used, grey while
// it waits for a share.
const QColor kTreeGrey(0xC0, 0xC0, 0xC0);

// Strips any run of trailing slashes or backslashes but never shortens a one-character path, so
// "/" stays "/" and "s:\stat\\" becomes "s:\stat".
QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

} // namespace

// The unique_ptr owns the form and destroys it on return, after its result has been read.
int FConfig::showConfig(ManagerSettings& settings, const ConfigContext& context)
{
    const std::unique_ptr<FConfig> form(new FConfig(settings, context));
    // The loaded window is worked under the normal pointer, whatever pointer
    // the opener set while it loaded; the opener's comes back afterwards.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // When a test driver is installed, it works the loaded form in place of exec, so the form is
    // never shown and the result is whatever the driver's clicks left in m_result.
    if (const Driver* drive = Driving::current())
        (*drive)(*form);
    else
        form->exec();
    QApplication::restoreOverrideCursor();
    // This is FConfig::result, that is m_result, which stays kUnchanged when the window is closed
    // without OK or Cancel.
    return form->result();
}

FConfig::FConfig(ManagerSettings& settings, const ConfigContext& context)
    : QDialog(context.mainMenu,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_settings(settings)
    , m_context(context)
{
    setObjectName(QStringLiteral("FConfig"));
    setModal(true);
    setFixedSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    // FormTable::build creates every control of kControls under its name; the findChild lookups
    // below depend on those names, so renaming a row in the table needs the same change here.
    FormTable::build(this, kControls);
    m_Label2_0 = findChild<QLabel*>(QStringLiteral("Label2_0"));
    m_Label1 = findChild<QLabel*>(QStringLiteral("Label1"));
    m_Label2_1 = findChild<QLabel*>(QStringLiteral("Label2_1"));
    m_cmbLangue_0 = findChild<QComboBox*>(QStringLiteral("cmbLangue_0"));
    m_cmbLangue_1 = findChild<QComboBox*>(QStringLiteral("cmbLangue_1"));
    for (int i = 0; i < 3; ++i)
        m_Option2[i] = findChild<QRadioButton*>(QStringLiteral("Option2_%1").arg(i));
    m_Drive1 = findChild<QComboBox*>(QStringLiteral("Drive1"));
    m_MessageW = findChild<QLabel*>(QStringLiteral("MessageW"));
    m_OrdinateurW = findChild<QLineEdit*>(QStringLiteral("OrdinateurW"));
    m_Label3 = findChild<QLabel*>(QStringLiteral("Label3"));
    m_Text1 = findChild<QLineEdit*>(QStringLiteral("Text1"));
    for (int i = 0; i < 5; ++i)
        m_Bouton[i] = findChild<QPushButton*>(QStringLiteral("Bouton_%1").arg(i));

    // The panels keep the dialog colour over the window's gradient.
    for (auto* panel : findChildren<QGroupBox*>()) {
        panel->setAutoFillBackground(true);
        panel->setPalette(QApplication::palette());
    }
    // The visible combo is editable and driven by LanguageCombo; cmbLangue_1 stays hidden and
    // holds the language numbers in step with it.
    m_cmbLangue_0->setEditable(true);
    m_cmbLangue_1->hide();
    m_languages = std::make_unique<LanguageCombo>(m_cmbLangue_0);
    m_MessageW->setWordWrap(true);
    m_MessageW->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* panel = findChild<QGroupBox*>(QStringLiteral("SSPanel1"));
    // Directories only, without "." and "..", plus drives; rooting the model at the file system
    // root lets any local or share path be turned into an index.
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    m_Dir1 = new QTreeView(panel);
    m_Dir1->setObjectName(QStringLiteral("Dir1"));
    m_Dir1->setModel(m_model);
    // Only the name column stays, so the tree reads as a plain folder list.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_Dir1->hideColumn(column);
    m_Dir1->setHeaderHidden(true);
    m_Dir1->setAutoFillBackground(true);
    // The tree is not in kControls, so it is placed by hand in the lower panel at the twip
    // constants above.
    FormTable::place(m_Dir1, kTreeLeft, kTreeTop, kTreeWidth, kTreeHeight);

    // Each entry is a volume's root path; goToFolder and Drive1_Change find entries by that exact
    // text.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && !volume.rootPath().isEmpty())
            m_Drive1->addItem(volume.rootPath());
    }

    for (int i = 0; i < 3; ++i)
        connect(m_Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    connect(m_Dir1, &QTreeView::clicked, this, [this] { Dir1_Click(); });
    // activated fires only on a user's pick, so goToFolder's own setCurrentIndex on the list does
    // not re-enter Drive1_Change.
    connect(m_Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    // textChanged also fires on setText, so the host Form_Load fills in passes through
    // Text1_Change before Option2_Click disables Apply again.
    connect(m_Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(m_Bouton[0], &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(m_Bouton[1], &QPushButton::clicked, this, [this] { Cancel_Click(); });
    connect(m_Bouton[2], &QPushButton::clicked, this, [this] { Apply_Click(); });
    connect(m_Bouton[3], &QPushButton::clicked, this, [this] {
        if (m_context.showAbout)
            m_context.showAbout(this);
    });
    connect(m_Bouton[4], &QPushButton::clicked, this, [this] { Help_Click(); });
    // The share box has no focus-out signal; eventFilter turns its FocusOut into
    // OrdinateurW_LostFocus.
    m_OrdinateurW->installEventFilter(this);
    // Runs last, after every connection is made, because it calls the handlers directly.
    Form_Load();
}

FConfig::~FConfig() = default;

void FConfig::Form_Load()
{
    // In local mode only the local folder option stays usable.
    if (m_settings.localMode) {
        m_Option2[1]->setEnabled(false);
        m_Option2[2]->setEnabled(false);
    }
    // The wait cursor lasts for the rest of the load and goes when this scope ends.
    WaitCursor hourglass;
    if (m_context.mainMenu)
        CustomizationSetFrmIcon(this, m_context.mainMenu);
    // With no help file the Help button goes, and keyPressEvent also ignores F1.
    if (m_settings.helpAvailable == 0)
        m_Bouton[4]->hide();
    paintBackground();

    setWindowTitle(GetUiText(m_settings.texts, QStringLiteral("Stat"), QStringLiteral("Configuration")));
    // The three trailing spaces keep the label's text clear of the control beside it.
    m_Label2_0->setText(GetUiText(m_settings.texts, QStringLiteral("Stat_cfg"), QStringLiteral("path")) + QStringLiteral("   "));
    m_Label2_1->setText(GetUiText(m_settings.texts, QStringLiteral("Stat_cfg"), QStringLiteral("langue")) + QStringLiteral("   "));
    m_Label3->setText(GetUiText(m_settings.texts, QStringLiteral("Stat_cfg"), QStringLiteral("Ipadresse")));
    m_Option2[0]->setText(GetUiText(m_settings.texts, QStringLiteral("Stat_cfg"), QStringLiteral("option1")));
    m_Option2[1]->setText(GetUiText(m_settings.texts, QStringLiteral("Stat_cfg"), QStringLiteral("option2")));
    m_Option2[2]->setText(GetUiText(m_settings.texts, QStringLiteral("Stat_cfg"), QStringLiteral("option3")));
    m_Bouton[0]->setText(GetUiText(m_settings.texts, QStringLiteral("Bouton"), QStringLiteral("OK")));
    m_Bouton[1]->setText(GetUiText(m_settings.texts, QStringLiteral("Bouton"), QStringLiteral("Annuler")));
    m_Bouton[2]->setText(GetUiText(m_settings.texts, QStringLiteral("Bouton"), QStringLiteral("valider")));
    m_Bouton[3]->setText(GetUiText(m_settings.texts, QStringLiteral("Bouton"), QStringLiteral("Version")));
    m_Bouton[4]->setText(GetUiText(m_settings.texts, QStringLiteral("Bouton"), QStringLiteral("Aide")));
    m_MessageW->setText(GetUiText(m_settings.texts, QStringLiteral("Stat_cfg"), QStringLiteral("MessageW")));

    m_languages->FillLanguageList(m_settings.language);
    m_cmbLangue_1->clear();
    m_cmbLangue_1->addItems(m_languages->list().numbers);
    m_cmbLangue_1->setCurrentIndex(m_languages->list().selected);

    // Apply starts disabled and is enabled only by Dir1_Click or Text1_Change.
    m_Bouton[2]->setEnabled(false);

    // The source in force, and its option.
    const Kind kind = ConfigSource::CurrentKind(m_settings);
    m_Label1->setText(ConfigSource::CurrentSourceLine(m_settings));
    if (kind == Kind::Server)
        m_Text1->setText(m_settings.transfer->TransferSettings.ftpHost);
    // int(kind) indexes Option2, so the Kind values must follow the order of Option2_0 to
    // Option2_2, as selectedKind also assumes.
    m_Option2[int(kind)]->setChecked(true);
    // setChecked does not emit clicked, so the option's layout is applied by a direct call.
    Option2_Click(int(kind));
    // With neither a server host nor a data folder, the local tree is moved on from
    // LocalStartFolder to the process's current directory.
    if (kind == Kind::LocalFolder && m_settings.transfer->TransferSettings.ftpHost.isEmpty() && m_settings.dataFolder.isEmpty())
        goToFolder(QDir::currentPath());
    // Captured after everything else, so OK treats any later change of the line, made only by
    // Apply, as a new source.
    m_loadedSourceLine = m_Label1->text();
}

void FConfig::paintBackground()
{
    // From pure blue at the top to black at the bottom, in bands two pixels high.
    const int w = width();
    const int h = height();
    // Paints once; a window without width has nothing to paint.
    if (m_backgroundPainted || h < 0 || w <= 0)
        return;
    // qMax keeps the pixmap at least one pixel high when the height is zero.
    QPixmap background(w, qMax(h, 1));
    background.fill(Qt::black);
    QPainter painter(&background);
    double c = 255;
    // c falls by 510/h for each two-pixel band, so it reaches 0 at the bottom; for h = 344, fall
    // is about 1.48 and c at y = 172 is 127.5.
    const double fall = h > 0 ? 510.0 / h : 0;
    for (int y = 0; y <= h; y += 2) {
        // Each band spans y-1 to y+2 and starts at x = -1, so neighbouring bands overlap and leave
        // no gaps.
        painter.fillRect(QRect(QPoint(-1, y - 1), QPoint(w, y + 2)),
                         QColor(0, 0, qBound(0, int(std::lround(c)), 255)));
        c -= fall;
    }
    painter.end();
    QPalette p = palette();
    // The gradient becomes the window brush; the panels opted out of it in the constructor with
    // their own palette.
    p.setBrush(QPalette::Window, QBrush(background));
    setPalette(p);
    setAutoFillBackground(true);
    m_backgroundPainted = true;
}

Kind FConfig::selectedKind() const
{
    // The first checked option gives the kind; with none checked the local folder is assumed.
    for (int i = 0; i < 3; ++i) {
        if (m_Option2[i]->isChecked())
            return Kind(i);
    }
    return Kind::LocalFolder;
}

void FConfig::setTreeEnabled(bool enabled)
{
    m_Dir1->setEnabled(enabled);
    QPalette p = m_Dir1->palette();
    // Base and Window both take the application's base colour when enabled and kTreeGrey when
    // disabled, so a greyed tree shows no white area.
    p.setColor(QPalette::Base, enabled ? QApplication::palette().color(QPalette::Base) : kTreeGrey);
    p.setColor(QPalette::Window, enabled ? QApplication::palette().color(QPalette::Base) : kTreeGrey);
    m_Dir1->setPalette(p);
}

void FConfig::goToFolder(const QString& path)
{
    const QModelIndex index = m_model->index(path);
    // A path the model has no index for leaves the tree and the drive list as they are.
    if (!index.isValid())
        return;
    m_Dir1->setCurrentIndex(index);
    m_Dir1->scrollTo(index);
    m_Dir1->expand(index);
    // The drive list shows the volume of the tree's folder.
    const int drive = m_Drive1->findText(QStorageInfo(path).rootPath());
    if (drive >= 0)
        m_Drive1->setCurrentIndex(drive);
}

QString FConfig::treeFolder() const
{
    return m_model->filePath(m_Dir1->currentIndex());
}

QString FConfig::highlightedFolder() const
{
    const QString path = treeFolder();
    // Outside the share option, or with no share open, the model's path is returned as it is.
    if (m_shareRoot.isEmpty() || selectedKind() != Kind::Share)
        return path;
    // Below a share, the path keeps the share's name as typed.
    const QString root = withoutTrailingSeparator(QDir::cleanPath(m_shareRoot));
    if (path == root)
        return withoutTrailingSeparator(m_shareRoot);
    // The '/' after root keeps a sibling such as "s:/statistics" from counting as below the share.
    if (path.startsWith(root + QLatin1Char('/')))
        return withoutTrailingSeparator(m_shareRoot) + path.mid(root.size());
    return path;
}

void FConfig::clickFolder(const QString& path)
{
    goToFolder(path);
    // After the move, Apply is re-judged just as after a click on the tree.
    Dir1_Click();
}

void FConfig::Option2_Click(int index)
{
    // Every change of option disables Apply, clears the share and shows the whole file system
    // again until the new option's controls have a valid choice.
    m_Bouton[2]->setEnabled(false);
    setTreeEnabled(true);
    m_shareRoot.clear();
    m_Dir1->setRootIndex(QModelIndex());
    switch (Kind(index)) {
    case Kind::LocalFolder:
        m_Drive1->show();
        goToFolder(ConfigSource::LocalStartFolder(m_settings, m_context.workingFolder));
        m_Dir1->show();
        // Apply is enabled at once when the start folder is already a trace folder.
        Dir1_Click();
        m_Label3->hide();
        m_Text1->hide();
        m_OrdinateurW->hide();
        m_MessageW->hide();
        break;
    case Kind::Share: {
        m_Drive1->hide();
        m_Dir1->show();
        m_Label3->hide();
        m_Text1->hide();
        m_OrdinateurW->show();
        m_MessageW->show();
        // The share box is prefilled only when the current data folder is a share.
        const QString share = ConfigSource::IsShareFolder(m_settings.dataFolder) ? m_settings.dataFolder : QString();
        m_OrdinateurW->setText(share);
        // A reachable share roots the tree there; otherwise the tree stays greyed until the share
        // box loses the focus with a reachable path.
        if (!share.isEmpty() && QFileInfo(share).isDir()) {
            m_shareRoot = share;
            m_Dir1->setRootIndex(m_model->index(share));
            goToFolder(share);
        } else {
            setTreeEnabled(false);
        }
        break;
    }
    // For a server the tree and drive list are hidden, and Apply waits for Text1_Change.
    case Kind::Server:
        m_Drive1->hide();
        m_Dir1->hide();
        m_OrdinateurW->hide();
        m_MessageW->hide();
        m_Label3->show();
        m_Text1->show();
        break;
    }
}

void FConfig::Dir1_Click()
{
    // Apply is enabled only for a folder that IsTraceFolder accepts, and disabled again for any
    // other.
    m_Bouton[2]->setEnabled(ConfigSource::IsTraceFolder(treeFolder()));
}

void FConfig::Drive1_Change()
{
    const QString drive = m_Drive1->currentText();
    // A reachable drive moves the tree to its root.
    if (QFileInfo(drive).isDir()) {
        goToFolder(drive);
        return;
    }
    // Not ready: back to the drive of the tree's folder.
    const QString root = QStorageInfo(treeFolder()).rootPath();
    const int back = m_Drive1->findText(root);
    if (back >= 0)
        m_Drive1->setCurrentIndex(back);
}

void FConfig::OrdinateurW_LostFocus()
{
    WaitCursor hourglass;
    // The tree stays greyed while the share is checked and after a failure.
    setTreeEnabled(false);
    const QString share = m_OrdinateurW->text();
    // Every focus-out re-checks the box, even when its text has not changed; on success the tree
    // is rooted at the share and the focus goes to OK.
    if (!share.isEmpty() && QFileInfo(share).isDir()) {
        m_shareRoot = share;
        m_Dir1->setRootIndex(m_model->index(share));
        goToFolder(share);
        setTreeEnabled(true);
        m_Bouton[0]->setFocus();
    } else {
        // On failure the focus goes to Cancel.
        m_Bouton[1]->setFocus();
    }
}

bool FConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_OrdinateurW && event->type() == QEvent::FocusOut)
        OrdinateurW_LostFocus();
    // The event is always passed on, so the box still loses its focus normally.
    return QDialog::eventFilter(watched, event);
}

void FConfig::Text1_Change()
{
    if (m_Text1->text().size() > 7)
        m_Bouton[2]->setEnabled(true);
}

void FConfig::Apply_Click()
{
    const Kind kind = selectedKind();
    // A local folder or share is accepted as highlighted; the line shows it in capitals while
    // m_applied keeps it as highlightedFolder gives it.
    if (kind != Kind::Server) {
        const QString folder = highlightedFolder();
        m_Label1->setText(ConfigSource::SourceLine(folder.toUpper()));
        m_applied = {kind, folder, QString()};
        return;
    }
    WaitCursor hourglass;
    // The manager is switched to the typed host before the connection is tried.
    ConfigSource::UseServer(m_settings, m_Text1->text());
    // Only a successful connection changes the source line and m_applied and disables Apply; after
    // a failure OK sees the line as it was.
    if (m_settings.transfer->ConnectOrWarn()) {
        m_Label1->setText(ConfigSource::SourceLine(m_Text1->text()));
        m_applied = {kind, QString(), m_Text1->text()};
        m_Bouton[2]->setEnabled(false);
    }
}

void FConfig::OK_Click()
{
    // The language is confirmed first, and its answer sets the result when the source has not
    // changed.
    m_result = ConfirmLanguage(m_settings, m_languages->SelectedLanguageNumber(), true) ? kChanged : kUnchanged;
    if (m_Label1->text() != m_loadedSourceLine) {
        // Apply is disabled after a successful server Apply and re-enabled only by editing the
        // host, so retest means the host was edited after the last Apply.
        const bool retest = m_applied.kind == Kind::Server && selectedKind() == Kind::Server
            && m_Bouton[2]->isEnabled();
        ConfigSource::StoreSource(m_settings, m_applied, retest);
        m_result = kChanged;
    }
    // Hidden before done so the window goes before any work done by the caller after the result.
    hide();
    done(m_result);
}

void FConfig::Cancel_Click()
{
    // Cancel stores neither the language nor the source.
    m_result = kUnchanged;
    hide();
    done(m_result);
}

void FConfig::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the help at the window's topic.
    if (event->key() == Qt::Key_F1 && m_settings.helpAvailable != 0) {
        Help_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FConfig::Help_Click()
{
    // kHelpContext gives the help topic of this window.
    HelpLauncher::open(m_settings.helpFile, kHelpContext);
}
