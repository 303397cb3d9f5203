// Received objects, items and weather-service warnings.
#pragma once

#include <string>

namespace tarvo {

struct State;

// A received ";" object (newForm) or the older form with "*" or "_" after a
// 9-character name; items arrive rewritten as objects.
void ReceiveObject(State& st, const std::string& line, int headerStart, int infoStart,
                   const std::string& sender, char flag, bool newForm);
// Stores a weather-service warning or watch in the event ring.
void StoreWarning(State& st, const std::string& line, int infoPosition, const std::string& source,
                  const std::string& addressee);
// The weather alarm check of the watched station; returns the colour.
int WeatherAlarmTest(State& st, const std::string& record, int colour);

}  // namespace tarvo
