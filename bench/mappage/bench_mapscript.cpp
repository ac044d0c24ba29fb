// The map page as the program writes it, loaded in the real web engine
// (offscreen) with the local stand-in of the maps API: for 10,000 and for
// 100,000 destinations and as many waypoints, with a full route and ten
// tracks of 100,000 points, the time from the navigation until the page's
// script has filled its lists and drawn everything, and the time of the
// page's delete-all of destinations and of waypoints. The references are
// limits: 1.5 s for the script at 100,000 + 100,000, and at most 12 times
// the time for 10 times the places.
//   bench_mapscript WORK_DIR PROGRAM_DIR STUB_ROOT [STEP_LIMIT_S [RUNS]]
// PROGRAM_DIR holds the companion files as the build ships them; STUB_ROOT
// the folder with maps/api/js. Each figure is the best of RUNS (3) runs.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "../common/Benchdests.h"
#include "../common/Benchweb.h"
#include "Apconfig.h"
#include "Googlehtml.h"
#include "Mapbenchdata.h"
#include "Webmapview.h"

namespace {

using bench::Eval;
using bench::StubServer;
using bench::WaitFor;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct Figures {
  double generate = 0, megabytes = 0, script = 0, parse = 0, onload = 0, deleteDest = 0, deleteWpt = 0;
};

// One page of `count` destinations and as many waypoints; false (with a
// note) when the page did not do what it should within the step limit.
bool Measure(int count, const QString& work, const QString& programDir, Figures& out) {
  {
    DestStorage empty;
    destStorage.ReplaceWith(empty);
  }
  poiStorage.Clear();
  routeStorage.Clear();
  trackStorage.Clear();
  if (!bench::FillDestinations(destStorage, count)) return false;
  bench::FillWaypoints(count);
  bench::FillRouteAndTracks();

  const QString web = work + QStringLiteral("/web");
  QDir().mkpath(web);
  for (const QLatin1String& file :
       {kMapScriptFileName, kMapStyleFileName, kStartMarkerFileName, kEndMarkerFileName}) {
    QFile::remove(web + QLatin1Char('/') + file);
    QFile::copy(programDir + QLatin1Char('/') + file, web + QLatin1Char('/') + file);
  }
  TGoogleHtml html(web + QLatin1Char('/') + kMapPageFileName);
  html.SetSize(1024, 768);
  html.ShowPOI = true;
  html.ShowRoute = true;
  html.BoostMode = false;
  const auto generateStart = Clock::now();
  if (!html.Generate()) {
    std::fprintf(stderr, "cannot write the page: %s\n", html.Error.toLocal8Bit().constData());
    return false;
  }
  out.generate = Seconds(generateStart);
  out.megabytes = static_cast<double>(QFileInfo(html.Path).size()) / (1024.0 * 1024.0);

  QWidget host;
  host.resize(1024, 768);
  WebMapView view(&host);
  view.Widget()->resize(1024, 768);
  host.show();
  QWebEnginePage* page = qobject_cast<QWebEngineView*>(view.Widget())->page();
  // A page of the web folder first, as the program has shown one before it
  // regenerates: the page's renderer is running, and only the page is timed.
  bool loaded = false;
  view.onLoaded = [&loaded](bool) { loaded = true; };
  const QString blank = web + QStringLiteral("/blank.htm");
  {
    QFile f(blank);
    if (!f.open(QIODevice::WriteOnly) || f.write("<html><body></body></html>") <= 0) return false;
  }
  view.Navigate(blank);
  if (!WaitFor([&] { return loaded; })) return false;
  loaded = false;
  const QString full = QStringLiteral(
                           "typeof map !== 'undefined' && map !== null && typeof mapStub !== 'undefined' &&"
                           "document.getElementById('dstPointList').options.length === %1 &&"
                           "document.getElementById('wptPointList').options.length === %1 &&"
                           "document.getElementById('rtePointList').options.length === %2 && trkLines.length === 10")
                           .arg(count)
                           .arg(RouteStorage::MaxPoints);
  const auto loadStart = Clock::now();
  view.Navigate(html.Path);
  bool done = false;
  if (!WaitFor([&] {
        if (!loaded) return false;
        const auto v = Eval(page, full);
        done = v && v->toBool();
        return done || !v;
      }) ||
      !done) {
    const auto state = Eval(page, QStringLiteral(
        "['dstPointList', 'wptPointList', 'rtePointList'].map(function (id) {"
        "  var l = document.getElementById(id); return l ? l.options.length : 'none';"
        "}).join(' ') + ' map ' + (typeof map !== 'undefined' && !!map) +"
        "' lines ' + (typeof trkLines !== 'undefined' ? trkLines.length : 'none')"));
    std::fprintf(stderr, "the page of %d places did not fill its lists (%s): %s\n", count,
                 state ? state->toString().toLocal8Bit().constData() : "no answer",
                 view.ConsoleErrors().join(QLatin1Char(' ')).toLocal8Bit().constData());
    return false;
  }
  out.script = Seconds(loadStart);
  // The page's own account: parsing the page, and its load handler (the
  // script's fill and drawing).
  const auto timing = Eval(page, QStringLiteral(
      "var t = performance.timing; [t.domInteractive - t.navigationStart, t.loadEventEnd - t.loadEventStart].join(' ')"));
  const QStringList parts = timing ? timing->toString().split(QLatin1Char(' ')) : QStringList();
  if (parts.size() == 2) {
    out.parse = parts[0].toDouble() / 1000.0;
    out.onload = parts[1].toDouble() / 1000.0;
  }

  for (auto [call, id, seconds] : {std::tuple{"dst_deleteAllPoints()", "dstPointList", &out.deleteDest},
                                   std::tuple{"wpt_deleteAllPoints()", "wptPointList", &out.deleteWpt}}) {
    const auto start = Clock::now();
    const auto v = Eval(page, QStringLiteral("%1; document.getElementById('%2').options.length")
                                  .arg(QLatin1String(call), QLatin1String(id)));
    *seconds = Seconds(start);
    if (!v || v->toInt() != 0) {
      std::fprintf(stderr, "%s left the list of %d places full\n", call, count);
      return false;
    }
  }
  if (!view.ConsoleErrors().isEmpty()) {
    std::fprintf(stderr, "script errors: %s\n", view.ConsoleErrors().join(QLatin1Char(' ')).toLocal8Bit().constData());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr, "usage: bench_mapscript WORK_DIR PROGRAM_DIR STUB_ROOT [STEP_LIMIT_S [RUNS]]\n");
    return 2;
  }
  if (argc >= 5) bench::StepLimitMs() = std::max(1, std::atoi(argv[4])) * 1000;
  const int runs = argc >= 6 ? std::max(1, std::atoi(argv[5])) : 3;
  AllowWebEngineForRoot();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // The browser is given a file address: from a full path.
  const QString work = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const QString programDir = QString::fromLocal8Bit(argv[2]);
  StubServer server(QString::fromLocal8Bit(argv[3]) + QStringLiteral("/maps/api/js"));
  if (!server.Ok()) {
    std::fprintf(stderr, "cannot serve the maps stand-in from %s\n", argv[3]);
    return 1;
  }
  qputenv(kMapsApiBaseVariable, server.Base().toUtf8());

  constexpr double kLimit = 1.5;
  constexpr double kGrowthLimit = 12.0;
  const int counts[] = {10000, 100000};
  Figures best[2];
  for (int k = 0; k < 2; ++k) {
    // The machine is shared: the best of a few runs shows the work.
    for (int run = 0; run < runs; ++run) {
      Figures f;
      if (!Measure(counts[k], work, programDir, f)) return 1;
      Figures& b = best[k];
      if (run == 0) b = f;
      for (auto field : {&Figures::generate, &Figures::script, &Figures::parse, &Figures::onload,
                         &Figures::deleteDest, &Figures::deleteWpt})
        b.*field = std::min(b.*field, f.*field);
    }
    const Figures& b = best[k];
    std::printf("%d destinations + %d waypoints (page %.1f MB, written in %.3f s): script done %.3f s "
                "(page read and parsed %.3f s, load handler %.3f s), delete-all destinations %.3f s, waypoints %.3f s\n",
                counts[k], counts[k], b.megabytes, b.generate, b.script, b.parse, b.onload, b.deleteDest,
                b.deleteWpt);
    std::fflush(stdout);
  }
  const Figures& s = best[0];
  const Figures& l = best[1];
  std::printf("10 times the places: script %.1f times the time, delete-all %.1f and %.1f times (limit %.0f)\n",
              l.script / s.script, l.deleteDest / s.deleteDest, l.deleteWpt / s.deleteWpt, kGrowthLimit);
  std::printf("mapscript_growth: %.1f times, ratio %.2f\n", l.script / s.script,
              kGrowthLimit / (l.script / s.script));
  std::printf("mapscript_load: %.3f s, ratio %.2f\n", l.script, kLimit / l.script);
  return 0;
}
