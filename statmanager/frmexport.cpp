/*
 * Lets the user export files listed from server folders for a range of days, either as raw files
 * or as CSV files. Hidden list widgets hold the names: lstTmp holds every name of a kind, sorted
 * and cleaned, and lstSelect holds those between the two dates. Kind 1 is CSV and kind 2 is raw.
 * Form_Load lists the raw files and selects kind 2. The option buttons switch kind, the date
 * pickers narrow the selection through refreshSelect, and cmdExport_Click exports it with progress
 * shown through m_barreLoad. A busy count raised during a switch or an export holds off closing,
 * and any other close shows the main menu again.
 */
#include "frmexport.h"

#include "exportfiles.h"
#include "statmanager/common/serveraccess.h"

#include "support/frmbarreload.h"
#include "support/mcustomicon.h"
#include "support/procedur.h"
#include "support/timetexts.h"

#include "platform/formtable.h"
#include "platform/helplauncher.h"
#include "platform/messagebox.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>

namespace {

const ControlSpec kControls[] = {
    {"Label1", ControlKind::Label, 120, 120, 6135, 255, ihmText("Exportation", "L4")},
    {"txtDest", ControlKind::TextBox, 120, 360, 7095, 285},
    {"Label2", ControlKind::Label, 120, 960, 1815, 255, ihmText("Exportation", "L5")},
    {"Label3", ControlKind::Label, 3960, 960, 1815, 255, ihmText("Exportation", "L6")},
    {"optExport_1", ControlKind::OptionButton, 120, 1440, 3375, 315, ihmText("Exportation", "L2")},
    {"optExport_2", ControlKind::OptionButton, 3960, 1440, 3795, 315, ihmText("Exportation", "L3")},
    {"cmdFermer", ControlKind::CommandButton, 1200, 1920, 1575, 375, ihmText("Exportation", "Fermer")},
    {"cmdExport", ControlKind::CommandButton, 4920, 1920, 1575, 375, ihmText("Exportation", "Exporter")},
    {"lstTmp_1", ControlKind::ListBox, 0, 0, 0, 0},
    {"lstTmp_2", ControlKind::ListBox, 0, 0, 0, 0},
    {"lstSelect_1", ControlKind::ListBox, 0, 0, 0, 0},
    {"lstSelect_2", ControlKind::ListBox, 0, 0, 0, 0},
};

// The server folders of the raw files, in the order they are listed.
const std::pair<const char*, const char*> kRawListings[] = {
    {"voie/", ".ech"},
    {"appel/", ".lgn"},
    {"acd_stat/", ".sta"},
    {"acd_qualif/", ".qlf"},
};

QLocale dateLocale()
{
    return Regional::current().locale;
}

} // namespace

frmExport* frmExport::showExport(ManagerSettings& settings, const ExportContext& context)
{
    auto* form = new frmExport(settings, context);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    // The main menu is hidden only after this window is shown, and closeEvent shows it again.
    if (context.mainMenu)
        context.mainMenu->hide();
    return form;
}

frmExport::frmExport(ManagerSettings& settings, const ExportContext& context)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
    , m_settings(settings)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmExport"));
    setFixedSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    FormTable::build(this, kControls);
    m_Label1 = findChild<QLabel*>(QStringLiteral("Label1"));
    m_Label2 = findChild<QLabel*>(QStringLiteral("Label2"));
    m_Label3 = findChild<QLabel*>(QStringLiteral("Label3"));
    m_txtDest = findChild<QLineEdit*>(QStringLiteral("txtDest"));
    m_txtDest->setReadOnly(true);
    // Controls are named from 1 but stored from index 0, so option k, list k and selection k sit
    // at k - 1.
    for (int k = 1; k <= 2; ++k) {
        m_optExport[k - 1] = findChild<QRadioButton*>(QStringLiteral("optExport_%1").arg(k));
        m_lstTmp[k - 1] = findChild<QListWidget*>(QStringLiteral("lstTmp_%1").arg(k));
        m_lstSelect[k - 1] = findChild<QListWidget*>(QStringLiteral("lstSelect_%1").arg(k));
        m_lstTmp[k - 1]->hide();
        m_lstSelect[k - 1]->hide();
    }
    m_cmdFermer = findChild<QPushButton*>(QStringLiteral("cmdFermer"));
    m_cmdExport = findChild<QPushButton*>(QStringLiteral("cmdExport"));

    m_dtDeb = new QDateEdit(this);
    m_dtDeb->setObjectName(QStringLiteral("dtDeb"));
    m_dtFin = new QDateEdit(this);
    m_dtFin->setObjectName(QStringLiteral("dtFin"));
    for (QDateEdit* picker : {m_dtDeb, m_dtFin}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(dateLocale().dateFormat(QLocale::ShortFormat));
    }
    FormTable::place(m_dtDeb, 2040, 840, 1455, 375);
    FormTable::place(m_dtFin, 5760, 840, 1455, 375);
    m_StatusBar1 = new QStatusBar(this);
    m_StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_StatusBar1->setSizeGripEnabled(false);
    m_panel1 = new QLabel(m_StatusBar1);
    m_panel1->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    m_StatusBar1->addWidget(m_panel1, 1);
    FormTable::place(m_StatusBar1, 0, 2415, 7875, 270);

    // Raw is the starting kind. setChecked does not emit clicked, so Form_Load calls
    // optExport_Click(2) itself to match.
    m_optExport[1]->setChecked(true);
    connect(m_optExport[0], &QRadioButton::clicked, this, [this] { optExport_Click(1); });
    connect(m_optExport[1], &QRadioButton::clicked, this, [this] { optExport_Click(2); });
    connect(m_cmdFermer, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
    // The pickers are connected once their first days are set.
    connect(m_dtDeb, &QDateEdit::dateChanged, this, [this] { dtDeb_Change(); });
    connect(m_dtFin, &QDateEdit::dateChanged, this, [this] { dtFin_Change(); });
}

void frmExport::Form_Load()
{
    // The CSV listing is fetched at most once per window; this flag stops later clicks on the CSV
    // option from asking the server again.
    m_csvRequested = false;
    if (m_context.mainMenu)
        CustomizationSetFrmIcon(this, m_context.mainMenu);
    setWindowTitle(GetUiText(m_settings.texts, QStringLiteral("Exportation"), QStringLiteral("Form")));
    m_optExport[0]->setText(GetUiText(m_settings.texts, QStringLiteral("Exportation"), QStringLiteral("L2")));
    m_optExport[1]->setText(GetUiText(m_settings.texts, QStringLiteral("Exportation"), QStringLiteral("L3")));
    m_Label1->setText(GetUiText(m_settings.texts, QStringLiteral("Exportation"), QStringLiteral("L4")));
    m_Label2->setText(GetUiText(m_settings.texts, QStringLiteral("Exportation"), QStringLiteral("L5")));
    m_Label3->setText(GetUiText(m_settings.texts, QStringLiteral("Exportation"), QStringLiteral("L6")));
    m_cmdFermer->setText(GetUiText(m_settings.texts, QStringLiteral("Exportation"), QStringLiteral("Fermer")));
    m_cmdExport->setText(GetUiText(m_settings.texts, QStringLiteral("Exportation"), QStringLiteral("Exporter")));

    const QDate today = QDate::currentDate();
    m_dtDeb->setDate(today);
    m_dtFin->setDate(today);
    m_txtDest->setText(ExportFiles::InitialDestination(m_context.workingFolder));

    bool first = true;
    for (const auto& [folder, extension] : kRawListings) {
        ListFolderWithGz(*m_settings.transfer, QLatin1String(folder), QLatin1String(extension), m_lstTmp[1], !first, false);
        first = false;
    }
    verifListeTmp(2);
    optExport_Click(2);
}

QStringList frmExport::names(const QListWidget* list) const
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void frmExport::setNames(QListWidget* list, const QStringList& names)
{
    list->clear();
    list->addItems(names);
}

void frmExport::verifListeTmp(int k)
{
    QStringList list = names(lstTmp(k));
    ExportFiles::SortNames(list);
    ExportFiles::CleanNames(list);
    setNames(lstTmp(k), list);
}

int frmExport::chosenKind() const
{
    return m_optExport[0]->isChecked() ? 1 : 2;
}

void frmExport::optExport_Click(int k)
{
    // The busy count rises for the whole switch and drops on return, so closeEvent ignores any
    // close that arrives in between.
    const QScopedValueRollback<int> busy(m_busy, m_busy + 1);
    WaitCursor hourglass;
    QString word = QStringLiteral("bin");
    if (k == 1) {
        word = QStringLiteral("csv");
        if (!m_csvRequested) {
            m_csvRequested = true;
            ExportFiles::SendCsvTrigger(m_settings);
            ListFolderWithGz(*m_settings.transfer, QStringLiteral("acd_csv_arch/"), QStringLiteral(".csv"), lstTmp(1), false, false);
            verifListeTmp(1);
        }
    }
    m_txtDest->setText(ExportFiles::DestinationFor(m_txtDest->text(), word));
    // The status line describes the whole list of the kind, not only the names in the selected
    // range.
    m_panel1->setText(ExportFiles::StatusText(names(lstTmp(k)), GetUiText(m_settings.texts, QStringLiteral("Exportation"), QStringLiteral("L8")), dateLocale()));
    refreshSelect();
}

void frmExport::refreshSelect()
{
    const int k = chosenKind();
    // The button stays off while the selection is rebuilt and comes back only when at least one
    // name falls within the dates.
    m_cmdExport->setEnabled(false);
    setNames(lstSelect(k), ExportFiles::SelectRange(names(lstTmp(k)), m_dtDeb->date(), m_dtFin->date()));
    m_cmdExport->setEnabled(lstSelect(k)->count() > 0);
}

void frmExport::dtDeb_Change()
{
    // Keeps the start on or before the end by moving the end. That change fires dtFin_Change,
    // which finds the dates equal and only refreshes, so the selection is rebuilt twice: a start
    // of the 12th with an end of the 10th becomes the 12th to the 12th.
    if (m_dtDeb->date() > m_dtFin->date())
        m_dtFin->setDate(m_dtDeb->date());
    refreshSelect();
}

void frmExport::dtFin_Change()
{
    // Mirrors dtDeb_Change: an end before the start drags the start back to it.
    if (m_dtFin->date() < m_dtDeb->date())
        m_dtDeb->setDate(m_dtFin->date());
    refreshSelect();
}

void frmExport::cmdExport_Click()
{
    const QScopedValueRollback<int> busy(m_busy, m_busy + 1);
    m_cmdExport->setEnabled(false);
    const int k = chosenKind();
    // The progress callbacks capture bar by reference. It is the member m_barreLoad, which
    // outlives the ExportNames call that uses them.
    frmBarreLoad& bar = m_barreLoad;
    ExportFiles::Progress progress;
    progress.begin = [this, &bar](int steps) { bar.AfficheBarreLoad(this, steps); };
    progress.label = [&bar](const QString& label) { bar.setLabel(label); };
    progress.step = [&bar] { bar.Incremente(); };
    progress.end = [&bar] { bar.CacheBarreLoad(); };
    const QString failed =
        ExportFiles::ExportNames(*m_settings.transfer, names(lstSelect(k)), m_txtDest->text(), k == 2, progress, dateLocale());
    // A non-empty result is appended to the M1 text in a warning box; an empty one shows nothing.
    if (!failed.isEmpty())
        MsgBox(GetUiText(m_settings.texts, QStringLiteral("Exportation"), QStringLiteral("M1")) + QLatin1Char(' ') + failed, Msg::vbExclamation, windowTitle());
    // The selection has not changed during the export, and it was non-empty for the button to be
    // clickable, so the button comes back on.
    m_cmdExport->setEnabled(true);
}

void frmExport::changeEvent(QEvent* event)
{
    // The help context stays 0 until the window is first activated, and until then keyPressEvent
    // passes F1 on to the base class.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_helpContext = kHelpContext;
    QWidget::changeEvent(event);
}

void frmExport::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && m_helpContext != 0) {
        HelpLauncher::open(m_settings.helpFile, m_helpContext);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmExport::closeEvent(QCloseEvent* event)
{
    // The close box stays live while the window is disabled for an export;
    // the window outlives the handler that works the server.
    if (m_busy > 0) {
        event->ignore();
        return;
    }
    if (m_context.mainMenu)
        m_context.mainMenu->show();
    QWidget::closeEvent(event);
}
