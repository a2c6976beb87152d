/*
 * Builds the splash window: a 400 by 240 picture drawn from the program's SVG resources, with the
 * version text laid over its top edge, centred on the primary screen. tavPicture turns a picture
 * name into a resource path and hands it to svgPicture, which renders it into a pixmap of the
 * asked size.
 */
#include "frmsplash.h"

#include "support/mdllangues.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

static void initPictures()
{
    // Registers the compiled "pictures" resource so that the ":/tav/" paths can be found.
    Q_INIT_RESOURCE(pictures);
}

QPixmap tavPicture(const QString& name, const QSize& size)
{
    initPictures();
    // The name "splash", for example, reads ":/tav/splash.svg".
    return svgPicture(QStringLiteral(":/tav/") + name + QStringLiteral(".svg"), size);
}

QPixmap svgPicture(const QString& path, const QSize& size)
{
    QSvgRenderer renderer(path);
    QPixmap pixmap(size);
    // Filled first because a new QPixmap's content is undefined; a file that cannot be read leaves
    // it all transparent.
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        // With no target rectangle the picture is stretched over the whole pixmap.
        renderer.render(&painter);
    }
    return pixmap;
}

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(400, 240);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgSplash"));
    picture->setGeometry(0, 0, 400, 240);
    picture->setPixmap(tavPicture(QStringLiteral("splash"), QSize(400, 240)));

    m_version = new QLabel(QStringLiteral("Version zzz"), this);
    m_version->setObjectName(QStringLiteral("lbl_Version"));
    m_version->setGeometry(8, 8, 381, 13);
    m_version->setAttribute(Qt::WA_TranslucentBackground);
    m_version->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The text given at construction is replaced by what ReadIniVersion returns.
    m_version->setText(ReadIniVersion(QString()));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // For a 1920 x 1080 screen at the origin, the centres are (959, 539) and (199, 119), so
        // the window goes to (760, 420). With no screen it keeps its default place.
        move(area.center() - rect().center());
    }
}
