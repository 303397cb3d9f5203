// A COM port mapped to gpsd ("gpsd:HOST:PORT" in PORTS.MAP): the station
// reads the NMEA sentences of gpsd's watch mode as if a GPS were on the line.
#pragma once

#include <memory>

#include "platform/serial.h"

namespace tarvo {

// Wraps a connection to gpsd: asks for the NMEA watch and passes on only the
// sentences, never gpsd's own JSON reports. What the station writes is not
// sent: gpsd shares the GPS and takes no sentences from its clients.
std::unique_ptr<SerialDevice> makeGpsdDevice(std::unique_ptr<SerialDevice> connection);

}  // namespace tarvo
