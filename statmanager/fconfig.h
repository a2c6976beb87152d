#pragma once
// FConfig: the configuration window. The user chooses where the manager takes
// its statistics from (a local TRACE folder, a TRACE folder on a network
// share, or a statistics server) and its language. Apply confirms a source
// (on the server option it tests the server and switches the manager to it
// at once); OK writes what changed to the settings file and leaves the result
// 6, or 7 when nothing changed; Cancel leaves 7 and writes nothing.

#include "cmblangue.h"
#include "configsource.h"
#include "statmanager/common/managersettings.h"

#include "platform/apphook.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

// What the window takes from the main menu that opens it.
struct ConfigContext {
    QWidget* mainMenu = nullptr; // its icon; the window's parent
    QString workingFolder;       // the text of its lblTravail
    std::function<void(QWidget* parent)> showAbout; // frm_Apropos, modal
};

class FConfig : public QDialog {
    Q_OBJECT
public:
    // The results the main menu reads.
    static constexpr int kChanged = 6;
    static constexpr int kUnchanged = 7;
    static constexpr int kHelpContext = 270;

    // Client area, in twips.
    static constexpr int kWidth = 6600;
    static constexpr int kHeight = 5160;

    // Loads the window, shows it modally and returns its result (6 or 7;
    // closing it from its title bar gives 7).
    static int showConfig(ManagerSettings& settings, const ConfigContext& context);

    // Tests: a driver that works the loaded window in place of the user
    // while it lives; the window is not shown.
    using Driver = std::function<void(FConfig&)>;
    struct DriverKind {
        using Value = Driver;
    };
    using Driving = AppHook<DriverKind>;

    FConfig(ManagerSettings& settings, const ConfigContext& context);
    ~FConfig() override;

    int result() const { return m_result; }

    // The folder highlighted in the tree, as the user sees it (a share keeps
    // the path typed in the share box).
    QString highlightedFolder() const;
    // Highlights a folder of the tree as a click on it does.
    void clickFolder(const QString& path);
    // The folder the tree is at.
    QString treeFolder() const;

private:
    void Form_Load();
    void paintBackground();
    void Option2_Click(int index);
    void Dir1_Click();
    void Drive1_Change();
    void OrdinateurW_LostFocus();
    void Text1_Change();
    void Apply_Click();
    void OK_Click();
    void Cancel_Click();
    void Help_Click();
    void goToFolder(const QString& path);
    void setTreeEnabled(bool enabled);
    ConfigSource::Kind selectedKind() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    ManagerSettings& m_settings;
    ConfigContext m_context;
    int m_result = kUnchanged;
    QString m_loadedSourceLine;
    ConfigSource::Applied m_applied;
    QString m_shareRoot; // the share box's path the tree shows
    bool m_backgroundPainted = false;

    QLabel* m_Label2_0 = nullptr;
    QLabel* m_Label1 = nullptr;
    QLabel* m_Label2_1 = nullptr;
    QComboBox* m_cmbLangue_0 = nullptr;
    QComboBox* m_cmbLangue_1 = nullptr;
    QRadioButton* m_Option2[3] = {};
    QComboBox* m_Drive1 = nullptr;
    QTreeView* m_Dir1 = nullptr;
    QFileSystemModel* m_model = nullptr;
    QLabel* m_MessageW = nullptr;
    QLineEdit* m_OrdinateurW = nullptr;
    QLabel* m_Label3 = nullptr;
    QLineEdit* m_Text1 = nullptr;
    QPushButton* m_Bouton[5] = {};
    std::unique_ptr<LanguageCombo> m_languages;
};
