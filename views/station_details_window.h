#pragma once

#include "views/secondary_window.h"

#include <array>

class ValueLabel;

// The details of another connected station, as the site answers a request:
// its title names the station, one captioned text per detail. Details stay
// until the site replaces them, even across showings.
class StationDetailsWindow : public SecondaryWindow
{
    Q_OBJECT
public:
    enum class Detail { PanelVersion, Email, PublicAddress, Locator, Locality, FirstName };

    explicit StationDetailsWindow(QWidget *parent = nullptr);

    void showStationName(const QString &name);
    void showDetail(Detail detail, const QString &text);

private:
    std::array<ValueLabel *, 6> m_values{};
};
