#pragma once

#include <QWidget>

class QPlainTextEdit;
class ValueLabel;

// Tab "Debug": the link trace, shown only on the maintainers' workstation.
class DebugTab : public QWidget
{
    Q_OBJECT
public:
    explicit DebugTab(QWidget *parent = nullptr);

    void appendTraceLine(const QString &line);
    void showLinkHealth(const QString &text);

signals:
    void traceStartRequested();
    void traceStopRequested();

private:
    QPlainTextEdit *m_trace;
    ValueLabel *m_linkHealth;
};
