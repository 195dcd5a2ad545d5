#pragma once

#include "views/panel_pictures.h"

#include <QWidget>

// A picture the operator can click: it reports presses, releases and clicks
// and can be reached with the keyboard (Space or Enter count as a click).
class PictureTile : public QWidget
{
    Q_OBJECT
public:
    PictureTile(PanelPicture picture, const QString &accessibleText, QWidget *parent = nullptr);

    // Which picture of its kind it shows (test card n).
    void setVariant(int variant);

    QSize sizeHint() const override;

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PanelPicture m_picture;
    int m_variant = 0;
    QPixmap m_cache;
    QSize m_cacheSize;
};
