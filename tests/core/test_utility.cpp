/*
 * Checks the utility routines against fixed expectations: great-circle distance and bearing
 * against peer values read from a fixture file, Douglas-Peucker simplification by itself and in
 * its count-limited form, local-time conversion, ISO date parsing, elevation and version replies,
 * line splitting, small text helpers and device codes through a font table. The
 * anonymous-namespace helpers read and split fixture lines, build SystemTime values and print them
 * so that every field is compared. RepeatedRuns and the seeded Shapes generator supply the
 * reference results and the input lines for the count-limited simplifier. Each local-time case
 * first builds a FixedZone from kCentralEurope and keeps it alive for the whole case body.
 */
#include "Utility.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Fixedzone.h"
#include "Fontbank.h"
#include "Fonttable.h"
#include "Testenv.h"
#include "Textfmt.h"

namespace {

// Stream extraction skips runs of whitespace, so a blank or empty line gives an empty vector and
// several blanks count as one separator.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// Reads the whole fixture file and keeps each line whose first word is kind followed by a blank;
// rfind at position 0 only tests the prefix, so "course" matches "course 47 8 ..." but not
// "courses ...".
std::vector<std::string> PeerLines(const std::string& kind) {
  std::istringstream in(testenv::readFile(testenv::fixturesDir() / "geo_peers.txt"));
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(kind + " ", 0) == 0) out.push_back(line);
  return out;
}

using testenv::FixedZone;
using testenv::kCentralEurope;

// Narrows each field to uint16 and leaves every other SystemTime field as default construction
// gives it; the DayOfWeek check further down relies on that field reading 0 here.
SystemTime Sys(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  SystemTime t;
  t.Year = static_cast<std::uint16_t>(y);
  t.Month = static_cast<std::uint16_t>(mo);
  t.Day = static_cast<std::uint16_t>(d);
  t.Hour = static_cast<std::uint16_t>(h);
  t.Minute = static_cast<std::uint16_t>(mi);
  t.Second = static_cast<std::uint16_t>(s);
  t.Milliseconds = static_cast<std::uint16_t>(ms);
  return t;
}

// The fixed-width format includes milliseconds, so comparing two Show strings compares every field
// that Sys sets; 64 bytes holds the longest output.
std::string Show(const SystemTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                t.Second, t.Milliseconds);
  return buf;
}

// Encodes to textfmt's double date-time, a day count with the time as a fraction; the ISO cases
// show that 1899-12-30 06:00 encodes as 0.25.
double Dt(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return textfmt::EncodeDateTime({y, mo, d, h, mi, s, ms});
}

}  // namespace

// --- distance and course against geod ----------------------------------------------------

TEST(Geodesic, DistanceAndCourseMatchGeod) {
  // Each course line holds seven words: the tag, lat1, lon1, lat2, lon2, the expected course or
  // "-", and the distance in km.
  const auto lines = PeerLines("course");
  ASSERT_GE(lines.size(), 10u);
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    const auto w = Words(line);
    ASSERT_EQ(w.size(), 7u);
    const double lat1 = textfmt::StrToFloat(w[1]), lon1 = textfmt::StrToFloat(w[2]);
    const double lat2 = textfmt::StrToFloat(w[3]), lon2 = textfmt::StrToFloat(w[4]);
    const double km = textfmt::StrToFloat(w[6]);
    // The routines take longitude before latitude, so the fixture's lat/lon pairs are swapped
    // here; the distance must come out the same in both directions.
    const double d = ComputeHaversineDistance(lon1, lat1, lon2, lat2);
    EXPECT_NEAR(d, km, 1e-6);
    EXPECT_NEAR(ComputeHaversineDistance(lon2, lat2, lon1, lat1), km, 1e-6);
    // The bearing is asked from the last pair towards the first pair with a fallback of -1; a "-"
    // in the course column skips only the bearing checks.
    const double course = ComputeInitialBearing(-1.0, lon2, lat2, lon1, lat1);
    if (w[5] == "-") continue;
    const double expected = textfmt::StrToFloat(w[5]);
    EXPECT_GE(course, 0.0);
    EXPECT_LT(course, 360.0);
    // std::remainder maps the difference into [-180, 180], so a result of 359.99999999 still
    // agrees with an expected 0.
    EXPECT_NEAR(std::remainder(course - expected, 360.0), 0.0, 1e-7);
  }
}

// The fallback comes back unchanged only for identical points. The zero cases show the direction:
// from (0,0) to latitude 1 gives 0, to latitude -1 gives 180, to longitude 5 gives 90 and to
// longitude -5 gives 270.
TEST(Geodesic, OnlyIdenticalPointsGiveTheFallback) {
  EXPECT_EQ(ComputeInitialBearing(123.5, 8.0, 47.0, 8.0, 47.0), 123.5);
  EXPECT_EQ(ComputeInitialBearing(-7.0, 0.0, 0.0, 0.0, 0.0), -7.0);
  EXPECT_EQ(ComputeHaversineDistance(8.0, 47.0, 8.0, 47.0), 0.0);
  // Exact values where the formula has a zero component.
  EXPECT_EQ(ComputeInitialBearing(-1, 0, 1, 0, 0), 0.0);
  // Requires +0 rather than -0, so a caller that formats or compares the sign never sees "-0".
  EXPECT_FALSE(std::signbit(ComputeInitialBearing(-1, 0, 1, 0, 0)));
  EXPECT_EQ(ComputeInitialBearing(-1, 0, -1, 0, 0), 180.0);
  EXPECT_EQ(ComputeInitialBearing(-1, 5, 0, 0, 0), 90.0);
  EXPECT_EQ(ComputeInitialBearing(-1, -5, 0, 0, 0), 270.0);
}

TEST(Geodesic, AntipodalDistanceIsHalfTheCircumference) {
  // Rounding puts the haversine term a hair above 1 for some antipodal pairs.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> lat(-89.0, 89.0), lon(-180.0, 180.0);
  for (int i = 0; i < 2000; ++i) {
    const double a = lat(rng), b = lon(rng);
    // The antipode negates the latitude and shifts the longitude by 180 towards zero, which keeps
    // it inside [-180, 180].
    const double d = ComputeHaversineDistance(b, a, b > 0 ? b - 180 : b + 180, -a);
    ASSERT_FALSE(std::isnan(d)) << a << " " << b;
    // 20037.508342789 km is pi times 6378.137 km, half the circumference at that radius; the 1e-3
    // km tolerance allows about one metre.
    ASSERT_NEAR(d, 20037.508342789, 1e-3);  // asin near 1 keeps ~0.2 m
  }
}

// --- Douglas-Peucker ---------------------------------------------------------------------------

TEST(Simplify, MatchesShapely) {
  // Each simplify line reads: the tag, a name, the tolerance, the point count n, n x/y pairs, a
  // "|" and then the kept indices in ascending order.
  const auto lines = PeerLines("simplify");
  ASSERT_GE(lines.size(), 6u);
  for (const auto& line : lines) {
    const auto w = Words(line);
    const std::string name = w[1] + " tol " + w[2];
    SCOPED_TRACE(name);
    const double tol = textfmt::StrToFloat(w[2]);
    const int n = textfmt::StrToInt(w[3]);
    std::vector<double> x, y;
    std::size_t k = 4;
    for (int i = 0; i < n; ++i, k += 2) {
      x.push_back(textfmt::StrToFloat(w[k]));
      y.push_back(textfmt::StrToFloat(w[k + 1]));
    }
    // After the pair loop k points at the separator; the post-increment moves it onto the first
    // expected index.
    ASSERT_EQ(w[k++], "|");
    std::vector<int> expected;
    for (; k < w.size(); ++k) expected.push_back(textfmt::StrToInt(w[k]));
    std::vector<std::int32_t> keep(static_cast<std::size_t>(n), 0);
    // The return value must equal the number of flags set, and the flags must match the reference
    // indices exactly.
    EXPECT_EQ(SimplifyPolyline(x.data(), y.data(), n, tol, keep.data()), static_cast<int>(expected.size()));
    std::vector<int> kept;
    for (int i = 0; i < n; ++i)
      if (keep[i]) kept.push_back(i);
    EXPECT_EQ(kept, expected);
  }
}

TEST(Simplify, SmallAndDegenerateInputs) {
  struct Case {
    const char* name;
    std::vector<double> x, y;
    double tol;
    std::vector<std::int32_t> keep;
  };
  // A point exactly at the tolerance is dropped. In the "before the first point" case, (-1,0) lies
  // on the chord's line but 1 from its nearest end, so distances are taken to the segment. In the
  // closed loop the chord has zero length: (1,1) at sqrt(2) is kept, then (1,0) lies 1/sqrt(2),
  // about 0.707, from segment 0-2, so it is dropped at 0.8 and kept at 0.7.
  const Case cases[] = {
      {"one point", {1}, {2}, 0.1, {1}},
      {"two points", {0, 5}, {0, 5}, 100, {1, 1}},
      {"collinear", {0, 1, 2}, {0, 1, 2}, 0.01, {1, 0, 1}},
      {"tolerance equal to the distance", {0, 1, 2}, {0, 1, 0}, 1.0, {1, 0, 1}},
      {"tie keeps the earlier point", {0, 1, 2, 3}, {0, 1, 1, 0}, 0.5, {1, 1, 0, 1}},
      {"before the first point", {0, -1, 2}, {0, 0, 0}, 0.5, {1, 1, 1}},
      {"closed loop", {0, 1, 1, 0}, {0, 0, 1, 0}, 0.8, {1, 0, 1, 1}},
      {"closed loop kept", {0, 1, 1, 0}, {0, 0, 1, 0}, 0.7, {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.x.size());
    std::vector<std::int32_t> keep(c.x.size(), 0);
    int expected = 0;
    for (auto v : c.keep) expected += v;
    EXPECT_EQ(SimplifyPolyline(c.x.data(), c.y.data(), n, c.tol, keep.data()), expected);
    EXPECT_EQ(keep, c.keep);
  }
}

// Negative (even the smallest), NaN and infinite tolerances return -1 and leave every flag at 0.
TEST(Simplify, RefusesToleranceThatCannotEnd) {
  const double x[] = {0, 1, 2}, y[] = {0, 1, 0};
  for (double tol : {-0.5, -std::numeric_limits<double>::min(), std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
    std::int32_t keep[3] = {0, 0, 0};
    EXPECT_EQ(SimplifyPolyline(x, y, 3, tol, keep), -1) << tol;
    EXPECT_EQ(keep[0] + keep[1] + keep[2], 0);
  }
  // With zero points the keep pointer is never written, so a null pointer is accepted and 0 comes
  // back.
  EXPECT_EQ(SimplifyPolyline(x, y, 0, 1.0, nullptr), 0);
}

// A million-point walk with a small drift in x; the seeded engine and distribution make the run
// repeat exactly on one standard library.
TEST(Simplify, MillionPointTrackStaysWithinTolerance) {
  const int n = 1000000;
  std::vector<double> x(n), y(n);
  std::mt19937 rng(42);
  std::normal_distribution<double> step(0.0, 0.0001);
  x[0] = 47.0;
  y[0] = 8.0;
  for (int i = 1; i < n; ++i) {
    x[i] = x[i - 1] + step(rng) + 0.00002;
    y[i] = y[i - 1] + step(rng);
  }
  const double tol = 0.0003;
  std::vector<std::int32_t> keep(n, 0);
  const int kept = SimplifyPolyline(x.data(), y.data(), n, tol, keep.data());
  ASSERT_EQ(keep.front(), 1);
  ASSERT_EQ(keep.back(), 1);
  int count = 0, a = 0;
  // Walks the kept points in order, with a as the previous kept index, and counts them after the
  // first.
  for (int i = 1; i < n; ++i) {
    if (!keep[i]) continue;
    ++count;
    // Every dropped point lies within the tolerance of its kept segment.
    const double dx = x[i] - x[a], dy = y[i] - y[a], len2 = dx * dx + dy * dy;
    for (int j = a + 1; j < i; ++j) {
      // Projects each dropped point onto the kept segment, clamping t to [0,1] so the distance is
      // to the nearest end past either side; a zero-length segment uses t = 0, the start point.
      double t = len2 > 0 ? ((x[j] - x[a]) * dx + (y[j] - y[a]) * dy) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      const double d = std::hypot(x[j] - x[a] - t * dx, y[j] - y[a] - t * dy);
      // The 1e-12 slack covers rounding in this recomputed distance.
      ASSERT_LE(d, tol + 1e-12) << j;
    }
    a = i;
  }
  // The count after the first point plus one is the total, which must equal the return value; the
  // bounds show the track is really thinned.
  EXPECT_EQ(kept, count + 1);
  EXPECT_GT(kept, 1000);
  EXPECT_LT(kept, n / 4);
}

// --- time ---------------------------------------------------------------------------------------

// --- Douglas-Peucker until few enough points stay ------------------------------------------

// The route builder's loop of whole runs: the tolerance grows by `step` until
// at most maxKept points stay or maxSteps steps are made.
struct RunsResult {
  int kept = 0;
  int steps = 0;
  std::vector<std::int32_t> keep;
};
// Flags are cleared before each rerun so every result stands on its own. steps counts the reruns,
// not the first run. A refused run returns -1, which stops the loop only when maxKept is -1 or
// more.
RunsResult RepeatedRuns(const std::vector<double>& x, const std::vector<double>& y, double tolerance,
                        double step = 0.0005, int maxSteps = 200, int maxKept = 100) {
  const int n = static_cast<int>(x.size());
  RunsResult r;
  r.keep.assign(x.size(), 0);
  r.kept = SimplifyPolyline(x.data(), y.data(), n, tolerance, r.keep.data());
  for (r.steps = 0; r.kept > maxKept && r.steps < maxSteps; ++r.steps) {
    tolerance += step;
    std::fill(r.keep.begin(), r.keep.end(), 0);
    r.kept = SimplifyPolyline(x.data(), y.data(), n, tolerance, r.keep.data());
  }
  return r;
}

// Sizes above 1500 start at 0.002, those above 600 at 0.001 and the rest at 0.0005; 600/601 and
// 1500/1501 among the cases sit on these edges.
double BuilderTolerance(std::size_t n) { return n > 1500 ? 0.002 : n > 600 ? 0.001 : 0.0005; }

struct Line {
  std::vector<double> x, y;
};

// Seeded shapes in degrees. Uniform numbers straight from the engine, which
// the standard fixes to the bit.
class Shapes {
 public:
  explicit Shapes(unsigned seed) : rng_(seed) {}
  // The raw 32-bit output divided by 2^32 lies in [0, 1), so Around lies in [-1, 1).
  double Uniform() { return static_cast<double>(rng_()) / 4294967296.0; }
  double Around() { return 2 * Uniform() - 1; }

  Line RandomWalk(int n, double stepSize) {
    Line l;
    double x = 47, y = 8;
    // The comma operator sequences the increments, so x always takes its draw before y and the
    // sequence stays fixed; the first point is (47, 8) itself.
    for (int i = 0; i < n; ++i, x += stepSize * Around(), y += stepSize * Around()) Add(l, x, y);
    return l;
  }
  // A heading that wanders, so the line winds about at its own pace.
  Line Meander(int n, double stepSize, double turn) {
    Line l;
    double x = 47, y = 8, heading = 0;
    for (int i = 0; i < n; ++i) {
      Add(l, x, y);
      heading += turn * Around();
      x += stepSize * std::cos(heading);
      y += stepSize * std::sin(heading);
    }
    return l;
  }
  // Straight stretches on a grid of 1e-5 degrees with points logged again
  // where the walker stood still, and bends of equal size: many equal
  // distances and zero-length chords.
  Line StraightWithRepeats(int n, double legLength) {
    Line l;
    // dx starts at a twentieth of the leg, so twenty moves make one leg of legLength.
    double x = 47, y = 8, dx = legLength / 20, dy = 0;
    for (int i = 0; i < n; ++i) {
      Add(l, std::round(x * 1e5) / 1e5, std::round(y * 1e5) / 1e5);
      // A standstill skips the bend check as well, so a bend at i % 20 == 19 is lost when that
      // step stands still.
      if (Uniform() < 0.3) continue;  // stood still
      // Swapping dx and dy turns the walk a right angle, and half the time the new dx is negated.
      if (i % 20 == 19) std::swap(dx, dy), dx = Uniform() < 0.5 ? -dx : dx;
      x += dx;
      y += dy;
    }
    return l;
  }
  // Rounds of a circle (closing on themselves) or a spiral out from it.
  Line Circle(int n, double radius, double rounds, double growth) {
    Line l;
    for (int i = 0; i < n; ++i) {
      // The angle runs from 0 at the first point to full turns at the last, so with one round the
      // line ends where it began; std::max guards n = 0 and n = 1 against division by zero.
      const double a = 2 * 3.141592653589793 * rounds * i / std::max(1, n - 1);
      // The radius grows linearly up to a factor just under 1 + growth at the last point.
      const double r = radius * (1 + growth * i / std::max(1, n));
      Add(l, 47 + r * std::cos(a), 8 + r * std::sin(a));
    }
    return l;
  }
  // Teeth too tall for any tolerance the builder reaches.
  Line Zigzag(int n, double height) {
    Line l;
    // Odd points sit height above the baseline every 0.001 along x, so a height of 0.5 is far
    // above any tolerance the builder reaches in 200 steps.
    for (int i = 0; i < n; ++i) Add(l, 47 + i * 0.001, 8 + (i % 2 ? height : 0));
    return l;
  }

 private:
  static void Add(Line& l, double x, double y) {
    l.x.push_back(x);
    l.y.push_back(y);
  }
  std::mt19937 rng_;
};

// The one pass keeps, point for point, what the builder's whole runs kept,
// on every kind of line; the table reaches lines that need no step, some and
// all 200 of them (with more than 100 points left at the last).
TEST(SimplifyToCount, KeepsWhatTheRepeatedRunsKeep) {
  struct Case {
    std::string name;
    Line line;
  };
  std::vector<Case> cases;
  for (int n : {0, 1, 2, 3}) {
    // Tiny lines get their own seed each; the shapes within one seed below share one engine, so
    // their order in the loop fixes their content.
    Line l = Shapes(unsigned(n)).RandomWalk(n, 0.01);
    cases.push_back({"n = " + std::to_string(n), l});
  }
  for (unsigned seed = 1; seed <= 3; ++seed) {
    Shapes s(seed);
    for (int n : {4, 7, 12}) cases.push_back({"few points " + std::to_string(n), s.RandomWalk(n, 0.01)});
    for (int n : {150, 600, 601, 1500, 1501, 20000})
      for (double size : {0.00005, 0.0005, 0.005})
        cases.push_back({"random walk " + std::to_string(n) + " step " + std::to_string(size), s.RandomWalk(n, size)});
    for (int n : {600, 5000, 30000})
      for (double size : {0.0001, 0.001})
        cases.push_back({"meander " + std::to_string(n) + " step " + std::to_string(size), s.Meander(n, size, 0.3)});
    for (int n : {200, 601, 4000})
      for (double leg : {0.001, 0.02, 0.4})
        cases.push_back({"straight with repeats " + std::to_string(n) + " leg " + std::to_string(leg),
                         s.StraightWithRepeats(n, leg)});
  }
  for (int n : {50, 700, 3000})
    for (double radius : {0.001, 0.05, 1.0}) {
      cases.push_back({"circle " + std::to_string(n) + " r " + std::to_string(radius),
                       Shapes(1).Circle(n, radius, 1, 0)});
      cases.push_back({"spiral " + std::to_string(n) + " r " + std::to_string(radius),
                       Shapes(1).Circle(n, radius, 7, 3)});
    }
  {
    Line loop = Shapes(1).Circle(2000, 0.3, 3, 0);
    // Setting the last point equal to the first makes an exactly closed loop, which the circle's
    // floating-point end would only nearly give.
    loop.x.back() = loop.x.front();
    loop.y.back() = loop.y.front();
    cases.push_back({"closed loop", loop});
  }
  cases.push_back({"all the same point", Line{std::vector<double>(900, 47.5), std::vector<double>(900, 8.5)}});
  for (int n : {101, 102, 400, 700}) cases.push_back({"zigzag " + std::to_string(n), Shapes(1).Zigzag(n, 0.5)});
  {
    // Odd values from an untrusted file among the points.
    Line l = Shapes(9).Meander(3000, 0.001, 0.3);
    const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e300};
    // Indices 97 + 251 * i reach 2858 at most, inside the 3000 points; the odd values alternate
    // between x and y and cycle through all four kinds.
    for (int i = 0; i < 12; ++i) (i % 2 ? l.x : l.y)[std::size_t(97 + 251 * i)] = odd[i % 4];
    cases.push_back({"odd values inside", l});
    Line holes = Shapes(10).Meander(30000, 0.001, 0.3);
    for (std::size_t i = 5; i < holes.x.size(); i += 997) holes.x[i] = std::numeric_limits<double>::quiet_NaN();
    cases.push_back({"NaN inside", holes});
    Line ends = Shapes(9).Meander(2000, 0.001, 0.3);
    ends.x.front() = std::numeric_limits<double>::quiet_NaN();
    cases.push_back({"NaN at the start", ends});
    ends.x.front() = 47;
    ends.y.back() = std::numeric_limits<double>::infinity();
    cases.push_back({"infinity at the end", ends});
  }

  int noStep = 0, someSteps = 0, allSteps = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.line.x.size());
    const RunsResult want = RepeatedRuns(c.line.x, c.line.y, BuilderTolerance(c.line.x.size()));
    // Filling with 7 and starting steps at -1 makes any flag or count that is left unwritten show
    // up as a mismatch.
    std::vector<std::int32_t> keep(c.line.x.size(), 7);
    int steps = -1;
    // The one pass gets the builder's start tolerance and the builder's step, step limit and point
    // limit, and must match RepeatedRuns in kept count, steps and every flag.
    const int kept = SimplifyPolylineToCount(c.line.x.data(), c.line.y.data(), n, BuilderTolerance(c.line.x.size()),
                                             0.0005, 200, 100, keep.data(), &steps);
    ASSERT_EQ(kept, want.kept);
    ASSERT_EQ(steps, want.steps);
    ASSERT_EQ(keep, want.keep);
    // A case counts as all steps only when 200 steps were made and more than 100 points were still
    // kept.
    if (want.steps == 0)
      ++noStep;
    else if (want.steps < 200)
      ++someSteps;
    else if (want.kept > 100)
      ++allSteps;
  }
  EXPECT_GE(noStep, 10);
  EXPECT_GE(someSteps, 10);
  EXPECT_GE(allSteps, 5);
}

// Other limits, steps and tolerances, down to the ones a run refuses: the
// same answer as the runs, with nothing kept when they refuse.
TEST(SimplifyToCount, OtherLimitsAndRefusedTolerances) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double tolerance, step;
    int maxSteps, maxKept;
  };
  const Case cases[] = {
      {"the builder's steps", 0.0005, 0.0005, 200, 2},
      {"no steps allowed", 0.001, 0.0005, 0, 10},
      {"a step of zero", 0.001, 0.0, 50, 10},
      {"tolerance zero", 0.0, 0.001, 200, 30},
      {"at most one point", 0.001, 0.01, 20, 1},
      {"at most two points", 0.0001, 0.002, 500, 2},
      {"at most three points", 0.0001, 0.002, 500, 3},
      {"no limit to speak of", 0.0001, 0.002, 500, std::numeric_limits<int>::max()},
      {"a negative limit", 0.001, 0.01, 20, -1},
      {"a limit below -1", 0.001, 0.01, 20, -5},
      {"the tolerance grows past the largest double", 1e308, 1e308, 20, 1},
      {"the same below a limit of -1", 1e308, 1e308, 20, -2},
      {"a step of infinity", 0.001, inf, 20, 1},
      {"a step of NaN", 0.001, nan, 20, 1},
      {"a step of NaN never taken", 0.001, nan, 20, 1 << 30},
      {"a negative tolerance", -0.001, 0.01, 20, 10},
      {"a tolerance of NaN", nan, 0.01, 20, 10},
      {"a tolerance of infinity", inf, 0.01, 20, 10},
  };
  // One spike exactly as tall as the tolerance after ten steps of 0.0005,
  // which is a little more than 0.0005 + 10 * 0.0005: the steps are added
  // one by one.
  double tenth = 0.0005;
  // Adding the step ten times yields a tolerance just above the single-expression value, and the
  // spike is set to exactly that.
  for (int i = 0; i < 10; ++i) tenth += 0.0005;
  ASSERT_GT(tenth, 0.0005 + 10 * 0.0005);
  const Line spike{{0, 1, 2}, {0, tenth, 0}};
  // At step ten the spike's height equals the tolerance, so it is dropped and two points remain;
  // reproducing this requires accumulating the steps by repeated addition.
  ASSERT_EQ(RepeatedRuns(spike.x, spike.y, 0.0005, 0.0005, 200, 2).steps, 10);
  // The lines cover a long meander, the three-point spike, two points, one point and none.
  std::vector<Line> lines{Shapes(5).Meander(3000, 0.001, 0.3), spike, Shapes(6).RandomWalk(2, 0.1),
                          Shapes(7).RandomWalk(1, 0.1), Line{}};
  for (const Case& c : cases) {
    for (const Line& l : lines) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << l.x.size() << " points");
      const int n = static_cast<int>(l.x.size());
      const RunsResult want = RepeatedRuns(l.x, l.y, c.tolerance, c.step, c.maxSteps, c.maxKept);
      std::vector<std::int32_t> keep(l.x.size(), 7);
      int steps = -1;
      const int kept = SimplifyPolylineToCount(l.x.data(), l.y.data(), n, c.tolerance, c.step, c.maxSteps,
                                               c.maxKept, keep.data(), &steps);
      EXPECT_EQ(kept, want.kept);
      EXPECT_EQ(steps, want.steps);
      EXPECT_EQ(keep, want.keep);
    }
  }
  // A tolerance that shrinks would need splits the first run never made.
  const Line l = Shapes(5).Meander(300, 0.001, 0.3);
  std::vector<std::int32_t> keep(l.x.size(), 7);
  // A negative step returns -1 and writes 0 into every flag, clearing the 7s; the optional steps
  // pointer is left out here.
  EXPECT_EQ(SimplifyPolylineToCount(l.x.data(), l.y.data(), 300, 0.01, -0.001, 5, 10, keep.data()), -1);
  EXPECT_EQ(keep, std::vector<std::int32_t>(l.x.size(), 0));
}


TEST(LocalTime, OffsetOfTheConvertedMoment) {
  FixedZone zone(kCentralEurope);
  struct Case {
    SystemTime utc, local;
  };
  const Case cases[] = {
      {Sys(2024, 1, 15, 12, 0, 0, 250), Sys(2024, 1, 15, 13, 0, 0, 250)},   // winter
      {Sys(2024, 7, 15, 12, 0, 0), Sys(2024, 7, 15, 14, 0, 0)},             // summer
      {Sys(2024, 3, 31, 0, 59, 59), Sys(2024, 3, 31, 1, 59, 59)},           // last second of winter time
      {Sys(2024, 3, 31, 1, 0, 0), Sys(2024, 3, 31, 3, 0, 0)},               // first of summer time
      {Sys(2024, 10, 26, 23, 30, 0), Sys(2024, 10, 27, 1, 30, 0)},          // across midnight
      {Sys(2023, 12, 31, 23, 0, 0), Sys(2024, 1, 1, 0, 0, 0)},              // across the year
      {Sys(2024, 2, 28, 23, 30, 0), Sys(2024, 2, 29, 0, 30, 0)},            // leap day
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.utc));
    SystemTime local, utc;
    // Each case converts in both directions, so the offset must come from the converted moment;
    // 01:00 UTC on the spring change maps to 03:00 local, while one second earlier maps to
    // 01:59:59.
    ASSERT_TRUE(ConvertUtcToLocal(c.utc, local));
    EXPECT_EQ(Show(local), Show(c.local));
    ASSERT_TRUE(ConvertLocalToUtc(c.local, utc));
    EXPECT_EQ(Show(utc), Show(c.utc));
  }
  SystemTime out = Sys(2000, 1, 1, 0, 0, 0);
  EXPECT_EQ(out.DayOfWeek, 0);
  ASSERT_TRUE(ConvertUtcToLocal(Sys(2024, 7, 15, 12, 0, 0), out));
  // 2024-07-15 is a Monday and reads 1, so the conversion fills DayOfWeek counting Sunday as 0.
  EXPECT_EQ(out.DayOfWeek, 1);  // a Monday
}

TEST(LocalTime, InvalidFieldsLeaveTheResultAlone) {
  FixedZone zone(kCentralEurope);
  // The dates are 30 February, month 13, hour 24, minute 60 and all zeros; both directions must
  // fail.
  const SystemTime bad[] = {Sys(2024, 2, 30, 0, 0, 0), Sys(2024, 13, 1, 0, 0, 0), Sys(2024, 1, 1, 24, 0, 0),
                            Sys(2024, 1, 1, 0, 60, 0), Sys(0, 0, 0, 0, 0, 0)};
  for (const auto& t : bad) {
    SystemTime out = Sys(1999, 9, 9, 9, 9, 9);
    EXPECT_FALSE(ConvertUtcToLocal(t, out)) << Show(t);
    EXPECT_FALSE(ConvertLocalToUtc(t, out)) << Show(t);
    // The output keeps its earlier value, so a caller can tell that nothing was written.
    EXPECT_EQ(Show(out), "1999-09-09 09:09:09.000");
  }
}

TEST(LocalTime, DateTimeToLocalDropsMilliseconds) {
  FixedZone zone(kCentralEurope);
  // 12:00:00.900 UTC comes out as exactly 13:00:00 local, without the 900 ms.
  EXPECT_EQ(ConvertUtcDateTimeToLocal(Dt(2024, 1, 15, 12, 0, 0, 900)), Dt(2024, 1, 15, 13, 0, 0));
  EXPECT_EQ(ConvertUtcDateTimeToLocal(Dt(2024, 7, 15, 23, 30, 5)), Dt(2024, 7, 16, 1, 30, 5));
  const struct { double dt; int seconds; } days[] = {
      {Dt(2024, 7, 15, 0, 0, 0), 0}, {Dt(2024, 7, 15, 10, 20, 30, 999), 37230}, {Dt(2024, 7, 15, 23, 59, 59), 86399}};
  for (const auto& d : days) EXPECT_EQ(GetSecondsOfDay(d.dt), d.seconds);
}

TEST(IsoDateTime, ParsesTheLeadingNineteenCharacters) {
  // Blanks around the text are trimmed and only "YYYY-MM-DDTHH:MM:SS" is read, so fractions and
  // offsets are ignored; a date alone or an unreadable time part gives midnight, and an empty text
  // gives 0.0.
  const struct { const char* text; double dt; } cases[] = {
      {"2014-05-03T10:20:30Z", Dt(2014, 5, 3, 10, 20, 30)},
      {"2014-05-03", Dt(2014, 5, 3, 0, 0, 0)},
      {"  2014-05-03T10:20:30.750+02:00\t", Dt(2014, 5, 3, 10, 20, 30)},
      {"2014-05-03T1x:20:30", Dt(2014, 5, 3, 0, 0, 0)},
      {"1899-12-30T06:00:00", 0.25},
      {"", 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIsoDateTime(QString::fromUtf8(c.text)), c.dt) << c.text;
  // Blanks alone, an unpadded date, an impossible date or time, or a signed year throw
  // ConvertError instead.
  for (const char* bad : {"abc", "   ", "2014-5-3", "2014-02-30", "2014-05-03T25:00:00", "2014-05-03T10:60:00", "+014-05-03"})
    EXPECT_THROW(ParseIsoDateTime(QString::fromUtf8(bad)), textfmt::ConvertError) << bad;
}

// --- elevation reply ---------------------------------------------------------------------------

TEST(ElevationReply, Table) {
  // Tags match without regard to case and the value is truncated towards zero (12.9 to 12, -3.7 to
  // -3). The first elevation decides, so an unreadable first value is an error even if a later one
  // is fine. Values outside int, nan, inf and a status on the same line are errors; a status other
  // than OK does not block the value.
  const struct { std::vector<const char*> lines; int metres; } cases[] = {
      {{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<ElevationResponse>", " <status>OK</status>", " <result>",
        "  <location><lat>39.7391536</lat><lng>-104.9847034</lng></location>", "  <elevation>1608.6379395</elevation>",
        "  <resolution>4.7719760</resolution>", " </result>", "</ElevationResponse>"},
       1608},
      {{"<ELEVATION>12.9</ELEVATION>"}, 12},
      {{"<elevation>-3.7</elevation>"}, -3},
      {{"<elevation> 0.4 </elevation>"}, 0},
      {{"<elevation>abc</elevation>", "<elevation>5</elevation>"}, ELEVATION_ERROR},
      {{"<elevation>1e10</elevation>"}, ELEVATION_ERROR},
      {{"<elevation>-2147483649</elevation>"}, ELEVATION_ERROR},
      {{"<elevation>nan</elevation>"}, ELEVATION_ERROR},
      {{"<elevation>inf</elevation>"}, ELEVATION_ERROR},
      {{"<status>OK</status><elevation>7</elevation>"}, ELEVATION_ERROR},
      {{"<status>INVALID_REQUEST</status>", "<elevation>8</elevation>"}, 8},
      {{"<elevation>9"}, 9},
      {{"<status>OK</status>", "<result/>"}, ELEVATION_ERROR},
      {{}, ELEVATION_ERROR},
  };
  for (const auto& c : cases) {
    QStringList lines;
    for (const char* l : c.lines) lines << QString::fromUtf8(l);
    EXPECT_EQ(ParseElevationReply(lines), c.metres) << lines.join(QLatin1Char('|')).toStdString();
  }
}

TEST(ElevationReply, QueryLimitWaitsAndGivesNoElevation) {
  for (const char* status : {"<status>OVER_QUERY_LIMIT</status>", "   <Status>over_query_limit</Status>"}) {
    const auto start = std::chrono::steady_clock::now();
    // The status tag matches regardless of case and leading blanks, and even a later elevation
    // does not count after it.
    EXPECT_EQ(ParseElevationReply({QString::fromUtf8(status), QStringLiteral("<elevation>5</elevation>")}),
              ELEVATION_ERROR);
    // At least 350 ms must pass before the error comes back.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));
  }
}

// Lone CRs end lines too; the query limit waits through the given wait.
TEST(ElevationReply, BodyWithAnyLineEnd) {
  std::vector<int> waited;
  // The callback records each wait instead of sleeping, so the wait is checked by value.
  const auto wait = [&](int ms) { waited.push_back(ms); };
  EXPECT_EQ(ParseElevationBody("<status>OK</status>\r<elevation>12.9</elevation>\r", wait), 12);
  EXPECT_EQ(ParseElevationBody("<status>OVER_QUERY_LIMIT</status>\r<elevation>5</elevation>", wait), ELEVATION_ERROR);
  // Only the over-limit reply waits, once and for 350 ms; the OK reply never calls it.
  EXPECT_EQ(waited, std::vector<int>{350});
  // The status and the elevation on one line (no line end) is no answer.
  EXPECT_EQ(ParseElevationBody("<status>OK</status><elevation>7</elevation>", wait), ELEVATION_ERROR);
}

TEST(TextLines, EveryLineEnd) {
  // CRLF counts as one line end, CR then CRLF as two, LF then CR as two, and a trailing line end
  // or an empty text yields an empty last line.
  const struct { const char* text; QStringList lines; } cases[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\n", {"a", ""}},
      {"", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

// What the version check's window tests do not show.
TEST(VersionReply, Fields) {
  // The first three characters are skipped and the rest of the first line, trimmed, is the build
  // number; "$40" reads as hexadecimal 64. The next line, trimmed, is the name, and further lines
  // are ignored. Trailing characters after the number, a control character or invalid UTF-8, and
  // lines with nothing on them are each reported as a problem, leaving the build at 0 and the name
  // empty.
  const struct { const char* body; int build; const char* name; const char* problem; } cases[] = {
      {"V1.60\r2.0.1.60\r", 60, "2.0.1.60", ""},
      {"V1. 61 \n  2.0.1.61  \nmore", 61, "2.0.1.61", ""},
      {"V1.$40\nhex", 64, "hex", ""},
      {"V1.64", 64, "", ""},
      {"V1.-1\nx", -1, "x", ""},
      {"V1.62x\n2.0.1.62", 0, "", "no build number"},
      {"63\nshort", 0, "", "no build number"},  // the first three characters are skipped
      {"V1.\nx", 0, "", "no build number"},
      {"V1.65\n2.0\x01", 0, "", "not text"},
      {"V1.\xff\xfe" "6\nx", 0, "", "not text"},
      {"\n\n", 0, "", "empty"},
  };
  for (const auto& c : cases) {
    const VersionReply r = ParseVersionReply(QByteArray(c.body));
    EXPECT_EQ(r.Build, c.build) << c.body;
    EXPECT_EQ(r.Name, QString::fromUtf8(c.name)) << c.body;
    if (*c.problem)
      EXPECT_TRUE(r.Problem.contains(QLatin1String(c.problem))) << c.body << ": " << r.Problem.toStdString();
    else
      EXPECT_EQ(r.Problem, QString()) << c.body;
  }
  // The build compares on 16 bits; a name is not needed, a readable file is.
  EXPECT_TRUE((VersionReply{65536 + 60, QStringLiteral("x"), {}}).NewerThan(59));
  // 65536 + 60 compares as 60, so it is newer than 59 but not newer than 60.
  EXPECT_FALSE((VersionReply{65536 + 60, QStringLiteral("x"), {}}).NewerThan(60));
  EXPECT_TRUE((VersionReply{60, QString(), {}}).NewerThan(1));
  // A non-empty Problem makes NewerThan false whatever the build, while an empty name does not.
  EXPECT_FALSE((VersionReply{60, QStringLiteral("x"), QStringLiteral("bad")}).NewerThan(1));
  EXPECT_TRUE(ParseVersionReply("V1.-1\nx").NewerThan(65534));  // -1 is 65535
}

// --- small helpers -----------------------------------------------------------------------------

TEST(TextHelpers, TurnLetters) {
  const char* expected[] = {"C", "TSLL", "C", "TSLR", "TL", "U", "TR", "TSHL", "TSHR", "C"};
  // Turn types 0 to 9 map through a table; every other value, including the largest unsigned,
  // gives "C".
  for (unsigned t = 0; t < 10; ++t) EXPECT_STREQ(TurnTypeToCode(t), expected[t]) << t;
  EXPECT_STREQ(TurnTypeToCode(0xFFFFFFFFu), "C");
}

TEST(TextHelpers, DelimitedField) {
  // Fields are numbered from 1. Zero, negative or out-of-range numbers and an empty delimiter give
  // an empty string, and an empty field between two delimiters stays a field of its own.
  const struct { const char* text; const char* delim; int n; const char* field; } cases[] = {
      {"a;b;c", ";", 1, "a"}, {"a;b;c", ";", 2, "b"}, {"a;b;c", ";", 3, "c"}, {"a;b;c", ";", 4, ""},
      {"a;b;c", ";", 0, ""},  {"a;b;c", ";", -1, ""}, {"a;;c", ";", 2, ""},   {"a;;c", ";", 3, "c"},
      {"abc", ";", 1, "abc"}, {"abc", ";", 2, ""},    {"", ";", 1, ""},       {"a;b", "", 1, ""},
      {"Home;47.5;8.25", ";", 3, "8.25"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetDelimitedField(QString::fromUtf8(c.text), QString::fromUtf8(c.delim), c.n), QString::fromUtf8(c.field))
        << c.text << " " << c.n;
}

TEST(TextHelpers, TruncateString) {
  // Lengths count UTF-16 units, and zero, negative or no-shorter lengths leave the text alone.
  // Cutting at 3 would split the emoji's surrogate pair, so only "ab" stays; at 4 the whole pair
  // fits.
  const struct { std::u16string in; int n; std::u16string out; } cases[] = {
      {u"abcdef", 0, u"abcdef"}, {u"abcdef", 3, u"abc"},  {u"abcdef", 6, u"abcdef"},
      {u"abcdef", 9, u"abcdef"}, {u"abcdef", -2, u"abcdef"}, {u"ab\U0001F600c", 3, u"ab"},
      {u"ab\U0001F600c", 4, u"ab\U0001F600"},
  };
  for (const auto& c : cases) {
    std::u16string s = c.in;
    TruncateString(s, c.n);
    EXPECT_EQ(s, c.out) << c.n;
    // The QString overload must give the same result as the std::u16string one.
    QString q = QString::fromStdU16String(c.in);
    TruncateString(q, c.n);
    EXPECT_EQ(q, QString::fromStdU16String(c.out)) << c.n;
  }
}

TEST(TextHelpers, OpaqueColour) {
  // The top byte is forced to 0xFF whatever it held, and the colour bytes are left as they were.
  EXPECT_EQ(MakeOpaqueColor(0x00123456u), 0xFF123456u);
  EXPECT_EQ(MakeOpaqueColor(0x7F123456u), 0xFF123456u);
  EXPECT_EQ(MakeOpaqueColor(0u), 0xFF000000u);
}

TEST(TextHelpers, FileLength) {
  const auto dir = testenv::scratchDir("filelength");
  testenv::writeFile(dir / "five", "12345");
  testenv::writeFile(dir / "empty", "");
  EXPECT_EQ(GetFileLength((dir / "five").string()), 5);
  EXPECT_EQ(GetFileLength((dir / "empty").string()), 0);
  // A missing path and a directory both report 0, the same as an empty file.
  EXPECT_EQ(GetFileLength((dir / "missing").string()), 0);
  EXPECT_EQ(GetFileLength(dir.string()), 0);
}

TEST(DeviceCodes, RoundTripThroughATable) {
  TFontBank bank;
  TFontTable table(bank);
  const std::u16string text = u"Grüße, 日本! Grüße";
  std::u16string name = text + std::u16string(4, u'\0');  // a padded name field
  std::vector<std::uint16_t> codes(name.size(), 0xFFFF);
  // Codes follow first appearance starting at 1: G is 1, r is 2 and ü is 3. Repeated characters
  // reuse their code, NUL padding stays at 0, and the table gains ten entries beside entry 0.
  ConvertToDeviceCodes(codes.data(), name.data(), static_cast<int>(name.size()), table);
  EXPECT_EQ(codes[0], 1);
  EXPECT_EQ(codes[2], 3);                      // 'ü'
  EXPECT_EQ(codes[11], 1);                     // 'G' again
  EXPECT_EQ(codes.back(), 0);                  // padding keeps code 0
  EXPECT_EQ(table.GetCount(), 1 + 10);         // G r ü ß e , blank 日 本 ! and entry 0
  std::u16string back(name.size() + 1, u'#');
  ConvertFromDeviceCodes(back.data(), codes.data(), static_cast<int>(codes.size()), table);
  // Exactly count units are written with no terminator, so the extra '#' survives.
  EXPECT_EQ(back, name + u"#");                // exactly count units, no terminator
  const std::uint16_t foreign[] = {1, 200, 0xFFFF, 2};
  char16_t chars[4];
  ConvertFromDeviceCodes(chars, foreign, 4, table);
  // Codes the table does not hold, such as 200 and 0xFFFF, come back as 0.
  EXPECT_EQ(std::u16string(chars, 4), (std::u16string{u'G', 0, 0, u'r'}));
}
