#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// Tab "Debug": the link trace, shown only on the maintainers' workstation.
class DebugTab : public QWidget
{
    Q_OBJECT
public:
    explicit DebugTab(QWidget *parent = nullptr);

    QPlainTextEdit *Memo4;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
