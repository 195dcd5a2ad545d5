/*
 * Handlers for the station list and the station detail texts. connectedStations cuts the payload
 * into StationRows fixed records and reports the whole list in one call; each detail handler
 * reports everything after the three-character code as one text for its StationDetail.
 */
#include "telemetry/station_messages.h"

#include "common/windows1252.h"
#include "site/site_state.h"
#include "telemetry/fields.h"

namespace StationMessages {

namespace {

constexpr qsizetype textPosition = 4;

// One station of the list: 18 characters from position 4 + 18 (k - 1).
namespace StationRecord {
// Record k, counted from 0, starts at 4 + 18k: record 0 at 4, record 1 at 22, record 2 at 40.
constexpr qsizetype firstPosition = 4;
constexpr qsizetype length = 18;
// Within a record: highlight flag, VoIP flag, six-character locator, then ten-character call sign,
// for 1 + 1 + 6 + 10 = 18.
constexpr qsizetype highlightOffset = 0;
constexpr qsizetype voipOffset = 1;
constexpr qsizetype locatorOffset = 2;
constexpr qsizetype locatorLength = 6;
constexpr qsizetype callSignOffset = 8;
constexpr qsizetype callSignLength = 10;
} // namespace StationRecord

constexpr qsizetype recordPosition(int row)
{
    return StationRecord::firstPosition + StationRecord::length * row;
}

MessageOutcome reportDetail(SiteState &state, StationDetail detail, QByteArrayView payload)
{
    // Whatever follows position 4 is the whole text, empty when the payload holds only the code.
    state.reportStationDetail(detail, fromWindows1252(PayloadFields::rest(payload, textPosition)));
    return MessageOutcome::Handled;
}

} // namespace

// Every row is rewritten from its own record; a record the payload does not
// reach, or reaches only in part, gives empty texts and off flags for what is missing.
MessageOutcome connectedStations(SiteState &state, QByteArrayView payload)
{
    using namespace StationRecord;
    StationList stations;
    // Every row is filled in a newly made list on each message, so no row carries over from an
    // earlier message.
    for (int k = 0; k < StationRows; ++k) {
        const qsizetype record = recordPosition(k);
        ConnectedStation &station = stations[std::size_t(k)];
        // A record "10AA00AAQ0QQQ     " gives highlighted on, VoIP off, locator "AA00AA" and call
        // sign "Q0QQQ" with its five trailing blanks.
        station.callSign = fromWindows1252(PayloadFields::field(payload, record + callSignOffset, callSignLength));
        station.locator = fromWindows1252(PayloadFields::field(payload, record + locatorOffset, locatorLength));
        station.highlighted = PayloadFields::flag(payload, record + highlightOffset);
        station.voip = PayloadFields::flag(payload, record + voipOffset);
    }
    state.reportStations(stations);
    return MessageOutcome::Handled;
}

MessageOutcome panelVersion(SiteState &state, QByteArrayView payload)
{
    return reportDetail(state, StationDetail::PanelVersion, payload);
}

MessageOutcome stationName(SiteState &state, QByteArrayView payload)
{
    return reportDetail(state, StationDetail::Name, payload);
}

MessageOutcome email(SiteState &state, QByteArrayView payload)
{
    return reportDetail(state, StationDetail::Email, payload);
}

MessageOutcome publicAddress(SiteState &state, QByteArrayView payload)
{
    return reportDetail(state, StationDetail::PublicAddress, payload);
}

MessageOutcome locator(SiteState &state, QByteArrayView payload)
{
    return reportDetail(state, StationDetail::Locator, payload);
}

MessageOutcome locality(SiteState &state, QByteArrayView payload)
{
    return reportDetail(state, StationDetail::Locality, payload);
}

MessageOutcome firstName(SiteState &state, QByteArrayView payload)
{
    return reportDetail(state, StationDetail::FirstName, payload);
}

} // namespace StationMessages
