#pragma once
// Stand-in for form designs: a window described as a table of controls (name,
// kind, rectangle in twips, text) is built by one routine, so that no window
// places hundreds of widgets by hand. Each control gets its name as its
// objectName, so code and tests find it with findChild.

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <span>

class QWidget;

// A language text named by section and key. tavText and ihmText write the
// telephony programs' and the statistics programs' argument order, the same
// as their lookup routines, so that the language-file test finds them.
struct TextRef {
    const char* section = nullptr;
    const char* key = nullptr;
    bool isSet() const { return section && key; }
};
constexpr TextRef tavText(const char* key, const char* section) { return {section, key}; }
constexpr TextRef ihmText(const char* section, const char* key) { return {section, key}; }

enum class ControlKind {
    Label,        // QLabel
    TextBox,      // QLineEdit
    CheckBox,     // QCheckBox
    OptionButton, // QRadioButton
    CommandButton,// QPushButton
    ComboBox,     // QComboBox
    ListBox,      // QListWidget
    PictureBox,   // QLabel showing a picture
    Frame,        // QGroupBox
    ProgressBar,  // QProgressBar
};

struct ControlSpec {
    const char* name;
    ControlKind kind;
    int left, top, width, height; // twips
    TextRef text = {};            // caption from the language file
    const char* fixedText = nullptr; // caption that is the same in every language
    const char* parent = nullptr;  // name of an earlier Frame or PictureBox holding it
};

namespace FormTable {

using TextLookup = std::function<QString(const TextRef&)>;

// Creates the controls of table on form, in order, each placed in pixels.
void build(QWidget* form, std::span<const ControlSpec> table, const TextLookup& text = {});

// Places a widget at a rectangle given in twips.
void place(QWidget* widget, int left, int top, int width, int height);

// The control of that name built on form (null when none of that kind).
template <typename T>
T* control(QWidget* form, const char* name)
{
    return form->findChild<T*>(QLatin1String(name));
}

// base in bold, at points when given.
QFont bold(const QFont& base, int points = 0);

} // namespace FormTable
