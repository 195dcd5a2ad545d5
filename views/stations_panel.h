#pragma once

#include <QGroupBox>

#include <array>

class Lamp;
class ValueLabel;
class QLineEdit;

// Group "Connectés ": the stations connected to the site, one row each, with
// call sign, voice-over-IP lamp and locator. A double-click on a call sign
// (or Enter on it) asks for that station's details; an empty row asks nothing.
// From the keyboard, Up and Down move between the rows' call signs, and each
// row is read out as one unit: its number, call sign, locator and lamp.
class StationsPanel : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int RowCount = 22;

    explicit StationsPanel(QWidget *parent = nullptr);

    // Row 1 to 22, texts as the site sent them.
    void showStation(int row, const QString &callSign, bool highlighted, bool voip, const QString &locator);

signals:
    void stationDetailsRequested(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row
    {
        QLineEdit *callSign = nullptr;
        Lamp *voip = nullptr;
        ValueLabel *locator = nullptr;
    };

    void describeRow(int row);
    std::array<Row, RowCount> m_rows{};
};
