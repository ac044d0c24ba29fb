// Deleting many selected waypoints on the waypoint page of the real main
// window (offscreen), with the map page loaded in the real web engine and
// the maps stand-in: the time until the window answers again (the Delete
// handler, the list refilled and painted) and the time until the page's
// renderer has done the deletion (a script queued behind it answers), with
// the renderer's processor time. Cases: every waypoint of a big store
// selected, every 100th of 100,000 (scattered rows), and the rows of one day
// under the day filter. The references are limits: the window 1 s and the
// renderer 3 s for 245,000 of 245,000.
//   bench_wptdelete PROGRAM_DIR WORK_DIR STUB_ROOT [COUNT [STEP_LIMIT_S]]
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <QWebEngineView>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../common/Benchservices.h"
#include "../common/Benchweb.h"
#include "Apconfig.h"
#include "Googlehtml.h"
#include "Mainform.h"
#include "Pathmanager.h"
#include "Poistorage.h"
#include "Startup.h"
#include "Stringtable.h"
#include "Webmapview.h"
#include "pages/Waypointpage.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

class BenchMain : public TFormMain {
 public:
  BenchMain() : TFormMain(DeferCreate{}, nullptr) { FormCreate(); }
  void RenderPoiIcons(bool, uint32_t, bool) override {}
  void CheckNewVersion(bool) override {}
  QWebEnginePage* Page() const { return qobject_cast<QWebEngineView*>(MapBrowser()->Widget())->page(); }
};

// Processor seconds the process has used so far (user and system).
double CpuSeconds(qint64 pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  // After the name: state, then fields 4..; utime and stime are 14 and 15.
  const char* at = text.c_str() + close + 2;
  unsigned long long utime = 0, stime = 0;
  for (int field = 3; field <= 15 && *at; ++field) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(at, &end, 10);
    if (field == 14) utime = v;
    if (field == 15) stime = v;
    while (*at && *at != ' ') ++at;
    while (*at == ' ') ++at;
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// `count` waypoints, a second apart, over `days` days, icons in turn.
void FillStore(int count, int days) {
  poiStorage.Clear();
  poiStorage.Reserve(std::size_t(count));
  const int perDay = (count + days - 1) / days;
  for (int i = 0; i < count; ++i) {
    auto* p = new sUserPOI;
    const int second = i % perDay;
    p->Year = 2024;
    p->Month = 5;
    p->Day = std::uint8_t(1 + i / perDay);
    p->Hour = std::uint8_t(second / 3600);
    p->Minute = std::uint8_t(second / 60 % 60);
    p->Second = std::uint8_t(second % 60);
    p->Icon = std::uint8_t(i % 21);
    p->Latitude = 40.0 + (i % 50000) * 2e-4;
    p->Longitude = 5.0 + (i / 50000) * 0.5 + (i % 7) * 1e-3;
    p->NameAfterTime();
    if (!poiStorage.Add(p)) delete p;
  }
}

struct Figures {
  double window = 0, renderer = 0, rendererCpu = 0;
  int deleted = 0;
};

enum class Pick { All, EveryHundredth, OneDay };

// Regenerates the map page over the store, selects the rows, deletes them;
// false (with a note) when the page did not follow.
bool Measure(BenchMain& window, int count, int days, Pick pick, Figures& out) {
  TWaypointPage& page = window.WaypointPage();
  FillStore(count, days);
  page.btnWptSearch->setChecked(false);
  page.FillWptList();
  window.PageLoaded = false;
  window.RefreshMap(0.0, 0.0);
  QWebEnginePage* web = window.Page();
  const QString filled = QStringLiteral(
                             "typeof map !== 'undefined' && map !== null && typeof mapStub !== 'undefined' &&"
                             "wptData.length === %1 && document.getElementById('wptPointList').options.length === %1")
                             .arg(poiStorage.GetCount());
  bool ready = false;
  if (!bench::WaitFor([&] {
        if (!window.PageLoaded) return false;
        const auto v = bench::Eval(web, filled);
        ready = v && v->toBool();
        return ready || !v;
      }) ||
      !ready) {
    std::fprintf(stderr, "the map page of %d waypoints did not fill\n", count);
    return false;
  }

  if (pick == Pick::OneDay) {
    page.DateTimePicker->setDate(QDate(2024, 5, 1 + days / 2));
    page.btnWptSearch->setChecked(true);
    page.FillWptList();
  }
  page.lvWpt->clearSelection();
  if (pick == Pick::EveryHundredth) {
    for (int row = 50; row < page.RowCount(); row += 100)
      page.lvWpt->selectionModel()->select(page.lvWpt->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
  } else {
    page.lvWpt->selectAll();
  }
  QCoreApplication::processEvents();
  const int before = poiStorage.GetCount();

  const qint64 renderer = web->renderProcessPid();
  const double cpuBefore = CpuSeconds(renderer);
  const auto start = Clock::now();
  page.bgWptTable_DeleteClick();
  QCoreApplication::processEvents();
  page.lvWpt->viewport()->repaint();
  out.window = Seconds(start);
  const auto v = bench::Eval(web, QStringLiteral("wptData.length + ' ' + document.getElementById('wptPointList').options.length + ' ' +"
                                                 "mapStub.markers.filter(function (m) { return !!m.map; }).length"));
  out.renderer = Seconds(start);
  out.rendererCpu = CpuSeconds(renderer) - cpuBefore;
  out.deleted = before - poiStorage.GetCount();

  // The page holds what the store holds, in its order.
  const int left = poiStorage.GetCount();
  const QString want = QStringLiteral("%1 %1 %1").arg(left);
  if (!v || v->toString() != want) {
    std::fprintf(stderr, "after the delete the page holds %s, the store %d\n",
                 v ? qPrintable(v->toString()) : "no answer", left);
    return false;
  }
  QStringList names;
  for (int i = 0; i < left; ++i) names << QString::fromUtf8(poiStorage.At(i)->Name);
  const auto same = bench::Eval(web, QStringLiteral("wptData.map(function (w) { return w.title; }).join('\\n')"));
  if (!same || same->toString() != names.join(QLatin1Char('\n'))) {
    std::fprintf(stderr, "the page's waypoints are not the store's after the delete\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr, "usage: bench_wptdelete PROGRAM_DIR WORK_DIR STUB_ROOT [COUNT [STEP_LIMIT_S]]\n");
    return 2;
  }
  const int big = argc >= 5 ? std::max(1000, std::atoi(argv[4])) : 245000;
  if (argc >= 6) bench::StepLimitMs() = std::max(1, std::atoi(argv[5])) * 1000;
  AllowWebEngineForRoot();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  TApplication app(argc, argv);
  UseWebMapView();
  const QString exe = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
  const QString work = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
  bench::StubServer server(QString::fromLocal8Bit(argv[3]) + QStringLiteral("/maps/api/js"));
  if (!server.Ok()) {
    std::fprintf(stderr, "cannot serve the maps stand-in from %s\n", argv[3]);
    return 1;
  }
  qputenv(kMapsApiBaseVariable, server.Base().toUtf8());
  const SystemFolders folders = bench::WorkFolders(exe, work);
  bench::BenchProgram program(folders);

  struct Case {
    const char* name;
    int count, days;
    Pick pick;
  };
  const Case cases[] = {
      {"all", big, 10, Pick::All},
      {"every 100th", 100000, 10, Pick::EveryHundredth},
      {"one day of 10", 100000, 10, Pick::OneDay},
  };
  Figures figures[std::size(cases)];
  int status = 0;
  {
    BenchMain window;
    window.resize(1280, 900);
    window.PageControl->setCurrentWidget(window.pgWaypoint);
    window.show();
    QCoreApplication::processEvents();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
      const Case& c = cases[k];
      if (!Measure(window, c.count, c.days, c.pick, figures[k])) {
        status = 1;
        break;
      }
      const Figures& f = figures[k];
      std::printf("%s of %d: %d deleted, window answers after %.3f s, renderer done after %.3f s (%.2f s of its processor time)\n",
                  c.name, c.count, f.deleted, f.window, f.renderer, f.rendererCpu);
      std::fflush(stdout);
    }
  }
  if (status != 0) return status;
  std::printf("wpt_delete_all_%dk_window: %.3f s, ratio %.2f\n", big / 1000, figures[0].window, 1.0 / figures[0].window);
  std::printf("wpt_delete_all_%dk_renderer: %.3f s, ratio %.2f\n", big / 1000, figures[0].renderer,
              3.0 / figures[0].renderer);
  return 0;
}
