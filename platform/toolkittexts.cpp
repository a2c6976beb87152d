/*
 * Keeps at most one toolkit translator on the application, as a direct child found again by its
 * object name, with its language stored as a property on it. follow() replaces it for another
 * language. current() reads the language back and answers English when none is installed.
 */
#include "platform/toolkittexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QVariant>

namespace {

// The one translator of the application, found again by its name; its
// language is kept beside it.
const char* const kTranslatorName = "qrnToolkitTexts";
const char* const kLanguageProperty = "toolkitLanguage";

QTranslator* installedTranslator()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<QTranslator*>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

namespace ToolkitTexts {

QLocale::Language languageOfLocaleId(int lcid)
{
    // The low ten bits are the primary language: 0x0407 and 0x0C07 both give 0x07, German.
    switch (lcid & 0x3FF) {
    case 0x04: return QLocale::Chinese;
    case 0x05: return QLocale::Czech;
    case 0x07: return QLocale::German;
    case 0x08: return QLocale::Greek;
    case 0x09: return QLocale::English;
    case 0x0A: return QLocale::Spanish;
    case 0x0C: return QLocale::French;
    case 0x10: return QLocale::Italian;
    case 0x11: return QLocale::Japanese;
    case 0x12: return QLocale::Korean;
    case 0x13: return QLocale::Dutch;
    case 0x15: return QLocale::Polish;
    case 0x16: return QLocale::Portuguese;
    case 0x19: return QLocale::Russian;
    case 0x1F: return QLocale::Turkish;
    default: return QLocale::AnyLanguage;
    }
}

QLocale::Language current()
{
    const QTranslator* t = installedTranslator();
    return t ? static_cast<QLocale::Language>(t->property(kLanguageProperty).toInt()) : QLocale::English;
}

bool follow(QLocale::Language language)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (language == current())
        return true;
    // The old translator goes before the new one loads, so a failed load leaves the toolkit in
    // English rather than in the previous language.
    if (QTranslator* old = installedTranslator()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    if (language == QLocale::English || language == QLocale::AnyLanguage || language == QLocale::C)
        return language == QLocale::English;
    auto* translator = new QTranslator(app);
    translator->setObjectName(QLatin1String(kTranslatorName));
    translator->setProperty(kLanguageProperty, static_cast<int>(language));
    // Looks for files named "qt_" plus the locale's names in Qt's translations folder; when none
    // is found the translator is deleted and false is returned.
    if (!translator->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace ToolkitTexts
