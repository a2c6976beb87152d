#include "standins.h"

bool WebServiceStandIn::initWS(const QString& addrServeur, const QString& numPoste, const QString& password)
{
    // The password is recorded as passed, so a test can compare the whole "initWS
    // addr|ext|password" line.
    calls.append(QStringLiteral("initWS ") + addrServeur + QLatin1Char('|') + numPoste + QLatin1Char('|') + password);
    return initResult;
}

QString WebServiceStandIn::getDialing(const QString& number)
{
    calls.append(QStringLiteral("getDialing ") + number);
    return dialable.value(number);
}

QStringList WebServiceStandIn::getListeNoms(const QString& strName)
{
    calls.append(QStringLiteral("getListeNoms ") + strName);
    // A name the script lacks gives one empty entry, the shape the interface describes for a
    // search that finds nothing.
    return names.value(strName, QStringList{QString()});
}

CustomerStandIn* RecordsStandIns::newCustomer()
{
    m_customers.push_back(std::make_unique<CustomerStandIn>());
    return m_customers.back().get();
}

RecordsWindows::RecordsWindows()
    : m_standIns(std::make_unique<RecordsStandIns>())
{
}

RecordsWindows::~RecordsWindows() = default;

WebServiceClient& RecordsWindows::frmWS()
{
    return m_installed.frmWS ? m_installed.frmWS() : m_standIns->webServices();
}

AdminWindow& RecordsWindows::frmAdmin()
{
    return m_installed.frmAdmin ? m_installed.frmAdmin() : m_standIns->admin();
}

CustomerWindow* RecordsWindows::newFrmClients()
{
    return m_installed.newFrmClients ? m_installed.newFrmClients() : m_standIns->newCustomer();
}

JournalWindow& RecordsWindows::frmJournal()
{
    return m_installed.frmJournal ? m_installed.frmJournal() : m_standIns->journal();
}

PreferencesWindow& RecordsWindows::frmParametres()
{
    return m_installed.frmParametres ? m_installed.frmParametres() : m_standIns->preferences();
}

AboutWindow& RecordsWindows::frm_Apropos()
{
    return m_installed.frm_Apropos ? m_installed.frm_Apropos() : m_standIns->about();
}
