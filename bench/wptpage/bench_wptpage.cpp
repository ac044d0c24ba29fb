// Opens a device waypoint file of N waypoints through the waypoint page's
// Open button (the store load, the list and its first paint), then changes
// the icon filter and paints again. Prints both times and the peak memory;
// the references are limits of 0.5 s and 0.1 s.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "Apconfig.h"
#include "Mainform.h"
#include "Pathmanager.h"
#include "Poistorage.h"
#include "Startup.h"
#include "Stringtable.h"
#include "Uiservices.h"
#include "../common/Benchservices.h"

namespace {

// Overrides turn the map refresh, the icon rendering and the version check into no-ops, and Show
// brings the given tab to the front before the window appears.
class BenchMain : public TFormMain {
 public:
  BenchMain() : TFormMain(DeferCreate{}, nullptr) { FormCreate(); }
  // Declared after the program object in main's block, the window is destroyed first, so
  // WriteBackSettings runs while that object still exists.
  ~BenchMain() override { WriteBackSettings(); }
  // The list is measured, not the map page.
  void RefreshMap(double, double) override {}
  void RenderPoiIcons(bool, uint32_t, bool) override {}
  void CheckNewVersion(bool) override {}
  void Show(QWidget* tab) {
    PageControl->setCurrentWidget(tab);
    show();
  }
};

// Peak resident memory of the process so far; on Linux getrusage reports ru_maxrss in kilobytes,
// which main divides by 1024 for megabytes.
long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// N records one second apart, icons in turn.
bool WriteWptFile(const QString& path, int n) {
  // Each record is 16 bytes: eight header bytes, then latitude and longitude as 32-bit integers
  // written lowest byte first.
  QByteArray bytes;
  bytes.reserve(n * 16);
  for (int i = 0; i < n; ++i) {
    // Time fields come from the index: for i = 90061, s = 1, m = 1, h = 1 and d = 2, and the day
    // wraps back to 1 after 28 days of records.
    const int s = i % 60, m = i / 60 % 60, h = i / 3600 % 24, d = 1 + i / 86400 % 28;
    const unsigned char r[8] = {124, 1, static_cast<unsigned char>(d), static_cast<unsigned char>(h),
                                static_cast<unsigned char>(m), static_cast<unsigned char>(s),
                                static_cast<unsigned char>(i % 21), 0};
    bytes.append(reinterpret_cast<const char*>(r), 8);
    // Consecutive records differ by one unit in each coordinate, with the longitude value falling.
    const int32_t lat = 4800000 + i, lon = 1100000 - i;
    for (int32_t v : {lat, lon})
      for (int k = 0; k < 4; ++k) bytes.append(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
  }
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  TApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_wptpage PROGRAM_FOLDER WORK_FOLDER COUNT\n");
    return 2;
  }
  const QString exe = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
  const QString work = QString::fromLocal8Bit(argv[2]);
  const int count = std::stoi(argv[3]);
  const SystemFolders folders = bench::WorkFolders(exe, work);
  int rows = 0, filtered = 0;
  double open = 0, filter = 0;
  long before = 0;
  {
    bench::BenchProgram program(folders);
    program.services.file = work + QStringLiteral("/big.wpt");
    if (!WriteWptFile(program.services.file, count)) {
      std::fprintf(stderr, "bench_wptpage: cannot write %s\n", qPrintable(program.services.file));
      return 1;
    }
    BenchMain window;
    window.resize(1024, 768);
    TWaypointPage& page = window.WaypointPage();
    window.Show(&page);
    QCoreApplication::processEvents();
    // Taken before the Open click, so the printout can separate the memory the loaded file adds
    // from the window's own.
    before = PeakKb();

    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    // The timed span covers the click, the events it queues and a forced synchronous paint of the
    // list's viewport, so the first paint is inside the measurement.
    page.bgWptFile_OpenClick();
    QCoreApplication::processEvents();
    page.lvWpt->viewport()->repaint();
    open = std::chrono::duration<double>(Clock::now() - t0).count();
    rows = page.RowCount();

    t0 = Clock::now();
    // The filter time likewise includes the queued events and a forced paint, and filtered keeps
    // the row count after the change.
    page.cmbSelIcon->setCurrentIndex(5);
    QCoreApplication::processEvents();
    page.lvWpt->viewport()->repaint();
    filter = std::chrono::duration<double>(Clock::now() - t0).count();
    filtered = page.RowCount();
  }
  std::printf("rows listed %d, after the icon filter %d\n", rows, filtered);
  std::printf("peak memory: %.1f MB (%.1f MB before the file)\n", PeakKb() / 1024.0, before / 1024.0);
  std::printf("wpt_page_filter_%dk: %.3f s, ratio %.2f\n", count / 1000, filter, filter / 0.1);
  std::printf("wpt_page_open_%dk: %.3f s, ratio %.2f\n", count / 1000, open, open / 0.5);
  // The exit status is 1 when the list does not show exactly COUNT rows after opening.
  return rows == count ? 0 : 1;
}
