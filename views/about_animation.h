#pragma once

#include <QWidget>

class QTimer;

// A small looping picture of the about box. It runs only while shown, so a
// closed about box costs nothing.
class AboutAnimation : public QWidget
{
    Q_OBJECT
public:
    enum class Scene {
        RadioWaves,    // a mast sending rings of waves
        TestCardRoll,  // a screen whose colour bars roll past a scanning line
    };

    explicit AboutAnimation(Scene scene, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    int frame() const { return m_frame; }
    bool isRunning() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void paintRadioWaves(QPainter &painter, const QRectF &area) const;
    void paintTestCardRoll(QPainter &painter, const QRectF &area) const;

    Scene m_scene;
    QTimer *m_timer;
    int m_frame = 0;
};
