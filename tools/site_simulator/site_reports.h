#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

enum class Repeater { Uhf, Vhf };

// The state reports the site sends, one function per kind, so every code and
// field width the panels read is written in this one place.
namespace SiteReports {

inline constexpr int LevelWidth = 4;
inline constexpr int DecimalWidth = 4;
inline constexpr int OpeningTimeWidth = 17;

// " -85" pads with blanks, "-085" with zeros; the panels read both.
enum class LevelStyle { BlankPadded, ZeroPadded };

QByteArray relaying(Repeater repeater, bool on);          // "4021x" / "4022x"
QByteArray lastOpening(Repeater repeater, const QDateTime &time); // "4031" / "4032" + 17
QByteArray receiverHearing(Repeater repeater, bool on);   // "7011x" / "7012x"
QByteArray transmitterKeyed(Repeater repeater, bool on);  // "7021x" / "7022x"
QByteArray receiverLevel(Repeater repeater, const QByteArray &levelText); // "5211" / "5212"
QByteArray atvReceiverHearing(bool on);                   // "7013x"
QByteArray atvReceiverLevel(const QByteArray &levelText); // "5213"
QByteArray atvTransmitterPower(bool on);                  // "7024x"
QByteArray atvTransmitterSwitch(bool transmitting, const QByteArray &whoActed); // "401x" + 6
QByteArray standingWaveRatio(std::optional<double> ratio); // "501" + "1.35" or "N/A"
QByteArray paTemperature(double celsius);                 // "502" + "42.5"
QByteArray speechSynthesis(bool on);                      // "801x"
QByteArray matrixInput(int input);                        // "601" + digit
QByteArray localCamera(int camera);                       // "602" + digit

// Exactly four characters for any level from -999 to 9999 dBm.
QByteArray levelText(int dBm, LevelStyle style);
// "dd/MM/yy hh:mm:ss": always 17 characters.
QByteArray openingTimeText(const QDateTime &time);
// The six characters naming who acted: cut, or filled with blanks.
QByteArray callSignField(QByteArrayView callSign);

} // namespace SiteReports
