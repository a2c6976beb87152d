#pragma once
// The chart control in a window: a QChartView that shows its model's last
// drawing, drawn again at every draw (action 2) and empty (action 1).

#include "graphlib.h"

#include <QChartView>

class GraphView : public QChartView {
    Q_OBJECT
public:
    explicit GraphView(GraphModel& model, QWidget* parent = nullptr);
    ~GraphView() override;

    GraphModel& model() { return m_model; }

private:
    void refresh();

    GraphModel& m_model;
};
