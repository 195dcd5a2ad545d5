#pragma once

#include <QGroupBox>

class MessageMemo;
class QPlainTextEdit;

// Group "Messagerie Directe ": received messages above, the message being
// written below with its two buttons. "Envoi", or a line break in the
// message, submits it; "Efface" empties it without sending.
class MessagingPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit MessagingPanel(QWidget *parent = nullptr);

    void appendReceivedMessage(const QString &line);
    void clearOutgoingMessage();
    // The focus in the message being written, ready to answer.
    void focusOutgoingMessage();

signals:
    // The message as the editor holds it, line breaks included.
    void messageSubmitted(const QString &text);

private:
    QString outgoingText() const;

    QPlainTextEdit *m_received;
    MessageMemo *m_outgoing;
};
