/*
 * Builds the debug tab: a read-only trace view above a row of two buttons pushed left by a
 * stretch, all inside one titled group. Nothing is connected here; the memo and the buttons are
 * public members.
 */
#include "app/debug_tab.h"

#include "control/named_widget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DebugTab::DebugTab(QWidget *parent)
    : QWidget(parent)
{
    auto *group = new QGroupBox(QStringLiteral("Traces Socket IP Commande à distance "), this);
    Memo4 = namedChild<QPlainTextEdit>(group, "Memo4");
    Memo4->setReadOnly(true);
    Memo4->setAccessibleName(QStringLiteral("Traces"));
    // The trace only grows while it is switched on; keep it bounded all the same.
    Memo4->setMaximumBlockCount(10000);
    BitBtn1 = namedChild<QPushButton>(group, "BitBtn1", QStringLiteral("Marche"));
    BitBtn2 = namedChild<QPushButton>(group, "BitBtn2", QStringLiteral("Arrêt"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(Memo4, 1);
    groupLayout->addLayout(buttons);
    (new QVBoxLayout(this))->addWidget(group);
}
