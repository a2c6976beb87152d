// The shipped language files: their form, and every text the code asks for.

#include "support/mdllangues.h"

#include "testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

// One shipped family of language files. Every test below iterates kFamilies, so a family added
// there is checked by all of them.
struct Family {
    const char* prefix;   // "tav_lg" or "ihm_lg"
    const char* langKey;  // the key of the language's name in [LANG]
};
const Family kFamilies[] = {{"tav_lg", "1"}, {"ihm_lg", "LANG"}};

QStringList shippedFiles(const char* prefix)
{
    return QDir(TestEnv::builtProgramDir())
        .entryList({QLatin1String(prefix) + QStringLiteral("??.txt")}, QDir::Files, QDir::Name);
}

QString load(const QString& name)
{
    // Reads a whole shipped file with the same ReadFileText routine that the head check below
    // calls with a limit of 400.
    return ReadFileText(TestEnv::builtProgramDir() + QLatin1Char('/') + name, 0);
}

// A text the code asks for, found in the sources.
struct Asked {
    // The family prefix whose files must hold the text; for anything under console this is always
    // ihm_lg.
    QString family;
    QString section;
    QString key;
    // The source file of the call, relative to the source root, named in failure messages.
    QString where;
};

// The call forms whose arguments name a text: getTexte(key, section) in the
// telephony programs, GetUiText(section, key) in the statistics programs.
QList<Asked> askedTexts()
{
    // Every pattern has two capture groups, and sectionGroup and keyGroup say which one is which.
    // getTexte names the key first, so getTexte("K", "S") puts K in group 1 and S in group 2,
    // giving sectionGroup 2. The GetUiText patterns allow one optional leading argument before the
    // two texts.
    const struct {
        const char* pattern;
        const char* family;
        int sectionGroup;
        int keyGroup;
    } forms[] = {
        {R"re(\bgetTexte\(\s*QStringLiteral\("([^"]+)"\)\s*,\s*QStringLiteral\("([^"]+)"\))re", "tav_lg", 2, 1},
        {R"re(\bgetTexte\(\s*u?"([^"]+)"\s*,\s*u?"([^"]+)"\s*\))re", "tav_lg", 2, 1},
        {R"re(\bGetUiText\(\s*(?:[\w.\->()*&]+\s*,\s*)?QStringLiteral\("([^"]+)"\)\s*,\s*QStringLiteral\("([^"]+)"\))re", "ihm_lg", 1, 2},
        {R"re(\bGetUiText\(\s*(?:[\w.\->()*&]+\s*,\s*)?u?"([^"]+)"\s*,\s*u?"([^"]+)")re", "ihm_lg", 1, 2},
        // Through the agents viewer's program.
        {R"re(\b(?:m_)?program\.text\(\s*QStringLiteral\("([^"]+)"\)\s*,\s*QStringLiteral\("([^"]+)"\))re", "ihm_lg", 1, 2},
        // Tables of window controls name their texts with these.
        {R"re(\btavText\(\s*"([^"]+)"\s*,\s*"([^"]+)"\s*\))re", "tav_lg", 2, 1},
        {R"re(\bihmText\(\s*"([^"]+)"\s*,\s*"([^"]+)"\s*\))re", "ihm_lg", 1, 2},
    };
    QList<Asked> asked;
    const QString src = TestEnv::sourceDir();
    // Only these top-level folders are scanned, recursively, for .cpp and .h files. A file that
    // cannot be opened is skipped without failing, and its calls then go unchecked.
    for (const char* top : {"support", "acdcontrol", "agentdesk", "console", "statmanager", "viewers", "autoprint", "scheduler"}) {
        QDirIterator it(src + QLatin1Char('/') + QLatin1String(top), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString code = QString::fromUtf8(f.readAll());
            for (const auto& form : forms) {
                // The scan is textual, so globalMatch also finds calls inside comments or disabled
                // code, and those texts are required too.
                QRegularExpressionMatchIterator m = QRegularExpression(QLatin1String(form.pattern)).globalMatch(code);
                while (m.hasNext()) {
                    const auto match = m.next();
                    // The console reads its texts with the desktop's routines,
                    // from the statistics programs' files.
                    const bool console = QLatin1String(top) == QLatin1String("console");
                    // Under console every match is filed as ihm_lg whatever its form's family, so
                    // even a tavText call there is checked against the ihm_lg files.
                    asked.append({console ? QStringLiteral("ihm_lg") : QLatin1String(form.family), match.captured(form.sectionGroup),
                                  match.captured(form.keyGroup), QDir(src).relativeFilePath(path)});
                }
            }
        }
    }
    return asked;
}

} // namespace

// For each family, the files numbered 00 and 01 must both be among those shipped.
TEST(LanguageFiles, FrenchAndEnglishShipForEveryFamily)
{
    for (const Family& family : kFamilies) {
        const QStringList files = shippedFiles(family.prefix);
        EXPECT_TRUE(files.contains(QLatin1String(family.prefix) + QStringLiteral("00.txt"))) << family.prefix;
        EXPECT_TRUE(files.contains(QLatin1String(family.prefix) + QStringLiteral("01.txt"))) << family.prefix;
    }
}

TEST(LanguageFiles, LanguageIdAndNameLieInTheFirst400Characters)
{
    for (const Family& family : kFamilies) {
        for (const QString& name : shippedFiles(family.prefix)) {
            // Only the first 400 characters are read. [LANGID] must start the text or begin a line
            // within them, and the language's name must be found in [LANG] under the family's key
            // from that head alone. The upper-cased copy serves as the case-folded text to search.
            const QString head = ReadFileText(TestEnv::builtProgramDir() + QLatin1Char('/') + name, 400);
            const QString upper = UpperCopy(head);
            EXPECT_TRUE(upper.startsWith(QStringLiteral("[LANGID]")) || upper.contains(QStringLiteral("\n[LANGID]"))) << qPrintable(name);
            EXPECT_FALSE(GetLanguageText(QStringLiteral("LANG"), QLatin1String(family.langKey), QString(), head, upper).isEmpty())
                << qPrintable(name);
        }
    }
}

TEST(LanguageFiles, AreInTheAnsiCodePageWithCrLf)
{
    for (const Family& family : kFamilies) {
        for (const QString& name : shippedFiles(family.prefix)) {
            const QByteArray bytes = TestEnv::readFile(TestEnv::builtProgramDir() + QLatin1Char('/') + name);
            // Every line feed must belong to a CR LF pair: equal counts of "\n" and "\r\n" mean
            // there is no bare line feed.
            EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << qPrintable(name);
            // No UTF-8 sequence: every byte of a French text is one character.
            EXPECT_FALSE(QString::fromUtf8(bytes).contains(QChar(0xE9))) << qPrintable(name) << " is UTF-8";
        }
    }
}

// The sources are kept in UTF-8: a byte of another code page there would
// reach the shipped file as a wrong character.
TEST(LanguageFiles, SourcesAreUtf8)
{
    for (const Family& family : kFamilies) {
        for (const QString& name : shippedFiles(family.prefix)) {
            // Each built file is paired with the same-named file under the sources' lang folder. A
            // missing or empty source stops the test at once.
            const QByteArray bytes = TestEnv::readFile(TestEnv::sourceDir() + QStringLiteral("/lang/") + name);
            ASSERT_FALSE(bytes.isEmpty()) << qPrintable(name);
            // A decoder error and a replacement character each count as a failure. A source that
            // decodes cleanly but holds U+FFFD still fails.
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = utf8.decode(bytes);
            EXPECT_FALSE(utf8.hasError()) << qPrintable(name);
            EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << qPrintable(name);
        }
    }
}

TEST(LanguageFiles, EveryTextTheCodeAsksForIsInEveryFile)
{
    // The asked texts are gathered once. Each shipped file is then checked only against those of
    // its own family.
    const QList<Asked> asked = askedTexts();
    for (const Family& family : kFamilies) {
        for (const QString& name : shippedFiles(family.prefix)) {
            const QString text = load(name);
            const QString upper = UpperCopy(text);
            for (const Asked& a : asked) {
                if (a.family != QLatin1String(family.prefix))
                    continue;
                // The default passed is a text no real entry holds, so getting it back means the
                // section or key is absent. The message names the file, section, key and the
                // source that asks for it.
                EXPECT_FALSE(GetLanguageText(a.section, a.key, QStringLiteral("\x01missing"), text, upper) == QStringLiteral("\x01missing"))
                    << qPrintable(name) << " lacks [" << qPrintable(a.section) << "] " << qPrintable(a.key)
                    << " asked in " << qPrintable(a.where);
            }
        }
    }
}
