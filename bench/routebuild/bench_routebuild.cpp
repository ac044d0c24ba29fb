// The route builder on tracks of 1,000,000 points (one a second for 11.6
// days): a meander of about 3,650 km and a journey of about 3,860 km.
//   bench_routebuild simplify SHAPE          the whole runs, one for each
//       tolerance step as the builder made them before, against the one pass;
//       prints both times in seconds, the steps and the kept points
//   bench_routebuild click SHAPE DIR [RTE]   the whole click of the track
//       page's wand in the real window (offscreen) until it has painted;
//       prints its seconds, the map page's share and the route's points, and
//       saves the route's device file as RTE when given
// SHAPE is meander, journey or glitches (the journey with stray fixes).
#include <QApplication>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../common/Benchwindow.h"
#include "Routestorage.h"
#include "Trackstorage.h"
#include "Utility.h"

namespace {

using bench::Since;

constexpr int kPoints = 1000000;
constexpr double kKmPerDegree = 111.32;

// One point a second from 47 N 8 E, rounded to 1e-6 degrees as a logger
// writes them. The meander turns at random (a heading that wanders, about
// 36 km before it forgets where it went); the journey heads south-east with
// long swings to either side (about 1,440 km from start to end) and stands
// still eight hours a night (the same point again and again). With glitches,
// the journey's logger puts a fix half a degree north about every 83 minutes:
// over 100 points stand out at every tolerance the builder tries.
std::vector<sFile_TrkEntry> MakeTrack(bool journey, bool glitches = false) {
  std::mt19937 rng(journey ? 7 : 3);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::vector<sFile_TrkEntry> points(kPoints);
  double lat = 47.0, lng = 8.0, heading = 0.0, swing = 0.0;
  const double startDay = 45444.0;  // 2024-06-01
  for (int i = 0; i < kPoints; ++i) {
    const int secondOfDay = i % 86400;
    double metres = 0.0;
    if (!journey) {
      heading += 0.01 * noise(rng);
      metres = 3.65;
    } else if (secondOfDay < 57600) {
      swing += -swing / 5000.0 + 0.03 * noise(rng);
      heading = 2.4 + swing;
      metres = 5.65;
    }
    lat += metres * std::cos(heading) / 1000.0 / kKmPerDegree;
    lng += metres * std::sin(heading) / 1000.0 / (kKmPerDegree * std::cos(lat * M_PI / 180.0));
    sFile_TrkEntry& p = points[std::size_t(i)];
    p.Latitude = std::round(lat * 1e6) / 1e6;
    p.Longitude = std::round(lng * 1e6) / 1e6;
    p.Altitude = 400.0 + 300.0 * std::sin(i / 20000.0);
    p.Time = startDay + i / 86400.0;
    if (glitches && i % 4999 == 17) p.Latitude += 0.5;
  }
  return points;
}

// The route builder's first tolerance by the number of points.
double StartTolerance(int n) { return n > 1500 ? 0.002 : n > 600 ? 0.001 : 0.0005; }

// The route builder's former loop: the whole simplification again for every
// tolerance step until at most 100 points stay.
int RepeatedRuns(const std::vector<double>& x, const std::vector<double>& y, std::vector<std::int32_t>& keep,
                 int& steps) {
  const int n = int(x.size());
  double tolerance = StartTolerance(n);
  std::fill(keep.begin(), keep.end(), 0);
  int kept = SimplifyPolyline(x.data(), y.data(), n, tolerance, keep.data());
  for (steps = 0; kept > RouteStorage::MaxPoints && steps < 200; ++steps) {
    tolerance += 0.0005;
    std::fill(keep.begin(), keep.end(), 0);
    kept = SimplifyPolyline(x.data(), y.data(), n, tolerance, keep.data());
  }
  return kept;
}

int Simplify(bool journey, bool glitches) {
  const std::vector<sFile_TrkEntry> points = MakeTrack(journey, glitches);
  std::vector<double> x, y;
  for (const sFile_TrkEntry& p : points) x.push_back(p.Latitude), y.push_back(p.Longitude);
  std::vector<std::int32_t> before(x.size()), after(x.size());
  int steps = 0;
  auto t = std::chrono::steady_clock::now();
  const int keptBefore = RepeatedRuns(x, y, before, steps);
  const double repeated = Since(t);
  double onePass = 1e9;
  int keptAfter = 0;
  for (int run = 0; run < 3; ++run) {
    t = std::chrono::steady_clock::now();
    keptAfter = SimplifyPolylineToCount(x.data(), y.data(), int(x.size()), StartTolerance(int(x.size())), 0.0005,
                                        200, RouteStorage::MaxPoints, after.data());
    onePass = std::min(onePass, Since(t));
  }
  if (keptAfter != keptBefore || after != before) {
    std::fprintf(stderr, "the one pass keeps other points than the repeated runs\n");
    return 1;
  }
  double km = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i)
    km += ComputeHaversineDistance(points[i - 1].Longitude, points[i - 1].Latitude, points[i].Longitude,
                                   points[i].Latitude);
  std::printf("%.4f %.4f %d %d %.0f\n", repeated, onePass, steps, keptBefore, km);
  return 0;
}

int Click(bool journey, bool glitches, const QString& work, const QString& routeFile, int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ProgramSetup program(work);

  auto track = std::make_unique<TTrackList>();
  for (const sFile_TrkEntry& p : MakeTrack(journey, glitches)) track->AddPoint(p, false);
  track->SetName(journey ? QStringLiteral("journey") : QStringLiteral("meander"));
  trackStorage.AddTrack(std::move(track));

  bench::TimedMapMain f;
  f.show();
  TTrackPage& page = *f.pgTrack;
  f.PageControl->setCurrentWidget(&page);
  page.FillTrackList(false);
  page.SetRowChecked(0, true);  // drawn on the map, as after an import
  page.SelectRow(0);
  QCoreApplication::processEvents();
  if (page.PointRowCount() != kPoints) {
    std::fprintf(stderr, "the point list shows %d points\n", page.PointRowCount());
    return 1;
  }
  f.mapSeconds = 0;
  const auto t = std::chrono::steady_clock::now();
  page.spdAutoGeneratorTrk->click();
  QCoreApplication::processEvents();
  f.repaint();
  const double click = Since(t);
  std::printf("%.4f %.4f %zu\n", click, f.mapSeconds, routeStorage.Count());
  if (!routeFile.isEmpty() && routeStorage.SaveDeviceFile(routeFile, true) == 0) {
    std::fprintf(stderr, "cannot save the route\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  const std::string shape = argc > 2 ? argv[2] : "";
  const bool glitches = shape == "glitches";
  const bool journey = shape == "journey" || glitches;
  if (shape == "meander" || journey) {
    if (mode == "simplify" && argc == 3) return Simplify(journey, glitches);
    if (mode == "click" && (argc == 4 || argc == 5))
      return Click(journey, glitches, QString::fromLocal8Bit(argv[3]),
                   argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString(), argc, argv);
  }
  std::fprintf(stderr,
               "usage: bench_routebuild simplify SHAPE | click SHAPE DIR [RTE]\n"
               "       SHAPE: meander, journey or glitches\n");
  return 2;
}
