// The manager's command line read as its switches, and the form of it that
// may be written out.

#include "statmanager/common/managerswitches.h"

#include "testenv.h"

#include <gtest/gtest.h>

namespace {

// A member pointer names which ManagerSwitches field a case checks, so one table can cover every
// switch.
struct SwitchCase {
    const char* what;
    const char* commandLine;
    QString ManagerSwitches::*field;
    const char* expected;
};

// Together the cases set out the rules. Keys match in upper case only. A value runs to the next "
// /" or to the end. The first occurrence wins. A key is found even when glued inside another
// value. A longer key such as HADDR_FTP, HPORT or PPASS never fills the shorter one inside it.
const SwitchCase kCases[] = {
    {"a plain value", "/FADDR:10.0.0.1 /HTTP:0", &ManagerSwitches::faddr, "10.0.0.1"},
    {"the last switch", "/FADDR:10.0.0.1 /HTTP:0", &ManagerSwitches::http, "0"},
    {"a key in lower case is no key", "/faddr:10.0.0.1", &ManagerSwitches::faddr, ""},
    {"an empty value", "/FADDR: /HTTP:1", &ManagerSwitches::faddr, ""},
    {"a value holding \" /\" is cut there", "/PLOGIN:jean /dupont", &ManagerSwitches::plogin, "jean"},
    {"a value keeps its blanks", "/PLOGIN:jean dupont /HTTP:1", &ManagerSwitches::plogin, "jean dupont"},
    {"the first occurrence wins", "/LANG:1 /LANG:2", &ManagerSwitches::lang, "1"},
    {"a key is found inside another value", "/PLOGIN:x/HTTP:0 /HTTP:1", &ManagerSwitches::http, "0"},
    {"that other value runs on", "/PLOGIN:x/HTTP:0 /HTTP:1", &ManagerSwitches::plogin, "x/HTTP:0"},
    {"HADDR is not HADDR_FTP", "/HADDR_FTP:gw /HADDR:web", &ManagerSwitches::haddr, "web"},
    {"HADDR_FTP", "/HADDR_FTP:gw /HADDR:web", &ManagerSwitches::haddrFtp, "gw"},
    {"HPORT_FTP alone gives no HPORT", "/HPORT_FTP:2121", &ManagerSwitches::hport, ""},
    {"PORT is not HPORT, FPORT or PPORT", "/HPORT:1 /FPORT:2 /PPORT:3 /PORT:4", &ManagerSwitches::port, "4"},
    {"PASS is not PPASS", "/PPASS:a /PASS:b", &ManagerSwitches::pass, "b"},
    {"ADDR is not FADDR", "/FADDR:f /ADDR:a", &ManagerSwitches::addr, "a"},
    {"FPASSIVE", "/FPASSIVE:1", &ManagerSwitches::fpassive, "1"},
    {"a value up to the end", "/USER:admin", &ManagerSwitches::user, "admin"},
    {"a value with a colon", "/PADDR:http://proxy:3128 /PPORT:3128", &ManagerSwitches::paddr, "http://proxy:3128"},
    {"nothing", "", &ManagerSwitches::lang, ""},
};

} // namespace

TEST(ManagerSwitches, EachKeyTakesTheTextUpToTheNextBlankSlash)
{
    for (const SwitchCase& c : kCases) {
        const ManagerSwitches s = ManagerSwitches::parse(QString::fromUtf8(c.commandLine));
        // The field is read through the member pointer, and the case's description and command
        // line are printed on failure.
        EXPECT_EQ(s.*(c.field), QString::fromUtf8(c.expected)) << c.what << ": " << c.commandLine;
    }
}

// withoutPasswords empties the values of PASS and PPASS, including repeated and lower-case ones
// and one glued to another value. It keeps every other switch and always ends the text with " /",
// even an empty one.
TEST(ManagerSwitches, TheTextWrittenOutCarriesNoPassword)
{
    const struct {
        const char* commandLine;
        const char* shown;
    } cases[] = {
        {"/FADDR:srv /PASS:s3cret /PPASS:pr0xy /HTTP:1", "/FADDR:srv /PASS: /PPASS: /HTTP:1 /"},
        {"/PASS:s3cret", "/PASS: /"},
        {"/PASS:with blank /USER:u", "/PASS: /USER:u /"},
        {"/PASS:a /PASS:b", "/PASS: /PASS: /"},      // a second one is no switch, but still a password
        {"/pass:typo /USER:u", "/pass: /USER:u /"},  // nor is a key in lower case
        {"/USER:u/PASS:x /HTTP:1", "/USER:u/PASS: /HTTP:1 /"},
        {"/USER:u", "/USER:u /"},
        {"", " /"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ManagerSwitches::withoutPasswords(QString::fromUtf8(c.commandLine)), QString::fromUtf8(c.shown))
            << c.commandLine;
    // A value that took a glued password switch with it, to the text's end.
    EXPECT_EQ(ManagerSwitches::passwordsRemoved(QStringLiteral("Server_name : host/PASS:s3cret/PPASS:x")),
              QStringLiteral("Server_name : host/PASS:"));
    EXPECT_EQ(ManagerSwitches::passwordsRemoved(QStringLiteral("S_PLOGIN : jean/PPASS:s3cret")),
              QStringLiteral("S_PLOGIN : jean/PPASS:"));
    // commandLineOf joins the switches with a single blank and keeps blanks inside a value.
    EXPECT_EQ(ManagerSwitches::commandLineOf({QStringLiteral("/FADDR:a"), QStringLiteral("/PLOGIN:jean dupont")}),
              QStringLiteral("/FADDR:a /PLOGIN:jean dupont"));
}
