#include "standins.h"

namespace {

struct StandIns {
    WebServiceStandIn webServices;
    AdminStandIn admin;
    std::vector<std::unique_ptr<CustomerStandIn>> customers;
    JournalStandIn journal;
    PreferencesStandIn preferences;
    AboutStandIn about;
};

std::unique_ptr<StandIns>& standIns()
{
    static std::unique_ptr<StandIns> s = std::make_unique<StandIns>();
    return s;
}

RecordsWindows::Provider& installed()
{
    static RecordsWindows::Provider p;
    return p;
}

} // namespace

bool WebServiceStandIn::initWS(const QString& addrServeur, const QString& numPoste, const QString& password)
{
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
    return names.value(strName, QStringList{QString()});
}

namespace RecordsStandIns {

WebServiceStandIn& webServices() { return standIns()->webServices; }
AdminStandIn& admin() { return standIns()->admin; }
const std::vector<std::unique_ptr<CustomerStandIn>>& customers() { return standIns()->customers; }
JournalStandIn& journal() { return standIns()->journal; }
PreferencesStandIn& preferences() { return standIns()->preferences; }
AboutStandIn& about() { return standIns()->about; }

void resetAll()
{
    standIns() = std::make_unique<StandIns>();
}

} // namespace RecordsStandIns

namespace RecordsWindows {

void install(const Provider& provider)
{
    installed() = provider;
}

void reset()
{
    installed() = Provider{};
}

WebServiceClient& frmWS()
{
    return installed().frmWS ? installed().frmWS() : RecordsStandIns::webServices();
}

AdminWindow& frmAdmin()
{
    return installed().frmAdmin ? installed().frmAdmin() : RecordsStandIns::admin();
}

CustomerWindow* newFrmClients()
{
    if (installed().newFrmClients)
        return installed().newFrmClients();
    auto& list = standIns()->customers;
    list.push_back(std::make_unique<CustomerStandIn>());
    return list.back().get();
}

JournalWindow& frmJournal()
{
    return installed().frmJournal ? installed().frmJournal() : RecordsStandIns::journal();
}

PreferencesWindow& frmParametres()
{
    return installed().frmParametres ? installed().frmParametres() : RecordsStandIns::preferences();
}

AboutWindow& frm_Apropos()
{
    return installed().frm_Apropos ? installed().frm_Apropos() : RecordsStandIns::about();
}

} // namespace RecordsWindows
