// Telemetry definitions: channel names, units, scaling equations and bit
// senses as the stations announce them, and the values they give.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tarvo {

struct State;

// The four definition texts, each as announced after its keyword.
struct TelemetryDefinitions {
  std::string names = "Battery,DIGI>1,Temp ,Rate ,AD-4,Bit 1,Bit2,Bit,Bit,Bit,X ,Y ,Z ";
  std::string units = ".1volts,SSID=0,Deg F,Pot  ,unit,     ,    ,   ,   ,   ,  ,  ,  ";
  std::string equations = "0,1,0,0,1,0,0,1,0,0,1,0,0,1,0";
  std::string bits = "11111111,the APRS Mic-Encoder";
};
// The last definitions found in the event ring, then in the own outgoing
// lines; one set serves every station.
TelemetryDefinitions FindTelemetryDefinitions(const State& st);

// The definitions read into their parts.
struct TelemetryScaling {
  std::vector<std::string> names, units;  // 13 each: analog 1-5, bits 1-8
  std::array<double, 15> coefficients{};  // a, b, c of each analog channel
  std::string senses;                     // 8 characters: the bit value that names a bit
  std::string title;
};
TelemetryScaling ReadTelemetryScaling(const TelemetryDefinitions& d);
// a x^2 + b x + c of analog channel 0-4.
double TelemetryValue(const TelemetryScaling& s, int channel, double raw);

}  // namespace tarvo
