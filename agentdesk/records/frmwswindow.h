#pragma once
// The test window of the switch's web-service client, shown instead of the
// log-on by "/DEBUG_WS:1": its three buttons drive initWS, getDialing and
// getListeNoms of the client. Its texts are not translated.

#include <QWidget>

class WebServiceClient;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmWSWindow : public QWidget {
    Q_OBJECT
public:
    explicit frmWSWindow(WebServiceClient& client, QWidget* parent = nullptr);

    void cmdConnect_Click();
    void cmdNumbering_Click();
    void cmdDirectory_Click();

    QLineEdit* txtAddr = nullptr;
    QLineEdit* txtPoste = nullptr;
    QLineEdit* txtPass = nullptr;
    QPushButton* cmdConnect = nullptr;
    QLineEdit* txtTel = nullptr;
    QPushButton* cmdNumbering = nullptr;
    QLineEdit* txtNom = nullptr;
    QPushButton* cmdDirectory = nullptr;
    QLineEdit* txtSession = nullptr;
    QListWidget* lstResults = nullptr;

    static constexpr int kLargeur = 16905;
    static constexpr int kHauteur = 7380;

private:
    WebServiceClient& m_client;
};
