/*
 * Reads the runtime's install root from the machine-wide registry value "InstallRoot".
 */
#include "mdlframeworknet.h"

#include "support/mdlbaseregistres.h"

QString GetDotNetInstallRoot()
{
    return RegReadString(RegistryHive::LocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\.NETFramework"),
                         QStringLiteral("InstallRoot"));
}
