#pragma once
// The progress shown while the period synthesis reads its days: the
// synthesis announces the steps, labels and advances them; the window shows
// them with the support library's progress window over its main window.

#include <QPointer>
#include <QString>

#include <QWidget>

class PeriodProgress {
public:
    virtual ~PeriodProgress() = default;
    virtual void show(int steps) = 0;
    virtual void setLabel(const QString& text) = 0;
    virtual void step() = 0;
    virtual void hide() = 0;
};

// The progress window frmBarreLoad over owner.
class BarreLoadProgress : public PeriodProgress {
public:
    explicit BarreLoadProgress(QWidget* owner) : m_owner(owner) {}
    void show(int steps) override;
    void setLabel(const QString& text) override;
    void step() override;
    void hide() override;

private:
    QPointer<QWidget> m_owner;
};
