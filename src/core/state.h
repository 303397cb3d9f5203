// The one state object of a station: every table and every shared setting.
// Start-up creates it; every procedure takes it by reference. Tables have
// fixed capacities and fixed-width records (see the capacity constants).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "core/backup_reading.h"
#include "core/slot_ring.h"
#include "core/station_jobs.h"
#include "core/text.h"
#include "platform/platform.h"

namespace tarvo {

struct SymbolCache;  // map/symbol_cache.h

constexpr int StationCapacity = 204;  // slots 1..204; at most 203 heard stations
constexpr int ListCapacity = 130;     // status table and traffic log keep 129
constexpr int MessageRows = 40;       // incoming + outgoing lines; also the event ring
constexpr int DxLines = 10;           // slots 0..9
constexpr int HistoryLines = 160;     // slots 1..160
constexpr int ViewRingSlots = 15;
constexpr int ViewRingUsed = 13;      // slots 0..12 of viewRing used in turn
constexpr int BulletinSlots = 41;
// The arrays of the station table run from slot 0 (the own station) past the
// capacity: the spare slots a commit and a removal work in, and in the
// hourly counts the queries answered this hour (QuerySlot).
constexpr int StationSlots = StationCapacity + 2;       // records and headers: 0..205
constexpr int StationTimerSlots = StationCapacity + 1;  // due times and intervals: 0..204
constexpr int QuerySlot = StationCapacity + 2;          // 206
constexpr int StationHourlySlots = QuerySlot + 1;
constexpr int ListSlots = ListCapacity + 2;  // status table and traffic log: 0..131
constexpr int PathPresets = 12;              // presets 1-12
constexpr int AltPathSlots = 4;              // slot 0 the normal path, 1-3 the alternates
constexpr int OverlayGlyphs = 37;            // SYSTEM\CHARS.SYS, index 0-36
constexpr int SymbolNames = 146;             // system\Symbols.145, entries 0-145
constexpr int ViewPresets = 9;               // stored map views 1-9
constexpr int CapChartRows = 37;             // SYSTEM\CAPGRID.dat

using Record80 = FixedText<80>;

// The line the receive path is decoding and what it works out for it: the
// header values a decoder reads, and what the decoders prepare for the
// commits after the line. DecodeLine starts each line with a fresh one.
struct RxLine {
  std::string line;               // the line being decoded (changed in place)
  std::string howHeard = " ";     // column 1 of the header record
  std::string sourceCall;         // 9 characters, blank-padded
  std::string destCall;           // 9 characters, blank-padded, no SSID
  int sourceEnd = 0;              // length of the source in the header
  int infoStart = 0;              // position of the ':' that ends the header
  std::string dataType;           // first information character
  int accepted = 0;
  int newPositionMarked = 0;      // the commit runs after decoding
  int statusPending = 0;          // the text also goes to the status table
  std::string statusText;         // the pending status text
  int continuationDone = 0;       // a two-line GPS report is complete
  int secondRecordPending = 0;    // a second record to commit (object sender, NMEA)
  Record80 secondRecord;
  int secondRecordSlot = -1;
  int emergencyReported = 0;      // the Mic-E decoder reported an emergency
  std::string micEText;           // the Mic-E status text, for the position branch
  std::string micELine;           // the rewritten line it belongs to
  bool operator==(const RxLine&) const = default;
  // Back to a fresh line's values, keeping the texts' storage (a new member
  // is reset here too).
  void reset() {
    line.clear();
    sourceCall.clear();
    destCall.clear();
    dataType.clear();
    resetForLine();
  }
  // All but the line, the two calls and the data type: the line's decoder
  // sets the line and writes the others over in place (emptying those a
  // line does not set).
  void resetForLine() {
    if (howHeard.size() == 1)
      howHeard[0] = ' ';
    else
      howHeard.assign(1, ' ');
    sourceEnd = infoStart = 0;
    accepted = newPositionMarked = statusPending = 0;
    statusText.clear();
    continuationDone = secondRecordPending = 0;
    secondRecord.clear();
    secondRecordSlot = -1;
    emergencyReported = 0;
    micEText.clear();
    micELine.clear();
  }
};

struct State {
  explicit State(Platform& platform);
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  Platform& io;
  // Jobs of the upper rooms, installed by the station at start-up.
  StationJobs jobs;

  // ---- core: the station table, five parallel arrays, slot 0 the own station ----
  // Slots 1..203 turn together when the oldest station is dropped.
  template <class T, size_t N>
  using StationRing = SlotRing<T, N, 1, StationCapacity - 1>;
  // Found by call sign through the key copy of KeyedSlotRing.
  KeyedSlotRing<Record80, StationSlots, 1, StationCapacity - 1> stationLine;
  StationRing<FixedText<50>, StationSlots> stationHeader;  // col 1 how heard, 2-50 header
  StationRing<FixedText<23>, StationHourlySlots> stationHourly;  // 0: hour marks; 206: queries/hour
  StationRing<double, StationTimerSlots> stationNextDue;
  StationRing<int, StationTimerSlots> stationInterval;
  int stationCount = 0;
  int newStationFlag = 0;

  // ---- core: status table, traffic log, messages, events, history, DX ----
  // Slots 1..129 of the status table and the traffic log turn when full.
  KeyedSlotRing<Record80, ListSlots, 1, ListCapacity - 1> statusLine;  // slot 0 = own status
  int statusCount = 0;
  int statusPagePosition = 0;  // a list page's position into the status table
  SlotRing<Record80, ListSlots, 1, ListCapacity - 1> trafficLine;  // slots 1..131
  int trafficCount = 0;
  bool trafficWriteFlag = false;   // the traffic log must be written (housekeeping)
  std::string lastLoggedMarker;    // last traffic line written to a log file

  std::array<std::string, MessageRows + 1> incomingLine{};
  std::array<int, MessageRows + 1> incomingDupes{};
  int incomingCount = 0;
  std::array<std::string, MessageRows + 1> outgoingLine{};
  std::array<double, MessageRows + 1> outgoingNextDue{};
  std::array<double, MessageRows + 1> outgoingInterval{};  // seconds between repeats
  int outgoingCount = 0;
  double messageNumber = 10;  // the next message number, 10 to 99

  std::array<Record80, MessageRows + 1> eventLine;  // slots 1..40
  int eventIndex = 0;
  // Slots 1..160; dropping the oldest lines turns the ring instead of moving them.
  SlotRing<Record80, HistoryLines + 1, 1, HistoryLines> historyLine;
  int historyCount = 0;
  std::array<FixedText<70>, DxLines> dxLine;
  std::array<FixedText<86>, BulletinSlots + 1> bulletinLine;
  int bulletinCount = 0;
  std::array<int, 4> backupLoadPositions{};  // load positions of the backup reader
  bool saveAllFlag = false;        // the next save also writes the log and the history
  std::string lastReplayFile;      // the track file last replayed

  // ---- core: working values shared by the rooms ----
  int currentStation = -1;
  int currentStatus = -1;
  Record80 workLine;
  std::string localStamp = "000000";  // ddhhmm local
  std::string zuluStamp = "000000z";  // DDHHMM + "z", UTC
  // What refreshStamps last built the stamps from and wrote, so that it
  // builds them again only when the minute or the zone changes.
  struct StampSource {
    int64_t minute = INT64_MIN;  // the clock's localMinute; INT64_MIN: build always
    double zone = 0;
    char local[6] = {};
    char zulu[7] = {};
  } stampSource;
  double pathLimit = 0;               // 0 = path filter off
  std::string screenMode = "OTHR";
  std::string lastCommandKey;
  std::string fileName;
  int fileError = 0;
  ShortText<96> traceWord;
  ShortText<64> decodeStage;
  int textRows = 43;
  int weatherWatchStation = -1;
  int continuationStation = -1;
  double continuationTime = 0;

  // ---- core: the error trap ----
  int errorCount = 0;
  int ioRetries = 0;               // retries of the failing I/O statement
  std::string lastMenuAnswer;

  // ---- intake: the line being decoded (rx, reset for each line), the
  // duplicate memory, the view ring and the line reader ----
  RxLine rx;
  std::string lastSource;         // duplicate memory
  int lastType = -1;              // its data type (a byte), -1 for none
  double lastAcceptTime = 0;
  double ownHeardTime = 0;
  std::array<std::string, ViewRingSlots> viewRing{};
  int viewIndex = 0;
  long packetCount = 0;
  long linesDropped = 0;       // lines a flood left untaken since the last load step
  long linesDroppedTotal = 0;  // and since start-up
  long tncLinesLostSeen = 0;   // channel 1 overflow losses already counted
  long tncBytesRemoved = 0;    // control bytes the TNC writer kept out of lines
  std::string tncInput;  // carry-over bytes of the TNC line reader
  std::string tncLine;   // the line the last poll took (its storage kept)
  double tncLineStart = 0;

  // ---- intake: filters of the receive path ----
  int positionFilter = 0;         // on: the fine (30-foot) position filter
  int aprsOnlyFilter = 0;         // off: other (non-APRS) traffic is shown
  int hfGateFilter = 0;
  int junkFilter = 0;
  int specialMode = 0;
  std::string masterMode;         // "ZDIGI" when a master station is named, else ""
  int vicinityOff = 0;

  // ---- decode: logs and what received reports set off ----
  int printMode = 0;              // log printer bits 1 bulletins .. 64 positions
  int logOn = 0;
  int weatherLogOn = 0;
  int cwEnabled = 0;
  int automaticMode = 0;
  int automaticPending = 0;       // pending count of the automatic mode

  // ---- decode: position texts read lately ----
  // Columns 19-36 of a record and the latitude and longitude they read as,
  // found by a hash of the columns: the moved test meets most texts again
  // (a station's last report, the blank position of a new station).
  struct ReadPosition {
    std::array<char, 18> text{};
    bool used = false;
    double lat = 0, lon = 0;
  };
  std::array<ReadPosition, 1024> readPositions{};

  // ---- decode: status, queries, messages received ----
  // (idBeaconCount and newBulletinFlag are with the list pages and the
  // command keys, netMinimizeTime and answerTriggerTime with the main-loop
  // timers, autoAnswerOn with the station's modes, dxLine with the tables.)
  int dxIndex = 0;                   // the last DX slot written, 1-9 (0 none yet)
  double lastCqTime = -100;          // clock reading of the last CQ/ping alert
  double lastQstTime = -100;         // clock reading of the last "QST" sound
  std::string answerCalls;           // calls whose packets bring the own status forward
  // The check value of the net-minimize command, shared with net control:
  // the two numbers of a valid command multiply to it.
  double netMinimizeKey = 123456;
  std::string replyAckCall;          // sender of the last message acknowledged
  std::string replyAckNumber;        // first 2 characters of its number
  int ackWarningOff = 0;             // no warning when acknowledgements seem lost
  std::string queryStation;          // the station last asked for by the query menu
  std::string lastSearch;            // the text of the previous station search
  int trafficPageStart = 0;          // window of the traffic log page

  // ---- transmit: own reports (times of day) ----
  double statusNextDue = 0, statusInterval = 8;
  double positionNextDue = 0, positionInterval = 8;
  std::string lastPositPacket;    // the last position report sent, to spot a change
  std::string ownLocator;         // six-character grid locator of the own position
  int gridFormat = 0;             // FORMATS "Grid-Square": the position goes as a locator

  // ---- transmit: the TNC link, the own reports and the path ----
  int tncType = 0;                // -1 AEA, 3 Kantronics, 4 TH-D7, 8 PacComm, 9 Dual-Pico, 0 other
  int dualBandTnc = 0;            // 1 dual-band KAM, 2 AEA PK-900/2232, 0 neither
  // The destination call of every own packet. "APZ" + three characters is
  // the range the APRS device-ID registry keeps for software without an ID of
  // its own, so no other program is named; "TRV" is this station's.
  std::string destinationCall = "APZTRV";
  std::string unprotoCommand = "UN APZTRV";  // destination part of the unproto command
  std::string unprotoPath = " VIA WIDE";
  std::string tncPath = " VIA WIDE";         // the path the TNC was last given
  std::string nextPath = " VIA WIDE";        // the path the next packet is to use
  std::string hfAlias = "ECHO";
  std::string vhfAlias = "RELAY";
  std::array<std::string, AltPathSlots> altPathName{};   // slot 0 the normal path's preset
  std::array<double, AltPathSlots> altPathPercent{};     // shares of the alternate paths
  // Path presets 1-12: two-letter key, blank, path; "*" is a free entry.
  std::array<std::string, PathPresets + 1> pathPreset{"",
                                                      "*",
                                                      "*",
                                                      "*",
                                                      "*",
                                                      "*",
                                                      "NO VIA NONE",
                                                      "RW VIA RELAY,WIDE",
                                                      "T3 VIA TRACE3-3",
                                                      "TR VIA TRACE,TRACE,TRACE",
                                                      "W1 VIA WIDE",
                                                      "W3 VIA WIDE3-3",
                                                      "WW VIA WIDE,WIDE"};
  std::string altNetAddress;      // alternative net destination, "" none
  int qrtMode = 0;
  int uplinksOn = 0;
  int compressedFormat = 0;
  int locatorStatusOn = 0;        // the status report uses the locator form
  int frequencyOption = 0;
  int twoPortSwitch = 0;
  int zipLanMode = 0;
  double digipeatCheckTime = 0;   // when the own packet's digipeat is next checked
  double lastTransmitTime = 0;    // clock reading of the last line put on the air

  // ---- devices: GPS, weather station, modem and the second port ----
  int gpsMode = 0;                // special GPS mode; 99 = "My$"
  int hspMode = 0;                // port sharing: -2 switch by control-E (ESP), else DTR (HSP)
  int gpsOff = 0;                 // the GPS is switched off
  int gpsFixMode = 0;             // 0 both GGA and RMC, 7 GGA, -7 RMC
  int dgpsOn = 0;
  int timeSyncRequest = 0;        // waiting for the next GPS time to set the clock
  int waypointsOn = -1;
  int nmeaLogOn = 0;
  std::string nmeaLogName;        // the NMEA log file while it is open
  int nmeaOutGga = 0;             // GGA output on the device port
  int outNewGga = 0;              // every new position out as GGA ("|G-ALL")
  double groundAltitude = 0;      // feet above sea level
  double screenRate = 30;         // seconds between device screen refreshes
  double gpsRate = 540;           // seconds between GPS/WX transmissions
  int modemPresent = 0;
  int wxViaTnc = 0;               // the own weather station comes in on the TNC port
  std::string weatherInput;       // what the weather station on channel 2 last sent
  // The own weather station's rain history and wind averages: rainSlots
  // 0-5 the counter (hundredths of an inch) at the start of each ten-minute
  // slot of the hour, slot 7 the slot last entered (9: start afresh);
  // rainHours 0-23 the counter at the start of each hour, slot 26 the hour
  // last entered.
  std::array<int, 8> rainSlots{0, 0, 0, 0, 0, 0, 0, 9};
  std::array<int, 27> rainHours{};
  int lastRainCount = 0;
  double smoothedWind = 0, gustTrack = 0;  // mph
  std::string lastWxReport;       // the last weather report of the own station
  double lastWxReading = -1e9;    // clock reading of the last weather-station reading
  int metricDisplay = 0;          // WX "Metric": weather shown and entered in metric units
  double davisAsked = -1;         // clock reading of the pending Davis request, -1 none
  int davisMisses = 0;            // Davis requests in a row left unanswered
  // A GGA or GLL record waiting up to 2.2 s for its VTG course line (at
  // continuationStation), and the GPS state around it.
  Record80 pendingNmeaRecord;
  int nmeaBusy = 0;               // a GGA or GLL started; a VTG may complete it
  int nmeaComplete = 0;           // a sentence with course data was decoded
  double lastGoodFixTime = -1;    // when the last position sentence decoded, -1 never
  long gpsBadChecksums = 0;       // own-GPS sentences dropped for a wrong checksum
  int gpsFixTaken = 0;            // the GPS poll took a fix
  // The port the TNC and GPS share: which side has it and since when.
  int hspOnGps = 0;
  double hspToGpsTime = 0, hspToTncTime = 0;

  // ---- map: the view (owned by the geometry) ----
  double mapCenterLat = 0;        // degrees, north positive
  double mapCenterLong = 0;       // degrees, west positive
  double mapRange = 512;          // miles across
  int useIndexDefaultView = 0;    // the configuration gave no map centre

  // ---- map: geometry, symbols and plotting ----
  // Symbols: overlay glyphs of SYSTEM\CHARS.SYS (index 0-36), symbol names of
  // system\Symbols.145 (entry 0 is "//None" once read), and the turtle's
  // colour and turn angle; its position is the screen's last point referenced.
  std::array<std::string, OverlayGlyphs> overlayGlyph{};
  int overlayGlyphsRead = 0;
  std::array<std::string, SymbolNames> symbolNameTable{};
  int turtleColour = 15;
  double turtleAngle = 0;
  // Symbol pictures already drawn, kept as pixels (filled by the map's symbol
  // drawing on first use).
  std::shared_ptr<SymbolCache> symbolCache;
  // Per-draw projection values (recomputed by every map draw).
  double pixelsPerDegree = 10000.0 / 512;  // of latitude: 10000 / mapRange
  double cosCenterLat = 1;
  double longitudeScale = 1.3714;           // 1.3714 × cosCenterLat
  double cursorLat = 0, cursorLong = 0;     // the map cursor
  double labelScale = 0;                    // range for label visibility; 0 = not yet set
  struct MapView {
    double lat = 0, lon = 0, range = 0;
  };
  std::array<MapView, ViewPresets + 1> viewPreset{};     // 1-9; 1 from the map index, 3/5/7/9 saved
  MapView previousView;                     // the End key returns here
  std::string regionHint;                   // "Below 32mi, Consider M-C-C to ." + region
  int metricUnits = 0;                      // CONTROLS "Metric"
  // Map cursor image on the screen.
  int cursorShown = 0;
  int cursorPixelX = 0, cursorPixelY = 0;
  // Mouse: last pointer seen, zoom bar, click spacing.
  int mouseLastX = -1, mouseLastY = -1;
  int mouseLeftDown = 0, mouseRightDown = 0;
  double lastClickTime = -100;
  int zoomBarOpen = 0;
  double zoomBarLat = 0, zoomBarLong = 0;   // cursor when the zoom bar opened
  // Feature switches and station display settings.
  // FEATURES B (class-6 border lines); bordersOn (ui) is the borders display.
  int mapOn = -1, borderLinesOn = -1, roadsOn = -1, waterOn = -1, railroadGrey = 0;
  int labelColour = 1;                      // 0 hides map labels
  int labelsOn = -1;                        // station call-sign labels
  int labelFormat = 0;                      // 0 calls, 1 winds, 3 speed/alt, 8 baro, 9 temps
  int headingsOn = -1;                      // course vectors
  int deadReckoningOn = 0;
  int dimOn = 0;
  int phgMode = 0;                          // -1 overlay files, 2 DF footprint, 3 no DFS
  int dotMode = 0;                          // track replay as dots
  double ownCourse = 0;                     // the operator's course (degrees)
  double magVariation = 0;                  // added to magnetic DF bearings
  std::string overlayName;                  // the last "Other" overlay file typed
  std::string symbolFilter;                 // symbol class every map draw plots ("" all)
  // Plotting: pixel of the last symbol and the end of its course vector.
  double lastPlotX = 0, lastPlotY = 0;
  double lastVectorEndX = 0, lastVectorEndY = 0;
  // Proximity alarm and the own position it measures from.
  double alarmRadius = 0;                   // degrees of latitude (miles / 70); 0 off
  int radarOnly = 0, alarmAll = 0;
  double ownLat = 0, ownLong = 0;

  // ---- map: the index and the map files ----
  // The index (MAPLISTS\MAPLIST. + mapListExtension): entries 1..mapEntryCount
  // in the file's order, entry 0 a map loaded by name. Centre in degrees
  // (west positive); size is the half-height in minutes of latitude.
  static constexpr int MapEntries = 170;
  std::string mapListExtension = "APR";
  std::array<FixedText<21>, MapEntries + 1> mapEntryName;
  std::array<double, MapEntries + 1> mapEntryLat{}, mapEntryLong{}, mapEntrySize{};
  int mapEntryCount = 0;
  int currentMapEntry = 1, alternateMapEntry = 1;
  int indexDefaultFlag = 0;  // "DEFAULT" on the index's first line (new-user start-up)
  // A loaded map: points from the north-west origin in map units (Y already
  // times the vertical scale); X = 0 starts a polyline whose class is Y.
  static constexpr int MapPoints = 3000, MapLabels = 199;
  struct MapSlot {
    std::string name;              // compared with the entries' file names
    double originLat = 0, originLong = 0;
    double scale = 600;            // map units per degree
    double loadedScale = 1;        // the vertical scale the points were loaded with
    int pointCount = 0;
    std::array<int, MapPoints + 1> pointX{}, pointY{};
    std::array<FixedText<12>, MapLabels + 1> labelText;
    std::array<double, MapLabels + 1> labelLat{}, labelLong{}, labelRange{};
    int labelCount = 0;
    int useCount = 0;              // draws since the last replacement
  };
  std::array<MapSlot, 3> mapSlot;
  int currentSlot = 0, nextSlot = 0, lockedSlot = -1;
  int mapsFound = 0;               // some map file has been loaded
  int overlayDraw = 0;             // 1 plots over the picture, 99 the alternate map over it
  int bordersOverlap = 0;          // the borders display's extra filled pass (MapOverlaps)
  std::string mapOverflowName;     // the last map whose excess records were reported
  // Overlays drawn with the map.
  int warningAreasOn = -1;         // circles round the areas of unexpired warnings
  int capGridMode = 0;             // 0 automatic, 1 enabled, 2 disabled, -1 as automatic
  std::array<FixedText<24>, CapChartRows> capChartTable;  // SYSTEM\CAPGRID.dat, read at first use
  // Ends of the two lines of the last distance readout, erased by the next
  // one (negative: nothing drawn yet).
  double readoutDotX = -1, readoutDotY = -1, readoutBearX = -1, readoutBearY = -1;

  // ---- ui: the screen found at start-up ----
  int screenLines = 350;
  double verticalScale = 1;
  int centreRow = 175;            // vertical centre in pixels
  int cellHeight = 14;
  int savedTextRows = 43;
  int singlePage = 0;             // only one display page exists
  int nextScreenMode = 9;         // 9 = 350 lines, 8 = 200 lines 16 colours, 2 = 2 colours
  Block cursorImage;

  // ---- ui: the screen rows, the top line and the status rows ----
  // Screen rows laid out for textRows and cellHeight (LayOutScreenRows).
  int pageRows = 34;              // list-page rows: textRows - 9
  int noticeBoxY1 = 0, noticeBoxY2 = 8;        // pixel rows of the top-line boxes
  int modeBoxY1 = 8, modeBoxY2 = 16;
  int statusRow1Y1 = 319, statusRow1Y2 = 328;  // pixel rows of the status-row boxes
  int statusRow2Y1 = 328, statusRow2Y2 = 335;
  int promptBoxY1 = 336, promptBoxY2 = 343;
  // Top line: countdowns, clock, notices and the mode box.
  double objectDue = 0;           // earliest due time of an own object
  int objectsPending = 0;         // own objects exist: show the " O" countdown
  double nextMessageDue = 0;      // next due time of an outgoing message
  int trafficPending = 0;         // messages wait: show the " M" countdown
  std::string pendingQuery;       // a query to hand to the TNC, "" none
  int modeBoxShown = 0;           // the mode box is up, to be cleared when no mode applies
  int pcClockUtc = 0;             // the PC clock keeps UTC ("z" after the clock)
  int daylightSaving = 0;
  // Status row 1 shows the ports, TNC and devices; status row 2 the
  // transmit settings, modes and path (each declared with its owner below).
  std::string port1DeviceWord = "TNC";
  double statusRowValue = 20;     // the configured number shown after the log field
  int streetsMode = 0;            // "|strts"
  // Foot of the map.
  int bordersOn = 0;              // the map borders display is on

  // ---- ui: list pages and symbol classes ----
  // The page name OpenPage is given to keep screenMode as it is; no page
  // is ever called this.
  static constexpr std::string_view KeepPageName = "~keep~";
  // Windows of the lists, 0-based start offsets: the position lists
  // (positions, heard and digipeater pages) and the status list, whose start
  // is statusPagePosition (core). The ends are those last shown.
  int positionPageStart = 0;
  int positionPageEnd = 0;
  int statusPageEnd = 0;
  int justResumeSlot = 0;           // the slot the next JUST page starts from
  int bulletinSeparators = 0;       // blank lines on the last bulletins page
  int rowMarker = 0;                // text row of the list-page row marker, 0 none
  int idBeaconCount = 0;            // TNC identification beacons heard this hour
  std::string printCommand = "lp";  // host command that prints the LPT lists

  // ---- files: configuration read at start-up ----
  std::string configExtension = "APR";
  int noBackupReload = 0;         // "/N" on the command line
  double zoneOffsetHours = 0;     // local time minus UTC
  int beepOption = 0;             // bit values 1, 2, 8, 16 (log printer / beeps)
  int tncPort = 0;                // COM port of the TNC, 0 none
  int tncBaud = 1200;
  int tncPresent = 0;
  std::string tncMode = "TNC";    // what channel 1 carries
  int secondPort = 0;             // COM port of the second device, 0 none
  int secondBaud = 4800;
  std::string secondDevice;       // "GPS", "WX" or "" (none)
  int gpsPeriod = 30;
  int weatherStationType = 0;     // 0 none
  int hasMouse = 0;

  // ---- files: the configuration file and set-up ----
  std::string ownCall;                  // columns 1-9 of the own record, 9 characters
  std::string tncPortName;              // "COM1:" .. "COM4:" as the ports set-up stored it
  std::string devicePortName = "NONE";  // the second device's port, "COM2:" or "NONE"
  int gpsAttached = 0;                  // a GPS or LORAN receiver on the device port
  int zerudiMode = 0;                   // GPS MODES "Zerudi"
  int textForeground = 7, textBackground = 0;  // text colours on 16-colour screens
  int phoneHelpShown = 0;               // the telephone-help page has been shown
  std::string watchedCalls;             // call signs the weather warnings watch
  MapView homeView;                     // centre and range last saved
  std::string configFault;              // why the last read stopped early, "" when whole
  // Settings the file carries for parts that read them.
  double maxInterval = 1800;            // longest wait between own packets (scheduler)
  std::string queryText = "?APRS?";     // the general query
  std::string messageGroups = "ALL, CQ, QST, DOS";  // groups whose messages are read
  std::string bulletinGroups;           // bulletin groups kept, "" all
  double mapOffsetNorth = 0, mapOffsetWest = 0;  // map vectors moved, yards
  int wxOnlyMap = 0;                    // WX DISPLAYS "JustWXalways"
  double rainGaugeSetting = 0;          // 100, 10, 127 (.2 mm) or 0 (none)
  double highTempLimit = 999, lowTempLimit = -99;  // weather alarms, degrees F
  double rainLimit = 99;                // tenths of an inch in the last hour
  double windAlarmThreshold = 99;       // mph
  double alarmRange = 0;                // miles around the map centre
  // Settings of other parts the file carries without using them here; they
  // are written back as read, in their places.
  std::string configReservedText;       // line 10
  std::array<double, 5> configReservedNumbers{};  // line 19
  double deviceSettingA = 0, deviceSettingB = 0;  // line 14
  double deviceSettingC = 0;            // line 18
  double displaySettingA = 0;           // line 22
  double displaySettingB = 0;           // line 24
  double modeSetting = 0;               // line 28
  std::string modeText;                 // line 28
  std::string textSettingA;             // line 30
  std::string textSettingB;             // line 32
  std::string dialNumber;              // line 38: the number last dialled
  double otherSetting = 0;              // line 36, first field
  double closingSetting = 0;            // line 36, last field
  std::array<double, 3> closingNumbers{};  // line 39, after the vicinity setting

  // ---- features: the VIEW page ----
  int viewDataForm = 0;           // VIEW page "DATA": live lines shown from the ":"
  // ---- features: own objects ----
  std::string savedPositionName;  // INPUT "Save-pos": the object kept at the own position

  // ---- features: NTS radiograms ----
  int ntsCount = 0;               // radiograms sent since start
  int ntsShownSlot = 0;           // the last part of the radiogram shown last
  int ntsShownBulletins = 0;      // it came from the bulletins, not the messages
  // The own address block printed on the radiogram form: name, address,
  // city, phone.
  std::array<std::string, 4> ownAddress{};

  // ---- station: main-loop timers (seconds since midnight) ----
  double housekeepingDue = 0;
  double gpsPollDue = 0;
  double lastHeard = 0;
  double lastKeyTime = 0;
  double midnightMark = 0;
  double netMinimizeTime = 0;
  double lanBackupTime = 0;
  double netconTime = 0;
  double lastMapDraw = 0;
  double lastLoadTime = 0;          // channel load computed every 15 s
  double backupLoadedTime = -1;     // when a named backup was loaded, -1 none
  double answerTriggerTime = 0;
  double beamHeadingTime = -1;      // when a beam heading was entered, -1 none
  bool firstPass = true;
  int previousAlarmStation = -1;

  // ---- station: flags and modes ----
  int transmitEnabled = -1;
  int channelBusy = 0;
  std::string lanMode = "N";      // "M" master, "S" slave, else none
  std::string lanDirectory;       // shared directory of the network modes
  double lanPeriod = 60;          // seconds between shared backups
  int netconSlot = 0;             // 0 = net-control cycle off
  double netconPeriod = 600;
  int textScreenMode = 0;
  int hfBand = 0;
  int bandFactor = 1;
  int screenSaverOn = 0;
  int screenSaved = 0;
  int dailySaveOn = 0;
  int redrawOn = 0;
  double redrawPeriod = 600;
  int autoAnswerOn = 0;
  int ackCountdown = 0;           // delayed acknowledgement countdown
  std::string ackText;            // the acknowledgement it sends
  int modemCallUp = 0;              // 0 idle, 2 just dialled, 1 logged on
  double modemActivityTime = 0;     // the dial, or the last line from the modem
  BackupReading modemReading;       // the remote's backup lines of this call
  double fadeTime = 120;          // minutes; 0 = no fading

  // ---- station: keys and hooks of the operator ----
  std::string pendingKey;
  int hookedStation = -1;
  int lockOption = 0;
  int alarmStation = -1;
  int quitRequested = 0;          // set by the quit command (and the trap's "Q")

  // ---- station: command keys and menus ----
  double xmtGuardTime = -1;          // when the last XMT command ran; -1 when free
  int stepStation = 0;               // the slot the stepping keys move through
  int stationMarkerX = -1, stationMarkerY = -1;  // the circle round the shown station, -1 none
  int plainTextScreen = 0;           // F10 put the display on the plain text screen
  int statusRowDisplay = -1;         // F8: the status rows are shown
  int tncMaybeConnected = 0;         // a terminal session may have left a connection up
  int newBulletinFlag = 0;           // a new or changed bulletin waits to be read
  double bulletinReminderTime = -100;  // when "NEW BULLETIN!" was last shown
  int objectsEnabled = 0;            // CONTROLS "Uplnks": own objects go on the air (uplinksOn shows it)
  double cwSpeed = 20;               // CONTROLS, CW, "Setspeed": words per minute
  std::string mileMarkRoad;          // the road last asked for by the mile marker
  std::string lastReadme = "GETSTART"; // the README file last asked for
  double loadReferenceTime = 0;      // when the channel load was last computed

  // ---- core: the random source (seeded; reseeded by housekeeping) ----
  std::mt19937 random{12345};
  double randomFraction();        // 0 <= r < 1

  // Time of day now, from the platform clock.
  double now() const { return io.clock->timer(); }
};

}  // namespace tarvo
