/*
 * Shows the model's drawn state as a chart. On each drawn signal it builds a new chart and deletes
 * the replaced one itself, because setChart does not delete it.
 */
#include "graphlibview.h"

#include "graphlibrender.h"

#include <QChart>

GraphView::GraphView(GraphModel& model, QWidget* parent)
    : QChartView(parent)
    , m_model(model)
{
    setRenderHint(QPainter::Antialiasing, true);
    setBackgroundBrush(Qt::white);
    connect(&m_model, &GraphModel::drawn, this, &GraphView::refresh);
    refresh();
}

GraphView::~GraphView()
{
    delete chart();
}

void GraphView::refresh()
{
    QChart* previous = chart();
    setChart(GraphRender::buildChart(m_model.drawnState()));
    delete previous;
}
