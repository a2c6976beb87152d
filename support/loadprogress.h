#pragma once
// The steps of a long loading (a viewer's period, day after day), as the
// progress window shows them: the loading announces the steps, labels and
// advances them, and a test can record them instead.

#include <QPointer>
#include <QString>
#include <QWidget>

class LoadProgress {
public:
    virtual ~LoadProgress() = default;
    virtual void open(int stepCount) = 0;
    virtual void setLabel(const QString& text) = 0;
    virtual void step() = 0;
    virtual void close() = 0;
};

class frmBarreLoad;

// A progress window (frmBarreLoad) over the viewer's window owner; window
// outlives the loading.
class BarreLoadProgress : public LoadProgress {
public:
    BarreLoadProgress(frmBarreLoad& window, QWidget* owner) : m_window(window), m_owner(owner) {}
    void open(int stepCount) override;
    void setLabel(const QString& text) override;
    void step() override;
    void close() override;

private:
    frmBarreLoad& m_window;
    QPointer<QWidget> m_owner;
};
