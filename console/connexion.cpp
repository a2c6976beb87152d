/*
 * Builds the connection window's language list from the language files, reads the automatic
 * connection setting, picks a language's help file, and runs the connect button's steps through a
 * ConnexionView, so the widgets stay outside this logic. On a failed connection the autoconnect
 * setting is written as "0" and the window is enabled again. The failure text then goes to a
 * message box when the window is visible, or to echecCache when it is hidden. On success the steps
 * run in order: the settings and language, the help file, the tables, the main window shown, and
 * the window unloaded.
 */
#include "console/connexion.h"

#include "console/consoleroutines.h"
#include "console/suvelo.h"

#include "agentdesk/common/mdlcommun.h"

#include "support/mdllangues.h"

#include "platform/messagebox.h"
#include "platform/shellfolders.h"
#include "platform/waitcursor.h"

#include <QDir>

namespace {

const QString kSuvelo = QStringLiteral("SUVELO");

} // namespace

LanguageList listeLangues(const QString& folder, const QString& prefix, int numLangue)
{
    LanguageList list;
    const QDir dir(folder);
    const QStringList fichiers = dir.entryList({prefix + QStringLiteral("??.txt")}, QDir::Files, QDir::Name);
    for (const QString& nom : fichiers) {
        // A file whose two characters do not form a whole number, such as "ab", is skipped.
        const QString chiffres = nom.mid(prefix.size(), 2);
        const auto numero = enEntier(chiffres);
        if (!numero)
            continue;
        const QString texte = ReadFileText(dir.filePath(nom), 400);
        const QString langue = GetLanguageText(QStringLiteral("LANG"), QStringLiteral("lang"), QString(), texte, UpperCopy(texte));
        if (langue.isEmpty())
            continue;
        list.noms << langue;
        list.numeros << chiffres;
        // Only the first file with the matching number is selected: with numLangue 2 and files 01
        // and 02, selection is 1.
        if (*numero == numLangue && list.selection < 0)
            list.selection = int(list.noms.size()) - 1;
    }
    // With no match the first entry is selected, so selection stays -1 only when no file named a
    // language.
    if (list.selection < 0 && !list.noms.isEmpty())
        list.selection = 0;
    return list;
}

bool autoConnectActif(const QString& value)
{
    bool ok = false;
    // " 01" trims and parses to 1, which is on; "1.0" and "" fail toInt, which is off.
    const int n = value.trimmed().toInt(&ok);
    return ok && n == 1;
}

QString fichierAide(const QString& folder, int n)
{
    const QString dossier = QDir::fromNativeSeparators(folder);
    // Folder "C:\App" and n 3 give "C:/App/Svl_Hp03.chm".
    const QString aide = dossier + QStringLiteral("/Svl_Hp") + QString::number(n).rightJustified(2, QLatin1Char('0'))
        + QStringLiteral(".chm");
    if (fichierExiste(aide))
        return aide;
    return dossier + QStringLiteral("/Svl_Hp00.chm");
}

bool Connexion::cmdConnexion_Click(ConnexionView& view)
{
    ConsoleState& state = m_console.state;
    const ProgramFiles& files = m_console.files;
    // The window stays disabled for the whole attempt, so the button cannot be used again while
    // the test runs; it is enabled again only on failure, because success unloads it.
    view.activer(false);
    {
        // The wait cursor lives only inside these braces, so it is gone before the failure message
        // shows.
        const WaitCursor sablier;
        const QString serveur = view.texteServeur().trimmed();
        if (!m_console.refresh.connexionACD(serveur)) {
            files.ecritIni(QStringLiteral("autoconnect"), QStringLiteral("0"), kSuvelo);
            view.activer(true);
        } else {
            state.boolConnecte = true;
            // succesCache is called only for a hidden window, and only when it is set, before any
            // setting is written.
            if (!view.estVisible() && succesCache)
                succesCache();
            files.ecritIni(QStringLiteral("Server_name"), serveur, QStringLiteral("NET"));
            // With no language offered the loaded one stays.
            int n = view.langueChoisie();
            if (n < 0)
                n = m_console.numLangue();
            // The language is saved and reloaded only when it differs from the loaded one.
            if (n != m_console.numLangue()) {
                files.ecritIni(QStringLiteral("langue"), QString::number(n), QStringLiteral("CONFIG"));
                m_console.chargerLangue(n);
            }
            // The help file follows n even when the language did not change.
            state.fichierAide = fichierAide(ShellFolders::programFolder(), n);
            files.ecritIni(QStringLiteral("autoconnect"), view.autoConnectCoche() ? QStringLiteral("1") : QStringLiteral("0"),
                           kSuvelo);
            m_console.tables.initTables();
            m_console.mainWindow().afficher();
            view.decharger();
            return true;
        }
    }
    const QString echec = m_console.refresh.texteEchec();
    if (view.estVisible())
        MsgBox(echec, Msg::vbCritical);
    else if (echecCache)
        echecCache(echec);
    return false;
}
