#pragma once

#include <QGroupBox>

class QPlainTextEdit;
class QPushButton;

// Group "Messagerie Directe ": received messages above, the message being
// written below with its two buttons.
class MessagingPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit MessagingPanel(QWidget *parent = nullptr);

    QPlainTextEdit *Memo6;   // received, read-only
    QPlainTextEdit *Memo7;   // to send
    QPushButton *BitBtn3;    // "Envoi"
    QPushButton *BitBtn4;    // "Efface"
};
