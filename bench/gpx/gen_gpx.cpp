// Writes a synthetic GPX 1.1 file.
//   gen_gpx N OUT       one track of N points (lat, lon, ele, time a second
//                       apart) in segments of 10,000 points, plus a few waypoints
//   gen_gpx wpt N OUT   N places as a collection of them looks: name, comment
//                       and description of varied lengths (UTF-8, some with
//                       "&amp;"), mostly with elevation and a time of their own,
//                       some sharing a time (saved in one go), some without
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

int Track(long n, std::FILE* f) {
  std::fprintf(f,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"gen_gpx\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
               "  <metadata><name>synthetic</name></metadata>\n");
  // Ten fixed waypoints, a hundredth of a degree apart, with the minute and the symbol number both
  // taken from the loop index.
  for (int i = 0; i < 10; ++i)
    std::fprintf(f, "  <wpt lat=\"%.6f\" lon=\"%.6f\"><time>2014-05-03T08:%02d:00Z</time><sym>POI%d</sym></wpt>\n",
                 48.0 + i * 0.01, 11.0 + i * 0.01, i, i);
  std::fprintf(f, "  <trk>\n    <name>Synthetic track</name>\n    <trkseg>\n");
  std::time_t t0 = 1399104245;  // 2014-05-03T08:04:05Z
  for (long i = 0; i < n; ++i) {
    // The current segment is closed and a new one opened before every 10,000th point; n = 25000
    // gives three segments, of 10000, 10000 and 5000 points.
    if (i > 0 && i % 10000 == 0) std::fprintf(f, "    </trkseg>\n    <trkseg>\n");
    // Consecutive points are one second apart, starting from t0.
    std::time_t t = t0 + i;
    std::tm tm;
    gmtime_r(&t, &tm);
    // The latitude repeats every 50,000 points, and the i % 7 term makes neighbouring steps
    // differ.
    double lat = 48.0 + 0.00001 * static_cast<double>(i % 50000) + 0.000003 * static_cast<double>(i % 7);
    double lon = 11.0 + 0.000013 * static_cast<double>(i % 40000);
    // The elevation cycles over 300 steps, from 500.0 to 649.5 metres.
    std::fprintf(f,
                 "      <trkpt lat=\"%.7f\" lon=\"%.7f\">\n        <ele>%.1f</ele>\n"
                 "        <time>%04d-%02d-%02dT%02d:%02d:%02dZ</time>\n      </trkpt>\n",
                 lat, lon, 500.0 + static_cast<double>(i % 300) * 0.5, tm.tm_year + 1900, tm.tm_mon + 1,
                 tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  }
  // The last segment is always still open here, even when n is 0, which leaves it empty.
  std::fprintf(f, "    </trkseg>\n  </trk>\n</gpx>\n");
  return 0;
}

// A fixed sequence, the same on every machine.
struct Random {
  // The whole state; each call advances it by a fixed step and mixes the result.
  std::uint64_t s;
  std::uint64_t Next() {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // This gives a value from 0 to n - 1, so n must be positive.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // After the shift 53 bits remain, and dividing them by 2 to the 53rd gives a value in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
  // The array size is deduced from its type, so every entry of the list can be drawn.
  template <std::size_t N>
  const char* Pick(const char* const (&a)[N]) { return a[Below(static_cast<int>(N))]; }
};

const char* const kKinds[] = {"Café", "Gasthof", "Bäckerei", "Apotheke", "Hotel", "Kirche", "Bahnhof", "Museum",
                              "Parkplatz", "Tankstelle", "Restaurant", "Pension", "Brauerei", "Biergarten",
                              "Hütte", "Camping", "Boulangerie", "Trattoria", "Posada", "Auberge", "Pub", "Inn",
                              "Supermarkt", "Schwimmbad", "Aussichtspunkt", "Brunnen", "Kapelle", "Burg"};
const char* const kNames[] = {"Zum Löwen", "Alpenrose", "Sonnenblick", "Müller", "Schönblick", "Zur Post",
                              "St. Nikolaus", "Lindenhof", "Seeblick", "Rössle", "Krone", "Hirschen", "Adler",
                              "Bellevue", "da Giovanni", "El Rincón", "Les Tilleuls", "Three Horseshoes",
                              "Red Lion", "Waldesruh", "Bergfrieden", "Edelweiß", "Høyfjell", "Złota Kaczka",
                              "Český Krumlov", "Königssee", "Zugspitzblick", "Mühlbach", "Ølstue", "Şehir"};
const char* const kStreets[] = {"Hauptstraße", "Bahnhofstraße", "Kirchweg", "Marktplatz", "Rue de la Paix",
                                "Calle Mayor", "Via Roma", "High Street", "Dorfstraße", "Am Anger",
                                "Schlossallee", "Seestraße", "Bergstraße", "Ringstraße", "Rua Augusta",
                                "Mühlenweg", "Lindenallee", "Gartenstraße", "Ulica Długa", "Náměstí Míru"};
const char* const kTowns[] = {"München", "Garmisch-Partenkirchen", "Innsbruck", "Salzburg", "Bozen", "Zürich",
                              "Lyon", "Kraków", "Praha", "Wien", "Füssen", "Berchtesgaden", "Lübeck", "Köln",
                              "Graz", "Linz", "Bern", "Luzern", "Trento", "Annecy", "Bergen", "Århus"};
// Entries holding "&" are escaped by Put when they are written.
const char* const kNotes[] = {"Öffnungszeiten Mo-Sa 08:00-19:00, So Ruhetag",
                              "open daily 10:00-22:00",
                              "Parkplätze hinter dem Haus",
                              "wheelchair accessible, toilets",
                              "Sonnenterrasse mit Blick auf den See",
                              "Kartenzahlung möglich",
                              "Übernachtung ab 45 €",
                              "Wasser & Strom am Platz",
                              "Bed & Breakfast, WLAN",
                              "Aussicht über das Tal; im Winter geschlossen",
                              "Tel. +49 89 2345 678",
                              "gute Küche, regionale Spezialitäten",
                              "Stellplatz für Wohnmobile, Entsorgung",
                              "Fahrradverleih und E-Bike-Ladestation",
                              "ouvert tous les jours sauf lundi"};
const char* const kSyms[] = {"Flag, Blue", "Restaurant", "Lodging", "Gas Station", "Parking Area", "Church",
                             "Scenic Area", "Campground", "Shopping Center", "Waypoint"};

// Text for XML: "&" as "&amp;".
void Put(std::FILE* f, const char* tag, const std::string& text) {
  std::fprintf(f, "    <%s>", tag);
  // Only '&' is replaced; every other byte, including those of multibyte UTF-8 characters, is
  // written unchanged.
  for (char c : text) {
    if (c == '&')
      std::fputs("&amp;", f);
    else
      std::fputc(c, f);
  }
  std::fprintf(f, "</%s>\n", tag);
}

// The stamp is 20 characters plus the terminator, which fits the 32-byte buffer.
void Utc(std::time_t t, char (&out)[32]) {
  std::tm tm;
  gmtime_r(&t, &tm);
  std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
}

int Places(long n, std::FILE* f) {
  std::fprintf(f,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"gen_gpx\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
               "  <metadata><name>Places</name><time>2023-06-01T12:00:00Z</time></metadata>\n");
  // A fixed seed gives the same file for the same N on every run.
  Random r{20230601};
  const std::time_t from = 1262304000;  // 2010-01-01
  const std::time_t span = 1685620800 - from;  // to 2023-06-01
  std::time_t batch = 0;
  int batchLeft = 0;
  for (long i = 0; i < n; ++i) {
    const double lat = 45.0 + r.Unit() * 10.0, lon = 5.0 + r.Unit() * 12.0;
    std::fprintf(f, "  <wpt lat=\"%.7f\" lon=\"%.7f\">\n", lat, lon);
    // Below(10) < 9 holds nine times in ten, so about one place in ten has no elevation.
    if (r.Below(10) < 9) std::fprintf(f, "    <ele>%.1f</ele>\n", 100.0 + r.Unit() * 2400.0);
    // Most places keep the moment they were saved; one in ten was saved in
    // a batch of up to 40 that share a second, one in twenty has no time.
    const int kind = r.Below(20);
    // Kinds 17 to 19 get no time unless a batch is still running, in which case they take the
    // batch's time anyway.
    if (kind < 17 || batchLeft > 0) {
      char t[32];
      // A new batch starts only on kind 16 when none is running; it draws one shared second and a
      // length of 1 to 40, and this place is its first member.
      if (batchLeft == 0 && kind == 16) {
        batch = from + static_cast<std::time_t>(r.Unit() * static_cast<double>(span));
        batchLeft = 1 + r.Below(40);
      }
      Utc(batchLeft > 0 ? batch : from + static_cast<std::time_t>(r.Unit() * static_cast<double>(span)), t);
      // For example, a batch of length 3 covers this place and the next two, whatever kinds those
      // draw.
      if (batchLeft > 0) --batchLeft;
      std::fprintf(f, "    <time>%s</time>\n", t);
    }
    std::string name = std::string(r.Pick(kKinds)) + " " + r.Pick(kNames);
    // One name in three also gets a town.
    if (r.Below(3) == 0) name += std::string(" ") + r.Pick(kTowns);
    Put(f, "name", name);
    Put(f, "cmt", std::string(r.Pick(kStreets)) + " " + std::to_string(1 + r.Below(180)) + ", " +
                      std::to_string(10000 + r.Below(89999)) + " " + r.Pick(kTowns));
    std::string desc = r.Pick(kNotes);
    // Half of the descriptions join two notes with "; ".
    if (r.Below(2) == 0) desc += std::string("; ") + r.Pick(kNotes);
    Put(f, "desc", desc);
    std::fprintf(f, "    <sym>%s</sym>\n  </wpt>\n", r.Pick(kSyms));
  }
  std::fprintf(f, "</gpx>\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The "wpt" form needs exactly three arguments; any other call must have exactly two.
  const bool places = argc == 4 && std::strcmp(argv[1], "wpt") == 0;
  if (argc != 3 && !places) {
    std::fprintf(stderr, "usage: gen_gpx N OUT | gen_gpx wpt N OUT\n");
    return 2;
  }
  // The count and the output path sit one position later in the "wpt" form.
  const long n = std::atol(argv[places ? 2 : 1]);
  std::FILE* f = std::fopen(argv[places ? 3 : 2], "wb");
  if (!f) return 1;
  if (places)
    Places(n, f);
  else
    Track(n, f);
  // The generators always return 0, so the exit code depends only on whether closing, and with it
  // the final flush, succeeds.
  return std::fclose(f) == 0 ? 0 : 1;
}
