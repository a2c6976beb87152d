#pragma once
// frmWS: the client of the telephone switch's web services. It turns a typed
// number into the number the switch dials (the numbering service) and
// searches the switch's directories by name (the directory service). Every
// exchange is one POST through objWinInet of a request template of the
// program folder with its placeholders filled in; the answer is cut into
// tag and value pairs by a plain text splitter. One instance lives from its
// first use to the end of the program; it keeps the service addresses, the
// session identifier and the outcome of its last call. Nothing is logged and
// nothing is shown, but for the test window of "/DEBUG_WS:1".

#include "agentdesk/records/recordswindows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class objWinInet;
struct ProgramFiles;
class frmWSWindow;

// One element of a parsed answer: the tag in lower case without its
// namespace prefix, and the text after its ">" up to the next "<", as
// received.
struct WSTagValue {
    QString tag;
    QString value;
    bool operator==(const WSTagValue&) const = default;
};

// One entry of a directory search while its pages are read.
struct WSDirEntry {
    QString surname;
    QString givenName;
    QString number1;
    QString number2;
    QString number3;
};

class frmWS : public WebServiceClient {
public:
    // files: the settings file ([WEB_SERVICES] bounds) of the running program.
    explicit frmWS(const ProgramFiles& files);
    ~frmWS() override;
    frmWS(const frmWS&) = delete;
    frmWS& operator=(const frmWS&) = delete;

    // The test window, created at its first showing.
    void show() override;

    // Asks the locator of the switch at addrServeur for the services'
    // addresses and forms the session identifier; password is not used.
    bool initWS(const QString& addrServeur, const QString& NumPoste, const QString& Password) override;
    // The dialable number of strTel, "" when none.
    QString getDialing(const QString& strTel) override;
    // Every directory of the switch searched for strName: "name|number|n"
    // texts, one empty text when none.
    QStringList getListeNoms(const QString& strName) override;
    int numLastErr() const override { return m_numLastErr; }
    bool occupe() const override { return m_occupe; }

    QString IDSessionWS() const override { return m_IDSessionWS; }
    QString urlApiFramework() const { return m_urlApiFramework; }
    QString urlUda() const { return m_urlUda; }
    QString urlNumbering() const { return m_urlNumbering; }

    // The six request templates, in the program folder.
    static inline const QString kLocatorTemplate = QStringLiteral("x_getServicesLocationRequest.bin");
    static inline const QString kDialingTemplate = QStringLiteral("x_makeDialing.bin");
    static inline const QString kDirectoriesTemplate = QStringLiteral("x_getListDirectories.bin");
    static inline const QString kSearchTemplate = QStringLiteral("x_sendSearch.bin");
    static inline const QString kNextResultsTemplate = QStringLiteral("x_getNextResults.bin");
    static inline const QString kStopTemplate = QStringLiteral("x_stopSearch.bin");
    // The session identifier's prefix, and the locator's path.
    static inline const QString kSessionPrefix = QStringLiteral("OXOWebServices_ACD_");
    static inline const QString kLocatorPath = QStringLiteral("/services/Ics/7.0/IcsLocator");

    // --- The routines behind the methods, for tests ---
    // The template of the program folder with "$$1" to "$$3" filled in one
    // scan by the values given, each with XML's reserved characters escaped
    // (a value holding a placeholder is not filled again). escapeLast false:
    // the last value goes in as it is (the directory list text).
    QString loadTemplate(const QString& fileName, const QStringList& values, bool escapeLast = true);
    static QString readTextFile(const QString& path);
    static QString escapeXml(const QString& text);
    // Cuts an answer into its elements; sets numLastErr on a result code.
    // False when a piece holds no ">" (the calling method then ends with 0).
    static bool splitAnswer(const QString& answer, QList<WSTagValue>& items, int& numLastErr);
    static QString getTagValue(const QList<WSTagValue>& items, const QString& name);
    static QString replaceHost(const QString& url, const QString& address);
    static QString decodeEntities(const QString& text);
    static QString cleanNumber(const QString& text);

private:
    struct Failure {}; // an error inside a method: it ends with numLastErr 0
    QList<WSTagValue> postAndParse(const QString& body, const QString& url);
    objWinInet& http();

    int m_numLastErr = 0;
    QString m_IDSessionWS;
    QString m_urlApiFramework;
    QString m_urlUda;
    QString m_urlNumbering;
    bool m_occupe = false;
    const ProgramFiles& m_files;
    std::unique_ptr<objWinInet> m_http;
    std::unique_ptr<frmWSWindow> m_window;
};
