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

// The program's progress window (frmBarreLoad) over the viewer's window.
class BarreLoadProgress : public LoadProgress {
public:
    explicit BarreLoadProgress(QWidget* owner) : m_owner(owner) {}
    void open(int stepCount) override;
    void setLabel(const QString& text) override;
    void step() override;
    void close() override;

private:
    QPointer<QWidget> m_owner;
};
