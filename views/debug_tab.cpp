/*
 * Shows the link trace and the link-health line in one group, and forwards its Marche/Arrêt
 * buttons as signals. The tab does not start or stop tracing itself; the caller feeds it through
 * appendTraceLine and showLinkHealth.
 */
#include "views/debug_tab.h"

#include "views/named_widget.h"
#include "views/value_label.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The trace only grows while it is switched on; keep it bounded all the same.
constexpr int traceLinesKept = 10000;
}

DebugTab::DebugTab(QWidget *parent)
    : QWidget(parent)
{
    auto *group = new QGroupBox(tr("Traces Socket IP Commande à distance "), this);
    m_trace = namedChild<QPlainTextEdit>(group, "Memo4");
    m_trace->setReadOnly(true);
    m_trace->setAccessibleName(tr("Traces"));
    // Each appendTraceLine call adds at least one block. Past 10000 blocks the oldest drop off the
    // top.
    m_trace->setMaximumBlockCount(traceLinesKept);
    auto *startButton = namedChild<QPushButton>(group, "BitBtn1", tr("Marche"));
    auto *stopButton = namedChild<QPushButton>(group, "BitBtn2", tr("Arrêt"));
    connect(startButton, &QPushButton::clicked, this, &DebugTab::traceStartRequested);
    connect(stopButton, &QPushButton::clicked, this, &DebugTab::traceStopRequested);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(startButton);
    buttons->addWidget(stopButton);
    buttons->addStretch();
    // The health text can be selected with the mouse, so it can be copied.
    m_linkHealth = namedChild<ValueLabel>(group, "LinkHealthLine", tr("Liaison :"), QString());
    m_linkHealth->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_linkHealth);
    groupLayout->addWidget(m_trace, 1);
    groupLayout->addLayout(buttons);
    (new QVBoxLayout(this))->addWidget(group);
}

void DebugTab::showLinkHealth(const QString &text)
{
    m_linkHealth->setValue(text);
}

void DebugTab::appendTraceLine(const QString &line)
{
    m_trace->appendPlainText(line);
}
