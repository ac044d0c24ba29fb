/*
 * Exercises TPoiStorage, a waypoint store that reads and writes a device file of fixed 16-byte
 * records, looks names up without regard to letter case, and walks waypoints through a filter. The
 * helpers pack raw records, build heap waypoints and hand them to the store only when Add accepts
 * them. The tests cover: round trips across time zones; load reports for damaged files; failed
 * loads and saves that leave things as they were; values a record cannot hold; lookup and deletion
 * by name and by position; name cutting; filtered walks; and a randomized check of the name index
 * against a plain list.
 */
#include "Poistorage.h"

#include <gtest/gtest.h>

#include <QString>
#include <QUtf8StringView>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Fixedzone.h"
#include "Pipefeed.h"
#include "Testenv.h"

namespace fs = std::filesystem;
using testenv::FixedZone;
using testenv::kCentralEurope;

namespace {

// Field values of one record before packing; year is the full year, and lat and lon are already in
// units of 0.00001 degree.
struct Rec {
  int year, month, day, hour, minute, second, icon;
  std::int32_t lat, lon;
};

// Packs one record as the file holds it. Bytes 0 to 6 are year minus 1900, month, day, hour,
// minute, second and icon, and byte 7 stays zero. Bytes 8 to 11 and 12 to 15 hold lat and lon as
// little-endian 32-bit integers. Each value is cut to its low byte, so 2024 is written as 124.
std::string Record(const Rec& r) {
  std::string s(16, '\0');
  const int fields[] = {r.year - 1900, r.month, r.day, r.hour, r.minute, r.second, r.icon};
  for (int i = 0; i < 7; ++i) s[i] = static_cast<char>(fields[i]);
  for (int i = 0; i < 4; ++i) {
    // Shifting the unsigned form writes negatives in two's complement: -1 becomes four 0xFF bytes.
    s[8 + i] = static_cast<char>(static_cast<std::uint32_t>(r.lat) >> (8 * i));
    s[12 + i] = static_cast<char>(static_cast<std::uint32_t>(r.lon) >> (8 * i));
  }
  return s;
}

// Lat and lon are in degrees, and the name goes through SetName, so the 25-byte cut applies.
std::unique_ptr<sUserPOI> Poi(const char* name, int y, int mo, int d, int h, int mi, int s, int icon = 0,
                              double lat = 0, double lon = 0) {
  auto p = std::make_unique<sUserPOI>();
  p->SetName(name);
  p->Year = static_cast<std::uint16_t>(y);
  p->Month = static_cast<std::uint8_t>(mo);
  p->Day = static_cast<std::uint8_t>(d);
  p->Hour = static_cast<std::uint8_t>(h);
  p->Minute = static_cast<std::uint8_t>(mi);
  p->Second = static_cast<std::uint8_t>(s);
  p->Icon = static_cast<std::uint8_t>(icon);
  p->Latitude = lat;
  p->Longitude = lon;
  return p;
}

// Ownership passes to the store only when Add accepts; on refusal the unique_ptr still owns the
// waypoint and deletes it.
bool Add(TPoiStorage& store, std::unique_ptr<sUserPOI> p) {
  if (!store.Add(p.get())) return false;
  p.release();
  return true;
}

// Collects names in walk order. Here an icon equal to the store's IconCount lists every icon, and
// y, m and d all zero apply no day filter.
std::vector<std::string> Names(TPoiStorage& store, int icon, int y = 0, int m = 0, int d = 0) {
  std::vector<std::string> names;
  for (sUserPOI* p = store.FindFirst(icon, y, m, d); p; p = store.FindNext()) names.push_back(p->Name);
  return names;
}

std::string Path(const fs::path& p) { return p.string(); }

// What the case-blind lookup compares: the Unicode case fold of a UTF-8
// name, the ASCII lower case of any other bytes.
std::string Fold(const std::string& name) {
  // Invalid UTF-8, such as a lone 0xFF, only has A to Z lowered, and bytes of 0x80 and above stay
  // as they are.
  if (QUtf8StringView(name).isValidUtf8()) return QString::fromStdString(name).toCaseFolded().toStdString();
  std::string s = name;
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

TEST(PoiStorage, DeviceFileRoundTripAcrossSummerTime) {
  // Records hold UTC and names hold local time. 13:00 on 15 January (UTC+1) is written as hour 12,
  // and 00:30 on 1 July (UTC+2) as 30 June 22:30. On 31 March, 01:59:59 falls before the switch
  // and 03:00 after it, so they are written as 00:59:59 and 01:00.
  FixedZone zone(kCentralEurope);
  const fs::path dir = testenv::scratchDir("poi");
  TPoiStorage store;
  // Icon 20 below is accepted only because it is below 21.
  store.IconCount = 21;
  ASSERT_TRUE(Add(store, Poi("2024/01/15 13:00:00", 2024, 1, 15, 13, 0, 0, 3, -33.123456, 151.2)));
  ASSERT_TRUE(Add(store, Poi("2024/03/31 01:59:59", 2024, 3, 31, 1, 59, 59, 0, 47.5, 8.25)));
  // 0.000019 * 100000 = 1.9, cut toward zero to 1, and -1.9 to -1.
  ASSERT_TRUE(Add(store, Poi("2024/03/31 03:00:00", 2024, 3, 31, 3, 0, 0, 20, 0.000019, -0.000019)));
  ASSERT_TRUE(Add(store, Poi("2024/07/01 00:30:00", 2024, 7, 1, 0, 30, 0, 1, 89.99999, -179.99999)));
  ASSERT_TRUE(store.SaveDeviceFile(Path(dir / "poi.bin").c_str()));

  // Truncated toward zero, as the device expects: 151.2 * 100000 is just below
  // 15120000 in binary.
  const std::string expected = Record({2024, 1, 15, 12, 0, 0, 3, -3312345, 15119999}) +
                               Record({2024, 3, 31, 0, 59, 59, 0, 4750000, 825000}) +
                               Record({2024, 3, 31, 1, 0, 0, 20, 1, -1}) +
                               Record({2024, 6, 30, 22, 30, 0, 1, 8999999, -17999999});
  // The file is just the records in store order, with no header and no end record.
  EXPECT_EQ(testenv::readFile(dir / "poi.bin"), expected);

  TPoiStorage back;
  back.IconCount = 21;
  ASSERT_TRUE(back.LoadDeviceFile(Path(dir / "poi.bin").c_str()));
  // The names are rebuilt from each record's time in the current zone.
  EXPECT_EQ(Names(back, 21), (std::vector<std::string>{"2024/01/15 13:00:00", "2024/03/31 01:59:59",
                                                       "2024/03/31 03:00:00", "2024/07/01 00:30:00"}));
  const sUserPOI* p = back.FindByName("2024/01/15 13:00:00");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Icon, 3);
  EXPECT_EQ(p->Hour, 13);
  // -33.123456 was written as -3312345, so it comes back with only five decimals.
  EXPECT_DOUBLE_EQ(p->Latitude, -33.12345);
  EXPECT_DOUBLE_EQ(p->Longitude, 151.19999);
  p = back.FindByName("2024/07/01 00:30:00");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Month, 7);
  EXPECT_EQ(p->Day, 1);

  // Read in another zone, the names move by that zone's offset at each moment.
  FixedZone eastern("EST5EDT,M3.2.0,M11.1.0");
  // Loading again replaces the four waypoints rather than adding to them. Under EST5EDT, 00:59:59
  // UTC on 31 March is already summer time (UTC-4), giving 20:59:59 the day before.
  ASSERT_TRUE(back.LoadDeviceFile(Path(dir / "poi.bin").c_str()));
  EXPECT_EQ(Names(back, 21), (std::vector<std::string>{"2024/01/15 07:00:00", "2024/03/30 20:59:59",
                                                       "2024/03/30 21:00:00", "2024/06/30 18:30:00"}));
}

// The whole, sound records are kept, whatever else the file holds; the
// report counts what was left out and why. A file of which nothing can be
// kept leaves the store as it was.
TEST(PoiStorage, EndOfRecordsAndRejectedRecords) {
  // In UTC the names equal the stored times.
  FixedZone zone("UTC0");
  const std::string a = Record({2024, 5, 1, 10, 0, 0, 1, 100, 200});
  const std::string b = Record({2024, 5, 1, 10, 0, 1, 2, 300, 400});
  // An all-0xFF record ends the records; nothing after it is read or counted.
  const std::string end = std::string(16, '\xFF');
  std::string endDay = end;
  endDay[2] = 7;  // only bytes 0, 1, 3 and 4 count
  // Padding is not counted in any report field, as the expected {2, 0, 0, 0} shows.
  const std::string pad(16 * 62, '\x1A');  // a transfer block's padding
  const std::vector<std::string> ab = {"2024/05/01 10:00:00", "2024/05/01 10:00:01"};
  const std::vector<std::string> old = {"old"};
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> names;
    PoiFileReport report;  // Kept, CutShort, Unreadable, SameTime
    bool ok = true;
  };
  // ok defaults to true, so an empty file loads, succeeds and removes "old". Only the last two
  // cases, where something was left out and nothing kept, fail.
  const Case cases[] = {
      {"empty file", "", {}, {0, 0, 0, 0}},
      {"clean file", a + b, ab, {2, 0, 0, 0}},
      {"records then erased memory", a + b + end + std::string(1000, '\xFF'), ab, {2, 0, 0, 0}},
      {"whatever follows the end record", a + end + Record({2024, 13, 1, 0, 0, 0, 0, 0, 0}) + "\x01\x02",
       {"2024/05/01 10:00:00"}, {1, 0, 0, 0}},
      {"end record with another day byte", a + endDay + b, {"2024/05/01 10:00:00"}, {1, 0, 0, 0}},
      {"records then transfer padding", a + b + pad, ab, {2, 0, 0, 0}},
      {"trailing partial record", a + b + a.substr(0, 7), ab, {2, 7, 0, 0}},
      {"one bad record in the middle", a + Record({2024, 13, 1, 0, 0, 0, 0, 0, 0}) + b, ab, {2, 0, 1, 0}},
      {"same second twice", a + Record({2024, 5, 1, 10, 0, 0, 3, 9, 9}), {"2024/05/01 10:00:00"}, {1, 0, 0, 1}},
      {"icon not below the icon count", Record({2024, 5, 1, 9, 0, 0, 5, 0, 0}) + a, {"2024/05/01 10:00:00"},
       {1, 0, 1, 0}},
      {"invalid dates and times are skipped",
       Record({2024, 0, 1, 0, 0, 0, 0, 0, 0}) + Record({2024, 13, 1, 0, 0, 0, 0, 0, 0}) +
           Record({2023, 2, 29, 0, 0, 0, 0, 0, 0}) + Record({2024, 5, 0, 0, 0, 0, 0, 0, 0}) +
           Record({2024, 5, 1, 24, 0, 0, 0, 0, 0}) + Record({2024, 5, 1, 0, 60, 0, 0, 0, 0}) +
           Record({2024, 5, 1, 0, 0, 60, 0, 0, 0}) + b,
       {"2024/05/01 10:00:01"}, {1, 0, 7, 0}},
      {"positions off the earth",
       Record({2024, 5, 1, 9, 0, 0, 0, 9000001, 0}) + Record({2024, 5, 1, 9, 0, 1, 0, -9000001, 0}) +
           Record({2024, 5, 1, 9, 0, 2, 0, 0, 18000001}) + Record({2024, 5, 1, 9, 0, 3, 0, 0, -18000001}) +
           Record({2024, 5, 1, 9, 0, 4, 0, 9000000, -18000000}) + Record({2024, 5, 1, 9, 0, 5, 0, -9000000, 18000000}),
       {"2024/05/01 09:00:04", "2024/05/01 09:00:05"}, {2, 0, 4, 0}},
      {"year 2155 is the last one", Record({2155, 12, 31, 23, 59, 59, 0, 0, 0}), {"2155/12/31 23:59:59"}, {1, 0, 0, 0}},
      // Nothing that can be kept: refused, the waypoints held stay.
      {"only a cut-short record", a.substr(0, 15), old, {0, 15, 0, 0}, false},
      {"only bad records", Record({2024, 13, 1, 0, 0, 0, 0, 0, 0}) + Record({2024, 5, 1, 9, 0, 0, 0, 0, 18000001}) +
                               a.substr(0, 3),
       old, {0, 3, 2, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = testenv::scratchDir("poi") / "in.bin";
    testenv::writeFile(file, c.bytes);
    TPoiStorage store;
    store.IconCount = 5;
    // A waypoint already in the store shows whether a load replaced the contents or left them.
    ASSERT_TRUE(Add(store, Poi("old", 2020, 1, 1, 0, 0, 0)));
    // Each field starts at 9, so every one must be written by the load, zeros included.
    PoiFileReport report{9, 9, 9, 9};
    EXPECT_EQ(store.LoadDeviceFile(Path(file).c_str(), &report), c.ok);
    EXPECT_EQ(Names(store, 5), c.names);
    EXPECT_EQ(report.Kept, c.report.Kept);
    EXPECT_EQ(report.CutShort, c.report.CutShort);
    EXPECT_EQ(report.Unreadable, c.report.Unreadable);
    EXPECT_EQ(report.SameTime, c.report.SameTime);
    // Without a report the same file reads the same way.
    TPoiStorage plain;
    plain.IconCount = 5;
    ASSERT_TRUE(Add(plain, Poi("old", 2020, 1, 1, 0, 0, 0)));
    EXPECT_EQ(plain.LoadDeviceFile(Path(file).c_str()), c.ok);
    EXPECT_EQ(Names(plain, 5), c.names);
  }
}

TEST(PoiStorage, FailedLoadOrSaveKeepsWhatWasThere) {
  const fs::path dir = testenv::scratchDir("poi");
  TPoiStorage store;
  store.IconCount = 2;
  ASSERT_TRUE(Add(store, Poi("keep", 2020, 1, 1, 0, 0, 0)));
  // A missing file fails and keeps "keep".
  EXPECT_FALSE(store.LoadDeviceFile(Path(dir / "missing.bin").c_str()));
  PoiFileReport report{9, 9, 9, 9};
  EXPECT_FALSE(store.LoadDeviceFile(Path(dir).c_str(), &report));  // a folder opens but cannot be read
  EXPECT_EQ(report.Kept + report.LeftOut(), 0);  // nothing was read, so nothing was left out
  // A null path returns true and changes nothing, as the count of 1 after it shows.
  EXPECT_TRUE(store.LoadDeviceFile(nullptr));
  EXPECT_EQ(store.GetCount(), 1);
  EXPECT_NE(store.FindByName("keep"), nullptr);

  // Saving into a missing folder fails; saving onto a folder path fails and leaves the folder's
  // file untouched.
  EXPECT_FALSE(store.SaveDeviceFile(Path(dir / "no-such-folder" / "poi.bin").c_str()));
  fs::create_directory(dir / "taken");
  testenv::writeFile(dir / "taken" / "inside", "x");
  EXPECT_FALSE(store.SaveDeviceFile(Path(dir / "taken").c_str()));
  EXPECT_EQ(testenv::readFile(dir / "taken" / "inside"), "x");
  // A null path writes nothing yet reports success.
  EXPECT_TRUE(store.SaveDeviceFile(nullptr));
}

TEST(PoiStorage, SaveLeavesOutWhatARecordCannotHold) {
  FixedZone zone("UTC0");
  const fs::path file = testenv::scratchDir("poi") / "out.bin";
  TPoiStorage store;
  store.IconCount = 2;
  // Four waypoints cannot be written: year 0 has no date, 1899 and 2156 fall outside year-1900 in
  // one byte (0 to 255), and 1e300 is no earth position. Only "good" is written, and leftOut
  // counts the other four.
  ASSERT_TRUE(Add(store, Poi("no date", 0, 0, 0, 0, 0, 0)));
  ASSERT_TRUE(Add(store, Poi("1899", 1899, 12, 31, 23, 0, 0)));
  ASSERT_TRUE(Add(store, Poi("2156", 2156, 1, 1, 0, 0, 0)));
  ASSERT_TRUE(Add(store, Poi("far", 2024, 1, 1, 0, 0, 0, 0, 1e300, 0)));
  ASSERT_TRUE(Add(store, Poi("good", 2024, 1, 1, 0, 0, 1, 1, 1.5, -2.5)));
  // Starts at -1 so the save must write the count.
  int leftOut = -1;
  ASSERT_TRUE(store.SaveDeviceFile(Path(file).c_str(), &leftOut));
  EXPECT_EQ(testenv::readFile(file), Record({2024, 1, 1, 0, 0, 1, 1, 150000, -250000}));
  EXPECT_EQ(leftOut, 4);
  // The save leaves all five in the store, in add order; At gives nullptr outside 0 to count-1.
  EXPECT_EQ(store.At(4), store.FindByName("good"));
  EXPECT_EQ(store.At(5), nullptr);
  EXPECT_EQ(store.At(-1), nullptr);
}

TEST(PoiStorage, AddDeleteAndFindByName) {
  TPoiStorage store;
  store.IconCount = 3;
  // Add refuses only an exactly equal name, so both spellings are kept although FindByName folds
  // them alike.
  ASSERT_TRUE(Add(store, Poi("Ärger Hütte", 2024, 1, 1, 0, 0, 0)));
  ASSERT_TRUE(Add(store, Poi("ärger hütte", 2024, 1, 1, 0, 0, 0)));  // names are case-sensitive keys
  ASSERT_TRUE(Add(store, Poi("Cafe", 2024, 1, 1, 0, 0, 0, 2)));

  // Each of these three is refused: an exact duplicate name, icon 3 when IconCount is 3, and a
  // null pointer.
  auto dup = Poi("Cafe", 2025, 1, 1, 0, 0, 0);
  EXPECT_FALSE(store.Add(dup.get()));  // the caller keeps a refused waypoint
  auto badIcon = Poi("new", 2025, 1, 1, 0, 0, 0, 3);
  EXPECT_FALSE(store.Add(badIcon.get()));
  EXPECT_FALSE(store.Add(nullptr));
  EXPECT_EQ(store.GetCount(), 3);

  ASSERT_NE(store.FindByName("cAFE"), nullptr);
  EXPECT_EQ(store.FindByName("cAFE")->Icon, 2);
  // When several names fold alike, FindByName returns the earliest in store order.
  EXPECT_STREQ(store.FindByName("ÄRGER HÜTTE")->Name, "Ärger Hütte");  // the first of the two
  EXPECT_EQ(store.FindByName("Caf"), nullptr);

  // DeleteByName returns the deleted waypoint's position, or -1 when no name matches exactly.
  EXPECT_EQ(store.DeleteByName("cafe"), -1);  // exact match only
  EXPECT_EQ(store.DeleteByName("Ärger Hütte"), 0);
  EXPECT_STREQ(store.FindByName("ÄRGER HÜTTE")->Name, "ärger hütte");
  EXPECT_EQ(store.DeleteByName("Cafe"), 1);
  EXPECT_EQ(store.DeleteByName("Cafe"), -1);
  EXPECT_EQ(store.FindByName("cafe"), nullptr);
  EXPECT_EQ(store.GetCount(), 1);
  ASSERT_TRUE(Add(store, Poi("Cafe", 2024, 1, 1, 0, 0, 0)));  // the name is free again
  // All at once, then the names are free again.
  EXPECT_EQ(store.DeleteAt({1, 0, 1}), (std::vector<int>{0, 1}));
  EXPECT_EQ(store.GetCount(), 0);
  EXPECT_EQ(store.FindByName("cafe"), nullptr);
  // Position 0 of an empty store is out of range, so nothing is deleted.
  EXPECT_EQ(store.DeleteAt({0}), std::vector<int>{});
  ASSERT_TRUE(Add(store, Poi("Cafe", 2024, 1, 1, 0, 0, 0)));
  EXPECT_EQ(store.FindByName("CAFE"), store.At(0));
  store.Clear();
  EXPECT_EQ(store.GetCount(), 0);
  EXPECT_EQ(store.FindFirst(3, 0, 0, 0), nullptr);
}

TEST(PoiStorage, NamesAreCutAtACharacterBoundary) {
  // SetName keeps at most 25 bytes and never splits a UTF-8 sequence. 'é' takes 2 bytes and '€'
  // takes 3, so 22 + 3 = 25 fits while 23 + 3 = 26 drops the whole '€'.
  const struct { std::string in, out; } cases[] = {
      {"short", "short"},
      {std::string(25, 'a'), std::string(25, 'a')},
      {std::string(30, 'a'), std::string(25, 'a')},
      {std::string(24, 'a') + "é", std::string(24, 'a')},        // 'é' would need bytes 25 and 26
      {std::string(23, 'a') + "é", std::string(23, 'a') + "é"},  // fits exactly
      {std::string(22, 'a') + "€x", std::string(22, 'a') + "€"},
      {std::string(23, 'a') + "€", std::string(23, 'a')},
  };
  for (const auto& c : cases) {
    sUserPOI p;
    // Filling with 'Z' first makes a missing terminator show up in the comparison.
    std::memset(p.Name, 'Z', sizeof p.Name);
    p.SetName(c.in);
    EXPECT_EQ(std::string(p.Name), c.out) << c.in;
  }
}

TEST(PoiStorage, FilterWalk) {
  TPoiStorage store;
  store.IconCount = 4;
  ASSERT_TRUE(Add(store, Poi("a", 2024, 5, 1, 8, 0, 0, 1)));
  ASSERT_TRUE(Add(store, Poi("b", 2024, 5, 2, 8, 0, 0, 1)));
  ASSERT_TRUE(Add(store, Poi("c", 2024, 5, 1, 9, 0, 0, 2)));
  ASSERT_TRUE(Add(store, Poi("d", 2023, 5, 1, 9, 0, 0, 1)));
  ASSERT_TRUE(Add(store, Poi("e", 2024, 5, 1, 23, 59, 59, 0)));
  // Icon 4, equal to IconCount, matches all icons; icon 3 matches nothing because no waypoint has
  // it. A day filter needs all of y, m and d.
  const struct { int icon, y, m, d; std::vector<std::string> names; } cases[] = {
      {4, 0, 0, 0, {"a", "b", "c", "d", "e"}},
      {1, 0, 0, 0, {"a", "b", "d"}},
      {4, 2024, 5, 1, {"a", "c", "e"}},
      {1, 2024, 5, 1, {"a"}},
      {3, 0, 0, 0, {}},
      {4, 2024, 5, 3, {}},
      {4, 2024, 0, 0, {}},  // a partial day matches no waypoint
      {-1, 0, 0, 0, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Names(store, c.icon, c.y, c.m, c.d), c.names) << c.icon << " " << c.y << "-" << c.m << "-" << c.d;

  // Lookups, additions and saves during a walk leave its place alone.
  ASSERT_STREQ(store.FindFirst(1, 0, 0, 0)->Name, "a");
  EXPECT_NE(store.FindByName("E"), nullptr);
  ASSERT_TRUE(Add(store, Poi("f", 2024, 6, 1, 0, 0, 0, 1)));
  EXPECT_TRUE(store.SaveDeviceFile((testenv::scratchDir("poi") / "walk.bin").string().c_str()));
  EXPECT_STREQ(store.FindNext()->Name, "b");
  EXPECT_STREQ(store.FindNext()->Name, "d");
  EXPECT_STREQ(store.FindNext()->Name, "f");
  EXPECT_EQ(store.FindNext(), nullptr);
  // After the end, FindNext keeps returning nullptr.
  EXPECT_EQ(store.FindNext(), nullptr);
}

TEST(PoiStorage, APipeIsNotOpened) {
  const fs::path dir = testenv::scratchDir("poi-pipe");
  // A named pipe with one record waiting behind it.
  testenv::PipeFeed pipe(dir / "pipe.wpt", Record({2024, 1, 15, 12, 0, 0, 3, 100, 200}));
  ASSERT_TRUE(pipe.Made());
  TPoiStorage store;
  store.IconCount = 21;
  // The load fails without opening the pipe, so the store stays empty.
  EXPECT_FALSE(store.LoadDeviceFile(Path(dir / "pipe.wpt").c_str()));
  EXPECT_FALSE(pipe.Opened());
  EXPECT_EQ(store.GetCount(), 0);
}

// The name index against a plain list in store order: adds, deletes and
// reserves in a random order, over names of which many fold alike (letter
// case, "ſ" and the Kelvin sign that fold to ASCII, bytes that are no UTF-8).
TEST(PoiStorage, NameIndexKeepsStoreOrderThroughAddsAndDeletes) {
  // "ſtraße" and "STRASSE" fold alike because the full case fold turns ß into "ss".
  const std::vector<std::string> stems = {"cafe", "CAFE", "Cafe", "ſtraße", "STRASSE", "Strasse", "\u212Aiosk",
                                          "kiosk", "Kiosk", "h\xFFtte", "H\xFFTTE", "2024/05/01 10:00:00"};
  std::vector<std::string> pool;
  for (int i = 0; i < 40; ++i)
    for (const std::string& stem : stems) pool.push_back(stem + (i % 2 ? "" : std::to_string(i)));
  TPoiStorage store;
  store.IconCount = 1;
  std::vector<std::string> model;  // the names in store order
  // Fixed seed, so any failure repeats.
  std::mt19937 random(20240501);
  const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  // The expected result is the first model entry whose fold equals the query's fold; the store
  // must return the waypoint at that same position.
  const auto expectFinds = [&](const std::string& query) {
    const std::string key = Fold(query);
    const auto first = std::find_if(model.begin(), model.end(), [&](const std::string& n) { return Fold(n) == key; });
    const sUserPOI* found = store.FindByName(query);
    if (first == model.end())
      EXPECT_EQ(found, nullptr) << query;
    else
      EXPECT_EQ(found, store.At(static_cast<int>(first - model.begin()))) << query << " -> " << *first;
  };
  for (int step = 0; step < 6000; ++step) {
    // Of 11 outcomes, 0 to 5 add, 6 to 8 delete by name, 9 reserves and 10 deletes by position.
    const unsigned what = random() % 11;
    if (what < 6) {
      const std::string name = pick(pool);
      const bool fresh = std::find(model.begin(), model.end(), name) == model.end();
      auto poi = Poi(name.c_str(), 2024, 5, 1, 10, 0, 0);
      // Add must succeed exactly when the exact name is not held.
      ASSERT_EQ(store.Add(poi.get()), fresh) << name;
      if (fresh) {
        poi.release();
        model.push_back(name);
      }
    } else if (what < 9 && !model.empty()) {
      // Mostly a held name, sometimes one in another letter case (no match).
      const std::string name = random() % 4 ? pick(model) : pick(pool);
      const auto at = std::find(model.begin(), model.end(), name);
      // The expected return value is the name's position before it is erased from the model.
      ASSERT_EQ(store.DeleteByName(name), at == model.end() ? -1 : static_cast<int>(at - model.begin())) << name;
      if (at != model.end()) model.erase(at);
    } else if (what == 9) {
      // The capacity asked for may be below the current count, and no entry may be lost.
      store.Reserve(random() % 1200);
    } else {
      // Many at once, in any order, with repeats and positions off the ends.
      std::vector<int> positions, gone;
      const int count = static_cast<int>(model.size());
      for (int k = static_cast<int>(random() % 40); k > 0; --k) {
        // Positions run from -2 to count+1. Only those in range, sorted and made distinct, form
        // the expected return.
        positions.push_back(static_cast<int>(random() % (count + 4)) - 2);
        if (positions.back() >= 0 && positions.back() < count) gone.push_back(positions.back());
      }
      std::sort(gone.begin(), gone.end());
      gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
      ASSERT_EQ(store.DeleteAt(positions), gone);
      // Erasing from the back keeps the earlier positions valid.
      for (auto at = gone.rbegin(); at != gone.rend(); ++at) model.erase(model.begin() + *at);
    }
    ASSERT_EQ(store.GetCount(), static_cast<int>(model.size()));
    expectFinds(pick(pool));
    // Every 500 steps, the whole order and every pool name are checked.
    if (step % 500 == 499) {
      for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(std::string(store.At(static_cast<int>(i))->Name), model[i]);
      for (const std::string& name : pool) expectFinds(name);
    }
    // Stops at the first failure rather than piling up thousands of messages.
    if (::testing::Test::HasFailure()) return;
  }
}

// Many names, the table grown many times over, then thinned out: every name
// left is found, in either letter case, and every deleted one is not.
TEST(PoiStorage, LargeStoreFindsEveryNameLeftAfterDeletes) {
  constexpr int kCount = 40000;
  TPoiStorage store;
  store.IconCount = 1;
  std::vector<std::string> names;
  for (int i = 0; i < kCount; ++i) {
    auto poi = std::make_unique<sUserPOI>();
    // i / 86400 is 0 for every i here, so all names fall on 2000/01/01 and differ by time of day
    // alone.
    poi->Year = static_cast<std::uint16_t>(2000 + i / 86400);
    poi->Month = 1;
    poi->Day = 1;
    poi->Hour = static_cast<std::uint8_t>(i / 3600 % 24);
    poi->Minute = static_cast<std::uint8_t>(i / 60 % 60);
    poi->Second = static_cast<std::uint8_t>(i % 60);
    poi->NameAfterTime();
    names.emplace_back(poi->Name);
    // Every third name gets a prefix, so not all names share one pattern.
    if (i % 3 == 0) names.back() = "Place " + names.back();
    poi->SetName(names.back());
    // Reserving halfway, with 20000 held, regrows the index while it is full of entries.
    if (i == kCount / 2) store.Reserve(kCount);
    ASSERT_TRUE(store.Add(poi.get())) << names.back();
    poi.release();
  }
  // 3601 s is 01:00:01, and 3601 % 3 is 1, so there is no prefix; 3600 % 3 is 0, so it has one.
  ASSERT_EQ(names[3601], "2000/01/01 01:00:01");
  ASSERT_EQ(names[3600], "Place 2000/01/01 01:00:00");
  // Delete every fifth from the back, so each deletion leaves a hole amid others.
  for (int i = kCount - 1; i >= 0; i -= 5) ASSERT_EQ(store.DeleteByName(names[static_cast<std::size_t>(i)]), i);
  // 40000 less every fifth, 8000, leaves 32000.
  ASSERT_EQ(store.GetCount(), kCount - kCount / 5);
  for (int i = 0; i < kCount; ++i) {
    const std::string& name = names[static_cast<std::size_t>(i)];
    std::string upper = name;
    // The names are ASCII, so their upper case folds back to the stored name.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const sUserPOI* p = store.FindByName(upper);
    if (i % 5 == 4) {
      ASSERT_EQ(p, nullptr) << name;
    } else {
      ASSERT_NE(p, nullptr) << name;
      ASSERT_EQ(p->Name, name);
    }
  }
}

TEST(PoiStorage, NameAfterTime) {
  // Year is zero-padded to four digits and the other fields to two; larger values simply widen,
  // and the widest case fills all 25 bytes.
  const struct { int y, mo, d, h, mi, s; const char* name; } cases[] = {
      {2014, 5, 3, 8, 4, 5, "2014/05/03 08:04:05"},
      {999, 12, 31, 23, 59, 59, "0999/12/31 23:59:59"},
      {0, 0, 0, 0, 0, 0, "0000/00/00 00:00:00"},
      {65535, 255, 255, 255, 255, 255, "65535/255/255 255:255:255"},  // 25 bytes: the whole field
  };
  for (const auto& c : cases) {
    auto p = Poi("old name, longer than any", c.y, c.mo, c.d, c.h, c.mi, c.s);
    p->NameAfterTime();
    EXPECT_STREQ(p->Name, c.name);
  }
}
