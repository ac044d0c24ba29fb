#include "Poistorage.h"

#include <sys/stat.h>

#include "Folders.h"

#include <QFile>
#include <QString>
#include <QUtf8StringView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Utility.h"

TPoiStorage poiStorage;

namespace {

constexpr std::size_t kRecordSize = 16;

std::string_view NameOf(const sUserPOI& p) { return std::string_view(p.Name, strnlen(p.Name, sUserPOI::kNameSize)); }

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The key of the case-blind lookup. Bytes that are not UTF-8 fold as ASCII
// only, so two different such names never share a key by accident.
std::string Folded(std::string_view name) {
  if (!IsAscii(name) && QUtf8StringView(name.data(), static_cast<qsizetype>(name.size())).isValidUtf8())
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded().toStdString();
  std::string s(name);
  for (char& c : s) c = LowerAscii(c);
  return s;
}

// The hash of the folded name. ASCII (every time name) folds on the way,
// without building the key.
std::uint32_t FoldedHash(std::string_view name) {
  ContentHash h;
  if (IsAscii(name)) {
    char buf[64];
    while (!name.empty()) {
      const std::size_t n = std::min(name.size(), sizeof buf);
      std::transform(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n), buf, LowerAscii);
      h.Add(buf, n);
      name.remove_prefix(n);
    }
  } else {
    const std::string key = Folded(name);
    h.Add(key.data(), key.size());
  }
  // FNV's low bits follow the last bytes closely; the table takes them.
  std::uint64_t v = h.Result();
  v = (v ^ (v >> 33)) * 0xFF51AFD7ED558CCDull;
  v = (v ^ (v >> 33)) * 0xC4CEB9FE1A85EC53ull;
  return static_cast<std::uint32_t>(v ^ (v >> 33));
}

bool SameFolded(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b))
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
  return Folded(a) == Folded(b);
}

std::int32_t ReadInt32(const unsigned char* b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                   static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

void WriteInt32(unsigned char* b, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(u >> (8 * i));
}

// Degrees * 100000 truncated toward zero; false when it does not fit.
bool ToFixed(double deg, std::int32_t& out) {
  const double v = std::trunc(deg * 100000.0);
  if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

// The local time of a record's UTC fields; false when they are no time.
bool DeviceRecordLocalTime(const unsigned char* r, SystemTime& local) {
  SystemTime utc;
  utc.Year = static_cast<std::uint16_t>(r[0] + 1900);
  utc.Month = r[1];
  utc.Day = r[2];
  utc.Hour = r[3];
  utc.Minute = r[4];
  utc.Second = r[5];
  return ConvertUtcToLocal(utc, local);
}

// A transfer pads its last block with 0x1A: such a record is no waypoint.
bool IsPadding(const unsigned char* r) {
  return std::all_of(r, r + kRecordSize, [](unsigned char b) { return b == 0x1A; });
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void sUserPOI::SetName(std::string_view name) {
  std::size_t n = std::min<std::size_t>(name.size(), kNameSize - 1);
  // Step back over UTF-8 continuation bytes so no character is split.
  if (n < name.size())
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  std::memset(Name, 0, sizeof Name);
  std::memcpy(Name, name.data(), n);
}

void sUserPOI::NameAfterTime() {
  char text[32];
  char* at = text;
  const auto put = [&at](unsigned value, std::size_t width, char after) {
    char digits[8];
    const std::size_t n = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    for (std::size_t i = n; i < width; ++i) *at++ = '0';
    at = std::copy(digits, digits + n, at);
    if (after) *at++ = after;
  };
  put(Year, 4, '/');
  put(Month, 2, '/');
  put(Day, 2, ' ');
  put(Hour, 2, ':');
  put(Minute, 2, ':');
  put(Second, 2, '\0');
  SetName(std::string_view(text, static_cast<std::size_t>(at - text)));
}

TPoiStorage::TPoiStorage() { MarkSaved(); }

std::uint64_t TPoiStorage::Fingerprint() const {
  ContentHash h;
  h.Value(items_.size());
  for (const auto& p : items_) {
    h.Text(std::string_view(p->Name, ::strnlen(p->Name, sizeof p->Name)));
    h.Value(p->Year).Value(p->Month).Value(p->Day).Value(p->Hour).Value(p->Minute).Value(p->Second);
    h.Value(p->Icon).Value(p->Latitude).Value(p->Longitude);
  }
  return h.Result();
}
TPoiStorage::~TPoiStorage() = default;

std::size_t TPoiStorage::FindExact(std::string_view name, std::uint32_t hash) const {
  if (slots_.empty()) return 0;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask; slots_[i].poi; i = (i + 1) & mask)
    if (slots_[i].hash == hash && NameOf(*slots_[i].poi) == name) return i;
  return slots_.size();
}

void TPoiStorage::Insert(std::vector<Slot>& table, const Slot& slot) {
  const std::size_t mask = table.size() - 1;
  std::size_t i = slot.hash & mask;
  while (table[i].poi) i = (i + 1) & mask;
  table[i] = slot;
}

void TPoiStorage::Unlink(std::size_t hole) {
  // Later slots of the run move back into the hole when it lies on their
  // probe path, so that no lookup stops short at it.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = (hole + 1) & mask; slots_[i].poi; i = (i + 1) & mask) {
    const std::size_t home = slots_[i].hash & mask;
    if (((i - home) & mask) >= ((i - hole) & mask)) {
      slots_[hole] = slots_[i];
      hole = i;
    }
  }
  slots_[hole] = Slot{};
}

void TPoiStorage::Rebuild(std::size_t least) {
  std::size_t size = 16;
  while (size < least || size < 2 * items_.size()) size *= 2;
  std::vector<Slot> table(size);
  for (std::size_t i = 0; i < items_.size(); ++i)
    Insert(table, Slot{items_[i].get(), FoldedHash(NameOf(*items_[i]))});
  slots_ = std::move(table);
}

void TPoiStorage::Reserve(std::size_t count) {
  // Doubling at least, so that reserving for one more each time stays cheap.
  if (count > items_.capacity()) items_.reserve(std::max(count, 2 * items_.capacity()));
  if (2 * count > slots_.size()) Rebuild(2 * count);
}

bool TPoiStorage::Add(sUserPOI* poi) {
  if (!poi) return false;
  poi->Name[sUserPOI::kNameSize - 1] = '\0';
  if (poi->Icon >= IconCount) return false;
  const std::string_view name = NameOf(*poi);
  const std::uint32_t hash = FoldedHash(name);
  if (FindExact(name, hash) != slots_.size()) return false;
  // The table grows before anything changes: a failed allocation leaves the
  // store as it was.
  if (2 * (items_.size() + 1) > slots_.size()) Rebuild(2 * (items_.size() + 1));
  items_.emplace_back(poi);
  Insert(slots_, Slot{poi, hash});
  return true;
}

int TPoiStorage::DeleteByName(std::string_view name) {
  const std::size_t slot = FindExact(name, FoldedHash(name));
  if (slot == slots_.size()) return -1;
  sUserPOI* p = slots_[slot].poi;
  const auto pos = std::find_if(items_.begin(), items_.end(), [p](const auto& u) { return u.get() == p; });
  const int index = static_cast<int>(pos - items_.begin());
  Unlink(slot);
  items_.erase(pos);
  return index;
}

std::vector<int> TPoiStorage::DeleteAt(std::vector<int> positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  positions.erase(positions.begin(), std::lower_bound(positions.begin(), positions.end(), 0));
  positions.erase(std::lower_bound(positions.begin(), positions.end(), GetCount()), positions.end());
  if (positions.empty()) return positions;
  for (int at : positions) {
    const std::string_view name = NameOf(*items_[static_cast<std::size_t>(at)]);
    const std::size_t slot = FindExact(name, FoldedHash(name));
    if (slot != slots_.size()) Unlink(slot);
  }
  // Those that stay move up over the gaps, in order.
  auto next = positions.begin();
  std::size_t kept = static_cast<std::size_t>(*next);
  for (std::size_t i = kept; i < items_.size(); ++i) {
    if (next != positions.end() && static_cast<std::size_t>(*next) == i) {
      ++next;
      continue;
    }
    items_[kept++] = std::move(items_[i]);
  }
  items_.resize(kept);
  if (items_.empty()) slots_ = {};
  return positions;
}

sUserPOI* TPoiStorage::FindByName(std::string_view name) const {
  if (slots_.empty()) return nullptr;
  const std::uint32_t hash = FoldedHash(name);
  // The first found is the first in store order.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask; slots_[i].poi; i = (i + 1) & mask)
    if (slots_[i].hash == hash && SameFolded(NameOf(*slots_[i].poi), name)) return slots_[i].poi;
  return nullptr;
}

bool TPoiStorage::Matches(const sUserPOI& p) const {
  const bool icon = filterIcon_ == IconCount || filterIcon_ == p.Icon;
  const bool anyDay = filterYear_ == 0 && filterMonth_ == 0 && filterDay_ == 0;
  const bool day = anyDay || (filterYear_ == p.Year && filterMonth_ == p.Month && filterDay_ == p.Day);
  return icon && day;
}

sUserPOI* TPoiStorage::FindFirst(int icon, int year, int month, int day) {
  filterIcon_ = icon;
  filterYear_ = year;
  filterMonth_ = month;
  filterDay_ = day;
  for (cursor_ = 0; cursor_ < items_.size(); ++cursor_)
    if (Matches(*items_[cursor_])) return items_[cursor_].get();
  return nullptr;
}

sUserPOI* TPoiStorage::FindNext() {
  while (cursor_ < items_.size()) {
    if (++cursor_ >= items_.size()) break;
    if (Matches(*items_[cursor_])) return items_[cursor_].get();
  }
  return nullptr;
}

void TPoiStorage::Clear() {
  items_.clear();
  slots_ = {};
  cursor_ = 0;
}

bool TPoiStorage::LoadDeviceFile(const char* path, PoiFileReport* report) {
  PoiFileReport counts;
  if (report) *report = counts;
  if (!path) return true;
  // A pipe or device would make the open wait for a writer for ever.
  struct stat st {};
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path, "rb"));
  if (!f) return false;

  // Read into a fresh store; the old waypoints stay until the file is read.
  // A damaged record is left out and counted, the whole ones are kept.
  TPoiStorage loaded;
  loaded.IconCount = IconCount;
  unsigned char r[kRecordSize];
  for (;;) {
    const std::size_t got = std::fread(r, 1, kRecordSize, f.get());
    if (got < kRecordSize) {
      counts.CutShort = static_cast<int>(got);
      break;
    }
    if (r[0] == 0xFF && r[1] == 0xFF && r[3] == 0xFF && r[4] == 0xFF) break;
    if (IsPadding(r)) continue;
    SystemTime local;
    const std::int32_t lat = ReadInt32(r + 8), lon = ReadInt32(r + 12);
    if (!DeviceRecordLocalTime(r, local) || r[6] >= IconCount || lat < -9000000 || lat > 9000000 || lon < -18000000 ||
        lon > 18000000) {
      ++counts.Unreadable;
      continue;
    }
    auto poi = std::make_unique<sUserPOI>();
    poi->Year = local.Year;
    poi->Month = static_cast<std::uint8_t>(local.Month);
    poi->Day = static_cast<std::uint8_t>(local.Day);
    poi->Hour = static_cast<std::uint8_t>(local.Hour);
    poi->Minute = static_cast<std::uint8_t>(local.Minute);
    poi->Second = static_cast<std::uint8_t>(local.Second);
    poi->Icon = r[6];
    poi->Latitude = lat * 0.00001;
    poi->Longitude = lon * 0.00001;
    poi->NameAfterTime();
    if (loaded.Add(poi.get()))
      poi.release();
    else
      ++counts.SameTime;  // the icon passed above, so the name is taken
  }
  if (std::ferror(f.get())) return false;
  counts.Kept = loaded.GetCount();
  if (report) *report = counts;
  // Something was there but nothing of it can be used: keep what is held.
  if (counts.Kept == 0 && counts.LeftOut() > 0) return false;

  items_ = std::move(loaded.items_);
  slots_ = std::move(loaded.slots_);
  cursor_ = 0;
  MarkSaved();
  return true;
}

bool TPoiStorage::SaveDeviceFile(const char* path, int* leftOut) const {
  if (leftOut) *leftOut = 0;
  if (!path) return true;
  QByteArray bytes;
  bytes.reserve(items_.size() * kRecordSize);
  for (const auto& p : items_) {
    SystemTime local;
    local.Year = p->Year;
    local.Month = p->Month;
    local.Day = p->Day;
    local.Hour = p->Hour;
    local.Minute = p->Minute;
    local.Second = p->Second;
    SystemTime utc;
    std::int32_t lat = 0, lon = 0;
    // A waypoint the record cannot hold (no valid time, a year outside
    // 1900-2155, a position beyond the integer range) is left out.
    if (!ConvertLocalToUtc(local, utc) || utc.Year < 1900 || utc.Year > 2155 || !ToFixed(p->Latitude, lat) ||
        !ToFixed(p->Longitude, lon)) {
      if (leftOut) ++*leftOut;
      continue;
    }
    unsigned char r[kRecordSize] = {};
    r[0] = static_cast<unsigned char>(utc.Year - 1900);
    r[1] = static_cast<unsigned char>(utc.Month);
    r[2] = static_cast<unsigned char>(utc.Day);
    r[3] = static_cast<unsigned char>(utc.Hour);
    r[4] = static_cast<unsigned char>(utc.Minute);
    r[5] = static_cast<unsigned char>(utc.Second);
    r[6] = p->Icon;
    WriteInt32(r + 8, lat);
    WriteInt32(r + 12, lon);
    bytes.append(reinterpret_cast<const char*>(r), kRecordSize);
  }
  return folders::WriteWholeFile(QFile::decodeName(path), bytes);
}
