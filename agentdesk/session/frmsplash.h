#pragma once
// The splash window of the agent desktop: borderless, 400 x 240 pixels,
// centred on the screen, the splash picture with the program's version text.

#include <QPixmap>
#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    QLabel* lbl_Version() const { return m_version; }

private:
    QLabel* m_version = nullptr;
};

// The desktop's pictures, drawn at a size in pixels.
QPixmap tavPicture(const QString& name, const QSize& size);
// An SVG picture (a file or a resource) drawn at a size in pixels;
// transparent where it draws nothing, or whole when it cannot be read.
QPixmap svgPicture(const QString& path, const QSize& size);
