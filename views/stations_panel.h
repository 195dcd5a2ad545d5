#pragma once

#include <QGroupBox>

#include <array>

class Lamp;
class QLabel;
class QLineEdit;

// Group "Connectés ": the stations connected to the site, one row each, with
// call sign, voice-over-IP lamp and locator. A double-click on a call sign
// (or Enter on it) asks for that station's details; an empty row asks nothing.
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

private:
    struct Row
    {
        QLineEdit *callSign = nullptr;
        Lamp *voip = nullptr;
        QLabel *locator = nullptr;
    };
    std::array<Row, RowCount> m_rows{};
};
