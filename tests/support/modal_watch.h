#pragma once

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal windows that a test's action opens, from inside their
// own event loops: every window that becomes the active modal one is noted by
// object name (class name when it has none) and handed to `answer`, which
// must end it. Windows opened inside an answer are answered too. Without an
// answer, any modal window is rejected at once, so a test never hangs on one.
class ModalWatch : public QObject
{
public:
    using Answer = std::function<void(QWidget *modal)>;

    explicit ModalWatch(Answer answer = {})
        : m_answer(std::move(answer))
    {
        schedule();
    }

    QStringList seen;

private:
    void schedule()
    {
        QTimer::singleShot(5, this, [this] { poll(); });
    }

    void poll()
    {
        schedule();
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_answering.contains(modal))
            return;
        m_answering.insert(modal);
        seen << (modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                               : modal->objectName());
        QPointer<QWidget> guard(modal);
        if (m_answer)
            m_answer(modal);
        else
            QMetaObject::invokeMethod(modal, "reject");
        m_answering.remove(guard.data());
        m_answering.remove(modal);
    }

    Answer m_answer;
    QSet<QWidget *> m_answering;
};
